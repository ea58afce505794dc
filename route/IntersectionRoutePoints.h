#pragma once
// Points on an intersection-point route: ZCXJiao.
//
// The centre line is a chain of tangents; at every intersection point a clothoid spiral, a circular
// arc and a second spiral join the incoming to the outgoing tangent. Points on a spiral come from
// the clothoid series, four terms each, with l the distance from the spiral's tangent end:
//   x = l - l⁵/(40R²L²) + l⁹/(3456R⁴L⁴) - l¹³/(599040R⁶L⁶)
//   y = l³/(6RL) - l⁷/(336R³L³) + l¹¹/(42240R⁵L⁵) - l¹⁵/(9676800R⁷L⁷)
// The series alternate with falling terms, so the error is below the first term left out:
// l·τ⁸/(17·8!) in x and l·τ⁹/(19·9!) in y, with τ = l²/(2RL). For Ls/R <= 0.5 (τ <= 0.25) that is
// below 2.3e-11·l, under 1e-8 m for any spiral up to 400 m. The curve elements' two-term p and q
// (IntersectionCurves.h) dominate: a whole curve lies within about 3·Ls⁵/(34560R⁴) of the exact
// clothoid route.
//
// Azimuths are radians from +X (north) towards +Y (east), with pi = the shared PI; the offset points
// lie at K + 3π/2 (left) and K + π/2 (right).

#include "route/CentreLinePoint.h"
#include "route/ChainageSearch.h"
#include "state/Session.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace ostrel {

// One curve row of jdCurveTable prepared for the point routine: its cells, and what every point on
// a piece of the curve needs that does not depend on the chainage (the tangent ends of the spirals,
// the start of the arc, the cosine and sine of the two tangents' azimuths). Each is computed once by
// the very expressions a single point computes it with, so a point from these is the same double as
// one computed from the row alone.
struct IntersectionCurvePoints {
    // The row's cells (IntersectionCurves.h).
    double C = 0.0, Ls1 = 0.0, R2Ls1 = 0.0, Ls2 = 0.0, R1Ls2 = 0.0, T1 = 0.0, T2 = 0.0, Lc = 0.0, R = 0.0;
    double Kb = 0.0, A1 = 0.0, JDx = 0.0, JDy = 0.0;
    // Chainages where the first spiral, the arc and the second spiral end.
    double spiral1End = 0.0, arcEnd = 0.0, Ke = 0.0;
    // The straight before: cos and sin of the azimuth from the intersection point back along it.
    double beforeCos = 0.0, beforeSin = 0.0;
    // The first spiral: the azimuth from its tangent end back to the intersection point (A1 + π,
    // below 2π) and that tangent end S1.
    double spiral1Back = 0.0, S1x = 0.0, S1y = 0.0;
    // The arc: its start (the first spiral's end, or S1 from the unreduced A1 + π without a spiral)
    // and the tangent azimuth there.
    double arcStartX = 0.0, arcStartY = 0.0, arcStartAzimuth = 0.0;
    // The second spiral: the outgoing azimuth A (A1 + C + π, below 2π), the azimuth from its tangent
    // end S2 back to the intersection point, S2, and the side it turns to seen from S2.
    double spiral2A = 0.0, spiral2Back = 0.0, S2x = 0.0, S2y = 0.0, spiral2Sign = 0.0;
    // The straight after: its azimuth (A1 + C + 2π) and its cos and sin.
    double afterAzimuth = 0.0, afterCos = 0.0, afterSin = 0.0;
};

// jdCurveTable prepared for ZCXJiao with one value of PI: the rows the curve search can reach, row 1
// first (it stops at a row whose curve start is 0). Empty when the table holds no curve row.
struct IntersectionRoute {
    const Table* table = nullptr; // the table prepared, and its generation then
    std::uint64_t generation = 0;
    double pi = 0.0;
    std::vector<IntersectionCurvePoints> curves;
    // The curve starts of rows 2.. never fall, so the curve of a chainage can be found by bisection
    // of them.
    bool startsAscending = true;
    // Where they do fall: the curve starts searched for where the search from the first curve ends
    // (empty while they never fall).
    LeadingRunBefore startsOutOfOrder;
    // X and Y of every row 1..lastRow (index 0: row 1), as the location's search for the nearest
    // intersection point reads them; empty when the table has no Y column.
    std::vector<double> rowX, rowY;
};

IntersectionRoute prepareIntersectionRoute(const Table& yaosuJiao, double pi);

// The route prepared from the session's jdCurveTable, kept in GlobalTables::intersectionRoute and
// prepared anew when that table has been replaced or re-dimensioned since, or PI has changed; null
// when `yaosuJiao` is not the session's jdCurveTable.
const IntersectionRoute* keptIntersectionRoute(Session& session, const Table& yaosuJiao);

// ZCXJiao: for chainage P (m) sets X, Y (centre line), K (tangent azimuth, radians, not reduced:
// it may carry up to two added turns of 2π), Xz, Yz (the point Dz to the left), Xy, Yy (the point Dy
// to the right) and QXFWJ (K as d.mmss). Before the first curve the first tangent, after the last
// curve the last tangent is extended as far as needed.
// Returns false, changing no field, when the table holds no curve row (no route loaded).
bool ZCXJiao(Session& session, double P, double Dz, double Dy, const Table& yaosuJiao);

// The centre-line point and tangent azimuth alone, as ZCXJiao computes them with pi = `pi`; nothing
// when the table holds no curve row. The first form prepares the table for this one point.
std::optional<CentreLinePoint> intersectionCentrePoint(const Table& yaosuJiao, double P, double pi);
std::optional<CentreLinePoint> intersectionCentrePoint(const IntersectionRoute& route, double P);

} // namespace ostrel
