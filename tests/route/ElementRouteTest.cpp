/*
 * Checks the element routine ZCXJi against geometry computed here: points on arc and clothoid
 * elements within the error bound of an 8-interval Simpson rule, the rule's own value rather than
 * the exact arc, left and right offsets on a straight and its continuation past the element's end,
 * refusal before the first element with the state kept, and how a loaded element stores its
 * azimuth and radii. Each test loads a route through sessionWithRoute and reads the results from
 * the session's state as numbers.
 */
#include "RouteTestSupport.h"

#include "route/ElementRoutePoints.h"
#include "state/NumberText.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace ostrel;
using namespace routetest;

namespace {

constexpr double kPi = PI_LITERAL;

// An element route of one element starting at (1000, 2000) heading north at chainage 100.
std::unique_ptr<Session> oneElement(const QString& turn, const QString& length, const QString& r1,
                                    const QString& r2) {
    return sessionWithRoute({QStringLiteral("线元法平曲线参数,100,0,1000,2000"),
                             QStringLiteral("1,%1,%2,%3,%4,100,0,1000,2000").arg(turn, length, r1, r2),
                             QStringLiteral("竖曲线参数"), QStringLiteral("1,"), QStringLiteral("超高参数"),
                             QStringLiteral("1,"), QStringLiteral("END")});
}

// Composite Simpson with 8 intervals of (cos, sin) of a linear azimuth, written out independently.
ExactPoint simpson8OnArc(long double s, long double R) {
    ExactPoint p;
    // Each of the 8 intervals has width h = s/8, and node k sits at angle k·h/R, so the start
    // direction is angle 0 and x runs along it.
    const long double h = s / 8;
    for (int k = 0; k <= 8; ++k) {
        // Simpson weights 1, 4, 2, 4, …, 4, 1 with odd nodes taking 4; the weighted sums times h/3
        // give the offset from the element start.
        const long double w = (k == 0 || k == 8) ? 1 : (k % 2 ? 4 : 2);
        p.x += w * std::cos(k * h / R);
        p.y += w * std::sin(k * h / R);
    }
    p.x *= h / 3;
    p.y *= h / 3;
    return p;
}

TEST(ZCXJi, ArcElementsStayWithinTheSimpsonBound) {
    auto session = oneElement("1", "500", "300", "300");
    for (double s = 10; s <= 500; s += 35) {
        ASSERT_TRUE(ZCXJi(*session, 100 + s, 0, 0, session->tables.elementTable));
        const double exactX = 1000 + 300 * std::sin(s / 300), exactY = 2000 + 300 - 300 * std::cos(s / 300);
        // 737280 is 180·8⁴, the composite Simpson error term for 8 intervals with |f⁗| at most
        // 1/R⁴; the factor 1.2 adds margin. At s 500 the bound is about 6.3 mm.
        const double bound = 1.2 * std::pow(s, 5) / (737280 * std::pow(300.0, 4)) + 1e-9;
        EXPECT_NEAR(num(session->state.X), exactX, bound) << s;
        EXPECT_NEAR(num(session->state.Y), exactY, bound) << s;
        // K is the azimuth in radians, s/R on a right arc that starts at azimuth 0.
        EXPECT_NEAR(num(session->state.K), s / 300, 1e-12);
    }
}

TEST(ZCXJi, KeepsTheEightIntervalRuleNotTheExactArc) {
    // 500 m of arc on R 300: the rule's value lies about 4.7 mm from the exact arc, and Ostrel must
    // give the rule's value.
    auto session = oneElement("1", "500", "300", "300");
    ZCXJi(*session, 600, 0, 0, session->tables.elementTable);
    const ExactPoint rule = simpson8OnArc(500, 300);
    EXPECT_NEAR(num(session->state.X), 1000 + static_cast<double>(rule.x), 1e-9);
    EXPECT_NEAR(num(session->state.Y), 2000 + static_cast<double>(rule.y), 1e-9);
    const double exactX = 1000 + 300 * std::sin(500.0 / 300), exactY = 2300 - 300 * std::cos(500.0 / 300);
    const double miss = std::hypot(num(session->state.X) - exactX, num(session->state.Y) - exactY);
    // The window of 4.0 to 5.5 mm around the expected 4.7 mm shows that the result is the rule's
    // value and not the exact arc.
    EXPECT_GT(miss, 0.0040);
    EXPECT_LT(miss, 0.0055);
}

TEST(ZCXJi, ClothoidElementFollowsTheExactClothoidWithinTheSimpsonBound) {
    // From the tangent (radius 0 = straight) to R 300 over 60 m, turning left.
    auto session = oneElement("-1", "60", "0", "300");
    // A here is the product R·L, so the tangent angle after l metres is l²/(2A); the turn is left,
    // so K and the offset in Y come out negative.
    const double A = 300.0 * 60.0;
    for (double l = 6; l <= 60; l += 6) {
        ZCXJi(*session, 100 + l, 0, 0, session->tables.elementTable);
        const ExactPoint e = exactClothoid(l, 300, 60);
        // Simpson: (l/8)⁴·l/180·max|f⁗|, f = cos or sin of s²/(2A): |f⁗| <= 3/A² + 6(l/A)²/A + (l/A)⁴.
        const double bound =
            std::pow(l / 8, 4) * l / 180 * (3 / (A * A) + 6 * std::pow(l / A, 2) / A + std::pow(l / A, 4)) +
            1e-12;
        EXPECT_NEAR(num(session->state.X), 1000 + static_cast<double>(e.x), bound) << l;
        EXPECT_NEAR(num(session->state.Y), 2000 - static_cast<double>(e.y), bound) << l;
        EXPECT_NEAR(num(session->state.K), -l * l / (2 * A), 1e-12);
    }
}

TEST(ZCXJi, StraightElementAndItsStart) {
    auto session = oneElement("0", "200", "0", "0");
    const Table& elements = session->tables.elementTable;
    // The last two arguments are the left and right offsets; at the start chainage the point is
    // exactly the element's start.
    ZCXJi(*session, 100, 1, 1, elements);
    EXPECT_EQ(num(session->state.X), 1000);
    EXPECT_EQ(num(session->state.Y), 2000);
    EXPECT_EQ(num(session->state.K), 0);
    ZCXJi(*session, 250, 4, 6, elements);
    EXPECT_NEAR(num(session->state.X), 1150, 1e-9);
    EXPECT_NEAR(num(session->state.Y), 2000, 1e-9);
    EXPECT_NEAR(num(session->state.Yz), 1996, 1e-8); // left of north is west
    EXPECT_NEAR(num(session->state.Yy), 2006, 1e-8);
    // Beyond the last element its law continues.
    ZCXJi(*session, 400, 0, 0, elements);
    EXPECT_NEAR(num(session->state.X), 1300, 1e-9);
}

TEST(ZCXJi, BeforeTheFirstElementIsOutOfRangeAndChangesNothing) {
    auto session = oneElement("0", "200", "0", "0");
    session->state.X = 5;
    session->state.K = 1.25;
    // 99.999 lies just before the start chainage 100.
    EXPECT_FALSE(ZCXJi(*session, 99.999, 0, 0, session->tables.elementTable));
    EXPECT_EQ(num(session->state.X), 5);
    EXPECT_EQ(num(session->state.K), 1.25);
}

TEST(ZCXJi, ElementAzimuthInPackedDegreesBecomesRadians) {
    auto session = sessionWithRoute(
        {QStringLiteral("线元法平曲线参数,0,123.4530,0,0"), QStringLiteral("1,0,100,,0,0,123.4530,0,0"),
         QStringLiteral("竖曲线参数"), QStringLiteral("超高参数"), QStringLiteral("END")});
    const Table& elements = session->tables.elementTable;
    // 123.4530 reads as 123°45′30″ in d.mmss and is stored in column 7 as radians.
    EXPECT_NEAR(num(elements.at(1, 7)), (123 + 45.0 / 60 + 30.0 / 3600) * kPi / 180, 1e-14);
    // An empty radius and a radius of 0 are both stored as the same value 1E+99.
    EXPECT_EQ(num(elements.at(1, 4)), 1E+99); // empty radius
    EXPECT_EQ(num(elements.at(1, 5)), 1E+99); // radius 0
}

} // namespace
