// Whatever a route file holds, loading it and using the route neither crashes nor throws: a file
// either loads or gives a message.

#include "RouteTestSupport.h"

#include "route/DesignElevation.h"
#include "route/RouteLocation.h"
#include "route/RoutePoint.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace ostrel;
using namespace routetest;

namespace {

QStringList randomRouteFile(QRandomGenerator& random) {
    static const QStringList tokens{QStringLiteral("交点法平曲线参数"),
                                    QStringLiteral("线元法平曲线参数"),
                                    QStringLiteral("竖曲线参数"),
                                    QStringLiteral("超高参数"),
                                    QStringLiteral("END"),
                                    QStringLiteral("1"),
                                    QStringLiteral("-1"),
                                    QStringLiteral("0"),
                                    QString(),
                                    QStringLiteral("abc"),
                                    QStringLiteral("1e308"),
                                    QStringLiteral("-1e308"),
                                    QStringLiteral("100"),
                                    QStringLiteral("250.5"),
                                    QStringLiteral("359.5959"),
                                    QStringLiteral("  7 "),
                                    QStringLiteral("1E+99"),
                                    QStringLiteral("0.0001"),
                                    QStringLiteral("1e-300"),
                                    QStringLiteral("JD")};
    QStringList lines;
    const int lineCount = random.bounded(0, 14);
    for (int l = 0; l < lineCount; ++l) {
        QStringList fields;
        const int fieldCount = random.bounded(1, 12);
        for (int f = 0; f < fieldCount; ++f) {
            fields << tokens.at(random.bounded(tokens.size()));
        }
        lines << fields.join(u',');
    }
    return lines;
}

TEST(MalformedRoute, AnyFileLoadsOrGivesAMessageAndTheRouteAnswersWithoutFault) {
    QRandomGenerator random(20240611);
    int loaded = 0;
    for (int k = 0; k < 400; ++k) {
        const QStringList lines = randomRouteFile(random);
        Session session;
        session.state.XLming = QStringLiteral("r");
        RouteLoadResult r;
        ASSERT_NO_THROW(r = loadRouteFromLines(session, QStringLiteral("r.psc"), lines))
            << lines.join('|').toStdString();
        if (!r.loaded()) {
            EXPECT_FALSE(r.error.isEmpty());
            continue;
        }
        ++loaded;
        ASSERT_NO_THROW({
            for (double P : {-1e9, -5.0, 0.0, 100.0, 1e6}) {
                routePointAt(session, P, 1, 1);
                WidthAtChainage(session, P);
                SQX(session, P, 1, 1, 2, 2, session.tables.verticalCurveTable,
                    session.tables.superelevationTable);
            }
            LocateOnRoute(session, 120, 30);
        }) << lines.join('|').toStdString();
    }
    EXPECT_GT(loaded, 50);
}

} // namespace
