#include "RouteTestSupport.h"

#include "route/ElementRoutePoints.h"
#include "route/IntersectionRoutePoints.h"
#include "route/RouteLocation.h"
#include "route/RoutePoint.h"

#include <gtest/gtest.h>

using namespace ostrel;
using namespace routetest;

namespace {

using Status = LocationResult::Status;

// Forward at (P, offset), then locate: P and the offset come back within 1 mm, on every piece of
// both routes (straight, spiral, arc, spiral, straight, ...).
TEST(LocateOnRoute, RoundTripOnBothMethodsAndEveryPiece) {
    for (const char* fixture : {"pair_jd.psc", "pair_xy.psc"}) {
        auto session = sessionWithRoute(fixtureLines(fixture));
        for (double P = 1010; P < 2450; P += 23.7) {
            for (double offset : {-7.5, 0.0, 4.25}) {
                ASSERT_EQ(routePointAt(*session, P, 0, offset), RoutePointStatus::Computed);
                const double x = num(session->state.Xy), y = num(session->state.Yy);
                const LocationResult r = LocateOnRoute(*session, x, y);
                ASSERT_EQ(r.status, Status::Located) << fixture << " " << P;
                EXPECT_NEAR(r.P, P, 1e-3) << fixture << " " << P;
                EXPECT_NEAR(r.W, offset, 1e-3) << fixture << " " << P;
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
    EXPECT_EQ(r.passes, 2);
    EXPECT_NEAR(LocateOnRoute(*session, 400, -5).W, -5, 1e-9);
    // The pass that exceeds the limit fails whatever its correction is.
    LocationPolicy tight;
    tight.passLimit = 1;
    EXPECT_EQ(LocateOnRoute(*session, 400, 5, tight).status, Status::PassLimit);
    tight.passLimit = 2;
    EXPECT_EQ(LocateOnRoute(*session, 400, 5, tight).status, Status::Located);
}

TEST(LocateOnRoute, BeyondTheEnds) {
    // An element route does not reach before its start.
    auto elements = northStraight();
    EXPECT_EQ(LocateOnRoute(*elements, 50, 1).status, Status::OutOfRange);
    // Beyond its end the last element continues.
    LocationResult r = LocateOnRoute(*elements, 1300, 1);
    EXPECT_EQ(r.status, Status::Located);
    EXPECT_NEAR(r.P, 1200, 1e-9);
    // An intersection-point route extends its first and last tangents.
    auto jd = sessionWithRoute(fixtureLines("pair_jd.psc"));
    r = LocateOnRoute(*jd, 1000 - 80, 500 - 60); // 100 m back along the first tangent
    EXPECT_EQ(r.status, Status::Located);
    EXPECT_NEAR(r.P, 900, 1e-6);
    EXPECT_NEAR(r.W, 0, 1e-6);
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
