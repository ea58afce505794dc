#pragma once
// Curve elements of an intersection-point route, computed once when the route is loaded.
//
// At every intersection point the route turns through a circular arc of radius R between two
// clothoid transition spirals of lengths Ls1 (before) and Ls2 (after). The shift of the arc and the
// tangent offset of each spiral keep their usual truncated series:
//   p = Ls²/(24R) - Ls⁴/(2688R³)  (two terms; next term ~ Ls⁶/(506880R⁵))
//   q = Ls/2 - Ls³/(240R²)         (two terms; next term ~ Ls⁵/(34560R⁴))
// so the tangent lengths carry an error of about Ls⁵/(34560R⁴) (1.4 mm for Ls = 100 m, R = 200 m).

#include "state/Table.h"

#include <QString>
#include <optional>
#include <vector>

namespace ostrel {

// Columns of a jdCurveTable row (row r = r-th intersection point).
namespace jd {
inline constexpr int Number = 1;      // r
inline constexpr int Deflection = 2;  // a, radians, positive when the route turns right (clockwise)
inline constexpr int Ls1 = 3;         // length of the spiral before the arc, m
inline constexpr int R1Ls1 = 4;       // radius at the spiral's start: 0, meaning the tangent
inline constexpr int R2Ls1 = 5;       // radius at its end: R
inline constexpr int Ls2 = 6;         // length of the spiral after the arc, m
inline constexpr int R1Ls2 = 7;       // R
inline constexpr int R2Ls2 = 8;       // 0
inline constexpr int T1 = 9;          // tangent length back from the point, m
inline constexpr int T2 = 10;         // tangent length ahead, m
inline constexpr int Lc = 11;         // length of the circular arc, m
inline constexpr int Radius = 12;     // R, m (0: an angle point without curve)
inline constexpr int CurveStart = 13; // chainage where the first spiral begins, m
inline constexpr int Azimuth = 14;    // azimuth of the incoming tangent, radians
inline constexpr int X = 15;          // intersection point, m
inline constexpr int Y = 16;
} // namespace jd

// One point of the horizontal block: start point, intersection point or end point.
struct IntersectionInput {
    int fileLine = 0; // line of the route parameter file, for messages
    QString name;
    double x = 0, y = 0, ls1 = 0, radius = 0, ls2 = 0;
    // Half a unit of the last decimal each value is written with (WrittenRounding.h); 0 for a value
    // taken as exact.
    double xHalfUnit = 0, yHalfUnit = 0, ls1HalfUnit = 0, radiusHalfUnit = 0, ls2HalfUnit = 0;
};

struct IntersectionCurveRow {
    double deflection = 0, ls1 = 0, radius = 0, ls2 = 0, t1 = 0, t2 = 0, lc = 0;
    double curveStart = 0, incomingAzimuth = 0, x = 0, y = 0;
    double J = 0;        // T1 + T2 - (Ls1 + Lc + Ls2)
    double chainage = 0; // chainage of the intersection point
};

struct IntersectionCurves {
    std::vector<IntersectionCurveRow> rows; // one per intersection point (or the end point, see below)
    QString error;                          // names the point and its line; empty when good
    int errorLine = 0;
};

// Computes the curve elements. `points` holds start point, intersection points, end point in order.
// Checked: two consecutive points at the same place, R < 0 or a negative spiral, a deflection of
// exactly 0 with R > 0, R = 0 with a spiral, spirals longer than the deflection allows (Lc < 0), and
// curves that overlap: the tangent ahead of one point and the tangent back of the next (T2 and T1;
// 0 at the start and end point) longer together than the leg between them, named by both points with
// the amount. R = 0 without spirals is an angle point (T1 = T2 = Lc = 0). A route of a start and an
// end point only gives one row: the end point as an angle point without deflection.
//
// Curves that meet exactly in the design (a route begun at a spiral's start, reverse curves without a
// straight, two spirals without an arc) come out a hair either way once their values are written with
// a file's decimals. So the two checks that compare with 0 allow what that rounding can make (the
// reach of the values' half units, WrittenRounding.h), together with the error of the truncated
// series for p and q (next terms, see above): an overlap within it is taken (the curves meet), and an
// arc within it below 0 is taken as an arc of length 0. Beyond it they are refused.
IntersectionCurves computeIntersectionCurves(const std::vector<IntersectionInput>& points,
                                             double startChainage, double pi);

// Writes the rows into jdCurveTable rows 1.. (columns as above; columns 4 and 8 are 0).
void fillJdCurveTable(Table& jdCurveTable, const std::vector<IntersectionCurveRow>& rows);

} // namespace ostrel
