#pragma once
// The summary values of the section sheet, recomputed at every redraw: measured area, standard
// (design) area, net over/under area, largest over- and under-excavation (str1..str5), and the
// title-block values taken back from the "str" row of drawList (str6, str7, DMgong, Khao, DMmi,
// DMlei).
//
// Number texts are locale independent and never digit-grouped; a value read back from a text is its
// leading number.

#include "state/AnalysisResult.h"
#include "state/Session.h"

namespace ostrel {

// Section name and rock class (columns 8 and 9 of the "str" row), held from the reading of the row
// until the title-block values are taken.
struct HeldSheetNames {
    Value sectionName;
    Value rockClass;
};

// Whether a row of drawList is the "str" row of summary values and title-block texts.
bool isStrRow(const Table& drawList, int row);

// A cell of drawList's "str" row at `row` as a reader takes it: the cell as it stands, but nothing in
// a column of kAnalysedSummaryColumns (state/AnalysisResult.h), nor in the chainage label's column when
// an analysis formed that label, while the tables hold no analysis (GlobalTables::holdsAnalysis): the
// row may still hold the values of the section analysed before.
Value strRowValue(const Session& session, int row, int column);

// The last "str" row of drawList (from row 1 on), where the redraw keeps the summary and title-block
// values in columns 1 to 9; -1 when there is none or drawList has fewer than 10 columns.
int lastSheetRow(const Table& drawList);

// str1..str5 from columns 1 to 5 of that row as strRowValue gives them.
void takeSummaryFromSheetRow(Session& session, int row);

// Reads the "str" row of drawList (the last one when there are several): str1..str5 take columns
// 1 to 5 as strRowValue gives them (a redraw computes or empties str1, str2, str3 and str5 again
// anyway), str6 and str7 columns 6 and 7. Without a "str" row the variables keep their values and
// the held names are empty.
HeldSheetNames takeBackSheetRow(Session& session);

// Measured area of the section in m²: the shoelace formula over the "print" rows 1, 3, 5, ... of
// annotationList (10 x section coordinates), up to the row before the first row whose column 1 is
// empty. Exact for the polygon; fewer than three points give 0.
double measuredArea(const Table& annotationList);

// Largest value of resultTable column 1 read as a number, and at least 0 (the cell itself is kept,
// so of equal values the first stays). Empty rows count 0.
Value largestOverExcavation(const Table& resultTable);
// Smallest value of resultTable column 1 read as a number, and at most 0.
Value largestUnderExcavation(const Table& resultTable);

// Computes str1 (measured - standard area), str2 (measured area), str3, str5 and formats str1..str5
// with the number pattern AAAA; writes them into columns 1 to 5 of every "str" row of drawList.
// str4 (standard area) is the loaded design outline's area (GlobalTables::standardArea) while the
// sheet shows that outline, else the value read back from the "str" row. Each value is computed
// from unrounded areas and rounded once, for showing. When the analysis tables hold no
// analysis (GlobalTables::analysedSection empty, e.g. right after a measured section was selected)
// str1, str2, str3 and str5 are left empty: the sheet shows no over/under value it has not computed.
void writeSummaryValues(Session& session);

// Title-block values from the row read by takeBackSheetRow: DMgong = str6, Khao = str7, DMmi and
// DMlei = the held names, each only when not empty.
void takeTitleBlockValues(SharedState& state, const HeldSheetNames& held);

// The form the sheet shows: str1..str5 as "0.000" texts of their numbers; an empty value stays empty.
void formatSummaryForSheet(SharedState& state);

// All of the above in the order of a redraw. While the tables hold no analysis and no chainage is
// typed in the initial settings (DMhao), the chainage label Khao and str7 are emptied: the label an
// earlier analysis formed belongs to another section.
void updateSheetSummary(Session& session);

} // namespace ostrel
