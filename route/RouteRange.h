#pragma once
// The chainage range of the loaded route: from the start of its centre line to its end.
//
//  - Element route: from the start chainage of the first element to the end of the last element
//    (its start chainage plus its length); the last element is the row before the first row of
//    elementTable whose start chainage is empty.
//  - Intersection-point route: from the start chainage of the horizontal block (horizontalRows(0, 1))
//    to the end point's chainage: the last intersection point's chainage (its curve start plus T1)
//    plus its distance to the end point, less its J = T1 + T2 - (Ls1 + Lc + Ls2).

#include "state/Session.h"

#include <optional>

namespace ostrel {

struct ChainageRange {
    double start = 0.0; // m
    double end = 0.0;   // m
    // Inside, ends included, with a tolerance of a micrometre for chainages computed from the ends.
    bool contains(double P) const { return P >= start - 1e-6 && P <= end + 1e-6; }
};

// The range of the loaded route; nothing when no route with a method is loaded or it has no element
// or intersection point.
std::optional<ChainageRange> routeChainageRange(const Session& session);

} // namespace ostrel
