// The route location ends on the nearest foot point (the nearest point of the centre line whose
// normal passes through the point) where two legs of a route lie a few metres apart, and where the
// route ends beside one of its own legs. The nearest foot is found independently of the location:
// in closed form on routes of straights and arcs (ElementChain.h), and on routes with spirals by a
// scan of the centre line every 0.25 m with a golden-section refinement around every local minimum
// of the distance.

#include "ElementChain.h"
#include "ReturningRoutes.h"
#include "RouteTestSupport.h"

#include "route/CentreLineIndex.h"
#include "route/RouteLocation.h"
#include "route/RoutePoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

using namespace ostrel;
using namespace routetest;

namespace {

using Status = LocationResult::Status;

constexpr double kPi = 3.14159265358979323846;

// The location of (x, y) against its closed-form foot: the same leg, to the millimetre.
void expectLocatedAtFoot(Session& session, const ElementChain& route, double x, double y) {
    const std::optional<ElementChain::Foot> foot = route.nearestFoot(x, y);
    ASSERT_TRUE(foot);
    const LocationResult r = LocateOnRoute(session, x, y);
    ASSERT_EQ(r.status, Status::Located);
    EXPECT_NEAR(r.P, foot->P, 1e-3);
    EXPECT_NEAR(std::fabs(r.W), foot->distance, 1e-3);
}

// How far the ray from (cx, cy) in the direction (ux, uy) runs to the circle of radius R about
// (ox, oy), leaving it: the larger root.
double rayToCircle(double cx, double cy, double ux, double uy, double ox, double oy, double R) {
    const double dx = cx - ox, dy = cy - oy;
    const double b = dx * ux + dy * uy;
    return -b + std::sqrt(b * b - (dx * dx + dy * dy - R * R));
}

TEST(NearestFoot, BetweenTheTurnsOfASpiralTheNearerArcWins) {
    const ElementChain route = spiralBackRoute();
    auto session = sessionWithRoute(route.routeLines());
    const double cx = 100, cy = 300; // centre of the outer arc
    // The inner arc's centre lies on the radius of the point where the arcs meet, 288 m from it.
    const auto [jx, jy] = route.pointAt(100 + 300 * 330 * kPi / 180);
    const double ix = jx + 288 * (cx - jx) / 300, iy = jy + 288 * (cy - jy) / 300;
    // On radii of the outer arc, every 1.5°, a point 0.1 m nearer the inner arc than the middle
    // between the arcs (5.9 m and 6.1 m where they lie 12 m apart).
    int points = 0;
    for (double degrees = 20; degrees <= 260; degrees += 1.5) {
        const double a = -kPi / 2 + degrees * kPi / 180; // the outer arc starts at (100, 0)
        const double ux = std::cos(a), uy = std::sin(a);
        const double gap = 300 - rayToCircle(cx, cy, ux, uy, ix, iy, 288);
        const double fromCentre = 300 - (gap / 2 + 0.1);
        SCOPED_TRACE(testing::Message() << degrees << "°, arcs " << gap << " m apart");
        expectLocatedAtFoot(*session, route, cx + fromCentre * ux, cy + fromCentre * uy);
        ++points;
    }
    EXPECT_EQ(points, 161);
}

TEST(NearestFoot, AStraightBesideAWideArcWinsWhereItIsNearer) {
    const ElementChain route = arcAndStraightRoute();
    auto session = sessionWithRoute(route.routeLines());
    const double straightStart = route.end() - 300;
    const auto [sx, sy] = route.pointAt(straightStart);
    const auto [ex, ey] = route.pointAt(route.end());
    const double ux = (ex - sx) / 300, uy = (ey - sy) / 300;
    const double rx = -uy, ry = ux; // to the right of the straight, away from the arc's centre: the arc
    int points = 0;
    for (double along = 10; along <= 220; along += 2.5) {
        const double px = sx + along * ux, py = sy + along * uy;
        const double gap = rayToCircle(px, py, rx, ry, 200, 3000, 3000);
        for (double nearer : {0.5, 1.0, 2.0}) {
            // `nearer` metres nearer the straight than the arc (9 and 7 m where they lie 16 m apart).
            const double fromStraight = (gap - nearer) / 2;
            SCOPED_TRACE(testing::Message() << along << " m along, " << gap << " m apart, " << nearer);
            expectLocatedAtFoot(*session, route, px + fromStraight * rx, py + fromStraight * ry);
            ++points;
        }
    }
    EXPECT_EQ(points, 255);
}

TEST(NearestFoot, APointBesideTheFirstLegNearTheRouteEndIsLocatedOnTheLeg) {
    const ElementChain route = endBesideTheFirstLegRoute();
    auto session = sessionWithRoute(route.routeLines());
    const auto [endX, endY] = route.pointAt(route.end());
    ASSERT_NEAR(endX, 100, 1e-9);
    ASSERT_NEAR(endY, 8, 1e-9);
    // Nearer the route's end than the first leg, but beyond the end: the only foot is on the leg.
    for (const auto& [x, y] :
         {std::pair{100.0, 5.0}, {101.0, 5.0}, {99.0, 6.0}, {100.0, 7.0}, {102.0, 5.5}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        expectLocatedAtFoot(*session, route, x, y);
        const LocationResult r = LocateOnRoute(*session, x, y);
        EXPECT_NEAR(r.P, x, 1e-6);
        EXPECT_NEAR(r.W, y, 1e-6);
    }
    // Before the start, beside the first leg's line: no normal of the route passes through it.
    EXPECT_EQ(LocateOnRoute(*session, -20, 5).status, Status::OutOfRange);
}

// The centre line of the loaded route sampled every 0.25 m by its own point routine.
struct ScannedCentreLine {
    std::vector<double> P, X, Y;
};

ScannedCentreLine scanCentreLine(Session& session) {
    const ChainageRange range = *routeChainageRange(session);
    ScannedCentreLine line;
    const int n = static_cast<int>(std::ceil((range.end - range.start) / 0.25));
    for (int k = 0; k <= n; ++k) {
        const double P = k == n ? range.end : range.start + 0.25 * k;
        EXPECT_EQ(routePointAt(session, P, 0, 0), RoutePointStatus::Computed);
        line.P.push_back(P);
        line.X.push_back(num(session.state.X));
        line.Y.push_back(num(session.state.Y));
    }
    return line;
}

struct ScannedFeet {
    std::vector<ElementChain::Foot> feet; // every local minimum of the distance, refined
    bool nearAnEnd = false;               // a minimum within 1 cm of the route's start or end
};

ScannedFeet feetByScan(Session& session, const ScannedCentreLine& line, double x, double y) {
    auto distanceAt = [&](double P) {
        routePointAt(session, P, 0, 0);
        return std::hypot(x - num(session.state.X), y - num(session.state.Y));
    };
    const std::size_t n = line.P.size();
    std::vector<double> d(n);
    for (std::size_t k = 0; k < n; ++k)
        d[k] = std::hypot(x - line.X[k], y - line.Y[k]);
    ScannedFeet result;
    result.nearAnEnd = d[0] <= d[1] || d[n - 1] <= d[n - 2];
    for (std::size_t k = 1; k + 1 < n; ++k) {
        if (!(d[k] <= d[k - 1] && d[k] < d[k + 1]))
            continue;
        double a = line.P[k - 1], b = line.P[k + 1];
        const double g = (std::sqrt(5.0) - 1) / 2;
        for (int i = 0; i < 45; ++i) { // 0.5 m shrinks below 1e-9 m
            const double c = b - g * (b - a), e = a + g * (b - a);
            if (distanceAt(c) < distanceAt(e))
                b = e;
            else
                a = c;
        }
        const double P = (a + b) / 2;
        if (P - line.P.front() < 0.01 || line.P.back() - P < 0.01)
            result.nearAnEnd = true;
        result.feet.push_back({P, distanceAt(P)});
    }
    return result;
}

// Every point of a grid along the route (every 7 m, up to `reach` either side) is located at its
// nearest foot, or not located when the route has no foot for it; where two feet lie within 0.1 mm
// of the same distance, either may be taken. The reach stays below the smallest radius of the route:
// beyond it, outside a curve, the iteration's correction overshoots by more than the error it
// corrects and cannot converge. Inside a curve it converges slowly (each pass leaves W/R of the
// error) and stops at a correction of 1 mm with up to 3 mm of chainage left, 11 m inside R 15 m.
void sweepAgainstScan(Session& session, double reach) {
    const ScannedCentreLine line = scanCentreLine(session);
    int compared = 0;
    for (double P = line.P.front() + 1; P < line.P.back(); P += 7) {
        for (double share : {-1.0, -0.6, -0.3, -0.07, 0.0, 0.13, 0.4, 0.73, 1.0}) {
            const double offset = share * reach;
            ASSERT_EQ(routePointAt(session, P, 0, offset), RoutePointStatus::Computed);
            const double x = num(session.state.Xy), y = num(session.state.Yy);
            const ScannedFeet scanned = feetByScan(session, line, x, y);
            const LocationResult r = LocateOnRoute(session, x, y);
            SCOPED_TRACE(testing::Message()
                         << "chainage " << P << ", offset " << offset << ": (" << x << ", " << y
                         << ") located " << static_cast<int>(r.status) << " at " << r.P << ", " << r.W);
            if (scanned.feet.empty()) {
                if (!scanned.nearAnEnd) {
                    EXPECT_NE(r.status, Status::Located);
                }
                continue;
            }
            const ElementChain::Foot* best = &scanned.feet.front();
            for (const ElementChain::Foot& f : scanned.feet)
                if (f.distance < best->distance)
                    best = &f;
            ASSERT_EQ(r.status, Status::Located);
            EXPECT_NEAR(std::fabs(r.W), best->distance, 1e-4);
            bool atAFoot = false;
            for (const ElementChain::Foot& f : scanned.feet)
                if (f.distance < best->distance + 1e-4 && std::fabs(r.P - f.P) < 4e-3)
                    atAFoot = true;
            EXPECT_TRUE(atAFoot) << "nearest foot at " << best->P << ", " << best->distance;
            ++compared;
        }
    }
    EXPECT_GT(compared, 100);
}

TEST(NearestFoot, EveryPointNearAVariedRouteIsLocatedAtItsNearestFoot) {
    const struct {
        const char* what;
        QStringList lines;
        double reach; // m
    } routes[] = {
        {"hairpin of spirals and arcs (R 19 m) by intersection points", hairpinRoute(), 15},
        {"sharp turn (R 15 m) by intersection points", sharpTurnRoute(), 11},
        {"spirals both ways by intersection points", fixtureLines(QStringLiteral("pair_jd.psc")), 15},
        {"the same route by elements", fixtureLines(QStringLiteral("pair_xy.psc")), 15},
        {"loop of arcs (R 30 m) by elements", loopRoute(), 15},
        {"spiral back by elements", spiralBackRoute().routeLines(), 15},
        {"wide arc beside a straight, turn of R 8 m, by elements", arcAndStraightRoute().routeLines(), 5},
        {"end beside the first leg by elements", endBesideTheFirstLegRoute().routeLines(), 15},
    };
    for (const auto& route : routes) {
        SCOPED_TRACE(route.what);
        auto session = sessionWithRoute(route.lines);
        sweepAgainstScan(*session, route.reach);
    }
}

} // namespace
