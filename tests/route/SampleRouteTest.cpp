// The route fixtures and the sample project: the same alignment by intersection points and by
// elements gives the same points, and agrees with the independently computed check file.

#include "RouteTestSupport.h"

#include "route/DesignElevation.h"
#include "route/RoutePoint.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace ostrel;
using namespace routetest;

namespace {

// Loads each line set into its own session, then steps the chainage by 5 m from `from` to `to`
// inclusive; at each chainage both routes must compute a point, and their X, Y, Xz and Yy must
// agree within `tolerance`. The chainage goes into each failure message.
void expectSamePoints(const QStringList& jdLines, const QStringList& xyLines, double from, double to,
                      double tolerance) {
    auto jd = sessionWithRoute(jdLines);
    auto xy = sessionWithRoute(xyLines);
    // Whole-number steps of 5 add exactly in a double, so the end is reached. For example, 1000 to
    // 2500 gives 301 chainages.
    for (double P = from; P <= to; P += 5) {
        ASSERT_EQ(routePointAt(*jd, P, 3, 3), RoutePointStatus::Computed);
        ASSERT_EQ(routePointAt(*xy, P, 3, 3), RoutePointStatus::Computed);
        // A pointer to a data member lets one loop compare all four SharedState fields through
        // `.*`.
        for (auto field : {&SharedState::X, &SharedState::Y, &SharedState::Xz, &SharedState::Yy}) {
            EXPECT_NEAR(num(jd->state.*field), num(xy->state.*field), tolerance) << P;
        }
    }
}

TEST(SameAlignment, ByIntersectionPointsAndByElements) {
    expectSamePoints(fixtureLines("pair_jd.psc"), fixtureLines("pair_xy.psc"), 1000, 2500, 1e-4);
}

TEST(SampleProject, BothRouteFilesLoadFromTheProjectAndGiveTheSamePoints) {
    // Loaded as the project tree loads them: by name from the program folder's 线路参数.
    Session jd, xy;
    // Each pair holds a session and its route name, which is converted from UTF-8. The loader
    // finds the file through FilePosition and XLming.
    for (auto [session, name] : {std::pair{&jd, "白石岭隧道交点法"}, std::pair{&xy, "白石岭隧道线元法"}}) {
        session->state.FilePosition = QStringLiteral(OSTREL_SOURCE_DIR "/sample");
        session->state.XLming = QString::fromUtf8(name);
        const RouteLoadResult r = LoadRouteParameters(*session);
        ASSERT_TRUE(r.loaded()) << r.error.toStdString();
    }
    EXPECT_EQ(loadedRouteMethod(jd), RouteMethod::IntersectionPoint);
    EXPECT_EQ(loadedRouteMethod(xy), RouteMethod::Element);
    // From 12000 to 15495 in 5 m steps gives 700 chainages, with both routes checked at each one.
    for (double P = 12000; P <= 15495; P += 5) {
        ASSERT_EQ(routePointAt(jd, P, 3, 3), RoutePointStatus::Computed);
        ASSERT_EQ(routePointAt(xy, P, 3, 3), RoutePointStatus::Computed);
        for (auto field : {&SharedState::X, &SharedState::Y, &SharedState::Xz, &SharedState::Yy}) {
            EXPECT_NEAR(num(jd.state.*field), num(xy.state.*field), 2e-4) << P;
        }
    }
}

TEST(SampleProject, CentreLineAgreesWithTheCheckFile) {
    QFile file(QStringLiteral(OSTREL_SOURCE_DIR "/sample/check/centreline.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    auto session = sessionWithRoute(sampleRoute(QStringLiteral("白石岭隧道交点法.psc")));
    const QList<QByteArray> lines = file.readAll().split('\n');
    int checked = 0;
    // Starts at 1 to skip the CSV header line.
    for (int i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> f = lines[i].trimmed().split(',');
        // Lines with fewer than six fields are skipped, such as the empty string after the final
        // newline. Only fields 0, 1, 2 and 5 are used: chainage, X, Y and elevation.
        if (f.size() < 6) {
            continue;
        }
        const double P = f[0].toDouble();
        ASSERT_EQ(routePointAt(*session, P, 0, 0), RoutePointStatus::Computed);
        EXPECT_NEAR(num(session->state.X), f[1].toDouble(), 2e-4) << P;
        EXPECT_NEAR(num(session->state.Y), f[2].toDouble(), 2e-4) << P;
        // The elevation checked next is read from state.z after this call.
        SQX(*session, P, 0, 0, 0, 0, session->tables.verticalCurveTable, session->tables.superelevationTable);
        EXPECT_NEAR(num(session->state.z), f[5].toDouble(), 2e-4) << P;
        ++checked;
    }
    // Requires more than 30 matched rows, so that mostly skipped lines cannot let the test pass.
    EXPECT_GT(checked, 30);
}

} // namespace
