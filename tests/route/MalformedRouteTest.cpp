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

// A line of `fields` fields; the first is the row number `row`, each other one of `good` but one in
// ten of `bad`.
QString randomLine(QRandomGenerator& random, const QStringList& good, const QStringList& bad, int fields,
                   int row) {
    QStringList line{QString::number(row)};
    for (int f = 1; f < fields; ++f) {
        const QStringList& tokens = random.bounded(10) == 0 ? bad : good;
        line << tokens.at(random.bounded(tokens.size()));
    }
    return line.join(u',');
}

// A file in the shape the editor writes, its fields taken at random (some empty or no data), and now
// and then damaged further: a line of any fields put in, or a line left out.
QStringList randomShapedRouteFile(QRandomGenerator& random) {
    static const QStringList good{QStringLiteral("1"),    QStringLiteral("-1"),    QStringLiteral("0"),
                                  QStringLiteral("100"),  QStringLiteral("250.5"), QStringLiteral("359.5959"),
                                  QStringLiteral("  7 "), QStringLiteral("1200"),  QStringLiteral("-35.25"),
                                  QStringLiteral("800"),  QStringLiteral("60")};
    static const QStringList bad{QString(),
                                 QStringLiteral("abc"),
                                 QStringLiteral("1e308"),
                                 QStringLiteral("1e-300"),
                                 QStringLiteral("1E+99"),
                                 QStringLiteral("1.#INF"),
                                 QStringLiteral("0.0001")};
    const bool intersection = random.bounded(2) == 0;
    QStringList lines{
        (intersection ? QStringLiteral("交点法平曲线参数") : QStringLiteral("线元法平曲线参数")) + u',' +
        randomLine(random, good, bad, intersection ? 1 : 4, 0)};
    const int horizontal = random.bounded(0, 5);
    for (int r = 1; r <= horizontal; ++r)
        lines << randomLine(random, good, bad, intersection ? 7 : 9, r);
    // Grade and change points mostly by rising chainage, as a profile is typed: one out of order, or
    // alone in its block, is refused.
    auto pointLine = [&](int fields, int r) {
        QString line = randomLine(random, good, bad, fields, r);
        if (random.bounded(10) != 0)
            line = QStringList{QString::number(r), QString::number(r * 250)}.join(u',') +
                   line.mid(line.indexOf(u',', line.indexOf(u',') + 1));
        return line;
    };
    const int blockRows[] = {0, 1, 2, 3, 2, 3};
    lines << QStringLiteral("竖曲线参数");
    for (int r = 1, n = blockRows[random.bounded(6)]; r <= n; ++r)
        lines << pointLine(4, r);
    lines << QStringLiteral("超高参数");
    for (int r = 1, n = blockRows[random.bounded(6)]; r <= n; ++r)
        lines << pointLine(5, r);
    lines << QStringLiteral("END");
    if (random.bounded(4) == 0)
        lines.insert(random.bounded(lines.size() + 1),
                     randomLine(random, good, bad, random.bounded(1, 12), 1));
    if (random.bounded(8) == 0)
        lines.removeAt(random.bounded(lines.size()));
    return lines;
}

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
    for (int k = 0; k < 2400; ++k) {
        // Lines of any tokens, and files in the editor's shape (of which only a share is refused).
        const QStringList lines = k % 2 == 0 ? randomRouteFile(random) : randomShapedRouteFile(random);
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
