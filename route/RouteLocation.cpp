#include "route/RouteLocation.h"

#include "route/CentreLineIndex.h"
#include "route/CentreLinePoint.h"
#include "route/ElementRoutePoints.h"
#include "route/IntersectionRoutePoints.h"
#include "route/RoutePoint.h"

#include <cmath>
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
    const CentreLineIndex* index = tables.centreLineIndex.get();
    const bool restarts = policy.atPassLimit == LocationPolicy::AtPassLimit::RestartAtNextCurve &&
                          method == RouteMethod::IntersectionPoint;
    const bool settles = policy.atPassLimit == LocationPolicy::AtPassLimit::SettleOnMean;
    const double tolerance = settles ? kSettleTolerance : kTolerance;

    // Start from the nearest point of the sampled centre line: the nearest intersection point or
    // element start may lie on another leg of a route that turns back on itself, and the iteration
    // would converge there. The start row stands in only for a route that could not be sampled.
    double P = index ? nearestSampledChainage(*index, Xp, Yp)
                     : columns.table->at(startRow, columns.chainage).toNumber();
    double V = 0.0;
    double W = 0.0;
    int passes = 0;
    int nextRestartRow = 1;
    double settledAfter[2] = {0.0, 0.0};
    // The point routine's answer of the last pass, and its K as the iteration used it.
    std::optional<CentreLinePoint> last;
    double usedK = 0.0;
    result.status = LocationResult::Status::Located;
    for (;;) {
        last = pointAt(session, method, P);
        if (!last) {
            result.status = LocationResult::Status::OutOfRange;
            break;
        }
        ++passes;
        usedK = last->K;
        if (method == RouteMethod::IntersectionPoint && usedK > kTurn) {
            usedK = usedK - kTurn;
        }
        const double dX = Xp - last->X;
        const double dY = Yp - last->Y;
        V = std::cos(usedK) * dX + std::sin(usedK) * dY;
        W = std::cos(usedK) * dY - std::sin(usedK) * dX;
        P = P + V;
        if (!std::isfinite(P)) {
            result.status = LocationResult::Status::OutOfRange;
            break;
        }
        if (settles) {
            if (passes == policy.passLimit + 1 || passes == policy.passLimit + 2) {
                settledAfter[passes - policy.passLimit - 1] = P;
            } else if (passes == policy.passLimit + 3) {
                P = (settledAfter[0] + settledAfter[1]) / 2.0;
                V = 0.0;
            }
        } else if (passes > policy.passLimit) {
            const Table& table = *columns.table;
            if (restarts && table.contains(nextRestartRow, columns.chainage) &&
                table.at(nextRestartRow, 1).isSet()) {
                P = table.at(nextRestartRow, columns.chainage).toNumber();
                ++nextRestartRow;
                passes = 0;
                continue;
            }
            result.status = LocationResult::Status::PassLimit;
            break;
        }
        if (!(std::fabs(V) > tolerance)) {
            break;
        }
    }
    // A foot point before the route's start or past its end is no location on this route (the
    // point routines would extend the first or last tangent or element as far as asked).
    if (result.status == LocationResult::Status::Located && index &&
        (P < index->start - kTolerance || P > index->end + kTolerance)) {
        result.status = LocationResult::Status::OutOfRange;
    }
    SharedState& s = session.state;
    if (last) {
        // The fields as the point routine's last call left them, K as the iteration reduced it.
        storeRoutePoint(session, *last, 0.0, 0.0, 0.0, 0.0);
        s.K = usedK;
    }
    s.P = P;
    s.V = V;
    s.W = W;
    result.P = P;
    result.W = W;
    result.passes = passes;
    return result;
}

} // namespace ostrel
