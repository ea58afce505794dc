#pragma once
// The centre line of the loaded route as a chain of sampled points, for the route location to find
// the nearest point of the centre line before it iterates, and the chainage range the route covers.
//
// Every piece of the route (straight, spiral, arc, element) is sampled from its start to its end by
// the route's own point routine: a straight by its two ends, a curved piece at steps that turn the
// tangent by at most 0.1 rad at its smallest radius. Consecutive samples are joined by chords, each
// within R·(1 − cos 0.05) ≈ R/800 of the curve it stands for, so no chord can cut across a fold of
// the route (a hairpin, a spiral tunnel coming back beside itself) and the nearest chord lies on
// the leg of the nearest foot point, within that distance of it.
//
// Built when a route is loaded (RouteFile.h) and kept in GlobalTables::centreLineIndex.

#include "state/Session.h"

#include <memory>
#include <optional>
#include <vector>

namespace ostrel {

struct CentreLineSample {
    double P = 0.0; // chainage, m
    double X = 0.0; // northing, m
    double Y = 0.0; // easting, m
};

struct CentreLineIndex {
    double start = 0.0; // chainage of the route's start, m
    double end = 0.0;   // chainage of the route's end, m
    std::vector<CentreLineSample> samples;
    // Bounding boxes of runs of consecutive chords: chords first..last - 1 join samples first..last.
    struct Box {
        double minX, minY, maxX, maxY;
        int first, last;
    };
    std::vector<Box> boxes;
};

// Samples the route in the tables (method by horizontalRows(0,0)); nothing when no route with a
// method and at least one curve row or element is loaded, or when the route's chainages are not
// finite.
std::shared_ptr<const CentreLineIndex> buildCentreLineIndex(const GlobalTables& tables, double pi);

// Chainage of the point of the sampled centre line nearest to (X, Y): its chord's end chainages
// interpolated at the foot on the chord. The chords of the box nearest to the point are searched first,
// the other boxes only where their bounds can hold a nearer chord; of equal distances the chord found
// first stays.
double nearestSampledChainage(const CentreLineIndex& index, double X, double Y);

// The chainage range [start, end] of the loaded route; nothing when no route is loaded.
struct ChainageRange {
    double start = 0.0;
    double end = 0.0;
};
std::optional<ChainageRange> routeChainageRange(Session& session);

// The index of the loaded route, built now if the tables have none yet; null without a route.
const CentreLineIndex* centreLineIndexOf(Session& session);

} // namespace ostrel
