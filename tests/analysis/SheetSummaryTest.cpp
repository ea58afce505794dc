// Summary values of the sheet: areas, largest over- and under-excavation, their text forms, and the
// title-block values taken back from the "str" row.

#include "AnalysedSectionFixture.h"

#include "analysis/SheetRedraw.h"
#include "analysis/SheetSummary.h"
#include "state/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ostrel::test {
namespace {

// annotationList with "print" rows at the given points (drawing units) and "line" rows after them.
Table annotationsOf(const std::vector<QPointF>& points) {
    Table t("annotationList");
    t.redim(2 * static_cast<int>(points.size()) + 10, 10);
    for (size_t k = 0; k < points.size(); ++k) {
        const int r = 2 * static_cast<int>(k) + 1;
        t.at(r, 0) = "print";
        t.at(r, 1) = points[k].x();
        t.at(r, 2) = points[k].y();
        t.at(r + 1, 0) = "line";
        t.at(r + 1, 1) = 999.0; // a leader's foot point is no corner of the polygon
        t.at(r + 1, 2) = -999.0;
    }
    return t;
}

TEST(SheetSummary, MeasuredAreaOfPolygons) {
    struct Case {
        const char* name;
        std::vector<QPointF> points;
        double area;
    };
    const Case cases[] = {
        {"unit square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1.0},
        {"unit square clockwise", {{0, 10}, {10, 10}, {10, 0}, {0, 0}}, 1.0},
        {"two points", {{0, 0}, {10, 0}}, 0.0},
        {"no points", {}, 0.0},
        {"triangle", {{0, 0}, {40, 0}, {0, 30}}, 6.0},
        {"rectangle off the origin", {{-50, -30}, {50, -30}, {50, 10}, {-50, 10}}, 40.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(measuredArea(annotationsOf(c.points)), c.area, 1e-12) << c.name;

    // A regular 72-gon inscribed in a circle of radius 5 m: n/2 r^2 sin(2 pi / n).
    std::vector<QPointF> polygon;
    for (int k = 0; k < 72; ++k)
        polygon.emplace_back(50 * std::cos(k * M_PI / 36), 50 * std::sin(k * M_PI / 36));
    EXPECT_NEAR(measuredArea(annotationsOf(polygon)), 36 * 25 * std::sin(M_PI / 36), 1e-9);
}

TEST(SheetSummary, LargestValuesReadAsNumbers) {
    struct Case {
        std::vector<Value> values;
        QString over, under;
    };
    const Case cases[] = {
        {{"0.120", "-0.050", "0.300", "-0.200"}, "0.300", "-0.200"},
        {{"-0.120", "-0.050"}, "0.000", "-0.120"},
        {{"0.120", "0.050"}, "0.120", "0.000"},
        {{}, "0.000", "0.000"},
    };
    for (const Case& c : cases) {
        Table t("resultTable");
        t.redim(static_cast<int>(c.values.size()) + 10, 10);
        for (size_t k = 0; k < c.values.size(); ++k)
            t.at(static_cast<int>(k) + 1, 1) = c.values[k];
        EXPECT_EQ(formatPattern(largestOverExcavation(t).toNumber(), u"0.000"), c.over);
        EXPECT_EQ(formatPattern(largestUnderExcavation(t).toNumber(), u"0.000"), c.under);
    }
}

TEST(SheetSummary, AnalysedSectionGivesItsValuesAndTitleBlock) {
    Session session;
    fillAnalysedSection(session, kHandPointCount, 1);
    session.state.DMgong = "old";
    huituValues(session);
    const SharedState& s = session.state;
    EXPECT_EQ(s.str3.toText(), "0.300");
    EXPECT_EQ(s.str5.toText(), "-0.120");
    EXPECT_EQ(s.str4.toText(), "79.270");
    EXPECT_NEAR(s.str1.toNumber(), s.str2.toNumber() - 79.270, 1e-9);
    EXPECT_EQ(s.DMgong.toText(), "测试隧道工程");
    EXPECT_EQ(s.Khao.toText(), "K0+345.650");
    EXPECT_EQ(s.DMmi.toText(), "A型断面");
    EXPECT_EQ(s.DMlei.toText(), "IV");
    EXPECT_EQ(s.str6.toText(), "测试隧道工程");
    // The "str" row holds the AAAA form of the values.
    const int strRow = 2 * kHandPointCount + 1;
    EXPECT_EQ(session.tables.drawList.at(strRow, 2).toText(), s.str2.toText());
    EXPECT_EQ(session.tables.drawList.at(strRow, 3).toText(), "0.300");
}

TEST(SheetSummary, NoPointsGiveZerosAndTheNegatedStandardArea) {
    Session session;
    session.tables.sizeStartTables();
    session.tables.analysedSection = QStringLiteral("K0+000");
    session.tables.drawList.at(1, 0) = "str";
    session.tables.drawList.at(1, 4) = "50.123";
    huituValues(session);
    EXPECT_EQ(session.state.str1.toText(), "-50.123");
    EXPECT_EQ(session.state.str2.toText(), "0.000");
    EXPECT_EQ(session.state.str3.toText(), "0.000");
    EXPECT_EQ(session.state.str5.toText(), "0.000");

    Session bare;
    bare.tables.analysedSection = QStringLiteral("K0+000");
    huituValues(bare);
    EXPECT_EQ(bare.state.str1.toText(), "0.000");
}

// A selected section that is not analysed yet: the tables hold its located points (point numbers in
// column 1 of resultTable) or an older analysis of another section; neither gives summary values.
TEST(SheetSummary, WithoutAnAnalysisOfTheShownSectionNoValuesAreShown) {
    Session session;
    fillAnalysedSection(session, kHandPointCount, 1);
    const int strRow = 2 * kHandPointCount + 1;
    for (int r = 1; r <= kHandPointCount; ++r)
        session.tables.resultTable.at(r, 1) = formatPattern(r, u"0"); // as the locating leaves it
    session.tables.analysedSection.clear();
    huituValues(session);
    const SharedState& s = session.state;
    for (const Value* v : {&s.str1, &s.str2, &s.str3, &s.str5})
        EXPECT_TRUE(v->isEmpty()) << v->toText().toStdString();
    EXPECT_EQ(s.str4.toText(), "79.270"); // the design section's standard area stays
    EXPECT_TRUE(s.Khao.isEmpty()) << "the old section's chainage label";
    EXPECT_EQ(s.DMmi.toText(), "A型断面"); // the settings' section name stays
    for (int c : {1, 2, 3, 5})
        EXPECT_TRUE(session.tables.drawList.at(strRow, c).isEmpty()) << c;

    // The analysis marks the tables again: the values come back.
    session.tables.analysedSection = s.shujuF.toText();
    huituValues(session);
    EXPECT_EQ(s.str3.toText(), "12.000");
    EXPECT_EQ(s.str5.toText(), "0.000");
}

TEST(SheetSummary, PatternOfOneDecimalInTheRowAndThreeOnTheSheet) {
    Session session;
    session.state.setDecimals(1);
    session.tables.analysedSection = QStringLiteral("K0+000");
    const std::vector<QPointF> rectangle = {{0, 0}, {30, 0}, {30, 41.15}, {0, 41.15}}; // 12.345 m²
    session.tables.annotationList = annotationsOf(rectangle);
    session.tables.drawList.redim(20, 10);
    session.tables.drawList.at(9, 0) = "str";
    huituValues(session);
    EXPECT_EQ(session.tables.drawList.at(9, 2).toText(), "12.3");
    EXPECT_EQ(session.state.str2.toText(), "12.300");
}

TEST(SheetSummary, EmptyTitleColumnsLeaveTheTitleBlockAsItWas) {
    Session session;
    session.tables.analysedSection = QStringLiteral("K1+000");
    session.tables.drawList.redim(5, 10);
    session.tables.drawList.at(1, 0) = "str";
    session.state.DMgong = "工程";
    session.state.Khao = "K1+000.000";
    session.state.DMmi = "B";
    session.state.DMlei = "III";
    session.state.str6 = "";
    huituValues(session);
    EXPECT_EQ(session.state.DMgong.toText(), "工程");
    EXPECT_EQ(session.state.Khao.toText(), "K1+000.000");
    EXPECT_EQ(session.state.DMmi.toText(), "B");
    EXPECT_EQ(session.state.DMlei.toText(), "III");

    // A chainage typed in the initial settings stays without an analysis too.
    session.tables.analysedSection.clear();
    session.state.DMhao = "K1+000.000";
    huituValues(session);
    EXPECT_EQ(session.state.Khao.toText(), "K1+000.000");
}

TEST(SheetSummary, WithoutAStrRowTheStandardAreaStays) {
    Session session;
    session.tables.analysedSection = QStringLiteral("K0+000");
    session.state.str4 = "12.5";
    huituValues(session);
    EXPECT_EQ(session.state.str4.toText(), "12.500");
    EXPECT_EQ(session.state.str1.toText(), "-12.500");
}

} // namespace
} // namespace ostrel::test
