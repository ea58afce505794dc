#include "route/CentreLineIndex.h"

#include "route/CentreLineRadii.h"
#include "route/ElementRoutePoints.h"
#include "route/IntersectionCurves.h"
#include "route/IntersectionRoutePoints.h"
#include "route/RouteFile.h"
#include "route/RouteNames.h"
#include "route/RoutePoint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace ostrel {

namespace {

// Largest turn of the tangent between two samples of a curved piece, radians.
constexpr double kMaxTurnPerChord = 0.1;
// At most this many chords per piece (a radius of millimetres on a long element), and this many
// samples in all: a bound on memory and on the time of one search.
constexpr int kMaxChordsPerPiece = 1000;
constexpr std::size_t kMaxSamples = 100000;
// Chords per bounding box.
constexpr int kChordsPerBox = 8;
// Radius that stands for a straight.
constexpr double kStraight = 1E+90;

// A stretch of the route between two chainages and the smallest radius along it.
struct Piece {
    double from = 0.0;
    double to = 0.0;
    double radius = kStraight;
};

// The deviation bound of a chord of length c standing for a stretch of centre line of length l whose
// radius is nowhere below R (see CentreLineIndex.h): the sagitta, written without cancellation as
// (c²/4) / (R + √(R² − c²/4)), or l/2 where the chord turns too far for it; 1 % and 1 µm more.
double chordDeviationBound(double c, double l, double R) {
    double bound = l / 2;
    if (c < 2 * R)
        bound = std::min(bound, (c * c / 4) / (R + std::sqrt(R * R - c * c / 4)));
    return bound * 1.01 + 1e-6;
}

// Start and end chainage of an intersection-point route and the boundaries of its pieces. The start
// is the start chainage of the method line; the end lies beyond the last curve by the distance from
// its intersection point to the end point, less the curve's tangent.
bool intersectionPieces(const GlobalTables& t, double& start, double& end, std::vector<double>& bounds) {
    const Table& jdTable = t.jdCurveTable;
    const Table& h = t.horizontalRows;
    int last = 0;
    for (int n = 1; jdTable.contains(n, jd::Y) && jdTable.at(n, jd::Number).isSet(); ++n) {
        const double Kb = numberAt(jdTable, n, jd::CurveStart);
        bounds.insert(bounds.end(), {Kb, Kb + numberAt(jdTable, n, jd::Ls1),
                                     Kb + numberAt(jdTable, n, jd::Ls1) + numberAt(jdTable, n, jd::Lc),
                                     Kb + numberAt(jdTable, n, jd::Ls1) + numberAt(jdTable, n, jd::Lc) +
                                         numberAt(jdTable, n, jd::Ls2)});
        last = n;
    }
    if (last == 0)
        return false;
    int endRow = 0;
    for (int r = 1; r <= h.lastRow() && h.contains(r, 3); ++r)
        if (h.at(r, 1).isSet())
            endRow = r;
    if (endRow == 0)
        return false;
    start = numberAt(h, 0, 1);
    const double dx = numberAt(h, endRow, 2) - numberAt(jdTable, last, jd::X);
    const double dy = numberAt(h, endRow, 3) - numberAt(jdTable, last, jd::Y);
    const double lastCurveEnd = bounds.back();
    end = lastCurveEnd + std::sqrt(dx * dx + dy * dy) - numberAt(jdTable, last, jd::T2);
    return true;
}

bool elementPieces(const Table& table, double& start, double& end, std::vector<double>& bounds) {
    bool any = false;
    for (int n = 1; n <= table.lastRow() && table.contains(n, 9); ++n) {
        if (!table.at(n, 6).isSet() || numberAt(table, n, 3) == 0.0)
            continue;
        const double from = numberAt(table, n, 6);
        const double to = from + numberAt(table, n, 3);
        start = any ? std::min(start, from) : from;
        end = any ? std::max(end, to) : to;
        bounds.insert(bounds.end(), {from, to});
        any = true;
    }
    return any;
}

void addBoxes(CentreLineIndex& index) {
    const int last = static_cast<int>(index.samples.size()) - 1;
    for (int first = 0; first < std::max(last, 1); first += kChordsPerBox) {
        CentreLineIndex::Box box{};
        box.first = first;
        box.last = std::min(first + kChordsPerBox, std::max(last, 0));
        box.minX = box.maxX = index.samples[first].X;
        box.minY = box.maxY = index.samples[first].Y;
        for (int k = first; k <= box.last; ++k) {
            box.minX = std::min(box.minX, index.samples[k].X);
            box.maxX = std::max(box.maxX, index.samples[k].X);
            box.minY = std::min(box.minY, index.samples[k].Y);
            box.maxY = std::max(box.maxY, index.samples[k].Y);
            if (k < box.last)
                box.maxBound = std::max(box.maxBound, index.samples[k].bound);
        }
        index.boxes.push_back(box);
    }
}

} // namespace

std::shared_ptr<const CentreLineIndex> buildCentreLineIndex(const GlobalTables& tables, double pi) {
    const Table& title = tables.horizontalRows;
    if (!title.contains(0, 0))
        return nullptr;
    const QString method = title.at(0, 0).toText();
    auto index = std::make_shared<CentreLineIndex>();
    std::vector<double> bounds;
    const Table* table = nullptr;
    // The route prepared once for all the samples.
    std::optional<IntersectionRoute> intersectionRoute;
    std::optional<ElementRoute> elementRoute;
    if (method == intersectionMethodTitle()) {
        if (!intersectionPieces(tables, index->start, index->end, bounds))
            return nullptr;
        table = &tables.jdCurveTable;
        intersectionRoute = prepareIntersectionRoute(*table, pi);
    } else if (method == elementMethodTitle()) {
        if (!elementPieces(tables.elementTable, index->start, index->end, bounds))
            return nullptr;
        table = &tables.elementTable;
        elementRoute = prepareElementRoute(*table);
    } else {
        return nullptr;
    }
    const bool intersection = intersectionRoute.has_value();
    if (!std::isfinite(index->start) || !std::isfinite(index->end) || index->end < index->start)
        return nullptr;

    bounds.push_back(index->start);
    bounds.push_back(index->end);
    std::sort(bounds.begin(), bounds.end());
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
    std::vector<Piece> pieces;
    std::vector<double> mids;
    for (std::size_t k = 0; k + 1 < bounds.size(); ++k) {
        const double from = std::max(bounds[k], index->start);
        const double to = std::min(bounds[k + 1], index->end);
        if (!(to > from))
            continue;
        pieces.push_back({from, to, kStraight});
        mids.push_back((from + to) / 2.0);
    }
    // The smallest radius of each piece, at its middle; none, or one above kStraight (a straight
    // end's 1E+99), samples the piece as a straight: one chord, whose bound every radius that large
    // gives alike.
    const std::vector<double> radii =
        intersection ? intersectionRadiiAt(*table, mids) : elementRadiiAt(*table, mids);
    for (std::size_t k = 0; k < pieces.size(); ++k)
        pieces[k].radius = std::min(radii[k], kStraight);

    // The smallest radius of the pieces since the last sample: the chord to the next sample stands
    // for all of them.
    double smallestRadius = kStraight;
    auto addSample = [&](double P) {
        const std::optional<CentreLinePoint> point = intersection
                                                         ? intersectionCentrePoint(*intersectionRoute, P)
                                                         : elementCentrePoint(*elementRoute, P);
        if (!point || !std::isfinite(point->X) || !std::isfinite(point->Y))
            return;
        if (!index->samples.empty()) {
            CentreLineSample& previous = index->samples.back();
            const double c = std::hypot(point->X - previous.X, point->Y - previous.Y);
            previous.bound = chordDeviationBound(c, P - previous.P, smallestRadius);
        }
        index->samples.push_back({P, point->X, point->Y, 0.0});
        smallestRadius = kStraight;
    };
    addSample(index->start);
    for (const Piece& piece : pieces) {
        const double length = piece.to - piece.from;
        const double chords = std::ceil(length / (piece.radius * kMaxTurnPerChord));
        const int n = static_cast<int>(std::clamp(chords, 1.0, double(kMaxChordsPerPiece)));
        for (int k = 1; k <= n && index->samples.size() < kMaxSamples; ++k) {
            smallestRadius = std::min(smallestRadius, piece.radius);
            addSample(k == n ? piece.to : piece.from + length * k / n);
        }
    }
    if (index->samples.empty())
        return nullptr;
    addBoxes(*index);
    return index;
}

namespace {

// Squared distance from (X, Y) to the box; 0 inside it.
double boxDistance2(const CentreLineIndex::Box& box, double X, double Y) {
    const double bx = X < box.minX ? box.minX - X : (X > box.maxX ? X - box.maxX : 0.0);
    const double by = Y < box.minY ? box.minY - Y : (Y > box.maxY ? Y - box.maxY : 0.0);
    return bx * bx + by * by;
}

// The point of chord k nearest to (X, Y): its squared distance and its chainage.
struct ChordPoint {
    double distance2 = 0.0;
    double P = 0.0;
};

inline ChordPoint chordPoint(const CentreLineIndex& index, int k, double X, double Y) {
    const CentreLineSample& a = index.samples[k];
    const CentreLineSample& b = index.samples[k + 1];
    const double ux = b.X - a.X, uy = b.Y - a.Y;
    const double length2 = ux * ux + uy * uy;
    double t = length2 > 0.0 ? ((X - a.X) * ux + (Y - a.Y) * uy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double dx = X - (a.X + t * ux), dy = Y - (a.Y + t * uy);
    return {dx * dx + dy * dy, a.P + t * (b.P - a.P)};
}

// Whether chord k is nearer to (X, Y) than the chord before it and no farther than the one after
// it: of two chords that meet at the nearest sample, the first is the minimum.
bool localMinimum(const CentreLineIndex& index, int k, double distance2, double X, double Y) {
    const int chords = static_cast<int>(index.samples.size()) - 1;
    if (k > 0 && !(distance2 < chordPoint(index, k - 1, X, Y).distance2))
        return false;
    return k + 1 >= chords || distance2 <= chordPoint(index, k + 1, X, Y).distance2;
}

void sortByLowerBound(std::vector<ChordStart>& starts) {
    std::stable_sort(starts.begin(), starts.end(),
                     [](const ChordStart& a, const ChordStart& b) { return a.lowerBound < b.lowerBound; });
}

// A chord seen by searchChords within the reach as it stood then.
struct SeenChord {
    int chord;
    double distance2, P, lowerBound;
};

// The further starts among the seen chords: local minima within the final reach, but the nearest.
void startsAmongSeen(const CentreLineIndex& index, double X, double Y, const SeenChord* seen, int count,
                     ChordSearch& search) {
    for (int i = 0; i < count; ++i) {
        const SeenChord& c = seen[i];
        if (c.chord != search.nearest.chord && c.lowerBound <= search.reach &&
            localMinimum(index, c.chord, c.distance2, X, Y))
            search.starts.push_back({c.chord, c.P, c.lowerBound});
    }
    sortByLowerBound(search.starts);
}

} // namespace

ChordSearch searchChords(const CentreLineIndex& index, double X, double Y) {
    ChordSearch search;
    search.nearest = {-1, index.samples.front().P};
    search.reach = std::numeric_limits<double>::infinity();
    const std::vector<CentreLineIndex::Box>& boxes = index.boxes;
    if (index.samples.size() == 1 || boxes.empty())
        return search;
    // The squared distances of the boxes, kept for the second pass on routes of up to 1024 chords.
    constexpr std::size_t kKeptBoxes = 128;
    std::array<double, kKeptBoxes> boxDistances;
    const bool kept = boxes.size() <= kKeptBoxes;
    // The box nearest to the point first, so that the reach is small at once and the other boxes
    // are passed over by their bounds.
    std::size_t nearestBox = 0;
    double nearestBound = std::numeric_limits<double>::infinity();
    for (std::size_t b = 0; b < boxes.size(); ++b) {
        const double bound = boxDistance2(boxes[b], X, Y);
        if (kept)
            boxDistances[b] = bound;
        if (bound < nearestBound) {
            nearestBound = bound;
            nearestBox = b;
        }
    }
    // The chords seen within the reach as it stood: a few; more than fit leave the search without
    // starts within any reach.
    constexpr int kSeen = 16;
    std::array<SeenChord, kSeen> seen;
    int seenCount = 0;
    double best2 = std::numeric_limits<double>::infinity();
    double reach = std::numeric_limits<double>::infinity();
    auto searchBox = [&](const CentreLineIndex::Box& box) {
        for (int k = box.first; k < box.last; ++k) {
            const ChordPoint point = chordPoint(index, k, X, Y);
            if (point.distance2 < best2) {
                best2 = point.distance2;
                search.nearest = {k, point.P};
            }
            const double bound = index.samples[k].bound;
            const double within = reach + bound;
            if (point.distance2 > within * within)
                continue;
            const double distance = std::sqrt(point.distance2);
            reach = std::min(reach, distance + bound);
            if (seenCount < kSeen)
                seen[seenCount] = {k, point.distance2, point.P, distance - bound};
            ++seenCount;
        }
    };
    searchBox(boxes[nearestBox]);
    for (std::size_t b = 0; b < boxes.size(); ++b) {
        if (b == nearestBox)
            continue;
        const double within = reach + boxes[b].maxBound;
        if ((kept ? boxDistances[b] : boxDistance2(boxes[b], X, Y)) <= within * within)
            searchBox(boxes[b]);
    }
    if (seenCount > kSeen) {
        search.reach = -std::numeric_limits<double>::infinity(); // no starts within any reach
        return search;
    }
    search.reach = reach;
    startsAmongSeen(index, X, Y, seen.data(), seenCount, search);
    return search;
}

void furtherChordStarts(const CentreLineIndex& index, double X, double Y, int except, double within,
                        std::vector<ChordStart>& starts) {
    starts.clear();
    for (const CentreLineIndex::Box& box : index.boxes) {
        // No chord of the box lies nearer than the box itself.
        if (std::sqrt(boxDistance2(box, X, Y)) - box.maxBound > within)
            continue;
        for (int k = box.first; k < box.last; ++k) {
            if (k == except)
                continue;
            const ChordPoint point = chordPoint(index, k, X, Y);
            const double lowerBound = std::sqrt(point.distance2) - index.samples[k].bound;
            if (lowerBound <= within && localMinimum(index, k, point.distance2, X, Y))
                starts.push_back({k, point.P, lowerBound});
        }
    }
    sortByLowerBound(starts);
}

bool chordNear(const CentreLineIndex& index, int chord, double P) {
    const int last = static_cast<int>(index.samples.size()) - 1;
    const double from = index.samples[std::max(chord - 1, 0)].P;
    const double to = index.samples[std::min(chord + 2, last)].P;
    return P >= from && P <= to;
}

const CentreLineIndex* centreLineIndexOf(Session& session) {
    if (loadedRouteMethod(session) == RouteMethod::None)
        return nullptr;
    GlobalTables& tables = session.tables;
    if (!tables.centreLineIndex)
        tables.centreLineIndex = buildCentreLineIndex(tables, session.state.PI);
    return tables.centreLineIndex.get();
}

std::optional<ChainageRange> routeChainageRange(Session& session) {
    const CentreLineIndex* index = centreLineIndexOf(session);
    if (!index)
        return std::nullopt;
    return ChainageRange{index->start, index->end};
}

} // namespace ostrel
