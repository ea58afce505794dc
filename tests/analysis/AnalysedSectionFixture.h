#pragma once
// A small analysed section filled by hand, as the analysis and the annotation command leave the
// tables: a design outline of a floor (y = -3 m), two walls (x = +-5 m, up to y = 1 m) and a crown
// arc (centre (0, 1), radius 5 m, from 0 to pi), and up to 12 measured points placed at chosen
// signed distances along the outline's outward normals.

#include "state/Session.h"

#include <QPointF>

namespace ostrel::test {

// One measured point: its foot point on the outline (m), the outward normal angle (rad, as the
// analysis stores it), the signed distance (m) and the design radius (m).
struct HandPoint {
    QPointF foot;
    double normal;
    double distance;
    double designRadius;
    QPointF point() const;
};

inline constexpr int kHandPointCount = 12;
HandPoint handPoint(int i); // i = 1..12

// Design area of the outline: 10 x 4 + pi x 25 / 2 m².
inline constexpr double kDesignArea = 40.0 + 3.14159265358979323846 * 25.0 / 2.0;

// Fills designDrawList, resultTable, annotationList, drawList and shownAnnotations for the first
// `pointCount` points, labels every `interval`-th point, sets JG, DC and the title values, and marks
// the tables as holding the analysis of the selected section (shujuF "K0+345.650").
void fillAnalysedSection(Session& session, int pointCount, int interval, int labelStyle = 7);

// Makes the result table of such a section one of `points` points, numbered from 1, point n
// (n - 1) % 90 + 10 mm over a design radius of 5 m: a value table of more than one page from 79 points
// on. Only the table's columns are filled (the value, the number and the two radii); the sheet keeps
// the hand points.
void lengthenValueTable(Session& session, int points);

// A QGuiApplication for the whole test run (fonts need one); made on first use.
void ensureGuiApplication();

} // namespace ostrel::test
