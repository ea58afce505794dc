// The ends of a route's range as every command holds chainages against them: a route that ends at
// 15495.7757 is stated as "K12+000.000 ~ K15+495.775" (both ends shown lie within it; the end was
// shown rounded up, as 15495.776, outside the route), and a chainage typed as the end rounds
// (15495.776) is that end in the forward computation, the chainage list file and the located points
// of the inverse computation, where it was refused.

#include "ForwardTestSupport.h"
#include "QStringPrinter.h"
#include "tests/route/RouteTestSupport.h"

#include "platform/ScriptedPrompter.h"
#include "route/CentreLineIndex.h"
#include "tools/ChainageListFile.h"
#include "tools/ForwardStation.h"
#include "tools/InverseComputation.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

using forwardtest::straightElementRoute;
using routetest::sessionWithRoute;

constexpr double kEnd = 15495.7757;

// North from (1000, 2000) at chainage 12000 to chainage 15495.7757.
std::unique_ptr<Session> routeEndingInsideAMillimetre() {
    return sessionWithRoute(straightElementRoute(12000, 1000, 2000, QStringLiteral("0"), kEnd - 12000));
}

TEST(RouteRangeEnds, TheForwardComputationTakesAChainageThatRoundsToAnEndAsThatEnd) {
    const struct {
        double P;
        bool computed;
        double atChainage; // where the station lies
    } cases[] = {
        {15495.776, true, kEnd}, // the end as three decimals show it: refused before
        {15495.775, true, 15495.775}, {kEnd, true, kEnd},        {15495.7763, false, 0},
        {15495.78, false, 0},         {11999.9996, true, 12000}, {11999.999, false, 0},
    };
    for (const auto& c : cases) {
        auto session = routeEndingInsideAMillimetre();
        session->state.setDecimals(4);
        const StationResult r = computeForwardStation(*session, c.P, 0, 0);
        EXPECT_EQ(r.computed(), c.computed) << c.P;
        if (!c.computed || !r.computed())
            continue;
        EXPECT_EQ(r.texts[1], formatPattern(1000 + c.atChainage - 12000, u"0.0000")) << c.P;
        EXPECT_EQ(r.texts[10], formatPattern(c.atChainage, u"0.0000")) << c.P;
    }
}

TEST(RouteRangeEnds, TheChainageListComputesTheShownEndAndStatesTheRangeInsideTheRoute) {
    auto session = routeEndingInsideAMillimetre();
    ScriptedPrompter prompter;
    const ChainageListOutcome outcome = computeChainageList(*session, prompter, {"15495.776,0", "15495.78,0"},
                                                            QStringLiteral("桩号.txt"), {});
    ASSERT_EQ(outcome.List1.size(), 1);
    EXPECT_TRUE(outcome.List1[0].startsWith(QStringLiteral("1,4495.776,2000.000,")))
        << outcome.List1[0].toStdString();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text,
              QStringLiteral("桩号超出线路范围\n桩号.txt 第2行“15495.78,0”：线路“测试”的范围为K12+000.000 ~ "
                             "K15+495.775，读取到此为止"));
}

TEST(RouteRangeEnds, TheInverseComputationStatesTheRangeInsideTheRoute) {
    auto session = routeEndingInsideAMillimetre();
    const QStringList file = {
        QStringLiteral("1,4495.7757,2001,0"), // at the end, 1 m right
        QStringLiteral("2,4496.5,2000,0"),    // past the end
    };
    const InverseRun run = inverseFromPointLines(*session, file);
    ASSERT_EQ(run.lines.size(), 1);
    EXPECT_EQ(run.lines[0].section(u',', 4, 5), QStringLiteral("15495.776,1.000"));
    const std::optional<ForwardMessage> message = inverseFileMessage(*session, QStringLiteral("点.txt"), run);
    ASSERT_TRUE(message.has_value());
    EXPECT_TRUE(message->text.contains(QStringLiteral("（K12+000.000 ~ K15+495.775）")))
        << message->text.toStdString();
}

TEST(RouteRangeEnds, AnIntersectionPointRouteHoldsItsEndsByTheSameRule) {
    auto session = sessionWithRoute(forwardtest::spiralRoute());
    const std::optional<ChainageRange> range = routeChainageRange(*session);
    ASSERT_TRUE(range.has_value());
    EXPECT_TRUE(computeForwardStation(*session, range->end + 0.0004, 0, 0).computed());
    EXPECT_TRUE(computeForwardStation(*session, range->shownEnd(), 0, 0).computed());
    EXPECT_EQ(computeForwardStation(*session, range->end + 0.0006, 0, 0).status,
              StationResult::Status::OutOfRange);
    EXPECT_EQ(computeForwardStation(*session, range->start - 0.0006, 0, 0).status,
              StationResult::Status::OutOfRange);
}

} // namespace
} // namespace ostrel
