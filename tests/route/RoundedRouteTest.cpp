// Routes as a designer writes them: each value rounded to the decimals of its field (coordinates and
// chainages to the millimetre, radii to whatever was typed). Designs whose curves meet exactly are
// made here from the exact clothoid (RouteTestSupport.h), rounded, written and loaded: they load and
// give the exact design's points to within what the rounding moves them. Curves that truly overlap
// stay refused, with the amount named.

#include "RouteTestSupport.h"

#include "route/DesignElevation.h"
#include "route/IntersectionCurves.h"
#include "route/RoutePoint.h"
#include "route/WrittenRounding.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cmath>

using namespace ostrel;
using namespace routetest;

namespace {

using Real = long double;
constexpr Real kExactPi = 3.141592653589793238462643383279502884L;

RouteLoadResult loadLines(Session& session, const QStringList& lines) {
    session.state.XLming = QStringLiteral("r");
    return loadRouteFromLines(session, QStringLiteral("r.psc"), lines);
}

struct Plane {
    Real x = 0, y = 0;
    Plane along(Real azimuth, Real distance) const {
        return {x + distance * std::cos(azimuth), y + distance * std::sin(azimuth)};
    }
};

// A curve of radius R between two equal spirals of length Ls, turning through |a|, by the exact
// clothoid: the shift p and the offset q from the spiral's end point, the tangent length T and the
// arc length Lc.
struct ExactCurve {
    Real T = 0, Lc = 0;
    ExactPoint spiralEnd; // in the spiral's own frame: x along the tangent, y towards the curve
};

ExactCurve exactCurve(Real R, Real Ls, Real a) {
    ExactCurve c;
    const Real beta = Ls / (2 * R);
    c.spiralEnd = Ls > 0 ? exactClothoid(Ls, R, Ls) : ExactPoint{};
    const Real p = c.spiralEnd.y - R * (1 - std::cos(beta));
    const Real q = c.spiralEnd.x - R * std::sin(beta);
    c.T = (R + p) * std::tan(std::fabs(a) / 2) + q;
    c.Lc = R * (std::fabs(a) - 2 * beta);
    return c;
}

QString mm(Real v) {
    return QString::number(static_cast<double>(v), 'f', 3);
}

// An intersection route line of point `n`.
QString pointLine(int n, const QString& name, Plane p, int ls1 = 0, const QString& radius = "0",
                  int ls2 = 0) {
    return QStringLiteral("%1,%2,%3,%4,%5,%6,%7")
        .arg(n)
        .arg(name, mm(p.x), mm(p.y))
        .arg(ls1)
        .arg(radius)
        .arg(ls2);
}

QStringList withEmptyProfile(QStringList horizontal) {
    return horizontal << QStringLiteral("竖曲线参数") << QStringLiteral("超高参数") << QStringLiteral("END");
}

// The exact point and the point the loaded route gives at chainage P: apart by at most `tolerance`.
void expectPointNear(Session& session, double P, Plane exact, double tolerance) {
    ASSERT_EQ(routePointAt(session, P, 0, 0), RoutePointStatus::Computed) << P;
    const double dx = num(session.state.X) - static_cast<double>(exact.x);
    const double dy = num(session.state.Y) - static_cast<double>(exact.y);
    EXPECT_LT(std::hypot(dx, dy), tolerance) << "at " << P << ": off by " << dx << ", " << dy;
}

// How far a written value may lie from the design's: half a unit of its last written decimal, a
// whole number counting as written to the millimetre, an azimuth to the second at least.
TEST(RoundedRoute, HalfAUnitOfTheLastWrittenDecimal) {
    const struct {
        const char* text;
        double half;
    } lengths[] = {{"3401608.811", 0.0005},
                   {"10526.316", 0.0005},
                   {"800", 0.0005},
                   {"12.5", 0.05},
                   {" -3.25 ", 0.005},
                   {"1.2345e2", 0.005},
                   {"1.2345D2", 0.005},
                   {"0.15e-2", 0.00005},
                   {"", 0.0},
                   {"abc", 0.0}};
    for (const auto& c : lengths)
        EXPECT_DOUBLE_EQ(writtenHalfUnit(QString::fromUtf8(c.text)), c.half) << c.text;
    const double second = PI_LITERAL / 180 / 3600;
    const struct {
        const char* text;
        double seconds;
    } azimuths[] = {
        {"81.32279154", 0.00005}, {"45.3012", 0.5}, {"45.30125", 0.05}, {"45", 0.5}, {"45.3", 0.5}};
    for (const auto& c : azimuths)
        EXPECT_NEAR(writtenAzimuthHalfUnit(QString::fromUtf8(c.text), PI_LITERAL), c.seconds * second, 1e-18)
            << c.text;
    // The first-order reach of a product: |b|·ha + |a|·hb.
    double a = 300.0, b = 0.25;
    const RoundedValue values[] = {{&a, 0.0005}, {&b, 0.005}};
    EXPECT_NEAR(roundingReach(values, [&] { return a * b; }), 0.25 * 0.0005 + 300.0 * 0.005, 1e-12);
    EXPECT_EQ(a, 300.0); // each value put back
    EXPECT_EQ(b, 0.25);
}

// Reverse curves: JD1 turns right, JD2 left, and the second spiral of JD1 ends where the first spiral
// of JD2 begins (no straight between them). Each point is written to the millimetre. Before, about
// half of such designs were refused as overlapping by a millimetre.
TEST(RoundedRoute, ReverseCurvesWhoseSpiralsMeetLoadAndGiveTheExactPoints) {
    QRandomGenerator random(4646);
    for (int design = 0; design < 60; ++design) {
        const Real alpha0 = random.bounded(360.0) * kExactPi / 180;
        const Real a1 = (10 + random.bounded(40.0)) * kExactPi / 180;
        const Real a2 = -(10 + random.bounded(40.0)) * kExactPi / 180;
        const Real R1 = 250 + random.bounded(1750), R2 = 250 + random.bounded(1750);
        // Spirals of 30 m on, turning through at most 80 % of the deflection.
        auto spiral = [&](Real R, Real a) {
            return 30 + random.bounded(
                            std::max(1, static_cast<int>(std::min<Real>(120, R * std::fabs(a) * 0.8) - 30)));
        };
        const Real Ls1 = spiral(R1, a1), Ls2 = spiral(R2, a2);
        const Real straight1 = 50 + random.bounded(250.0), straight2 = 50 + random.bounded(250.0);
        const ExactCurve c1 = exactCurve(R1, Ls1, a1), c2 = exactCurve(R2, Ls2, a2);
        const Plane qd{3401000 + random.bounded(1000.0), 499000 + random.bounded(1000.0)};
        const Plane jd1 = qd.along(alpha0, straight1 + c1.T);
        const Plane jd2 = jd1.along(alpha0 + a1, c1.T + c2.T);
        const Plane zd = jd2.along(alpha0 + a1 + a2, c2.T + straight2);
        const QStringList lines =
            withEmptyProfile({QStringLiteral("交点法平曲线参数,10000.000"), pointLine(1, "QD", qd),
                              pointLine(2, "JD1", jd1, static_cast<int>(Ls1),
                                        QString::number(static_cast<int>(R1)), static_cast<int>(Ls1)),
                              pointLine(3, "JD2", jd2, static_cast<int>(Ls2),
                                        QString::number(static_cast<int>(R2)), static_cast<int>(Ls2)),
                              pointLine(4, "ZD", zd)});
        SCOPED_TRACE(lines.join(u'|').toStdString());
        Session session;
        const RouteLoadResult r = loadLines(session, lines);
        ASSERT_TRUE(r.loaded()) << r.error.toStdString();
        // The exact design's chainages of the first spiral's start, the junction and the second
        // curve's end.
        const Real start1 = 10000 + straight1;
        const Real junction = start1 + 2 * Ls1 + c1.Lc;
        const Real end2 = junction + 2 * Ls2 + c2.Lc;
        expectPointNear(session, static_cast<double>(start1), qd.along(alpha0, straight1), 0.003);
        expectPointNear(session, static_cast<double>(junction), jd1.along(alpha0 + a1, c1.T), 0.003);
        expectPointNear(session, static_cast<double>(end2), jd2.along(alpha0 + a1 + a2, c2.T), 0.003);
    }
}

// A curve of two spirals and no arc: Ls = R·|a|, so the spirals turn through the whole deflection.
// Written to the millimetre, the arc the file gives comes out a hair below 0 in about half of them;
// that is still no arc (its length is taken as 0), not a refusal.
TEST(RoundedRoute, TwoSpiralsWithoutArcLoadAndGiveTheExactApex) {
    QRandomGenerator random(4647);
    int arcsBelowZero = 0;
    for (int design = 0; design < 60; ++design) {
        const Real alpha0 = random.bounded(360.0) * kExactPi / 180;
        const Real turn = random.bounded(2) == 0 ? 1 : -1;
        const Real a = turn * (8 + random.bounded(17.0)) * kExactPi / 180;
        const Real R = 200 + random.bounded(1300);
        const Real Ls = std::round(R * std::fabs(a) * 1000) / 1000; // as written
        const Real exactLs = R * std::fabs(a);
        const ExactCurve exact = exactCurve(R, exactLs, a);
        const Plane qd{3401000 + random.bounded(1000.0), 499000 + random.bounded(1000.0)};
        const Plane jd = qd.along(alpha0, 200 + exact.T);
        const Plane zd = jd.along(alpha0 + a, exact.T + 200);
        const QString ls = mm(Ls);
        const QStringList lines = withEmptyProfile(
            {QStringLiteral("交点法平曲线参数,0.000"), pointLine(1, "QD", qd),
             QStringLiteral("2,JD1,%1,%2,%3,%4,%3").arg(mm(jd.x), mm(jd.y), ls).arg(static_cast<int>(R)),
             pointLine(3, "ZD", zd)});
        SCOPED_TRACE(lines.join(u'|').toStdString());
        // The arc as the written values give it, by hand: R·(|a| - Ls/R).
        const Real qdx = std::round(qd.x * 1000) / 1000, qdy = std::round(qd.y * 1000) / 1000;
        const Real jdx = std::round(jd.x * 1000) / 1000, jdy = std::round(jd.y * 1000) / 1000;
        const Real zdx = std::round(zd.x * 1000) / 1000, zdy = std::round(zd.y * 1000) / 1000;
        Real written = std::atan2(zdy - jdy, zdx - jdx) - std::atan2(jdy - qdy, jdx - qdx);
        written = std::remainder(written, 2 * kExactPi);
        if (R * std::fabs(written) - Ls < 0)
            ++arcsBelowZero;

        Session session;
        const RouteLoadResult r = loadLines(session, lines);
        ASSERT_TRUE(r.loaded()) << r.error.toStdString();
        EXPECT_GE(num(session.tables.jdCurveTable.at(1, jd::Lc)), 0.0);
        // The apex: the end of the first spiral, in its own frame from the spiral's start.
        const Plane start = jd.along(alpha0 + kExactPi, exact.T);
        const Plane apex{
            start.x + exact.spiralEnd.x * std::cos(alpha0) - turn * exact.spiralEnd.y * std::sin(alpha0),
            start.y + exact.spiralEnd.x * std::sin(alpha0) + turn * exact.spiralEnd.y * std::cos(alpha0)};
        expectPointNear(session, static_cast<double>(200 + exactLs), apex, 0.003);
        expectPointNear(session, static_cast<double>(200 + 2 * exactLs), jd.along(alpha0 + a, exact.T),
                        0.003);
    }
    EXPECT_GT(arcsBelowZero, 10);
}

// The sample's intersection route begun at its first curve's spiral start, the point written to the
// millimetre as the designer has it: before, it was refused as a curve reaching before the start
// point ("0.000 m与…243.761 m之和超过两点间的距离243.761 m"); it gives K12+850 as the sample does.
TEST(RoundedRoute, ARouteBegunAtItsFirstSpiralStartLoads) {
    QStringList lines = sampleRoute(QStringLiteral("白石岭隧道交点法.psc"));
    ASSERT_GT(lines.size(), 2);
    lines[0] = QStringLiteral("交点法平曲线参数,12578.507");
    lines[1] = QStringLiteral("1,QD,3401608.811,499213.790,0,0,0");
    Session session;
    const RouteLoadResult r = loadLines(session, lines);
    ASSERT_TRUE(r.loaded()) << r.error.toStdString();
    // sample/check/centreline.csv at 12850: 3401746.4129, 499446.4406.
    expectPointNear(session, 12850, Plane{3401746.4129L, 499446.4406L}, 0.001);
}

// A route of one curve, begun at its first spiral's start and ended at its second spiral's end: the
// start and end point lie at the curve's exact tangent length from the intersection point, written to
// the millimetre. Both legs then hold their tangent to within the rounding, a hair either way.
TEST(RoundedRoute, ARouteBegunAndEndedOnItsCurveLoads) {
    QRandomGenerator random(4650);
    for (int design = 0; design < 60; ++design) {
        const Real alpha0 = random.bounded(360.0) * kExactPi / 180;
        const Real a = (random.bounded(2) == 0 ? 1 : -1) * (10 + random.bounded(60.0)) * kExactPi / 180;
        const Real R = 250 + random.bounded(1750);
        const Real Ls =
            20 +
            random.bounded(std::max(1, static_cast<int>(std::min<Real>(120, R * std::fabs(a) * 0.8) - 20)));
        const ExactCurve c = exactCurve(R, Ls, a);
        const Plane jd{3401000 + random.bounded(1000.0), 499000 + random.bounded(1000.0)};
        const Plane qd = jd.along(alpha0 + kExactPi, c.T);
        const Plane zd = jd.along(alpha0 + a, c.T);
        const QStringList lines =
            withEmptyProfile({QStringLiteral("交点法平曲线参数,10000.000"), pointLine(1, "QD", qd),
                              pointLine(2, "JD1", jd, static_cast<int>(Ls),
                                        QString::number(static_cast<int>(R)), static_cast<int>(Ls)),
                              pointLine(3, "ZD", zd)});
        SCOPED_TRACE(lines.join(u'|').toStdString());
        Session session;
        const RouteLoadResult r = loadLines(session, lines);
        ASSERT_TRUE(r.loaded()) << r.error.toStdString();
        // A hair inside either end, which the rounding may move by a millimetre.
        const Real end = 10000 + 2 * Ls + c.Lc;
        expectPointNear(session, 10000.002, qd, 0.004);
        expectPointNear(session, static_cast<double>(end - 0.002L), zd, 0.004);
    }
}

// Vertical curves that meet: the tangent of one ends where the next begins. The radius of the first
// case, 200000/19 written to the millimetre (10526.316), made them overlap by 0.004 mm, and before they
// were refused for it; random designs write chainages, elevations and radii to the millimetre.
TEST(RoundedRoute, VerticalCurvesThatMeetLoadAndGiveTheExactElevation) {
    struct Design {
        Real K[4], H[4], R[2];
    };
    std::vector<Design> designs;
    // Grades +2 %, +0.1 %, +2 %: T = R·1.9/200 = 100 m at both curves, 200 m apart.
    designs.push_back({{0, 500, 700, 1200}, {100, 110, 110.2L, 120.2L}, {200000.0L / 19, 200000.0L / 19}});
    QRandomGenerator random(4648);
    for (int k = 0; k < 60; ++k) {
        const Real g[3] = {random.bounded(8.0) - 4, random.bounded(8.0) - 4, random.bounded(8.0) - 4};
        const Real T1 = 20 + random.bounded(180.0), T2 = 20 + random.bounded(180.0);
        if (std::fabs(g[1] - g[0]) < 0.3 || std::fabs(g[2] - g[1]) < 0.3)
            continue;
        Design d;
        d.K[0] = 12000;
        d.K[1] = d.K[0] + T1 + 50 + random.bounded(300.0);
        d.K[2] = d.K[1] + T1 + T2;
        d.K[3] = d.K[2] + T2 + 50 + random.bounded(300.0);
        d.H[0] = 400;
        for (int i = 1; i < 4; ++i)
            d.H[i] = d.H[i - 1] + g[i - 1] * (d.K[i] - d.K[i - 1]) / 100;
        d.R[0] = 200 * T1 / std::fabs(g[1] - g[0]);
        d.R[1] = 200 * T2 / std::fabs(g[2] - g[1]);
        designs.push_back(d);
    }
    for (const Design& d : designs) {
        QStringList profile;
        for (int i = 0; i < 4; ++i)
            profile << QStringLiteral("%1,%2,%3,%4")
                           .arg(i + 1)
                           .arg(mm(d.K[i]), mm(d.H[i]),
                                i == 1 || i == 2 ? mm(d.R[i - 1]) : QStringLiteral("0"));
        const QStringList lines{
            QStringLiteral("交点法平曲线参数,%1").arg(mm(d.K[0])), QStringLiteral("1,QD,0,0,0,0,0"),
            QStringLiteral("2,ZD,%1,0,0,0,0").arg(mm(d.K[3] - d.K[0])), QStringLiteral("竖曲线参数")};
        const QStringList all =
            lines + profile + QStringList{QStringLiteral("超高参数"), QStringLiteral("END")};
        SCOPED_TRACE(all.join(u'|').toStdString());
        Session session;
        const RouteLoadResult r = loadLines(session, all);
        ASSERT_TRUE(r.loaded()) << r.error.toStdString();
        // Where the curves meet, the profile is on the tangent between grade points 2 and 3.
        const Real grade = (d.H[2] - d.H[1]) / (d.K[2] - d.K[1]);
        const Real T1 = d.R[0] * std::fabs(grade * 100 - (d.H[1] - d.H[0]) / (d.K[1] - d.K[0]) * 100) / 200;
        const Real meet = d.K[1] + T1;
        SQX(session, static_cast<double>(meet), 0, 0, 0, 0, session.tables.verticalCurveTable,
            session.tables.superelevationTable);
        EXPECT_NEAR(num(session.state.z), static_cast<double>(d.H[1] + grade * T1), 0.002);
    }
}

// Curves that truly overlap stay refused, and the message names by how much: JD1 of the sample with
// radius 8000 reaches far before the start point. The amount is the sum of the two tangents less the
// distance, as the message states them (a tangent of 0 to the millimetre, as every length there).
TEST(RoundedRoute, ATrueOverlapIsRefusedNamingItsAmount) {
    QStringList lines = sampleRoute(QStringLiteral("白石岭隧道交点法.psc"));
    ASSERT_GT(lines.size(), 2);
    lines[2] = QStringLiteral("2,JD1,3401760.000,499405.000,60,8000,80");
    Session session;
    const RouteLoadResult r = loadLines(session, lines);
    ASSERT_EQ(r.status, RouteLoadResult::Status::Failed);
    const QRegularExpression said(
        QStringLiteral("曲线重叠(\\d+\\.\\d+) m：“QD”的切线长(\\d+\\.\\d+) m与“JD1”的切线长"
                       "(\\d+\\.\\d+) m之和超过两点间的距离(\\d+\\.\\d+) m"));
    const QRegularExpressionMatch m = said.match(r.error);
    ASSERT_TRUE(m.hasMatch()) << r.error.toStdString();
    const double amount = m.captured(1).toDouble();
    EXPECT_NEAR(amount, m.captured(2).toDouble() + m.captured(3).toDouble() - m.captured(4).toDouble(),
                0.002);
    EXPECT_GT(amount, 100.0);
    EXPECT_EQ(m.captured(2), QStringLiteral("0.000")); // the start point's tangent, to the millimetre
}

} // namespace
