#pragma once
// Points on an element route: ZCXJi.
//
// Each element is a straight, a circular arc or a clothoid with curvature changing linearly from
// 1/R1 at its start to 1/R2 at its end (radius 1E+99 for a straight end), so the tangent azimuth is
//   θ(s) = θ0 + s/R1 + (1/R2 - 1/R1)·s²/(2L).
// The point is the integral of (cos θ, sin θ) from the element's start, by the composite Simpson
// rule with exactly 8 intervals. Its error bound is (s/8)⁴·s/180·max|f⁗|; on an arc of radius R
// that is about 1.2·s⁵/(737280·R⁴) (4.7 mm for s = 500 m on R = 300 m, 6e-7 m for 50 m on 300 m).
// The rule is part of the route's definition: results must be this rule's values, not the exact
// ones.

#include "route/CentreLinePoint.h"
#include "route/ChainageSearch.h"
#include "state/Session.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace ostrel {

// One element row of elementTable prepared for the point routine: its cells as the routine reads
// them, the radii it integrates with, and the cosine and sine of its start azimuth (the angle of the
// first Simpson node, and of every node on a straight).
struct ElementPoints {
    double length = 0.0, startChainage = 0.0, startAzimuth = 0.0, startX = 0.0, startY = 0.0;
    double R1 = 0.0, R2 = 0.0;    // signed radii, 1E+99 for a straight end
    double curvatureChange = 0.0; // 1/R2 - 1/R1
    double startCos = 0.0, startSin = 0.0;
};

// One element from the values of its elementTable row: turn (-1, 0, 1), length, start and end radius
// (0 or 1E+99 for a straight end), start chainage, start azimuth (radians), start X and Y.
ElementPoints elementPoints(double turn, double length, double startRadius, double endRadius,
                            double startChainage, double startAzimuth, double startX, double startY);

// The point and tangent azimuth at chainage P of the element `e`, by the rule of ZCXJi (P at or after
// its start; past its end its curvature law continues).
CentreLinePoint pointOnElement(const ElementPoints& e, double P);

// elementTable prepared for ZCXJi: its rows with a start chainage, in table order.
struct ElementRoute {
    const Table* table = nullptr; // the table prepared, and its generation then
    std::uint64_t generation = 0;
    std::vector<double> starts; // start chainage of each element
    std::vector<ElementPoints> elements;
    // The starts never fall, so the element of a chainage can be found by bisection of them.
    bool startsAscending = true;
    // Where they do fall: the starts searched for the last element that starts at or before a
    // chainage (empty while they never fall).
    LastStartedBy startsOutOfOrder;
    // Start X and Y of every row 1..lastRow (index 0: row 1), as the location's search for the
    // nearest element start reads them; empty when the table has no column 9.
    std::vector<double> rowX, rowY;
};

ElementRoute prepareElementRoute(const Table& yaosuJi);

// The route prepared from the session's elementTable, kept in GlobalTables::elementRoute and
// prepared anew when that table has been replaced or re-dimensioned since; null when `yaosuJi` is
// not the session's elementTable.
const ElementRoute* keptElementRoute(Session& session, const Table& yaosuJi);

// A stretch of chainage between two elements that neither covers: element `before` (1-based, in
// table order) ends at `end` and the next one starts at `nextStart`.
struct ElementGap {
    int before = 0;
    double end = 0.0, nextStart = 0.0;
};

// The gap that holds P: P lies past the end of the element that contains it (its start plus its
// length, and more than the half millimetre a chainage may lie past an end, route/ChainageRange.h)
// while a later element starts after it, more than 1.5 mm after that end (less is elements that
// meet, written to the millimetre). Nothing on an element, before the first or after the last.
// The point routine would only continue the element before the gap (or find none of length 0).
std::optional<ElementGap> elementGapAt(const ElementRoute& route, double P);

// ZCXJi: for chainage P (m) sets X, Y, K (radians, not reduced), Xz, Yz, Xy, Yy and QXFWJ from the
// element that contains P (the last element whose start chainage is <= P; beyond the last element's
// end that element's curvature law is continued). π for the offset directions is the literal
// 3.141592654. Returns false, changing no field, when no element of non-zero length starts at or
// before P: the chainage lies before the route (callers show "桩号超出线路范围" and the range).
bool ZCXJi(Session& session, double P, double Dz, double Dy, const Table& yaosuJi);

// The centre-line point and tangent azimuth alone, as ZCXJi computes them; nothing when the
// chainage lies before the route. The first form prepares the table for this one point.
std::optional<CentreLinePoint> elementCentrePoint(const Table& yaosuJi, double P);
std::optional<CentreLinePoint> elementCentrePoint(const ElementRoute& route, double P);

} // namespace ostrel
