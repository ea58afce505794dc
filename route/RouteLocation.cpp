#include "route/RouteLocation.h"

#include "route/CentreLineIndex.h"
#include "route/CentreLinePoint.h"
#include "route/ElementRoutePoints.h"
#include "route/IntersectionRoutePoints.h"
#include "route/RoutePoint.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace ostrel {

namespace {

// The reduction of K on intersection-point routes: this literal, not 2·PI.
constexpr double kTurn = 6.283185307;
constexpr double kTolerance = 0.001; // m
// The point sorting iterates until the correction vanishes. At grid coordinates of millions of
// metres the point routine carries about 5e-10 m of rounding noise, so "exactly 0" is almost never
// reached and nearly every point ran into the pass limit (a 50,000-point file took seconds). A
// correction below 1e-9 m is that noise: it changes no written chainage (0.001 m) and no order that
// the coordinates can decide.
constexpr double kSettleTolerance = 1e-9; // m

struct StartColumns {
    const Table* table;
    int x, y, chainage;
    // The X and Y columns of rows 1.. as numbers, read once per route (IntersectionRoute::rowX, ...).
    const std::vector<double>* rowX;
    const std::vector<double>* rowY;
};

StartColumns startColumnsFor(Session& session, RouteMethod method) {
    if (method == RouteMethod::IntersectionPoint) {
        const IntersectionRoute* route = keptIntersectionRoute(session, session.tables.jdCurveTable);
        return {&session.tables.jdCurveTable, 15, 16, 13, &route->rowX, &route->rowY};
    }
    const ElementRoute* route = keptElementRoute(session, session.tables.elementTable);
    return {&session.tables.elementTable, 8, 9, 6, &route->rowX, &route->rowY};
}

// Fills distanceList with the distance from (Xp, Yp) to every row's point and returns the row of
// the nearest one. Rows whose X is 0 get no distance and are never taken; on equal distances the
// earlier row stays; row 1 is the candidate to beat, whatever its entry.
int nearestStartRow(Session& session, const StartColumns& c, double Xp, double Yp,
                    LocationPolicy::StartRows startRows) {
    const Table& table = *c.table;
    const std::vector<double>& rowX = *c.rowX;
    const std::vector<double>& rowY = *c.rowY;
    Table& distances = session.tables.distanceList;
    const int bound = table.lastRow();
    if (distances.lastRow() < bound) {
        distances.redimList(bound);
    }
    bool stopped = false;
    int candidate = 1;
    double minimum = 0.0;
    for (int n = 1; n <= distances.lastRow(); ++n) {
        const double E = n <= bound ? rowX[n - 1] : 0.0;
        if (E == 0.0 && startRows == LocationPolicy::StartRows::UntilFirstZeroX) {
            stopped = true;
        }
        double entry = 0.0;
        if (stopped || E == 0.0) {
            distances.at(n) = Value();
        } else {
            const double F = rowY[n - 1];
            entry = std::sqrt((Xp - E) * (Xp - E) + (Yp - F) * (Yp - F));
            distances.at(n) = entry;
        }
        if (n == 1) {
            minimum = entry;
        } else if (n <= bound && entry != 0.0 && entry < minimum) {
            candidate = n;
            minimum = entry;
        }
    }
    return candidate;
}

std::optional<CentreLinePoint> pointAt(Session& session, RouteMethod method, double P) {
    if (method == RouteMethod::IntersectionPoint) {
        return intersectionCentrePoint(*keptIntersectionRoute(session, session.tables.jdCurveTable), P);
    }
    return elementCentrePoint(*keptElementRoute(session, session.tables.elementTable), P);
}

// One iteration from one start chainage, by the caller's policy, and the point routine's answer of
// its last pass with K as the iteration used it.
struct Iteration {
    LocationResult::Status status = LocationResult::Status::Located;
    double P = 0.0, V = 0.0, W = 0.0;
    int passes = 0;
    std::optional<CentreLinePoint> last;
    double usedK = 0.0;
    bool located() const { return status == LocationResult::Status::Located; }
};

struct IterationSetup {
    RouteMethod method;
    const StartColumns& columns;
    const CentreLineIndex* index; // null for a route that could not be sampled
    const LocationPolicy& policy;
};

Iteration iterateFrom(Session& session, const IterationSetup& setup, double P, double Xp, double Yp) {
    const RouteMethod method = setup.method;
    const LocationPolicy& policy = setup.policy;
    const bool restarts = policy.atPassLimit == LocationPolicy::AtPassLimit::RestartAtNextCurve &&
                          method == RouteMethod::IntersectionPoint;
    const bool settles = policy.atPassLimit == LocationPolicy::AtPassLimit::SettleOnMean;
    const double tolerance = settles ? kSettleTolerance : kTolerance;
    Iteration it;
    it.P = P;
    int nextRestartRow = 1;
    double settledAfter[2] = {0.0, 0.0};
    for (;;) {
        it.last = pointAt(session, method, it.P);
        if (!it.last) {
            it.status = LocationResult::Status::OutOfRange;
            break;
        }
        ++it.passes;
        it.usedK = it.last->K;
        if (method == RouteMethod::IntersectionPoint && it.usedK > kTurn) {
            it.usedK = it.usedK - kTurn;
        }
        const double dX = Xp - it.last->X;
        const double dY = Yp - it.last->Y;
        it.V = std::cos(it.usedK) * dX + std::sin(it.usedK) * dY;
        it.W = std::cos(it.usedK) * dY - std::sin(it.usedK) * dX;
        it.P = it.P + it.V;
        if (!std::isfinite(it.P)) {
            it.status = LocationResult::Status::OutOfRange;
            break;
        }
        if (settles) {
            if (it.passes == policy.passLimit + 1 || it.passes == policy.passLimit + 2) {
                settledAfter[it.passes - policy.passLimit - 1] = it.P;
            } else if (it.passes == policy.passLimit + 3) {
                it.P = (settledAfter[0] + settledAfter[1]) / 2.0;
                it.V = 0.0;
            }
        } else if (it.passes > policy.passLimit) {
            const Table& table = *setup.columns.table;
            if (restarts && table.contains(nextRestartRow, setup.columns.chainage) &&
                table.at(nextRestartRow, 1).isSet()) {
                it.P = table.at(nextRestartRow, setup.columns.chainage).toNumber();
                ++nextRestartRow;
                it.passes = 0;
                continue;
            }
            it.status = LocationResult::Status::PassLimit;
            break;
        }
        if (!(std::fabs(it.V) > tolerance)) {
            break;
        }
    }
    // A foot point before the route's start or past its end is no location on this route (the
    // point routines would extend the first or last tangent or element as far as asked).
    // A foot just outside an end is taken as that end, by the rule every command holds chainages to.
    const CentreLineIndex* index = setup.index;
    if (it.located() && index) {
        const std::optional<double> placed = ChainageRange{index->start, index->end}.place(it.P);
        if (placed)
            it.P = *placed;
        else
            it.status = LocationResult::Status::OutOfRange;
    }
    // Nor is a foot in a gap between two elements: it lies on the element before the gap continued.
    if (it.located() && method == RouteMethod::Element &&
        elementGapAt(*keptElementRoute(session, session.tables.elementTable), it.P))
        it.status = LocationResult::Status::OutOfRange;
    return it;
}

// Two feet whose distances differ by less than this are equally near: the first found stays, m.
constexpr double kEquallyNear = 1e-6;

// The iteration from the nearest chord, then from every further chord that may hold a nearer foot:
// the nearest foot that an iteration reaches within the route. When none does, the first
// iteration's failure.
Iteration nearestFootIteration(Session& session, const IterationSetup& setup, double Xp, double Yp) {
    const CentreLineIndex& index = *setup.index;
    ChordSearch search = searchChords(index, Xp, Yp);
    Iteration best = iterateFrom(session, setup, search.nearest.P, Xp, Yp);
    const double within = best.located() ? std::fabs(best.W) : std::numeric_limits<double>::infinity();
    // A foot beyond the reach of the search, or none: every chord that may hold a nearer one.
    if (!(within <= search.reach))
        furtherChordStarts(index, Xp, Yp, search.nearest.chord, within, search.starts);
    // The further starts iterate from their own chord: restarting from the curve rows would leave it.
    LocationPolicy furtherPolicy = setup.policy;
    if (furtherPolicy.atPassLimit == LocationPolicy::AtPassLimit::RestartAtNextCurve)
        furtherPolicy.atPassLimit = LocationPolicy::AtPassLimit::Fail;
    const IterationSetup further{setup.method, setup.columns, setup.index, furtherPolicy};
    // The further starts share the passes of one iteration at its limit (a further start converges in
    // a few passes): a route coiled on itself, with a start on every turn, cannot make a location take
    // much longer than one that does not converge.
    int furtherPasses = 0;
    for (const ChordStart& start : search.starts) {
        if (best.located() && start.lowerBound > std::fabs(best.W))
            break; // this chord and all after it lie farther than the foot found
        if (furtherPasses > setup.policy.passLimit)
            break;
        if (best.located() && chordNear(index, start.chord, best.P))
            continue; // it would come to the same foot
        const Iteration other = iterateFrom(session, further, start.P, Xp, Yp);
        furtherPasses += other.passes;
        if (other.located() && (!best.located() || std::fabs(other.W) < std::fabs(best.W) - kEquallyNear))
            best = other;
    }
    return best;
}

} // namespace

LocationResult LocateOnRoute(Session& session, double Xp, double Yp, const LocationPolicy& policy) {
    LocationResult result;
    const RouteMethod method = loadedRouteMethod(session);
    if (method == RouteMethod::None) {
        return result;
    }
    const StartColumns columns = startColumnsFor(session, method);
    if (!columns.table->contains(1, columns.y)) {
        return result;
    }
    const int startRow = nearestStartRow(session, columns, Xp, Yp, policy.startRows);
    // The route is loaded (method checked above): its sampled centre line, built now if the tables
    // have none yet.
    GlobalTables& tables = session.tables;
    if (!tables.centreLineIndex)
        tables.centreLineIndex = buildCentreLineIndex(tables, session.state.PI);
    const IterationSetup setup{method, columns, tables.centreLineIndex.get(), policy};
    // Start from the sampled centre line: the nearest intersection point or element start may lie on
    // another leg of a route that turns back on itself, and the iteration would converge there. The
    // start row stands in only for a route that could not be sampled.
    const Iteration it =
        setup.index
            ? nearestFootIteration(session, setup, Xp, Yp)
            : iterateFrom(session, setup, columns.table->at(startRow, columns.chainage).toNumber(), Xp, Yp);
    SharedState& s = session.state;
    if (it.last) {
        // The fields as the point routine's last call left them, K as the iteration reduced it.
        storeRoutePoint(session, *it.last, 0.0, 0.0, 0.0, 0.0);
        s.K = it.usedK;
    }
    s.P = it.P;
    s.V = it.V;
    s.W = it.W;
    result.status = it.status;
    result.P = it.P;
    result.W = it.W;
    result.passes = it.passes;
    return result;
}

} // namespace ostrel
