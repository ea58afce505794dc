// The inverse computation on a straight element route and on an intersection-point route with
// spirals: result lines against hand-computed values, and a round trip through the forward
// computation.

#include "ForwardTestSupport.h"
#include "QStringPrinter.h"

#include "route/RouteFile.h"
#include "tools/ForwardStation.h"
#include "tools/InverseComputation.h"

#include <gtest/gtest.h>

#include <memory>

namespace ostrel {
namespace {

std::unique_ptr<Session> sessionWithRoute(const QStringList& lines) {
    auto session = std::make_unique<Session>();
    session->state.XLming = QStringLiteral("测试");
    const RouteLoadResult r = loadRouteFromLines(*session, QStringLiteral("测试.psc"), lines);
    EXPECT_TRUE(r.loaded()) << r.error.toStdString();
    return session;
}

// North from (1000, 2000) at chainage 100 for 500 m; 2 % grade from 500 m at chainage 0, crossfall
// -2 % on both sides of a 7 m carriageway.
std::unique_ptr<Session> straightRoute() {
    return sessionWithRoute(forwardtest::straightElementRoute(100, 1000, 2000, QStringLiteral("0"), 500));
}

// Coordinates that are no data are never computed: before, "nan" read as 0 and 1e308 was taken.
TEST(InverseFile, CoordinatesThatAreNoDataAreNotComputed) {
    auto session = straightRoute();
    const QStringList file = {
        QStringLiteral("1,1300,nan,500"),
        QStringLiteral("2,1e308,2000,500"),
        QStringLiteral("3,1300,2000,-inf"),
        QStringLiteral("4,1450,2002,501.5"),
    };
    const InverseRun run = inverseFromPointLines(*session, file);
    ASSERT_FALSE(run.stop.has_value());
    EXPECT_EQ(run.report.computed, 1);
    EXPECT_EQ(run.report.notPointLines.named(), (std::vector<qsizetype>{1, 2, 3}));
}

TEST(InverseFile, ListsEveryPointLineAndSkipsTheOthers) {
    auto session = straightRoute();
    const QStringList file = {
        QStringLiteral("7,1300.000,1998.500"),   // three fields: Z = 0, numbered 1, 1.5 m left
        QStringLiteral(""),                      // blank: skipped
        QStringLiteral("  "),                    // blank: skipped
        QStringLiteral("1,2"),                   // two fields: skipped
        QStringLiteral("9,1450,2002,501.5"),     // 2 m right
        QStringLiteral("10,1200.0004,2000,x12"), // on the centre line; Z not a number reads 0
    };
    const InverseRun run = inverseFromPointLines(*session, file);
    ASSERT_FALSE(run.stop.has_value());
    // Elevations: 500 + 0.02 P on the centre line, (d - 3.5)·(-2 %) beside it.
    EXPECT_EQ(run.lines, (QStringList{
                             QStringLiteral("1,1300.000,1998.500,0.000,400.000,-1.500,508.040"),
                             QStringLiteral("2,1450.000,2002.000,501.500,550.000,2.000,511.030"),
                             QStringLiteral("3,1200.000,2000.000,0.000,300.000,0.000,506.000"),
                         }));
    EXPECT_EQ(run.report.computed, 3);
    EXPECT_EQ(run.report.notPointLines.count(), 1); // the line of two fields; blank lines are no loss
    EXPECT_EQ(run.report.notPointLines.named(), std::vector<qsizetype>{4});
    const Table& store = session->tables.pointStore;
    EXPECT_EQ(store.at(1, 0).toNumber(), 1);
    EXPECT_EQ(store.at(1, 3).toText(), QStringLiteral("508.040")); // design elevation
    EXPECT_EQ(store.at(1, 5).toText(), QStringLiteral("-1.500"));  // offset
    EXPECT_EQ(store.at(2, 4).toText(), QStringLiteral("550.000")); // chainage
    EXPECT_EQ(store.at(2, 12).toText(), QStringLiteral("123456.789"));
    EXPECT_TRUE(store.at(4, 1).isEmpty());
}

// A point off the route is left out and named, and the points after it are computed: before, it
// ended the run.
TEST(InverseFile, APointOffTheRouteIsLeftOutAndTheRestComputed) {
    auto session = straightRoute();
    const QStringList file = {QStringLiteral("1,1300,2000,0"), QStringLiteral("2,3000,2000,0"),
                              QStringLiteral("3,1400,2000,0")};
    const InverseRun run = inverseFromPointLines(*session, file);
    EXPECT_FALSE(run.stop.has_value());
    EXPECT_EQ(run.lines, (QStringList{QStringLiteral("1,1300.000,2000.000,0.000,400.000,0.000,508.000"),
                                      QStringLiteral("2,1400.000,2000.000,0.000,500.000,0.000,510.000")}));
    ASSERT_EQ(run.report.offRoute.count(), 1);
    const UnplacedPoint& off = run.report.offRoute.named()[0];
    EXPECT_EQ(off.line, 2);
    EXPECT_EQ(off.number, QStringLiteral("2"));
    EXPECT_EQ(off.reason, OffRoute::PastEnd);
    const std::optional<ForwardMessage> message = inverseFileMessage(*session, QStringLiteral("p.txt"), run);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->text,
              QStringLiteral("p.txt：已计算2个点，以下未计算：\n1个测点不在线路“测试”的范围内（K0+100.000 ~ "
                             "K0+600.000）：第2行的测点“2”（X=3000.000，Y=2000.000）在终点之后"));
    EXPECT_EQ(message->title, QStringLiteral("部分测点未计算"));
}

TEST(InverseFile, AnotherFileStartsTheNumbersAndTheStoreAfresh) {
    auto session = straightRoute();
    inverseFromPointLines(*session, {QStringLiteral("1,1300,2000,0"), QStringLiteral("2,1400,2000,0")});
    const InverseRun run = inverseFromPointLines(*session, {QStringLiteral("5,1500,2000,0")});
    EXPECT_EQ(run.lines, QStringList{QStringLiteral("1,1500.000,2000.000,0.000,600.000,0.000,512.000")});
    EXPECT_TRUE(session->tables.pointStore.at(2, 1).isEmpty());
}

TEST(InverseSinglePoint, NumbersAfterTheListAndTakesTheFirstFreeStoreRow) {
    auto session = straightRoute();
    const InverseRun first = inverseSinglePoint(*session, {1300, 1998.5, 0}, 0);
    const InverseRun second = inverseSinglePoint(*session, {1400, 2003, 12.25}, 1);
    EXPECT_EQ(first.lines, QStringList{QStringLiteral("1,1300.000,1998.500,0.000,400.000,-1.500,508.040")});
    EXPECT_EQ(second.lines, QStringList{QStringLiteral("2,1400.000,2003.000,12.250,500.000,3.000,510.010")});
    EXPECT_EQ(session->tables.pointStore.at(2, 0).toNumber(), 2);
    EXPECT_EQ(session->tables.pointStore.at(2, 6).toText(), QStringLiteral("12.250"));
}

TEST(InverseSinglePoint, APointThatCannotBeLocatedEndsWithTheMessageAndNeverHangs) {
    auto session = straightRoute();
    const InverseRun run = inverseSinglePoint(*session, {90000, -50000, 0}, 0);
    ASSERT_TRUE(run.stop.has_value());
    EXPECT_EQ(run.stop->text, QStringLiteral("桩号超出线路范围\n线路“测试”的范围为K0+100.000 ~ K0+600.000"));
    EXPECT_TRUE(run.lines.isEmpty());
    EXPECT_TRUE(session->tables.pointStore.at(1, 1).isEmpty());
}

TEST(InverseSinglePoint, ARouteWithoutMethodIsAMessageNotALineOfZeros) {
    Session session;
    session.state.XLming = QStringLiteral("测试");
    const InverseRun run = inverseSinglePoint(session, {1300, 2000, 0}, 0);
    ASSERT_TRUE(run.stop.has_value());
    EXPECT_TRUE(run.lines.isEmpty());
}

TEST(InverseComputation, AFixtDecimalsPatternShowsInEveryValue) {
    auto session = straightRoute();
    session->state.setDecimals(4);
    const InverseRun run = inverseSinglePoint(*session, {1300, 1998.5, 0}, 0);
    EXPECT_EQ(run.lines,
              QStringList{QStringLiteral("1,1300.0000,1998.5000,0.0000,400.0000,-1.5000,508.0400")});
}

// The forward computation gives the point at a chainage and an offset; the inverse must give them
// back, in the spirals and in the arc as on the straights.
TEST(InverseComputation, InvertsTheForwardComputationOnASpiralRoute) {
    auto session = sessionWithRoute(forwardtest::spiralRoute());
    for (double P : {300.0, 975.0, 1000.0, 1030.0, 1100.0, 1200.0}) {
        for (double offset : {-3.0, 0.0, 4.5}) {
            const StationResult station =
                computeForwardStation(*session, P, offset < 0 ? -offset : 0, offset > 0 ? offset : 0);
            ASSERT_TRUE(station.computed());
            const int x = offset < 0 ? 4 : (offset > 0 ? 7 : 1);
            const double X = station.texts[x].toDouble();
            const double Y = station.texts[x + 1].toDouble();
            const InverseOutcome o = computeInversePoint(*session, {X, Y, 0}, inverseFilePolicy(*session));
            ASSERT_TRUE(o.computed()) << P << " " << offset;
            // The forward point is printed to 1 mm, so the inverse agrees to about that.
            EXPECT_NEAR(o.P, P, 0.0015) << P << " " << offset;
            EXPECT_NEAR(o.W, offset, 0.0015) << P << " " << offset;
        }
    }
}

// A coordinate with text after its number ("12.5m", a decimal comma's "3401746,4129" splits the line
// anyway) is no coordinate: before, "1, 12.5m,-3abc,z" was the point 12.5, -3.
TEST(InversePointLine, ReadsNumbersWithBlanksAroundAndSkipsShortBlankOrHeaderLines) {
    for (const char* noPoint : {"", "   ", "1,2", "点号,X,Y,Z", "1,abc,2000,7", "1,1300,Y,7", "1, 12.5m,-3,0",
                                "1,12.5,-3abc,0", "1,12.5,-3,7\"5", "1,1.#J,2000,7"})
        EXPECT_FALSE(inversePointLine(QString::fromUtf8(noPoint)).has_value()) << noPoint;
    const auto p = inversePointLine(QStringLiteral("1, 12.5 ,-3\t,z"));
    ASSERT_TRUE(p.has_value());
    EXPECT_DOUBLE_EQ(p->X, 12.5);
    EXPECT_DOUBLE_EQ(p->Y, -3.0);
    EXPECT_DOUBLE_EQ(p->Z, 0.0);
}

} // namespace
} // namespace ostrel
