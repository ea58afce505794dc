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
#include "state/Session.h"

#include <optional>

namespace ostrel {

// ZCXJiao: for chainage P (m) sets X, Y (centre line), K (tangent azimuth, radians, not reduced:
// it may carry up to two added turns of 2π), Xz, Yz (the point Dz to the left), Xy, Yy (the point Dy
// to the right) and QXFWJ (K as d.mmss). Before the first curve the first tangent, after the last
// curve the last tangent is extended as far as needed.
// Returns false, changing no field, when the table holds no curve row (no route loaded).
bool ZCXJiao(Session& session, double P, double Dz, double Dy, const Table& yaosuJiao);

// The centre-line point and tangent azimuth alone, as ZCXJiao computes them with pi = `pi`; nothing
// when the table holds no curve row.
std::optional<CentreLinePoint> intersectionCentrePoint(const Table& yaosuJiao, double P, double pi);

} // namespace ostrel
