#pragma once
// The centre line of the loaded route as a chain of sampled points, for the route location to find
// where on the centre line to start its iteration, and the chainage range the route covers.
//
// Every piece of the route (straight, spiral, arc, element) is sampled from its start to its end by
// the route's own point routine: a straight by its two ends, a curved piece at steps that turn the
// tangent by at most 0.1 rad at its smallest radius. Consecutive samples are joined by chords.
//
// Deviation bound of a chord: between two samples the centre line bends with a curvature of at most
// 1/R (R the smallest radius of the piece), so it lies within the sagitta R − √(R² − c²/4) of its
// chord of length c: c²/(8R) to within 0.1 % at the turn of 0.1 rad, that is R/800 (0.4 m at R 300,
// 3.8 m at R 3000). Where the turn per chord is larger (a piece cut at the 1000-chord limit), half
// the length of the piece between the samples bounds it instead. The bound kept is 1 % above that
// and 1 µm more, for the rounding of the point routines (Simpson's rule and the clothoid series stay
// far inside it).
//
// So the true distance from a point to the stretch of a chord lies within the bound of the chord's
// distance. The location starts at the nearest chord, and tries further starts on the other chords
// whose distance less their bound could still hold a nearer foot point (another leg of a route that
// turns back on itself: a hairpin, a spiral tunnel coming back beside itself).
//
// Built when a route is loaded (RouteFile.h) and kept in GlobalTables::centreLineIndex.

#include "route/ChainageRange.h"
#include "state/Session.h"

#include <memory>
#include <optional>
#include <vector>

namespace ostrel {

struct CentreLineSample {
    double P = 0.0;     // chainage, m
    double X = 0.0;     // northing, m
    double Y = 0.0;     // easting, m
    double bound = 0.0; // deviation bound of the chord from this sample to the next, m (0 on the last)
};

struct CentreLineIndex {
    double start = 0.0; // chainage of the route's start, m
    double end = 0.0;   // chainage of the route's end, m
    std::vector<CentreLineSample> samples;
    // Bounding boxes of runs of consecutive chords: chords first..last - 1 join samples first..last.
    struct Box {
        double minX, minY, maxX, maxY;
        int first, last;
        double maxBound; // the largest deviation bound of its chords, m
    };
    std::vector<Box> boxes;
};

// Samples the route in the tables (method by horizontalRows(0,0)); nothing when no route with a
// method and at least one curve row or element is loaded, or when the route's chainages are not
// finite.
std::shared_ptr<const CentreLineIndex> buildCentreLineIndex(const GlobalTables& tables, double pi);

// The point of the sampled centre line nearest to (X, Y): its chord (chord k joins samples k and
// k + 1; -1 when the route is one sample) and its chainage, the chord's end chainages interpolated
// at the foot on the chord. Of equal distances the chord found first stays.
struct NearestChord {
    int chord = -1;
    double P = 0.0; // m
};

// A further start of the location: a chord other than the nearest one whose distance from the
// point is a local minimum along the centre line, at its point nearest to the point.
struct ChordStart {
    int chord = 0;
    double P = 0.0;          // chainage of the chord's point nearest to the point, m
    double lowerBound = 0.0; // the chord's distance less its deviation bound, m
};

// The search of the chords around a point: the nearest chord, and every further start whose lower
// bound is at most `reach`, nearest lower bound first. The reach is the least distance plus bound of
// any chord, an upper bound of the distance to the centre line; a foot found farther away than the
// reach needs furtherChordStarts (the reach is minus infinity where more chords came within it than
// the search keeps, a few). The chords of the box nearest to the point are searched first, the other
// boxes only where their bounds can hold a chord within the reach.
struct ChordSearch {
    NearestChord nearest;
    double reach = 0.0; // m
    std::vector<ChordStart> starts;
};
ChordSearch searchChords(const CentreLineIndex& index, double X, double Y);

// All further starts of (X, Y) whose lower bound is at most `within` (m; infinity for all of them),
// nearest lower bound first: every chord but `except` whose distance from the point is a local
// minimum along the centre line. A chord whose nearest point is the route's start or end is a start
// too: the iteration then says whether the route covers the point there.
void furtherChordStarts(const CentreLineIndex& index, double X, double Y, int except, double within,
                        std::vector<ChordStart>& starts);

// Whether the stretch of centre line of chord k holds the chainage P, or a neighbour's stretch does.
bool chordNear(const CentreLineIndex& index, int chord, double P);

// The chainage range [start, end] of the loaded route; nothing when no route is loaded.
std::optional<ChainageRange> routeChainageRange(Session& session);

// The index of the loaded route, built now if the tables have none yet; null without a route.
const CentreLineIndex* centreLineIndexOf(Session& session);

} // namespace ostrel
