/*
 * Fills the analysis tables for one measured section. It sizes them, writes one resultTable row
 * per point from that point's winning outline candidate, and builds the paired print and line
 * annotation rows from resultTable. It also lays out the measured outline, with its closing line
 * and label row, in drawList, and forms the chainage label in the shared state. sizeAnalysisTables
 * must come first, because every writer uses rows up to 2n + 1. writeAnnotationRows reads
 * resultTable, so it runs after writeResultRow has filled rows 1..n.
 */
#include "analysis/AnalysisTables.h"

#include "state/BlankTrim.h"
#include "state/NumberText.h"

namespace ostrel {

namespace {

constexpr int kLastColumn = 10;
constexpr double kDrawingUnitsPerMetre = 10.0;
constexpr double kPointCircleRadius = 0.5; // drawing units

} // namespace

QString threeDecimalText(double value) {
    return formatPattern(value, u"0.000");
}

void sizeAnalysisTables(GlobalTables& tables, int pointCount, int dw) {
    // Ten spare rows follow the 2n rows of the annotation pairs, which also covers drawList's
    // label row 2n + 1; with 5 points every table gets rows 0..20.
    const int lastRow = 2 * pointCount + 10;
    tables.shownAnnotations.redim(lastRow, kLastColumn);
    tables.annotationList.redim(lastRow, kLastColumn);
    tables.resultTable.redim(lastRow, kLastColumn);
    tables.drawList.redim(lastRow, kLastColumn);
    tables.candidateTable.redim(dw + 10, kLastColumn);
}

// Columns 1, 5, 6 and 7 hold texts and the others hold raw numbers. writeAnnotationRows takes d
// back from the text, so the drawn d is the rounded one: 0.1256 is stored as "0.126".
void writeResultRow(Table& resultTable, int i, const OutlineCandidate& winner, double P) {
    resultTable.at(i, 1) = threeDecimalText(winner.d);
    resultTable.at(i, 2) = winner.footX;
    resultTable.at(i, 3) = winner.footY;
    resultTable.at(i, 4) = winner.normalAngle;
    resultTable.at(i, 5) = formatPattern(i, u"0");
    resultTable.at(i, 6) = threeDecimalText(winner.measuredRadius);
    resultTable.at(i, 7) = threeDecimalText(winner.designRadius);
    resultTable.at(i, 8) = winner.px;
    resultTable.at(i, 9) = winner.py;
    resultTable.at(i, 10) = P;
}

void writeAnnotationRows(Table& annotationList, const Table& resultTable, int pointCount) {
    const double u = kDrawingUnitsPerMetre;
    for (int i = 1; i <= pointCount; ++i) {
        // Point i owns rows 2i − 1 and 2i, so point 3 takes rows 5 and 6.
        const int printRow = 2 * i - 1;
        const int lineRow = 2 * i;
        const double x = resultTable.at(i, 8).toNumber();
        const double y = resultTable.at(i, 9).toNumber();
        annotationList.at(printRow, 0) = "print";
        annotationList.at(printRow, 1) = u * x;
        annotationList.at(printRow, 2) = u * y;
        annotationList.at(printRow, 3) = resultTable.at(i, 1).toNumber();
        annotationList.at(lineRow, 0) = "line";
        annotationList.at(lineRow, 1) = u * resultTable.at(i, 2).toNumber();
        annotationList.at(lineRow, 2) = u * resultTable.at(i, 3).toNumber();
        annotationList.at(lineRow, 3) = u * x;
        annotationList.at(lineRow, 4) = u * y;
        // The normal angle is not a length, so it alone is copied without the factor 10.
        annotationList.at(lineRow, 5) = resultTable.at(i, 4).toNumber();
    }
}

void writeMeasuredOutline(Table& drawList, const std::vector<SectionPoint>& points,
                          const SharedState& state) {
    // With no points nothing is written, not even the label row.
    if (points.empty())
        return;
    const double u = kDrawingUnitsPerMetre;
    const int n = static_cast<int>(points.size());
    auto circle = [&](int row, const SectionPoint& p) {
        drawList.at(row, 0) = "circle";
        drawList.at(row, 1) = u * p.x;
        drawList.at(row, 2) = u * p.y;
        drawList.at(row, 3) = kPointCircleRadius;
    };
    auto line = [&](int row, const SectionPoint& from, const SectionPoint& to) {
        drawList.at(row, 0) = "line";
        drawList.at(row, 1) = u * from.x;
        drawList.at(row, 2) = u * from.y;
        drawList.at(row, 3) = u * to.x;
        drawList.at(row, 4) = u * to.y;
    };
    // With n = 3 there are circles in rows 1, 3 and 5 for points 1..3, the line from point 1 to 2
    // in row 2 and the line from 2 to 3 in row 4.
    for (int i = 1; i < n; ++i) {
        circle(2 * i - 1, points[i - 1]);
        line(2 * i, points[i - 1], points[i]);
    }
    circle(2 * n - 1, points[n - 1]);
    // Row 2n joins the first point to the last and closes the outline; for n = 3 this is row 6,
    // and the label row follows in row 7.
    line(2 * n, points[0], points[n - 1]);

    const int strRow = 2 * n + 1;
    drawList.at(strRow, 0) = "str";
    drawList.at(strRow, 1) = state.str1;
    drawList.at(strRow, 2) = state.str2;
    drawList.at(strRow, 3) = state.str3;
    drawList.at(strRow, 4) = state.str4;
    drawList.at(strRow, 5) = state.str5;
    drawList.at(strRow, 6) = state.DMgong;
    drawList.at(strRow, 7) = state.Khao;
    drawList.at(strRow, 8) = state.DMmi;
    drawList.at(strRow, 9) = state.DMlei;
}

void formChainageLabel(SharedState& state, double meanChainage, bool chainageTypedInSettings) {
    // A chainage label already in DMhao is kept, and nothing, not even PP, is changed.
    if (state.DMhao.isSet())
        return;
    // Rounding through the three-decimal text fixes PP to whole millimetres before it is split. PP
    // is stored even when the typed chainage wins below.
    const double PP = leadingNumber(formatPattern(meanChainage, u"0.000"));
    state.PP = PP;
    if (chainageTypedInSettings) {
        state.Khao = trimBlanks(state.DMhao.toText());
        return;
    }
    // Example: a mean of 12045.5004 gives PP 12045.5, kilometres 12 and PP2 "045.500", because the
    // "000.000" pattern pads the metres to three digits. With a blank DMguan the label reads
    // K12+045.500.
    const double kilometres = wholeFloor(PP / 1000);
    state.PP1 = kilometres;
    state.PP2 = formatPattern(PP - 1000 * kilometres, u"000.000");
    if (trimBlanks(state.DMguan.toText()).isEmpty())
        state.DMguan = "K";
    state.Khao = trimBlanks(state.DMguan.toText()) + generalNumberText(kilometres) + "+" + state.PP2.toText();
}

} // namespace ostrel
