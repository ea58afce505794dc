#pragma once
// The analysis tables as the analysis of a measured section fills them: resultTable, annotationList,
// drawList, shownAnnotations and candidateTable (each row first, columns 0 to 10, row 0 unused).
//
// Number texts are written with the locale-independent pattern forms: "0.000" for distances and
// radii (never digit-grouped, so a text read back by its leading number gives the number written),
// "0" for point numbers.

#include "analysis/OutlineDistance.h"
#include "state/Session.h"

#include <QString>
#include <vector>

namespace ostrel {

// A measured point in the section frame, m (3 decimals).
struct SectionPoint {
    double x = 0.0;
    double y = 0.0;
};

// Three-decimal text of a distance or radius ("0.125", "-0.050", "1234.568").
QString threeDecimalText(double value);

// resultTable, annotationList, shownAnnotations, drawList to rows 0..2·pointCount + 10 and
// candidateTable to rows 0..dw + 10 (all columns 0..10), every cell empty.
void sizeAnalysisTables(GlobalTables& tables, int pointCount, int dw);

// resultTable row i from the winning candidate: 1 d ("0.000"), 2, 3 foot, 4 normal angle, 5 i ("0"),
// 6 measured radius, 7 design radius ("0.000"), 8, 9 the point, 10 chainage P.
void writeResultRow(Table& resultTable, int i, const OutlineCandidate& winner, double P);

// annotationList rows 2i − 1 ("print": 10·x, 10·y, d read back from resultTable(i, 1)) and 2i ("line":
// 10·foot, 10·point, normal angle) for the points 1..n whose resultTable rows are filled.
void writeAnnotationRows(Table& annotationList, const Table& resultTable, int pointCount);

// drawList: per point a "circle" (radius 0.5 drawing units) and a "line" to the next point, the last
// point's "line" closing the outline back to point 1, then the "str" row with str1..str5, DMgong,
// Khao, DMmi, DMlei. Drawing units are section metres × 10. With n points the "str" row is row 2n + 1
// (one point: a circle and a line of zero length).
void writeMeasuredOutline(Table& drawList, const std::vector<SectionPoint>& points, const SharedState& state);

// The chainage label of the sheet for the mean chainage of the points (m), formed only when DMhao is
// empty: the empty text when the initial settings carry a typed section chainage, otherwise the
// prefix (DMguan, "K" when blank; DMguan is then set to "K") followed by the whole kilometres, "+" and
// the metres as "000.000" (K12+345.678). The mean is first rounded to 0.001 m.
void formChainageLabel(SharedState& state, double meanChainage, bool chainageTypedInSettings);

} // namespace ostrel
