// Routes whose geometry the formulas cannot follow are refused at load, naming the file, the line and
// the fault: curves whose tangents overlap, element and vertical-curve radii below 0, grade points out
// of chainage order, vertical curves that overlap or reach past the first or last grade point. Their
// neighbours that fit exactly still load.

#include "RouteTestSupport.h"

#include "route/IntersectionCurves.h"
#include "route/RouteFile.h"
#include "route/RouteLocation.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace ostrel;
using namespace routetest;

namespace {

constexpr double kPi = PI_LITERAL;

struct RefusalCase {
    const char* what;
    QStringList lines;
    int line;                       // 0: the file loads
    std::vector<const char*> words; // each must be in the message
};

RouteLoadResult loadLines(const QStringList& lines) {
    Session session;
    session.state.XLming = QStringLiteral("x");
    return loadRouteFromLines(session, QStringLiteral("x.psc"), lines);
}

void expectCases(const std::vector<RefusalCase>& cases) {
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        const RouteLoadResult r = loadLines(c.lines);
        if (c.line == 0) {
            EXPECT_TRUE(r.loaded()) << r.error.toStdString();
            continue;
        }
        ASSERT_EQ(r.status, RouteLoadResult::Status::Failed);
        EXPECT_TRUE(r.error.contains(QStringLiteral("x.psc"))) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QStringLiteral("第%1行").arg(c.line))) << r.error.toStdString();
        for (const char* word : c.words)
            EXPECT_TRUE(r.error.contains(QString::fromUtf8(word))) << word << ": " << r.error.toStdString();
    }
}

// An intersection route: the points, then an empty profile and superelevation.
QStringList jdRoute(const QStringList& points) {
    return QStringList{QStringLiteral("交点法平曲线参数,0")} + points +
           QStringList{QStringLiteral("竖曲线参数"), QStringLiteral("超高参数"), QStringLiteral("END")};
}

// A straight intersection route of 1000 m with `grades` as its profile.
QStringList profileRoute(const QStringList& grades) {
    return QStringList{QStringLiteral("交点法平曲线参数,0"), QStringLiteral("1,QD,0,0,0,0,0"),
                       QStringLiteral("2,ZD,1000,0,0,0,0"), QStringLiteral("竖曲线参数")} +
           grades + QStringList{QStringLiteral("超高参数"), QStringLiteral("END")};
}

TEST(RouteGeometryRefusal, IntersectionCurvesThatOverlapAreRefusedNamingBothPoints) {
    // Turns of 90°: without spirals T = R·tan(45°) = R, on legs of 1000 m.
    expectCases({
        {"the first curve begins before the start point",
         jdRoute({"1,QD,0,0,0,0,0", "2,JD1,1000,0,0,1001,0", "3,ZD,1000,1000,0,0,0"}),
         3,
         {"“QD”与“JD1”", "曲线重叠", "1001.000", "1000.000"}},
        {"a curve that ends on the end point loads",
         jdRoute({"1,QD,0,0,0,0,0", "2,JD1,1000,0,0,999.999,0", "3,ZD,1000,1000,0,0,0"}),
         0,
         {}},
        {"two curves that overlap on the leg between them",
         jdRoute(
             {"1,QD,0,0,0,0,0", "2,JD1,1000,0,0,600,0", "3,JD2,1000,1000,0,600,0", "4,ZD,2000,1000,0,0,0"}),
         4,
         {"“JD1”与“JD2”", "600.000", "1000.000"}},
        {"the longer tangent names the line",
         jdRoute(
             {"1,QD,0,0,0,0,0", "2,JD1,1000,0,0,700,0", "3,JD2,1000,1000,0,400,0", "4,ZD,2000,1000,0,0,0"}),
         3,
         {"“JD1”与“JD2”"}},
        {"two curves that meet on the leg load",
         jdRoute({"1,QD,0,0,0,0,0", "2,JD1,1000,0,0,500,0", "3,JD2,1000,1000,0,499.999,0",
                  "4,ZD,2000,1000,0,0,0"}),
         0,
         {}},
        {"the last curve ends past the end point",
         jdRoute(
             {"1,QD,0,0,0,0,0", "2,JD1,1000,0,0,300,0", "3,JD2,1000,1000,0,300,0", "4,ZD,1250,1000,0,0,0"}),
         4,
         {"“JD2”与“ZD”"}},
    });
}

// The tangent length with spirals, by hand from the two-term series: a turn of 60°, R = 500 m,
// Ls1 = Ls2 = 100 m: p = 100²/(24·500) − 100⁴/(2688·500³) = 0.8330357 m, q = 50 − 100³/(240·500²) =
// 49.9833333 m, T = (R + p)·tan 30° + q = 339.1394213 m. A leg 1 cm longer holds it, one 1 cm shorter
// does not.
TEST(RouteGeometryRefusal, TheTangentLengthThatMustFitIsTheHandComputedOne) {
    const double T = 339.1394213220336;
    const double c = std::cos(kPi / 3), s = std::sin(kPi / 3);
    auto route = [&](double leg) {
        return jdRoute(
            {QStringLiteral("1,QD,%1,0,0,0,0").arg(1000 - leg, 0, 'f', 4),
             QStringLiteral("2,JD1,1000,0,100,500,100"),
             QStringLiteral("3,ZD,%1,%2,0,0,0").arg(1000 + 2000 * c, 0, 'f', 6).arg(2000 * s, 0, 'f', 6)});
    };
    Session session;
    session.state.XLming = QStringLiteral("x");
    ASSERT_TRUE(loadRouteFromLines(session, QStringLiteral("x.psc"), route(T + 0.01)).loaded());
    EXPECT_NEAR(session.tables.jdCurveTable.at(1, jd::T1).toNumber(), T, 1e-6);
    EXPECT_NEAR(session.tables.jdCurveTable.at(1, jd::T2).toNumber(), T, 1e-6);
    const RouteLoadResult refused = loadLines(route(T - 0.01));
    ASSERT_EQ(refused.status, RouteLoadResult::Status::Failed);
    EXPECT_TRUE(refused.error.contains(QStringLiteral("第3行"))) << refused.error.toStdString();
    EXPECT_TRUE(refused.error.contains(QStringLiteral("339.139"))) << refused.error.toStdString();
    EXPECT_TRUE(refused.error.contains(QStringLiteral("339.129"))) << refused.error.toStdString();
    // The amount: the tangent exceeds the leg by the centimetre taken off it.
    EXPECT_TRUE(refused.error.contains(QStringLiteral("曲线重叠0.010 m"))) << refused.error.toStdString();
}

TEST(RouteGeometryRefusal, NegativeElementRadiiAreRefused) {
    auto elementRoute = [](const char* element) {
        return QStringList{QStringLiteral("线元法平曲线参数,0,0,0,0"),
                           QStringLiteral("1,0,100,0,0,0,0,0,0"),
                           QString::fromUtf8(element),
                           QStringLiteral("竖曲线参数"),
                           QStringLiteral("超高参数"),
                           QStringLiteral("END")};
    };
    expectCases({
        {"negative start and end radius",
         elementRoute("2,1,347.1257,-800,-800,100,0,100,0"),
         3,
         {"第4个字段（起点半径）为负", "转向"}},
        {"negative end radius of a spiral",
         elementRoute("2,-1,60,0,-800,100,0,100,0"),
         3,
         {"第5个字段（终点半径）为负"}},
        {"a left turn by its turn field loads", elementRoute("2,-1,347.1257,800,800,100,0,100,0"), 0, {}},
        {"a row without a length is refused for its length before its radius",
         elementRoute("2,1,,-800,-800,100,0,100,0"),
         3,
         {"线元长度", "为空"}},
    });
}

TEST(RouteGeometryRefusal, FaultyProfilesAreRefusedNamingTheRows) {
    // Grades of +2 % and −2 %: T = Rv·0.04/2 = Rv/50 at the middle grade point.
    expectCases({
        {"grade points out of chainage order",
         profileRoute({"1,0,100,0", "2,600,110,0", "3,500,100,0"}),
         7,
         {"变坡点桩号500.000小于前一变坡点（第6行）的桩号600.000"}},
        {"a negative vertical-curve radius",
         profileRoute({"1,0,100,0", "2,500,110,-10000", "3,1000,100,0"}),
         6,
         {"竖曲线半径为负"}},
        {"a curve past the first and last grade point (radius 9000000)",
         profileRoute({"1,0,100,0", "2,500,110,9000000", "3,1000,100,0"}),
         6,
         {"竖曲线超出第一个变坡点", "第5行与第6行", "180000.000"}},
        {"a curve that fits exactly loads",
         profileRoute({"1,0,100,0", "2,500,110,25000", "3,1000,100,0"}),
         0,
         {}},
        {"a curve past the last grade point only",
         profileRoute({"1,-1000,80,0", "2,500,110,30000", "3,1000,100,0"}),
         6,
         {"竖曲线超出最后一个变坡点", "第6行与第7行"}},
        {"two vertical curves that overlap",
         profileRoute({"1,0,100,0", "2,400,108,10000", "3,600,104,10000", "4,1000,112,0"}),
         7,
         {"竖曲线重叠200.000 m", "第6行与第7行", "200.000"}},
        // One grade point gives no grade: every elevation was 0.000 (at 800 for this one).
        {"a profile of one grade point",
         profileRoute({"1,500.000,50.000,0"}),
         5,
         {"“竖曲线参数”只有一个变坡点"}},
        {"a profile of none loads", profileRoute({}), 0, {}},
    });
}

// A route of 1000 m with `rows` as its superelevation.
QStringList superelevationRoute(const QStringList& rows) {
    return QStringList{QStringLiteral("交点法平曲线参数,0"), QStringLiteral("1,QD,0,0,0,0,0"),
                       QStringLiteral("2,ZD,1000,0,0,0,0"), QStringLiteral("竖曲线参数"),
                       QStringLiteral("超高参数")} +
           rows + QStringList{QStringLiteral("END")};
}

TEST(RouteGeometryRefusal, FaultySuperelevationsAreRefusedNamingTheRows) {
    expectCases({
        {"change points out of chainage order",
         superelevationRoute({"1,0,2,2,0", "2,600,4,-4,0", "3,500,2,2,0"}),
         8,
         {"变化点桩号500.000小于前一变化点（第7行）的桩号600.000"}},
        {"a negative width",
         superelevationRoute({"1,0,2,2,10", "2,600,4,-4,-10"}),
         7,
         {"第5个字段（中分带宽(m)）为负"}},
        {"one change point", superelevationRoute({"1,100,2,2,10"}), 6, {"“超高参数”只有一个变化点"}},
        {"two change points at one chainage are a step, and load",
         superelevationRoute({"1,0,2,2,0", "2,500,2,2,0", "3,500,4,-4,0", "4,1000,4,-4,0"}),
         0,
         {}},
    });
}

// The sample's routes with one line changed as a surveyor might mistype it: each is refused, naming
// the line and the fault. Before, each loaded and computed points tens of metres off (JD1 of radius
// 8000 put chainage 12000 107 m from QD; a vertical radius of 9000000 gave -28.253 at K12+850).
TEST(RouteGeometryRefusal, MistypedSampleRoutesAreRefused) {
    const QString jd = QStringLiteral("白石岭隧道交点法.psc"), xy = QStringLiteral("白石岭隧道线元法.psc");
    const struct {
        const QString& file;
        int line; // 1-based line replaced and named
        const char* text;
        std::vector<const char*> words;
    } cases[] = {
        {jd, 3, "2,JD1,3401760.000,499405.000,60,8000,80", {"“QD”与“JD1”", "曲线重叠"}},
        {xy, 4, "3,1,347.1257,-800,-800,12638.5068,53.48549058,3401645.4312,499261.3132", {"起点半径）为负"}},
        {jd, 9, "2,12600.000,420.750,9000000", {"竖曲线超出第一个变坡点", "第8行与第9行"}},
        {xy, 17, "2,12600.000,420.750,-12000", {"竖曲线半径为负"}},
        {jd, 10, "3,12500.000,414.150,18000", {"小于前一变坡点（第9行）"}},
        // Before, K12+600 took its left elevation 420.350 for 420.155.
        {jd, 16, "3,12539.000,4,-4,0", {"变化点桩号12539.000小于前一变化点（第15行）的桩号12579.000"}},
        {xy,
         4,
         "3,1,347.1257,800,800,12618.5068,53.48549058,3401645.4312,499261.3132",
         {"两线元重叠20.000 m"}},
        {xy,
         6,
         "5,0,602.4190,0,0,13065.6325,81.72279154,3401797.2476,499655.4583",
         {"第7个字段（起点方位）“81.72279154”的分为72"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QStringList lines = sampleRoute(c.file);
        ASSERT_GT(lines.size(), c.line);
        lines[c.line - 1] = QString::fromUtf8(c.text);
        const RouteLoadResult r = loadLines(lines);
        ASSERT_EQ(r.status, RouteLoadResult::Status::Failed);
        EXPECT_TRUE(r.error.contains(QStringLiteral("第%1行有误").arg(c.line))) << r.error.toStdString();
        for (const char* word : c.words)
            EXPECT_TRUE(r.error.contains(QString::fromUtf8(word))) << word << ": " << r.error.toStdString();
    }
}

// A point beside a gap between two elements has no foot there: the element before the gap, continued
// past its end, is no part of the route. Before, such a point was placed in the gap.
TEST(RouteGeometryRefusal, APointBesideAnElementGapIsNotPlacedInIt) {
    auto session =
        sessionWithRoute({QStringLiteral("线元法平曲线参数,0,0,0,0"), QStringLiteral("1,0,100,0,0,0,0,0,0"),
                          QStringLiteral("2,0,100,0,0,150,0,150,0"), QStringLiteral("竖曲线参数"),
                          QStringLiteral("超高参数"), QStringLiteral("END")});
    for (double x : {110.0, 125.0, 149.0}) {
        const LocationResult r = LocateOnRoute(*session, x, 3.0);
        if (r.status == LocationResult::Status::Located) {
            EXPECT_FALSE(r.P > 100.0005 && r.P < 150.0) << x << " placed at " << r.P;
        }
    }
    const LocationResult onTheSecond = LocateOnRoute(*session, 160.0, 3.0);
    ASSERT_EQ(onTheSecond.status, LocationResult::Status::Located);
    EXPECT_NEAR(onTheSecond.P, 160.0, 1e-6);
}

// The bundled sample's routes pass every check (their loading and computing is tested in
// SampleRouteTest).
TEST(RouteGeometryRefusal, TheSampleRoutesLoad) {
    for (const QString& name :
         {QStringLiteral("白石岭隧道交点法.psc"), QStringLiteral("白石岭隧道线元法.psc")}) {
        const RouteLoadResult r = loadLines(sampleRoute(name));
        EXPECT_TRUE(r.loaded()) << r.error.toStdString();
    }
}

} // namespace
