#include "ReturningRoutes.h"
#include "RouteTestSupport.h"

#include "route/CentreLineIndex.h"
#include "route/ElementRoutePoints.h"
#include "route/IntersectionRoutePoints.h"
#include "route/RouteLocation.h"
#include "route/RoutePoint.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ostrel;
using namespace routetest;

namespace {

using Status = LocationResult::Status;

// Forward at (P, offset), then locate: P and the offset come back, on every piece of both routes
// (straight, spiral, arc, spiral, straight, ...), as closely as the iteration reaches them. Each pass
// leaves about W/R of the chainage error, and the last correction is at most 1 mm: at 7.5 m beside
// R 250 m at most 3e-5 m of chainage stays. W comes from the pass before that correction, off by at
// most (1 mm)²/2R = 2e-9 m.
TEST(LocateOnRoute, RoundTripOnBothMethodsAndEveryPiece) {
    for (const char* fixture : {"pair_jd.psc", "pair_xy.psc"}) {
        auto session = sessionWithRoute(fixtureLines(fixture));
        for (double P = 1010; P < 2450; P += 23.7) {
            for (double offset : {-7.5, 0.0, 4.25}) {
                ASSERT_EQ(routePointAt(*session, P, 0, offset), RoutePointStatus::Computed);
                const double x = num(session->state.Xy), y = num(session->state.Yy);
                const LocationResult r = LocateOnRoute(*session, x, y);
                ASSERT_EQ(r.status, Status::Located) << fixture << " " << P;
                EXPECT_NEAR(r.P, P, 3e-5) << fixture << " " << P;
                EXPECT_NEAR(r.W, offset, 1e-8) << fixture << " " << P;
                EXPECT_EQ(num(session->state.P), r.P);
                EXPECT_EQ(num(session->state.W), r.W);
            }
        }
    }
}

std::unique_ptr<Session> northStraight() {
    return sessionWithRoute({QStringLiteral("线元法平曲线参数,0,0,0,0"),
                             QStringLiteral("1,0,1000,0,0,0,0,100,0"), QStringLiteral("竖曲线参数"),
                             QStringLiteral("超高参数"), QStringLiteral("END")});
}

TEST(LocateOnRoute, StraightSidesAndPassLimitBeforeStopTest) {
    auto session = northStraight();
    LocationResult r = LocateOnRoute(*session, 400, 5);
    EXPECT_EQ(r.status, Status::Located);
    EXPECT_NEAR(r.P, 300, 1e-9);
    EXPECT_NEAR(r.W, 5, 1e-9);
    // The nearest point of the centre line is the foot itself: one pass confirms it.
    EXPECT_EQ(r.passes, 1);
    EXPECT_NEAR(LocateOnRoute(*session, 400, -5).W, -5, 1e-9);
    // The pass that exceeds the limit fails whatever its correction is.
    LocationPolicy tight;
    tight.passLimit = 0;
    EXPECT_EQ(LocateOnRoute(*session, 400, 5, tight).status, Status::PassLimit);
    tight.passLimit = 1;
    EXPECT_EQ(LocateOnRoute(*session, 400, 5, tight).status, Status::Located);
}

// A route covers the chainages from its start to its end and no more, on both kinds of route: the
// point routines extend the first and last tangent or element, the location does not.
TEST(LocateOnRoute, BeyondTheEndsIsOutOfRange) {
    auto elements = northStraight(); // chainage 0 at X = 100 to 1000 at X = 1100
    EXPECT_EQ(LocateOnRoute(*elements, 50, 1).status, Status::OutOfRange);
    EXPECT_EQ(LocateOnRoute(*elements, 1300, 1).status, Status::OutOfRange);
    EXPECT_EQ(LocateOnRoute(*elements, 1100.0005, 1).status, Status::Located); // within the tolerance
    LocationResult r = LocateOnRoute(*elements, 100, 3);
    EXPECT_EQ(r.status, Status::Located);
    EXPECT_NEAR(r.P, 0, 1e-9);

    auto jd = sessionWithRoute(fixtureLines("pair_jd.psc"));
    const std::optional<ChainageRange> range = routeChainageRange(*jd);
    ASSERT_TRUE(range);
    EXPECT_DOUBLE_EQ(range->start, 1000);
    // A portal a few metres before the start point: outside the route.
    r = LocateOnRoute(*jd, 1000 - 0.8 * 4, 500 - 0.6 * 4); // 4 m back along the first tangent
    EXPECT_EQ(r.status, Status::OutOfRange);
    r = LocateOnRoute(*jd, 1000 + 0.8 * 4, 500 + 0.6 * 4);
    EXPECT_EQ(r.status, Status::Located);
    EXPECT_NEAR(r.P, 1004, 1e-6);
    // Past the end point along the last tangent.
    ASSERT_EQ(routePointAt(*jd, range->end + 5, 0, 0), RoutePointStatus::Computed);
    EXPECT_EQ(LocateOnRoute(*jd, num(jd->state.X), num(jd->state.Y)).status, Status::OutOfRange);
    ASSERT_EQ(routePointAt(*jd, range->end - 5, 0, 2), RoutePointStatus::Computed);
    r = LocateOnRoute(*jd, num(jd->state.Xy), num(jd->state.Yy));
    EXPECT_EQ(r.status, Status::Located);
    EXPECT_NEAR(r.P, range->end - 5, 1e-6);
}

// Routes that turn back on themselves. The nearest foot point is found independently: the distance
// from the point to the route's own centre line, minimised over the whole chainage range by a scan
// every 0.25 m and a golden-section search around the best sample.
struct NearestFoot {
    double P = 0.0;
    double distance = 0.0;
};

NearestFoot nearestFootByScan(Session& session, double x, double y) {
    const ChainageRange range = *routeChainageRange(session);
    auto distanceAt = [&](double P) {
        EXPECT_EQ(routePointAt(session, P, 0, 0), RoutePointStatus::Computed);
        return std::hypot(x - num(session.state.X), y - num(session.state.Y));
    };
    NearestFoot best{range.start, distanceAt(range.start)};
    for (double P = range.start; P <= range.end; P += 0.25) {
        const double d = distanceAt(P);
        if (d < best.distance)
            best = {P, d};
    }
    double a = std::max(range.start, best.P - 0.25), b = std::min(range.end, best.P + 0.25);
    const double g = (std::sqrt(5.0) - 1) / 2;
    for (int k = 0; k < 80; ++k) {
        const double c = b - g * (b - a), d = a + g * (b - a);
        if (distanceAt(c) < distanceAt(d))
            b = d;
        else
            a = c;
    }
    return {(a + b) / 2, distanceAt((a + b) / 2)};
}

TEST(LocateOnRoute, FindsTheNearestFootOnRoutesThatTurnBack) {
    struct Case {
        const char* what;
        QStringList (*route)();
        double x, y;
    };
    const Case cases[] = {
        {"hairpin, first leg, near the second curve's start", hairpinRoute, 390, 8},
        {"hairpin, second leg seen from the first intersection point", hairpinRoute, 395, 47},
        {"hairpin, between the legs, nearer the first", hairpinRoute, 200, 20},
        {"hairpin, between the legs, nearer the second", hairpinRoute, 200, 30},
        {"hairpin, on the return leg's centre line", hairpinRoute, 120, 50},
        {"hairpin, inside the turn", hairpinRoute, 402, 25},
        {"sharp turn, inside the V near the point", sharpTurnRoute, 250, 10},
        {"sharp turn, second leg near the point", sharpTurnRoute, 240, 30},
        {"sharp turn, first leg far back", sharpTurnRoute, 20, -3},
        {"loop, on the first element's centre line, far from its start", loopRoute, 90, 0},
        {"loop, on the last straight", loopRoute, 40, -40},
        {"loop, beside the arcs", loopRoute, 120, 30},
        {"loop, inside the loop", loopRoute, 100, 20},
        {"loop, first straight near the last", loopRoute, 60, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto session = sessionWithRoute(c.route());
        const NearestFoot foot = nearestFootByScan(*session, c.x, c.y);
        const LocationResult r = LocateOnRoute(*session, c.x, c.y);
        ASSERT_EQ(r.status, Status::Located);
        EXPECT_NEAR(r.P, foot.P, 2e-3);
        EXPECT_NEAR(std::fabs(r.W), foot.distance, 2e-3);
    }
}

// Far from the route (1 km): a point is either not located, or located at its true nearest foot
// within the route's range, never at a chainage the route does not have.
TEST(LocateOnRoute, APointFarFromTheRouteIsNeverPlacedOffTheRoute) {
    for (QStringList (*route)() : {hairpinRoute, sharpTurnRoute, loopRoute}) {
        auto session = sessionWithRoute(route());
        const ChainageRange range = *routeChainageRange(*session);
        for (const auto& [x, y] :
             {std::pair{200.0, -1000.0}, {-1000.0, 25.0}, {1500.0, 25.0}, {-800, -900}}) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const LocationResult r = LocateOnRoute(*session, x, y);
            if (r.status != Status::Located)
                continue;
            EXPECT_GE(r.P, range.start - 1e-3);
            EXPECT_LE(r.P, range.end + 1e-3);
            const NearestFoot foot = nearestFootByScan(*session, x, y);
            EXPECT_NEAR(r.P, foot.P, 2e-3);
            EXPECT_NEAR(std::fabs(r.W), foot.distance, 2e-3);
        }
        // Before the start of the route, straight back from it: not located.
        EXPECT_EQ(LocateOnRoute(*session, -1000, 0).status, Status::OutOfRange);
    }
}

// North, then east at an angle point: a point outside the corner jumps between the legs forever.
std::unique_ptr<Session> cornerRoute() {
    return sessionWithRoute({QStringLiteral("交点法平曲线参数,0"), QStringLiteral("1,QD,0,0,0,0,0"),
                             QStringLiteral("2,JD1,100,0,0,0,0"), QStringLiteral("3,JD2,100,200,0,0,0"),
                             QStringLiteral("4,ZD,300,200,0,0,0"), QStringLiteral("竖曲线参数"),
                             QStringLiteral("超高参数"), QStringLiteral("END")});
}

TEST(LocateOnRoute, NonConvergenceEndsByTheCallersPolicy) {
    auto session = cornerRoute();
    LocationResult r = LocateOnRoute(*session, 110, -10);
    EXPECT_EQ(r.status, Status::PassLimit);
    EXPECT_EQ(r.passes, 1001);

    LocationPolicy restart;
    restart.atPassLimit = LocationPolicy::AtPassLimit::RestartAtNextCurve;
    r = LocateOnRoute(*session, 110, -10, restart);
    EXPECT_EQ(r.status, Status::PassLimit); // every curve row served as a restart

    LocationPolicy settle;
    settle.atPassLimit = LocationPolicy::AtPassLimit::SettleOnMean;
    r = LocateOnRoute(*session, 110, -10, settle);
    EXPECT_EQ(r.status, Status::Located);
    EXPECT_EQ(r.passes, 1003);
    EXPECT_NEAR(r.P, 100, 1e-9); // the mean of 90 and 110
}

TEST(LocateOnRoute, StartsFromTheNearestRowTheEarlierOnATie) {
    auto session = cornerRoute();
    // (100, 100) lies 100 m from JD1 (100, 0) and from JD2 (100, 200).
    LocateOnRoute(*session, 100, 100);
    const Table& d = session->tables.distanceList;
    EXPECT_NEAR(num(d.at(1)), 100, 1e-12);
    EXPECT_NEAR(num(d.at(2)), 100, 1e-12);
    EXPECT_TRUE(d.at(3).isEmpty());
}

TEST(LocateOnRoute, WithoutALoadedRouteNothingIsPlaced) {
    auto session = northStraight();
    session->state.P = 42;
    session->tables.routeTablesOwner.clear(); // as after a failed load
    EXPECT_EQ(LocateOnRoute(*session, 400, 5).status, Status::NoRoute);
    EXPECT_EQ(num(session->state.P), 42);
}

} // namespace
