#pragma once
// The smallest radius of the route at given chainages, for the centre-line index to choose how
// finely it samples each piece of the route (CentreLineIndex.h). Both answer every chainage at once
// in O((rows + chainages) · log rows): a route of many thousand curves or elements must not be
// scanned whole for every piece of it.

#include "state/Table.h"

#include <vector>

namespace ostrel {

// For each chainage of `at` (m), in its order: the smallest radius of the curves of jdCurveTable
// whose stretch from the curve start to the end of the second spiral holds it (ends included), of
// those with a radius above 0; infinity where no curve holds it. Curves are the rows 1.. up to the
// first without a number.
std::vector<double> intersectionRadiiAt(const Table& jdCurveTable, const std::vector<double>& at);

// For each chainage of `at` (m), in its order: the smallest radius of the element that the point
// routine uses there (the last element in table order whose start chainage is at or before it; see
// ElementRoutePoints.h): the smaller of its start and end radius, a radius of 0 counting as none;
// infinity where no element starts at or before the chainage, on an element whose turn is 0, and on
// one without a radius. A clothoid between two radii has its curvature between theirs, so the
// smaller radius bounds it.
std::vector<double> elementRadiiAt(const Table& elementTable, const std::vector<double>& at);

} // namespace ostrel
