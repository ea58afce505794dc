// The elements of an element route follow each other: an element that starts before the one before
// it ends, or continues it in chainage at another point or in another direction, is refused at load,
// naming both rows, the difference and the bound. Right tables load: the sample's, the sample's
// written to coarser decimals, and chains computed row by row as the route editor computes them. A
// gap in chainage stays allowed.

#include "RouteTestSupport.h"

#include "route/AngleText.h"
#include "route/ElementStart.h"
#include "route/RoutePoint.h"
#include "state/NumberText.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cmath>

using namespace ostrel;
using namespace routetest;

namespace {

const QString kElement = QStringLiteral("白石岭隧道线元法.psc");

RouteLoadResult loadLines(const QStringList& lines, Session& session) {
    session.state.XLming = QStringLiteral("r");
    return loadRouteFromLines(session, QStringLiteral("r.psc"), lines);
}

RouteLoadResult loadLines(const QStringList& lines) {
    Session session;
    return loadLines(lines, session);
}

// The sample's element route with one field of one line changed (line and field 1-based).
QStringList sampleWith(int line, int field, const QString& text) {
    QStringList lines = sampleRoute(kElement);
    QStringList fields = lines[line - 1].split(u',');
    fields[field - 1] = text;
    lines[line - 1] = fields.join(u',');
    return lines;
}

// The sample's elements 2 and 3 (lines 3 and 4): element 2 is the 60 m spiral that starts at
// 12578.5068 and ends at 12638.5068, where element 3 starts at X 3401645.4312, Y 499261.3132 in the
// direction 53°48'54.9058".
TEST(ElementSequence, AnElementThatDoesNotFollowTheOneBeforeIsRefused) {
    const struct {
        const char* what;
        int field;
        const char* text;
        std::vector<const char*> words;
    } cases[] = {
        {"starting 20 m before element 2 ends",
         6,
         "12618.5068",
         {"线元起点桩号12618.5068小于上一线元（第3行）的终点桩号12638.5068", "两线元重叠20.000 m"}},
        {"starting before element 2 starts",
         6,
         "12500",
         {"线元起点桩号12500小于上一线元（第3行）的起点桩号12578.5068", "由小到大"}},
        {"its start point 50 m off",
         8,
         "3401695.4312",
         {"与上一线元（第3行）的终点", "相差50.00", "超过数值按所写位数"}},
        {"a digit of the metres mistyped", 9, "499262.3132", {"相差1.000 m"}},
        {"its azimuth 4° off", 7, "57.48549058", {"与上一线元（第3行）的终点方位", "相差4°00′00.00″"}},
        {"a digit of the minutes mistyped", 7, "53.49549058", {"相差1′00.00″"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RouteLoadResult r = loadLines(sampleWith(4, c.field, QString::fromUtf8(c.text)));
        ASSERT_EQ(r.status, RouteLoadResult::Status::Failed);
        EXPECT_TRUE(r.error.contains(QStringLiteral("第4行有误"))) << r.error.toStdString();
        for (const char* word : c.words)
            EXPECT_TRUE(r.error.contains(QString::fromUtf8(word))) << word << ": " << r.error.toStdString();
    }
}

// The bound stated is what rounding the fields involved can make: a few tenths of a millimetre and of
// a second for the sample's 0.1 mm and 1e-4", far below a mistyped digit.
TEST(ElementSequence, TheBoundIsWhatRoundingMakes) {
    const RouteLoadResult r = loadLines(sampleWith(4, 8, QStringLiteral("3401645.4412"))); // 1 cm off
    ASSERT_EQ(r.status, RouteLoadResult::Status::Failed);
    const QRegularExpression bound(QStringLiteral("所能造成的(\\d+\\.\\d+) m"));
    const QRegularExpressionMatch m = bound.match(r.error);
    ASSERT_TRUE(m.hasMatch()) << r.error.toStdString();
    EXPECT_GT(m.captured(1).toDouble(), 0.0001);
    EXPECT_LT(m.captured(1).toDouble(), 0.002);
    // Half a millimetre off at 0.1 mm lies within it only when the values are written to the
    // millimetre.
    EXPECT_FALSE(loadLines(sampleWith(4, 8, QStringLiteral("3401645.4317"))).loaded());
    EXPECT_TRUE(loadLines(sampleWith(4, 8, QStringLiteral("3401645.431"))).loaded());
}

// A gap in chainage stays allowed: the element after it may start anywhere.
TEST(ElementSequence, AGapInChainageIsAllowed) {
    // Element 2 20 m shorter: it ends at 12618.5068, 20 m before element 3 starts.
    QStringList lines = sampleWith(3, 3, QStringLiteral("40.0000"));
    Session session;
    const RouteLoadResult r = loadLines(lines, session);
    ASSERT_TRUE(r.loaded()) << r.error.toStdString();
    EXPECT_EQ(routePointAt(session, 12630, 0, 0), RoutePointStatus::OutOfRange);
    EXPECT_EQ(routePointAt(session, 12640, 0, 0), RoutePointStatus::Computed);

    // Two straights that meet at chainage 100.0005 as designed, written to the millimetre: 100.000 and
    // 100.001. The millimetre between them is no gap.
    Session joined;
    ASSERT_TRUE(loadLines({QStringLiteral("线元法平曲线参数,0,0,0,0"),
                           QStringLiteral("1,0,100.000,0,0,0.000,0,0.000,0.000"),
                           QStringLiteral("2,0,100.000,0,0,100.001,0,100.000,0.000"),
                           QStringLiteral("竖曲线参数"), QStringLiteral("超高参数"), QStringLiteral("END")},
                          joined)
                    .loaded());
    for (double P = 99.9995; P <= 100.0015; P += 0.0001) {
        ASSERT_EQ(routePointAt(joined, P, 0, 0), RoutePointStatus::Computed) << P;
        EXPECT_NEAR(num(joined.state.X), std::min(P, 100.0) + std::max(0.0, P - 100.001), 0.0011) << P;
    }
}

// d.mmss of an angle in radians with its seconds rounded to `decimals` decimals, carried whole.
QString dmsWithSeconds(double radians, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double seconds = std::round(radians * 180.0 / PI_LITERAL * 3600.0 * scale) / scale;
    const double d = std::floor(seconds / 3600.0);
    const double m = std::floor((seconds - d * 3600.0) / 60.0);
    const double s = seconds - d * 3600.0 - m * 60.0;
    return QString::number(d + m / 100.0 + s / 10000.0, 'f', 4 + decimals);
}

// The sample's element table as a designer might write it: points and chainages to the millimetre or
// the centimetre, azimuths to the second or the tenth of a second. Each loads and gives K12+850 as
// the sample does, to within what the rounding moves it.
TEST(ElementSequence, TheSampleWrittenToFewerDecimalsLoads) {
    const QStringList sample = sampleRoute(kElement);
    Session exact;
    ASSERT_TRUE(loadLines(sample, exact).loaded());
    ASSERT_EQ(routePointAt(exact, 12850, 0, 0), RoutePointStatus::Computed);
    const double X = num(exact.state.X), Y = num(exact.state.Y);
    for (const auto& [metreDecimals, secondDecimals] : {std::pair{3, 0}, std::pair{3, 1}, std::pair{2, 0}}) {
        SCOPED_TRACE(QStringLiteral("%1 decimals, seconds to %2")
                         .arg(metreDecimals)
                         .arg(secondDecimals)
                         .toStdString());
        QStringList lines = sample;
        for (int i = 1; i < lines.size() && !lines[i].startsWith(QStringLiteral("竖曲线参数")); ++i) {
            QStringList f = lines[i].split(u',');
            for (int c : {2, 5, 7, 8})
                f[c] = QString::number(f[c].toDouble(), 'f', metreDecimals);
            f[6] = dmsWithSeconds(*dmsToRadians(f[6].toDouble(), PI_LITERAL), secondDecimals);
            lines[i] = f.join(u',');
        }
        Session session;
        const RouteLoadResult r = loadLines(lines, session);
        ASSERT_TRUE(r.loaded()) << r.error.toStdString() << "\n" << lines.join(u'\n').toStdString();
        ASSERT_EQ(routePointAt(session, 12850, 0, 0), RoutePointStatus::Computed);
        EXPECT_NEAR(num(session.state.X), X, metreDecimals == 3 ? 0.003 : 0.03);
        EXPECT_NEAR(num(session.state.Y), Y, metreDecimals == 3 ? 0.003 : 0.03);
    }
}

// Element routes as the route editor computes them row by row ("计算线路起点"), with straights, arcs
// and spirals both ways of all lengths, written as the editor writes its cells: each loads.
TEST(ElementSequence, ChainsComputedAsTheEditorDoesLoad) {
    QRandomGenerator random(4649);
    Session session;
    for (int route = 0; route < 40; ++route) {
        QStringList row{QStringLiteral("1"),
                        QStringLiteral("0"),
                        QStringLiteral("100"),
                        QStringLiteral("0"),
                        QStringLiteral("0"),
                        QString::number(random.bounded(20000)),
                        dmsWithSeconds(random.bounded(2 * PI_LITERAL), 2),
                        QString::number(3400000 + random.bounded(100000.0), 'f', 4),
                        QString::number(500000 + random.bounded(100000.0), 'f', 4)};
        QStringList lines{QStringLiteral("线元法平曲线参数,%1,%2,%3,%4").arg(row[5], row[6], row[7], row[8])};
        for (int n = 1; n <= 12; ++n) {
            const int turn = static_cast<int>(random.bounded(3)) - 1;
            const double radius = 50 + random.bounded(3000);
            const int kind = static_cast<int>(random.bounded(3)); // arc, spiral in, spiral out
            row[0] = QString::number(n);
            row[1] = QString::number(turn);
            row[2] = QString::number(5 + random.bounded(600.0), 'f', 4);
            row[3] = turn == 0 || kind == 1 ? QStringLiteral("0") : QString::number(radius);
            row[4] = turn == 0 || kind == 2 ? QStringLiteral("0") : QString::number(radius);
            lines << row.join(u',');
            const ElementStartResult next = elementStartFromPrevious(session, row);
            ASSERT_TRUE(next.ok) << next.message.toStdString();
            row[5] = next.texts.chainage;
            row[6] = next.texts.azimuth;
            row[7] = next.texts.x;
            row[8] = next.texts.y;
        }
        lines << QStringLiteral("竖曲线参数") << QStringLiteral("1,") << QStringLiteral("超高参数")
              << QStringLiteral("1,") << QStringLiteral("END");
        const RouteLoadResult r = loadLines(lines);
        EXPECT_TRUE(r.loaded()) << r.error.toStdString() << "\n" << lines.join(u'\n').toStdString();
    }
}

} // namespace
