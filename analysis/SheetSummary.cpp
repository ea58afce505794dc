#include "analysis/SheetSummary.h"

#include "state/NumberText.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace ostrel {

namespace {

const QString kThreeDecimals = QStringLiteral("0.000");

// The extreme of column 1 of resultTable that `better` prefers, starting from row 1.
template <typename Better> Value extremeOfColumn1(const Table& resultTable, Better better) {
    Value best = resultTable.contains(1, 1) ? resultTable.at(1, 1) : Value();
    for (int r = 2; r <= resultTable.lastRow(); ++r) {
        const Value& cell = resultTable.at(r, 1);
        if (better(cell.toNumber(), best.toNumber()))
            best = cell;
    }
    return best;
}

// Columns 1 to 5 of every "str" row of drawList = str1 to str5.
void writeSummaryIntoStrRows(Table& drawList, const SharedState& s) {
    for (int r = 1; r <= drawList.lastRow(); ++r) {
        if (!isStrRow(drawList, r) || drawList.lastColumn() < 5)
            continue;
        drawList.at(r, 1) = s.str1;
        drawList.at(r, 2) = s.str2;
        drawList.at(r, 3) = s.str3;
        drawList.at(r, 4) = s.str4;
        drawList.at(r, 5) = s.str5;
    }
}

// The standard area the summary computes with (m²): the loaded design outline's own area, unrounded,
// while the sheet shows that outline; otherwise str4 as read back from the "str" row. The row holds
// the area only in its shown form (AAAA), so computing with it would round twice: with two decimals
// a net area of -0.124 m² would read -0.13 from a standard area rounded up to the hundredth.
double standardAreaFor(const Session& session) {
    if (session.tables.standardArea)
        return *session.tables.standardArea;
    return session.state.str4.toNumber();
}

// Without an analysis of the shown section there is no measured area and no over/under value: those
// summary values are empty. The standard area belongs to the design section and stays, in AAAA form.
void clearAnalysedValues(Session& session) {
    SharedState& s = session.state;
    for (const int column : kAnalysedSummaryColumns)
        summaryValue(s, column) = Value();
    if (!s.str4.isEmpty())
        s.str4 = formatPattern(standardAreaFor(session), s.AAAA.toText());
}

} // namespace

bool isStrRow(const Table& drawList, int row) {
    return rowTagged(drawList, row, "str");
}

Value strRowValue(const Session& session, int row, int column) {
    const bool analysed = std::find(std::begin(kAnalysedSummaryColumns), std::end(kAnalysedSummaryColumns),
                                    column) != std::end(kAnalysedSummaryColumns) ||
                          (column == kChainageLabelColumn && chainageLabelIsAnalysed(session.state));
    if (analysed && !session.tables.holdsAnalysis())
        return Value();
    const Table& drawList = session.tables.drawList;
    return drawList.contains(row, column) ? drawList.at(row, column) : Value();
}

int lastSheetRow(const Table& drawList) {
    if (drawList.lastColumn() < 9)
        return -1;
    for (int r = drawList.lastRow(); r >= 1; --r)
        if (isStrRow(drawList, r))
            return r;
    return -1;
}

void takeSummaryFromSheetRow(Session& session, int row) {
    SharedState& s = session.state;
    s.str1 = strRowValue(session, row, 1);
    s.str2 = strRowValue(session, row, 2);
    s.str3 = strRowValue(session, row, 3);
    s.str4 = strRowValue(session, row, 4);
    s.str5 = strRowValue(session, row, 5);
}

HeldSheetNames takeBackSheetRow(Session& session) {
    SharedState& s = session.state;
    const Table& drawList = session.tables.drawList;
    const int r = lastSheetRow(drawList);
    if (r < 0)
        return {};
    takeSummaryFromSheetRow(session, r);
    s.str6 = drawList.at(r, 6);
    s.str7 = drawList.at(r, 7);
    return {drawList.at(r, 8), drawList.at(r, 9)};
}

double measuredArea(const Table& annotationList) {
    // U: the row before the first row from 1 on whose column 1 is empty (3 at least).
    int U = annotationList.lastRow();
    for (int r = 1; r <= annotationList.lastRow(); ++r) {
        if (annotationList.lastColumn() < 1 || annotationList.at(r, 1).isEmpty()) {
            U = r - 1;
            break;
        }
    }
    if (U < 3)
        U = 3;
    auto x = [&](int r) { return numberAt(annotationList, r, 1) / 10.0; };
    auto y = [&](int r) { return numberAt(annotationList, r, 2) / 10.0; };
    // Shoelace over the points on rows 1, 3, ..., U - 1, the polygon closed from the last to the first.
    double S = x(1) * (y(U - 1) - y(3));
    for (int r = 3; r <= U - 2; r += 2)
        S += x(r) * (y(r - 2) - y(r + 2));
    S += x(U - 1) * (y(U - 3) - y(1));
    return std::abs(S / 2.0);
}

Value largestOverExcavation(const Table& resultTable) {
    Value best =
        extremeOfColumn1(resultTable, [](double candidate, double sofar) { return sofar < candidate; });
    return best.toNumber() < 0 ? Value(0) : best;
}

Value largestUnderExcavation(const Table& resultTable) {
    Value best =
        extremeOfColumn1(resultTable, [](double candidate, double sofar) { return sofar > candidate; });
    return best.toNumber() > 0 ? Value(0) : best;
}

void writeSummaryValues(Session& session) {
    SharedState& s = session.state;
    Table& drawList = session.tables.drawList;
    const QString pattern = s.AAAA.toText();

    if (!session.tables.holdsAnalysis()) {
        clearAnalysedValues(session);
        writeSummaryIntoStrRows(drawList, s);
        return;
    }
    // Every value is computed from the unrounded areas and rounded once, for showing.
    const double measured = measuredArea(session.tables.annotationList);
    const double standard = standardAreaFor(session);
    s.str1 = formatPattern(measured - standard, pattern);
    s.str2 = formatPattern(measured, pattern);
    s.str3 = formatPattern(largestOverExcavation(session.tables.resultTable).toNumber(), pattern);
    s.str4 = formatPattern(standard, pattern);
    s.str5 = formatPattern(largestUnderExcavation(session.tables.resultTable).toNumber(), pattern);
    writeSummaryIntoStrRows(drawList, s);
}

void takeTitleBlockValues(SharedState& state, const HeldSheetNames& held) {
    if (state.str6.isSet())
        state.DMgong = state.str6;
    if (state.str7.isSet())
        state.Khao = state.str7;
    if (held.sectionName.isSet())
        state.DMmi = held.sectionName;
    if (held.rockClass.isSet())
        state.DMlei = held.rockClass;
}

void formatSummaryForSheet(SharedState& state) {
    for (Value* v : {&state.str1, &state.str2, &state.str3, &state.str4, &state.str5})
        if (!v->isEmpty())
            *v = formatPattern(v->toNumber(), kThreeDecimals);
}

void updateSheetSummary(Session& session) {
    const HeldSheetNames held = takeBackSheetRow(session);
    writeSummaryValues(session);
    takeTitleBlockValues(session.state, held);
    // Without a typed chainage (DMhao) the sheet's chainage label is the mean chainage of an analysed
    // section: it names no section while the tables hold no analysis.
    if (!session.tables.holdsAnalysis())
        clearAnalysedChainageLabel(session.state);
    formatSummaryForSheet(session.state);
}

} // namespace ostrel
