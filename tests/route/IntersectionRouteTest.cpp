/*
 * Checks the intersection-point method: clothoidSeries against the exact clothoid, and ZCXJiao
 * against a curve computed exactly here in long double. OneCurve derives, from the same points and
 * parameters as its route lines, the tangent lengths, arc length and start and end chainages of
 * one right-hand curve with unequal spirals, and its at method gives the exact point at any
 * chainage. The tests compare the routine with it, check which part each boundary chainage belongs
 * to and how the azimuth K carries added turns, and cover a plain arc, a single straight, an angle
 * point and an empty table.
 */
#include "RouteTestSupport.h"

#include "route/ClothoidSeries.h"
#include "route/IntersectionCurves.h"
#include "route/IntersectionRoutePoints.h"
#include "state/NumberText.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace ostrel;
using namespace routetest;

namespace {

constexpr double kPi = PI_LITERAL;
// Pi to long double precision for the exact geometry in OneCurve, beside the double constant that
// the program's routines receive.
const long double kTruePi = 3.141592653589793238462643383279502884L;

TEST(ClothoidSeries, AgreesWithTheExactClothoidWithinTheFourTermError) {
    const struct { double R, L; } spirals[] = {{100, 50}, {200, 100}, {300, 60}, {500, 250}, {800, 80}};
    for (const auto& sp : spirals) {
        for (int k = 1; k <= 10; ++k) {
            const double l = sp.L * k / 10;
            // The series is taken at tenths of each spiral's length, from l = L/10 up to the full
            // L.
            const ClothoidPoint series = clothoidSeries(l, sp.R, sp.L, kPi, kPi / 180);
            const ExactPoint exact = exactClothoid(l, sp.R, sp.L);
            EXPECT_NEAR(series.x, static_cast<double>(exact.x), 1e-8) << sp.R << " " << sp.L << " " << l;
            EXPECT_NEAR(series.y, static_cast<double>(exact.y), 1e-8) << sp.R << " " << sp.L << " " << l;
            // beta is the tangent angle l²/(2RL), which the series gives to within rounding.
            EXPECT_NEAR(series.beta, l * l / (2 * sp.R * sp.L), 1e-14);
        }
    }
}

// One right-hand curve with unequal spirals, and the same geometry computed exactly here.
struct OneCurve {
    // These numbers match lines(): start QD, intersection JD1 and end ZD, spirals of 80 and 60 m
    // on R 400, start chainage 500.
    long double sx = 1000, sy = 2000, jx = 1600, jy = 2500, ex = 2000, ey = 3400;
    long double ls1 = 80, R = 400, ls2 = 60, startChainage = 500;
    long double a1, a2, a, t1, t2, lc, kb, ke;
    int side;

    OneCurve() {
        a1 = std::atan2(jy - sy, jx - sx);
        a2 = std::atan2(ey - jy, ex - jx);
        a = a2 - a1;
        // a is about 1.1526 − 0.6947 = 0.458 rad here, positive, so side is +1, the right-hand
        // turn.
        side = a > 0 ? 1 : -1;
        const long double A = std::fabs(a);
        const long double b1 = ls1 / (2 * R), b2 = ls2 / (2 * R);
        const ExactPoint e1 = exactClothoid(ls1, R, ls1), e2 = exactClothoid(ls2, R, ls2);
        // p is how far each spiral shifts the circle off its tangent, and q how far along the
        // tangent the foot of the shifted circle's centre lies from the spiral start.
        const long double p1 = e1.y - R * (1 - std::cos(b1)), q1 = e1.x - R * std::sin(b1);
        const long double p2 = e2.y - R * (1 - std::cos(b2)), q2 = e2.x - R * std::sin(b2);
        // Unequal spirals shift the circle by different amounts off each tangent; the term (p2 −
        // p1)/sin A corrects each tangent length for that difference.
        t1 = (R + p1) * std::tan(A / 2) + (p2 - p1) / std::sin(A) + q1;
        t2 = (R + p2) * std::tan(A / 2) + (p1 - p2) / std::sin(A) + q2;
        // The arc keeps what the two spiral angles b1 and b2 leave of the deflection A.
        lc = R * (A - b1 - b2);
        // The curve starts t1 before the intersection point along the first leg, whose length is
        // the distance from start point to intersection.
        kb = startChainage + std::hypot(jx - sx, jy - sy) - t1;
        ke = kb + ls1 + lc + ls2;
    }

    QStringList lines() const {
        return {QStringLiteral("交点法平曲线参数,500"),
                QStringLiteral("1,QD,1000,2000,0,0,0"),
                QStringLiteral("2,JD1,1600,2500,80,400,60"),
                QStringLiteral("3,ZD,2000,3400,0,0,0"),
                QStringLiteral("竖曲线参数"),
                QStringLiteral("1,"),
                QStringLiteral("超高参数"),
                QStringLiteral("1,"),
                QStringLiteral("END")};
    }

    // Point of the exact route at chainage P, offsets by the local frame at an origin.
    ExactPoint at(long double P) const {
        // Maps local x along azimuth az and y offset to side s into global coordinates from the
        // origin (ox, oy); s = −1 puts the offset on the other side.
        auto along = [](long double ox, long double oy, long double az, long double x, long double y, int s) {
            return ExactPoint{ox + x * std::cos(az) - s * y * std::sin(az),
                              oy + x * std::sin(az) + s * y * std::cos(az)};
        };
        // ts is the curve start on the first tangent and st the curve end on the second.
        const long double tsx = jx - t1 * std::cos(a1), tsy = jy - t1 * std::sin(a1);
        const long double stx = jx + t2 * std::cos(a2), sty = jy + t2 * std::sin(a2);
        if (P <= kb) {
            // Before the curve P − kb is negative, so the point runs back along the first tangent.
            return along(tsx, tsy, a1, P - kb, 0, side);
        }
        if (P <= kb + ls1) {
            const ExactPoint c = exactClothoid(P - kb, R, ls1);
            return along(tsx, tsy, a1, c.x, c.y, side);
        }
        if (P <= kb + ls1 + lc) {
            const ExactPoint c = exactClothoid(ls1, R, ls1);
            const ExactPoint sc = along(tsx, tsy, a1, c.x, c.y, side);
            // At the first spiral's end the azimuth has turned ls1/(2R); the centre lies R off
            // that direction on the turn side, and the point is seen from it at an angle that
            // advances by the arc length over R.
            const long double azSc = a1 + side * ls1 / (2 * R);
            const long double cx = sc.x + R * std::cos(azSc + side * kTruePi / 2);
            const long double cy = sc.y + R * std::sin(azSc + side * kTruePi / 2);
            const long double toPoint = azSc - side * kTruePi / 2 + side * (P - kb - ls1) / R;
            return {cx + R * std::cos(toPoint), cy + R * std::sin(toPoint)};
        }
        if (P <= ke) {
            // The second spiral is measured back from the curve end: distance ke − P, azimuth a2 +
            // π, and the side reversed, since walking backwards mirrors the turn.
            const ExactPoint c = exactClothoid(ke - P, R, ls2);
            return along(stx, sty, a2 + kTruePi, c.x, c.y, -side);
        }
        return along(stx, sty, a2, P - ke, 0, side);
    }
};

TEST(ZCXJiao, AWholeCurveAgreesWithTheExactClothoidRoute) {
    const OneCurve curve;
    auto session = sessionWithRoute(curve.lines());
    const Table& jd = session->tables.jdCurveTable;
    // The program's curve start, from its own series, must agree with the exact kb to 0.1 mm.
    EXPECT_NEAR(num(jd.at(1, jd::CurveStart)), static_cast<double>(curve.kb), 1e-4);
    const double ls = 80, R = 400;
    // Three times Ls⁵/(34560R⁴) with the longer spiral, Ls 80 on R 400, is about 1.1e-5 m; 1e-6 m
    // is added on top.
    const double bound = 3 * std::pow(ls, 5) / (34560 * std::pow(R, 4)) + 1e-6;
    // Steps of 1.7 m from 40 m before the curve to 40 m after it cover both tangents, both spirals
    // and the arc.
    for (double P = static_cast<double>(curve.kb) - 40; P < static_cast<double>(curve.ke) + 40; P += 1.7) {
        ASSERT_TRUE(ZCXJiao(*session, P, 0, 0, jd));
        const ExactPoint e = curve.at(P);
        EXPECT_NEAR(num(session->state.X), static_cast<double>(e.x), bound) << P;
        EXPECT_NEAR(num(session->state.Y), static_cast<double>(e.y), bound) << P;
    }
}

TEST(ZCXJiao, CaseBoundariesBelongToThePartBeforeAndTheRouteIsContinuous) {
    const OneCurve curve;
    auto session = sessionWithRoute(curve.lines());
    const Table& jd = session->tables.jdCurveTable;
    const double kb = num(jd.at(1, jd::CurveStart)), ls1 = num(jd.at(1, jd::Ls1)), lc = num(jd.at(1, jd::Lc));
    const double ls2 = num(jd.at(1, jd::Ls2)), a1 = num(jd.at(1, jd::Azimuth)),
                 c = num(jd.at(1, jd::Deflection));
    const double ke = kb + ls1 + lc + ls2;
    SharedState& s = session->state;

    ZCXJiao(*session, kb, 0, 0, jd);
    // The exact equality shows that kb itself is computed by the straight before the curve.
    EXPECT_EQ(num(s.K), a1); // the curve start is still the straight
    const double tsX = num(s.X), tsY = num(s.Y);
    EXPECT_NEAR(tsX, 1600 - num(jd.at(1, jd::T1)) * std::cos(a1), 1e-9);
    EXPECT_NEAR(tsY, 2500 - num(jd.at(1, jd::T1)) * std::sin(a1), 1e-9);

    ZCXJiao(*session, ke, 0, 0, jd);
    // The second spiral's azimuth is built backwards: a1 + c + π reduced below 2π, then less π,
    // and at ke exactly K must equal that value.
    double A = a1 + c + kPi;
    if (A >= kPi + kPi) {
        A -= kPi + kPi;
    }
    EXPECT_EQ(num(s.K), A - kPi); // the curve end belongs to the second spiral

    // Added turns: on the first spiral (A1 < π) and on the arc K carries 2π, as after the curve.
    const double R = num(jd.at(1, jd::Radius));
    ZCXJiao(*session, kb + ls1, 0, 0, jd);
    // kb + ls1 still belongs to the first spiral and gives its last point's azimuth a1 + ls1/(2R),
    // carried with an added 2π.
    EXPECT_NEAR(num(s.K), a1 + 2 * kPi + ls1 / (2 * R), 1e-12); // the spiral's last point
    ZCXJiao(*session, kb + ls1 + 10, 0, 0, jd);
    EXPECT_NEAR(num(s.K), a1 + 2 * kPi + ls1 / (2 * R) + 10 / R, 1e-12);
    ZCXJiao(*session, ke + 10, 0, 0, jd);
    // After the curve the azimuth is a1 + c with 2π added.
    EXPECT_EQ(num(s.K), a1 + c + (kPi + kPi));

    // The truncated q leaves the arc's end and the second spiral's start apart by up to about
    // Ls⁵/(34560R⁴) for each spiral.
    const double gap = 3 * std::pow(80.0, 5) / (34560 * std::pow(400.0, 4)) + 1e-9;
    // Every part boundary is checked: curve start, spiral to arc, arc to spiral, curve end.
    for (double boundary : {kb, kb + ls1, kb + ls1 + lc, ke}) {
        ZCXJiao(*session, boundary, 0, 0, jd);
        // K is compared modulo 2π because the added turns differ across a boundary; adding 4π
        // before fmod keeps the remainder in [0, 2π) for any K above −4π.
        const double x0 = num(s.X), y0 = num(s.Y), k0 = std::fmod(num(s.K) + 4 * kPi, 2 * kPi);
        // 1e-7 m past each boundary falls in the next part, so the two calls compare the end of
        // one part with the start of the next.
        ZCXJiao(*session, boundary + 1e-7, 0, 0, jd);
        EXPECT_NEAR(num(s.X), x0, gap) << boundary;
        EXPECT_NEAR(num(s.Y), y0, gap) << boundary;
        EXPECT_NEAR(std::fmod(num(s.K) + 4 * kPi, 2 * kPi), k0, 1e-6) << boundary;
    }
}

TEST(ZCXJiao, ArcWithoutSpiralsIsTheClosedFormCircle) {
    auto session =
        sessionWithRoute({QStringLiteral("交点法平曲线参数,0"), QStringLiteral("1,QD,0,0,0,0,0"),
                          QStringLiteral("2,JD1,0,500,0,200,0"), QStringLiteral("3,ZD,500,500,0,0,0"),
                          QStringLiteral("竖曲线参数"), QStringLiteral("超高参数"), QStringLiteral("END")});
    const Table& jd = session->tables.jdCurveTable;
    // East, then north: a left turn of 90° on R 200, T = 200, curve start at 300, centre (200, 300).
    EXPECT_NEAR(num(jd.at(1, jd::T1)), 200, 1e-9);
    EXPECT_NEAR(num(jd.at(1, jd::CurveStart)), 300, 1e-9);
    // s runs up to 310 m, inside the quarter circle of length 100π ≈ 314.16 m.
    for (double s = 0; s <= 314; s += 10) {
        ZCXJiao(*session, 300 + s, 2, 3, jd);
        const double phi = s / 200;
        EXPECT_NEAR(num(session->state.X), 200 - 200 * std::cos(phi), 1e-9);
        EXPECT_NEAR(num(session->state.Y), 300 + 200 * std::sin(phi), 1e-9);
        // K falls from π/2 by s/R on the left turn.
        EXPECT_NEAR(num(session->state.K), kPi / 2 - s / 200, 1e-12); // no added turn without spirals
        // Left is towards the centre on a left-hand curve.
        EXPECT_NEAR(std::hypot(num(session->state.Xz) - 200, num(session->state.Yz) - 300), 198, 1e-9);
        // The right offset 3 lies outward, 200 + 3 = 203 from the centre.
        EXPECT_NEAR(std::hypot(num(session->state.Xy) - 200, num(session->state.Yy) - 300), 203, 1e-9);
    }
}

TEST(ZCXJiao, StartAndEndPointOnlyIsTheStraightBetweenThem) {
    auto session =
        sessionWithRoute({QStringLiteral("交点法平曲线参数,100"), QStringLiteral("1,QD,1000,1000,0,0,0"),
                          QStringLiteral("2,ZD,1000,1600,0,0,0"), QStringLiteral("竖曲线参数"),
                          QStringLiteral("超高参数"), QStringLiteral("END")});
    const Table& jd = session->tables.jdCurveTable;
    // Column 8 of the first horizontal row holds the start chainage 100.
    EXPECT_EQ(num(session->tables.horizontalRows.at(1, 8)), 100);
    // −50 lies before the start and 900 past the end at 700; both still give points on the line
    // through the two points.
    for (double P : {-50.0, 100.0, 350.0, 700.0, 900.0}) {
        ASSERT_TRUE(ZCXJiao(*session, P, 5, 5, jd));
        EXPECT_NEAR(num(session->state.X), 1000, 1e-9);
        EXPECT_NEAR(num(session->state.Y), 1000 + (P - 100), 1e-9) << P;
        EXPECT_NEAR(num(session->state.Xz), 1005, 1e-9); // heading east: left is north
        EXPECT_NEAR(num(session->state.Xy), 995, 1e-9);
    }
}

TEST(ZCXJiao, AnglePointJoinsTheTangentsWithoutCurve) {
    auto session =
        sessionWithRoute({QStringLiteral("交点法平曲线参数,0"), QStringLiteral("1,QD,0,0,0,0,0"),
                          QStringLiteral("2,JD1,100,0,0,0,0"), QStringLiteral("3,ZD,100,100,0,0,0"),
                          QStringLiteral("竖曲线参数"), QStringLiteral("超高参数"), QStringLiteral("END")});
    const Table& jd = session->tables.jdCurveTable;
    // With radius 0 and no spirals the route bends sharply at JD1 (100, 0), so chainage 150 lies
    // 50 m up the second leg and chainage 60 on the first.
    ZCXJiao(*session, 150, 0, 0, jd);
    EXPECT_NEAR(num(session->state.X), 100, 1e-9);
    EXPECT_NEAR(num(session->state.Y), 50, 1e-9);
    ZCXJiao(*session, 60, 0, 0, jd);
    EXPECT_NEAR(num(session->state.X), 60, 1e-9);
    EXPECT_NEAR(num(session->state.Y), 0, 1e-12);
}

TEST(ZCXJiao, NoCurveRowIsNoAnswer) {
    Session session;
    session.state.X = 7;
    // With no curve rows the routine returns false and leaves X as it was.
    EXPECT_FALSE(ZCXJiao(session, 10, 0, 0, session.tables.jdCurveTable));
    EXPECT_EQ(num(session.state.X), 7);
}

} // namespace
