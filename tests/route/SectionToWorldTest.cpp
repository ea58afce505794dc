// The section-to-world conversion on a straight and on a curved route against world points computed
// by hand (closed-form circle), in both plan forms, and the refusal of a chainage outside the route.

#include "route/SectionToWorld.h"
#include "route/CentreLineIndex.h"
#include "route/RouteFile.h"
#include "state/Session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace ostrel;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A session with the route loaded from `lines`, writing `decimals` decimals.
std::unique_ptr<Session> sessionWith(const QStringList& lines, int decimals) {
    auto session = std::make_unique<Session>();
    session->state.XLming = QStringLiteral("测试");
    EXPECT_TRUE(loadRouteFromLines(*session, QStringLiteral("测试.psc"), lines).loaded());
    session->state.setDecimals(decimals);
    return session;
}

// North from (1000, 2000) at chainage 100, 200 m; grade 1 % from 50.000 m; crossfall -2 % on both
// sides, width 10 m.
QStringList straightRoute() {
    return {QStringLiteral("交点法平曲线参数,100.000"),
            QStringLiteral("1,QD,1000.000,2000.000,0,0,0"),
            QStringLiteral("2,ZD,1200.000,2000.000,0,0,0"),
            QStringLiteral("竖曲线参数"),
            QStringLiteral("1,100.000,50.000,0"),
            QStringLiteral("2,300.000,52.000,0"),
            QStringLiteral("超高参数"),
            QStringLiteral("1,100.000,-2,-2,10"),
            QStringLiteral("2,300.000,-2,-2,10"),
            QStringLiteral("END")};
}

// East from (1000, 1000), a left turn of 90° on a circle of radius 50 m (no spirals) about
// (1050, 1050), then north to (1100, 1100). The curve begins at chainage 50. Level at 50 m.
QStringList curvedRoute() {
    return {QStringLiteral("交点法平曲线参数,0"),
            QStringLiteral("1,QD,1000,1000,0,0,0"),
            QStringLiteral("2,JD1,1000,1100,0,50,0"),
            QStringLiteral("3,ZD,1100,1100,0,0,0"),
            QStringLiteral("竖曲线参数"),
            QStringLiteral("1,0,50,0"),
            QStringLiteral("2,500,50,0"),
            QStringLiteral("超高参数"),
            QStringLiteral("1,0,0,0,0"),
            QStringLiteral("2,500,0,0,0"),
            QStringLiteral("END")};
}

// A point at `fromCentre` metres from the curve's centre, on the radius at chainage P (50 <= P <= 50 + 25π).
std::pair<double, double> onCurvedRoute(double P, double fromCentre) {
    const double phi = (P - 50) / 50;
    return {1050 + fromCentre * std::cos(kPi - phi), 1050 + fromCentre * std::sin(kPi - phi)};
}

} // namespace

TEST(SectionToWorld, StraightRouteBothFormsGiveTheHandComputedPoints) {
    // Origin 0.25 m left of the centre line, 1.5 m up; at chainage 150 the centre line is at
    // (1050, 2000), z = 50.5; the left elevation at 0.25 m is z + (0.25 - 5)·(-0.02) = 50.595.
    auto session = sessionWith(straightRoute(), 3);
    const SetupOutcome setup = sectionToWorldSetup(*session, {150, -0.25, 1.5, std::nullopt});
    ASSERT_TRUE(setup.ready());
    EXPECT_DOUBLE_EQ(setup.setup.Xr, 1050.0);
    EXPECT_DOUBLE_EQ(setup.setup.Yr, 1999.75);
    EXPECT_DOUBLE_EQ(setup.setup.Zr, 50.595);
    EXPECT_NEAR(setup.setup.K, 0.0, 1e-12);

    struct Case {
        double x, y;
        double X, Y, Z;
    };
    const Case cases[] = {
        {0.0, 0.0, 1050.0, 1999.75, 52.095}, // the origin itself
        {2.0, 3.0, 1050.0, 2001.75, 55.095}, // right of the centre line
        {-3.0, -1.0, 1050.0, 1996.75, 51.095},
        {0.25, 0.5, 1050.0, 2000.0, 52.595}, // on the centre line
    };
    for (const Case& c : cases) {
        const WorldPoint normal = worldPointNormalForm(setup.setup, c.x, c.y, session->state.PI);
        EXPECT_NEAR(normal.X, c.X, 1e-9) << c.x;
        EXPECT_NEAR(normal.Y, c.Y, 1e-9) << c.x;
        EXPECT_NEAR(normal.Z, c.Z, 1e-9) << c.x;
        const WorldPoint offset = worldPointOffsetForm(*session, setup.setup, c.x, c.y, 3);
        EXPECT_DOUBLE_EQ(offset.X, c.X) << c.x;
        EXPECT_DOUBLE_EQ(offset.Y, c.Y) << c.x;
        EXPECT_NEAR(offset.Z, c.Z, 1e-9) << c.x;
    }
}

TEST(SectionToWorld, CurvedRouteBothFormsGiveTheHandComputedPoints) {
    // Origin 0.4 m right of the centre line (the outside of the left turn), 1.2 m up, at chainage 80:
    // 30 m into the curve.
    const double P = 80;
    auto session = sessionWith(curvedRoute(), 4);
    const SetupOutcome setup = sectionToWorldSetup(*session, {P, 0.4, 1.2, std::nullopt});
    ASSERT_TRUE(setup.ready());
    const auto [Xr, Yr] = onCurvedRoute(P, 50.4);
    EXPECT_NEAR(setup.setup.Xr, Xr, 0.00005 + 1e-9);
    EXPECT_NEAR(setup.setup.Yr, Yr, 0.00005 + 1e-9);
    EXPECT_NEAR(setup.setup.K, kPi / 2 - 0.6, 1e-9);
    EXPECT_DOUBLE_EQ(setup.setup.Zr, 50.0);

    for (const double x : {-6.0, -0.4, 0.0, 0.1, 5.5}) {
        const auto [X, Y] = onCurvedRoute(P, 50 + 0.4 + x);
        const WorldPoint normal = worldPointNormalForm(setup.setup, x, 2.0, session->state.PI);
        // The reference point is rounded to 4 decimals; the rest is exact.
        EXPECT_NEAR(normal.X, X, 0.00005 + 1e-9) << x;
        EXPECT_NEAR(normal.Y, Y, 0.00005 + 1e-9) << x;
        EXPECT_DOUBLE_EQ(normal.Z, 53.2) << x;
        const WorldPoint offset = worldPointOffsetForm(*session, setup.setup, x, 2.0, 4);
        EXPECT_NEAR(offset.X, X, 0.00005 + 1e-9) << x;
        EXPECT_NEAR(offset.Y, Y, 0.00005 + 1e-9) << x;
        EXPECT_DOUBLE_EQ(offset.Z, 53.2) << x;
    }
}

TEST(SectionToWorld, OriginOnTheCentreLineTakesTheCentreElevation) {
    auto session = sessionWith(straightRoute(), 3);
    const SetupOutcome setup = sectionToWorldSetup(*session, {200, 0.0, 1.5, std::nullopt});
    ASSERT_TRUE(setup.ready());
    EXPECT_DOUBLE_EQ(setup.setup.Xr, 1100.0);
    EXPECT_DOUBLE_EQ(setup.setup.Yr, 2000.0);
    EXPECT_DOUBLE_EQ(setup.setup.Zr, 51.0);
}

TEST(SectionToWorld, TheOriginsOffsetAndHeightPlaceTheReferencePoint) {
    auto session = sessionWith(straightRoute(), 3);
    const SetupOutcome setup = sectionToWorldSetup(*session, {150, 1.2, 0.8, std::nullopt});
    ASSERT_TRUE(setup.ready());
    EXPECT_DOUBLE_EQ(setup.setup.P, 150);
    EXPECT_DOUBLE_EQ(setup.setup.DMpian, 1.2);
    EXPECT_DOUBLE_EQ(setup.setup.DMgao, 0.8);
    EXPECT_DOUBLE_EQ(setup.setup.Yr, 2001.2);
    EXPECT_DOUBLE_EQ(worldPointNormalForm(setup.setup, 0, 1, session->state.PI).Z, setup.setup.Zr + 1.8);
}

TEST(SectionToWorld, AChainageOutsideTheRouteIsRefusedOnBothRouteKinds) {
    auto straight = sessionWith(straightRoute(), 3);
    EXPECT_EQ(sectionToWorldSetup(*straight, {99.99, 0, 0, std::nullopt}).status,
              SetupOutcome::Status::OutOfRange);
    EXPECT_EQ(sectionToWorldSetup(*straight, {300.01, 0, 0, std::nullopt}).status,
              SetupOutcome::Status::OutOfRange);
    EXPECT_TRUE(sectionToWorldSetup(*straight, {300, 0, 0, std::nullopt}).ready());

    // The curved route ends at 50 + 25π + 50 (the curve, then 50 m to the end point).
    auto curved = sessionWith(curvedRoute(), 3);
    const std::optional<ChainageRange> range = routeChainageRange(*curved);
    ASSERT_TRUE(range);
    EXPECT_NEAR(range->start, 0.0, 1e-9);
    EXPECT_NEAR(range->end, 100 + 25 * kPi, 1e-6);

    auto element =
        sessionWith({QStringLiteral("线元法平曲线参数,500,90,1000,1000"),
                     QStringLiteral("1,0,200,0,0,500,90,1000,1000"), QStringLiteral("竖曲线参数"),
                     QStringLiteral("1,500,50,0"), QStringLiteral("2,700,50,0"), QStringLiteral("超高参数"),
                     QStringLiteral("1,500,0,0,0"), QStringLiteral("2,700,0,0,0"), QStringLiteral("END")},
                    3);
    EXPECT_EQ(sectionToWorldSetup(*element, {499, 0, 0, std::nullopt}).status,
              SetupOutcome::Status::OutOfRange);
    EXPECT_EQ(sectionToWorldSetup(*element, {701, 0, 0, std::nullopt}).status,
              SetupOutcome::Status::OutOfRange);
    const SetupOutcome inside = sectionToWorldSetup(*element, {600, 0, 0, std::nullopt});
    ASSERT_TRUE(inside.ready());
    EXPECT_NEAR(inside.setup.Xr, 1000.0, 1e-9);
    EXPECT_NEAR(inside.setup.Yr, 1100.0, 1e-9);

    Session none;
    EXPECT_EQ(sectionToWorldSetup(none, {150, 0, 0, std::nullopt}).status, SetupOutcome::Status::NoRoute);
}

// The range holds the chainage as asked, before the design origin's rows rounded it to centimetres;
// the conversion goes on at the end a rounded chainage passes. On the element route from 500 to 700:
TEST(SectionToWorld, TheChainageAskedForIsHeldAgainstTheRange) {
    auto element =
        sessionWith({QStringLiteral("线元法平曲线参数,500,90,1000,1000"),
                     QStringLiteral("1,0,200,0,0,500,90,1000,1000"), QStringLiteral("竖曲线参数"),
                     QStringLiteral("1,500,50,0"), QStringLiteral("2,700,50,0"), QStringLiteral("超高参数"),
                     QStringLiteral("1,500,0,0,0"), QStringLiteral("2,700,0,0,0"), QStringLiteral("END")},
                    3);
    const struct {
        double rounded, asked;
        bool ready;
        double P; // where the conversion goes on
    } cases[] = {
        {700.01, 699.995, true, 700},     // asked inside, rounded past the end
        {700.00, 700.0004, true, 700},    // asked within half a millimetre of the end
        {700.00, 700.004, false, 0},      // asked outside: its rounding no longer takes it in
        {500.00, 499.996, false, 0},      // likewise before the start
        {499.99, 500.004, true, 500},     // asked inside, rounded before the start
        {700.00, std::nan(""), false, 0}, // no chainage at all
    };
    for (const auto& c : cases) {
        const SetupOutcome setup = sectionToWorldSetup(*element, {c.rounded, 0, 0, c.asked});
        EXPECT_EQ(setup.ready(), c.ready) << c.asked;
        if (setup.ready() && c.ready) {
            EXPECT_EQ(setup.setup.P, c.P) << c.asked;
            EXPECT_NEAR(setup.setup.Xr, 1000.0, 1e-9) << c.asked;
            EXPECT_NEAR(setup.setup.Yr, 1000.0 + (c.P - 500), 1e-9) << c.asked;
        }
    }
}
