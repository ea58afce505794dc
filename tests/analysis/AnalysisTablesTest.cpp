// The analysis tables: number forms, the drawing rows of the measured outline and the chainage label.

#include "analysis/AnalysisTables.h"

#include "state/NumberText.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// Builds n points on a circle of radius 5 about the origin, half a radian apart, each coordinate
// rounded half-even to three decimals. Twelve points span 5.5 rad, less than a full turn, so no
// two points coincide.
std::vector<SectionPoint> pointsOnACircle(int n) {
    std::vector<SectionPoint> points;
    for (int i = 0; i < n; ++i)
        points.push_back({roundHalfEven(5 * std::cos(i * 0.5), 3), roundHalfEven(5 * std::sin(i * 0.5), 3)});
    return points;
}

// For 12 points the four point tables end at row 34 (2 × 12 + 10). The candidate table ends at row
// 17, which matches 7 + 10 for the second argument.
TEST(AnalysisTables, SizesFollowThePointCountAndTheOutline) {
    GlobalTables tables;
    sizeAnalysisTables(tables, 12, 7);
    for (const Table* t :
         {&tables.resultTable, &tables.annotationList, &tables.shownAnnotations, &tables.drawList}) {
        EXPECT_EQ(t->lastRow(), 34) << t->name();
        EXPECT_EQ(t->lastColumn(), 10) << t->name();
    }
    EXPECT_EQ(tables.candidateTable.lastRow(), 17);
}

// The result row keeps its numbers as text with three decimals and no grouping. The measured
// radius 5.0004 reads "5.000", and the design radius -0.00004 reads "0.000" with no minus sign.
// Column 5 holds the row number and column 10 holds the last argument unchanged.
TEST(AnalysisTables, ResultRowNumberFormsReadBackAsWritten) {
    Table resultTable("resultTable");
    resultTable.redim(20, 10);
    OutlineCandidate winner;
    winner.d = 1234.5678; // grouped it would read back as 1
    winner.footX = 1.25;
    winner.footY = -3.0;
    winner.normalAngle = 4.712;
    winner.measuredRadius = 5.0004;
    winner.designRadius = -0.00004;
    winner.px = 1.234;
    winner.py = -3.5;
    writeResultRow(resultTable, 7, winner, 12345.67);
    EXPECT_EQ(resultTable.at(7, 1).toText(), "1234.568");
    EXPECT_EQ(resultTable.at(7, 5).toText(), "7");
    EXPECT_EQ(resultTable.at(7, 6).toText(), "5.000");
    EXPECT_EQ(resultTable.at(7, 7).toText(), "0.000");
    EXPECT_EQ(resultTable.at(7, 10).toNumber(), 12345.67);

    // The annotation rows are built from the result rows. Point n takes row 2n - 1 ("print") and
    // row 2n ("line").
    Table annotationList("annotationList");
    annotationList.redim(20, 10);
    OutlineCandidate small = winner;
    small.d = -0.05;
    writeResultRow(resultTable, 1, small, 1.0);
    EXPECT_EQ(resultTable.at(1, 1).toText(), "-0.050");
    // Rows 2 to 6 are filled as well, so every result row up to point 7 is written before the
    // annotation rows are built from them.
    for (int i = 2; i <= 6; ++i)
        writeResultRow(resultTable, i, small, 1.0);
    writeAnnotationRows(annotationList, resultTable, 7);
    // Point 7's print row holds the point scaled by 10, (1.234, -3.5) to (12.34, -35), and its
    // value 1234.568 as read back from the text. The line row runs from the scaled foot (12.5,
    // -30) to the scaled point and carries the normal angle in column 5.
    EXPECT_EQ(annotationList.at(13, 0).toText(), "print");
    EXPECT_DOUBLE_EQ(annotationList.at(13, 1).toNumber(), 12.34);
    EXPECT_DOUBLE_EQ(annotationList.at(13, 2).toNumber(), -35.0);
    EXPECT_DOUBLE_EQ(annotationList.at(13, 3).toNumber(), 1234.568);
    EXPECT_EQ(annotationList.at(14, 0).toText(), "line");
    EXPECT_DOUBLE_EQ(annotationList.at(14, 1).toNumber(), 12.5);
    EXPECT_DOUBLE_EQ(annotationList.at(14, 2).toNumber(), -30.0);
    EXPECT_DOUBLE_EQ(annotationList.at(14, 3).toNumber(), 12.34);
    EXPECT_DOUBLE_EQ(annotationList.at(14, 4).toNumber(), -35.0);
    EXPECT_DOUBLE_EQ(annotationList.at(14, 5).toNumber(), 4.712);
    EXPECT_DOUBLE_EQ(annotationList.at(1, 3).toNumber(), -0.05);
    // Row 15 stays empty because nothing follows the last point.
    EXPECT_TRUE(annotationList.at(15, 0).isEmpty());
}

// drawList is sized 2 × 12 + 10 = 34. Point i gets a circle of radius 0.5 in row 2i - 1 and a line
// to point i + 1 in row 2i, both scaled by 10.
TEST(AnalysisTables, MeasuredOutlineOfTwelvePoints) {
    SharedState state;
    state.resetToStartValues();
    state.str4 = "50.123";
    state.DMgong = "白石岭隧道";
    state.Khao = "K12+345.000";
    state.DMmi = "马蹄形";
    state.DMlei = "IV";
    Table drawList("drawList");
    drawList.redim(34, 10);
    const std::vector<SectionPoint> points = pointsOnACircle(12);
    writeMeasuredOutline(drawList, points, state);
    for (int i = 1; i <= 11; ++i) {
        EXPECT_EQ(drawList.at(2 * i - 1, 0).toText(), "circle");
        EXPECT_DOUBLE_EQ(drawList.at(2 * i - 1, 1).toNumber(), 10 * points[i - 1].x);
        EXPECT_EQ(drawList.at(2 * i - 1, 3).toNumber(), 0.5);
        EXPECT_EQ(drawList.at(2 * i, 0).toText(), "line");
        EXPECT_DOUBLE_EQ(drawList.at(2 * i, 3).toNumber(), 10 * points[i].x);
        EXPECT_DOUBLE_EQ(drawList.at(2 * i, 4).toNumber(), 10 * points[i].y);
    }
    // Point 12's circle is in row 23 and its line in row 24 closes the outline. Row 25 is the
    // label row, which takes str4 and the four section texts in columns 4 and 6 to 9. Row 26 stays
    // empty.
    EXPECT_EQ(drawList.at(23, 0).toText(), "circle");
    EXPECT_EQ(drawList.at(24, 0).toText(), "line"); // closing line from point 1 to point 12
    EXPECT_DOUBLE_EQ(drawList.at(24, 1).toNumber(), 10 * points[0].x);
    EXPECT_DOUBLE_EQ(drawList.at(24, 4).toNumber(), 10 * points[11].y);
    EXPECT_EQ(drawList.at(25, 0).toText(), "str");
    EXPECT_EQ(drawList.at(25, 4).toText(), "50.123");
    EXPECT_EQ(drawList.at(25, 6).toText(), "白石岭隧道");
    EXPECT_EQ(drawList.at(25, 7).toText(), "K12+345.000");
    EXPECT_EQ(drawList.at(25, 8).toText(), "马蹄形");
    EXPECT_EQ(drawList.at(25, 9).toText(), "IV");
    EXPECT_TRUE(drawList.at(26, 0).isEmpty());
}

// With a single point the closing line runs from the point to itself, so its start and end x are
// equal. The label row follows in row 3.
TEST(AnalysisTables, MeasuredOutlineOfOnePointStartsAtRowOne) {
    SharedState state;
    Table drawList("drawList");
    drawList.redim(12, 10);
    writeMeasuredOutline(drawList, {{1.0, 2.0}}, state);
    EXPECT_EQ(drawList.at(1, 0).toText(), "circle");
    EXPECT_EQ(drawList.at(2, 0).toText(), "line");
    EXPECT_EQ(drawList.at(2, 1).toNumber(), drawList.at(2, 3).toNumber());
    EXPECT_EQ(drawList.at(3, 0).toText(), "str");
}

// Each case gives DMhao, DMguan and typed as set before the call, the mean chainage, and the Khao
// and trimmed DMguan expected after it.
struct LabelCase {
    const char* DMhao;
    bool typed;
    const char* DMguan;
    double mean;
    const char* Khao;
    const char* DMguanAfter;
};

// An empty or blank prefix becomes "K", and "DK" is kept. The metres are zero-padded to three
// digits, so 1005.5 gives "DK1+005.500". With typed set and DMhao empty, Khao is cleared and
// DMguan stays empty. With DMhao set, Khao keeps its earlier text.
TEST(AnalysisTables, ChainageLabel) {
    const LabelCase cases[] = {
        {"", false, "", (345.6 + 345.7) / 2, "K0+345.650", "K"},
        {"", false, "  ", 12345.678, "K12+345.678", "K"},
        {"", false, "DK", 1005.5, "DK1+005.500", "DK"},
        {"", false, "", 999.9996, "K1+000.000", "K"}, // rounded to the full kilometre first
        {"", true, "", 345.65, "", ""},
        {"K5+100", false, "", 345.65, "previous", ""},
        {"K5+100", true, "", 345.65, "previous", ""},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.Khao);
        SharedState state;
        state.DMhao = c.DMhao;
        state.DMguan = c.DMguan;
        // Khao is seeded with "previous" so that the cases which leave it untouched can be told
        // from those that clear it.
        state.Khao = "previous";
        formChainageLabel(state, c.mean, c.typed);
        EXPECT_EQ(state.Khao.toText(), c.Khao);
        EXPECT_EQ(state.DMguan.toText().trimmed(), c.DMguanAfter);
    }
}

} // namespace
} // namespace ostrel
