// The batch and the single station of the forward computation: the chainages of a batch as a table,
// the guards and their order, the range failure in the middle of a batch, the grouped listing, the
// single station inserted in order, and the full station table.

#include "ForwardTestSupport.h"
#include "tests/route/RouteTestSupport.h"

#include "platform/ScriptedPrompter.h"
#include "tools/BatchStations.h"
#include "tools/ForwardResultLines.h"
#include "tools/ForwardStationStore.h"

#include <gtest/gtest.h>

using namespace ostrel;
using namespace forwardtest;
using routetest::sessionWithRoute;

namespace {

using Status = BatchChainages::Status;

// The range failure on the route that runs from 100 to 950 states its range.
const QString kOutsideTheRoute =
    QStringLiteral("桩号超出线路范围\n线路“测试”的范围为K0+100.000 ~ K0+950.000");

// Each case gives start, end and interval, and expects a status and the chainages in order. When
// the last step overshoots, the end is listed as typed (0 to 90 by 20 ends 80, 90), and a step
// wider than the range gives just start and end. A zero or negative interval over a rising range
// is NeverEnds. 0 to 1000 by 0.001 would need about 1,000,001 chainages, far over the limit, so it
// is TooMany.
TEST(BatchChainages, FromStartToEndAtTheInterval) {
    const struct {
        double start, end, interval;
        Status status;
        std::vector<double> chainages;
    } cases[] = {
        {0, 100, 20, Status::Ok, {0, 20, 40, 60, 80, 100}},
        {0, 90, 20, Status::Ok, {0, 20, 40, 60, 80, 90}},
        {50, 50, 20, Status::Ok, {50}},
        {50, 50, 0, Status::Ok, {50}},
        {100, 0, 20, Status::Ok, {100}},
        {100, 0, -20, Status::Ok, {100}},
        {0, 100, 150, Status::Ok, {0, 100}},
        {0, 100, 0, Status::NeverEnds, {}},
        {0, 100, -5, Status::NeverEnds, {}},
        {10, 0, -20, Status::NeverEnds, {}}, // would run down from 10 without end
        {0, 1000, 0.001, Status::TooMany, {}},
        {1e17, 2e17, 1, Status::TooMany, {}}, // 1e17 + 1 == 1e17: P would never move
    };
    for (const auto& c : cases) {
        // The fourth argument is the most chainages a batch may hold. It is the same 50005 that
        // the store and the guard messages further down use.
        const BatchChainages batch = batchChainages(c.start, c.end, c.interval, 50005);
        EXPECT_EQ(batch.status, c.status) << c.start << ".." << c.end << " by " << c.interval;
        EXPECT_EQ(batch.chainages, c.chainages) << c.start << ".." << c.end << " by " << c.interval;
    }
    // P runs unrounded: 0.001 added 50000 times may fall short of 50 - 0.001 by a rounding error and
    // take one more step before the end.
    const BatchChainages fine = batchChainages(0, 50, 0.001, 50005);
    EXPECT_EQ(fine.status, Status::Ok);
    // 0 to 50 by 0.001 gives 50001 chainages when the sum lands exactly. One rounding step short
    // gives one more, so the count may be 50001 or 50002.
    EXPECT_GE(fine.chainages.size(), 50001u);
    EXPECT_LE(fine.chainages.size(), 50002u);
    // Whatever the rounding, the list closes on the end itself and not on the running sum.
    EXPECT_EQ(fine.chainages.back(), 50.0);
}

// A listed line reads number, X, Y, Z, chainage and distance, so field 4 is the chainage. value()
// gives an empty string for a short line, which makes a mismatch fail the comparison instead of
// throwing.
QStringList chainagesOf(const QStringList& lines) {
    QStringList chainages;
    for (const QString& line : lines)
        chainages.append(line.split(u',').value(4));
    return chainages;
}

// The route runs from 100 to 950. The prompter records every message instead of showing it, and
// the cursor records whether the wait cursor is on and how often it was switched.
struct BatchRun {
    std::unique_ptr<Session> session = sessionWithRoute(routeEndingAt950());
    ScriptedPrompter prompter;
    int busyCalls = 0;
    bool busy = false;
    // Each switch sets busy to the state asked for and counts the call. A batch that runs switches
    // it twice, on and then off (see the 900 to 1000 case).
    WaitCursorSetter cursor = [this](bool on) {
        busy = on;
        ++busyCalls;
    };
    // The boxes are copied into last before the call because batchStations gets them by reference
    // and may rewrite them. Tests read the rewritten boxes from last afterwards.
    BatchOutcome run(BatchBoxes boxes, bool withCentre = true) {
        last = boxes;
        BatchOutcome outcome = batchStations(*session, prompter, last, withCentre, cursor);
        // Checked after every run, refused or failed included, so no path may leave the wait
        // cursor on.
        EXPECT_FALSE(busy) << "the wait cursor goes at every end";
        return outcome;
    }
    BatchBoxes last;
};

// Boxes are start, end, interval, left and right distance. 100 to 140 by 20 gives three chainages,
// and each has a centre line (7 fields) and a left line (6 fields). Centre lines come first, and
// numbering runs 1 to 6 across both kinds.
TEST(BatchStations, ListsCentreThenLeftLinesAndMakesEmptyDistancesZero) {
    BatchRun batch;
    const BatchOutcome outcome = batch.run({"100", "140", "20", "5", ""});
    ASSERT_EQ(outcome.List1.size(), 6);
    EXPECT_EQ(chainagesOf(outcome.List1),
              QStringList({"100.000", "120.000", "140.000", "100.000", "120.000", "140.000"}));
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(outcome.List1[i].startsWith(QString::number(i + 1) + u','));
        EXPECT_EQ(outcome.List1[i].split(u',').size(), i < 3 ? 7 : 6);
    }
    // A left distance typed as 5 is listed as negative.
    EXPECT_TRUE(outcome.List1[3].endsWith(QStringLiteral(",-5.000")));
    // The empty right box is written back as "0".
    EXPECT_EQ(batch.last.Text6, QStringLiteral("0"));
    EXPECT_EQ(batch.last.Text5, QStringLiteral("5"));
    EXPECT_TRUE(batch.prompter.messages.empty());
    // The store keeps one row per chainage, not one per listed line.
    EXPECT_EQ(forwardStationCount(batch.session->tables.pointStore), 3);
}

// Start "abc" reads as 0, which lies before 100. The second run lists one chainage, 100, with no
// centre line. The left box "-2" is taken as 2: Y is 2000 − 2 = 1998 and the line is listed as
// -2.000. The right box gives Y = 2003.
TEST(BatchStations, DistancesAreTakenWithoutTheirSignAndLettersReadZero) {
    BatchRun batch;
    const BatchOutcome outcome = batch.run({"abc", "100", "50", "-2", "3"}, false);
    // Start "abc" reads 0, which lies before the route (100 to 950): the range failure.
    EXPECT_EQ(batch.prompter.messageTexts(), QStringList{kOutsideTheRoute});
    EXPECT_TRUE(outcome.List1.isEmpty());

    BatchRun second;
    const BatchOutcome listed = second.run({"100", "100", "50", "-2", "3"}, false);
    EXPECT_EQ(listed.List1, QStringList({QStringLiteral("1,1000.000,1998.000,502.030,100.000,-2.000"),
                                         QStringLiteral("2,1000.000,2003.000,502.010,100.000,3.000")}));
}

TEST(BatchStations, GuardsInTheirOrderEachWithItsMessageAndFocus) {
    const struct {
        bool route;
        BatchBoxes boxes;
        QString text, title;
        BatchFocus focus;
    } cases[] = {
        {false, {"", "", "", "", ""}, "请选择线路", "线路未选择", BatchFocus::Unchanged},
        {true, {"", "", "", "", ""}, "请填写起始桩号!", "起始桩号为空", BatchFocus::Text2},
        {true, {"100", "", "", "", ""}, "请填写终止桩号!", "终止桩号为空", BatchFocus::Text3},
        {true, {"100", "200", "", "", ""}, "请填写桩号间距!", "桩号间距为空", BatchFocus::Text4},
        {true, {"100", "200", "0", "", ""}, "桩号间距必须大于0!", "桩号间距错误", BatchFocus::Text4},
        {true, {"100", "200", "-10", "", ""}, "桩号间距必须大于0!", "桩号间距错误", BatchFocus::Text4},
        {true,
         {"100", "900", "0.01", "", ""},
         // Nothing is computed, and the message says so: before, it said the "other" stations were
         // not computed while the list stayed empty.
         "批量计算的桩号超过50005个（一次最多计算50005个桩号），未计算任何桩号；请加大桩号间距或缩小桩号范围",
         "桩号过多",
         BatchFocus::Unchanged},
    };
    for (const auto& c : cases) {
        BatchRun batch;
        batch.run({"100", "200", "20", "", ""}); // stations from before are emptied by the next batch
        if (!c.route)
            batch.session->state.XLming = QString();
        // Messages from the first run are dropped so that only the guard's single message is
        // counted.
        batch.prompter.messages.clear();
        const BatchOutcome outcome = batch.run(c.boxes);
        ASSERT_EQ(batch.prompter.messages.size(), 1u) << c.text.toStdString();
        EXPECT_EQ(batch.prompter.messages[0].text, c.text);
        EXPECT_EQ(batch.prompter.messages[0].title, c.title);
        EXPECT_EQ(batch.prompter.messages[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(outcome.focus, c.focus) << c.text.toStdString();
        EXPECT_TRUE(outcome.List1.isEmpty());
        EXPECT_EQ(forwardStationCount(batch.session->tables.pointStore), 0);
    }
}

// 900, 920 and 940 lie inside the route, while 960 is past 950. One message is shown, the three
// stations already computed stay in rows 1 to 3, and the cursor is still switched only on and off.
TEST(BatchStations, AnElementRouteEndingInsideTheBatchFailsOnceAndListsNothing) {
    BatchRun batch;
    const BatchOutcome outcome = batch.run({"900", "1000", "20", "", ""});
    EXPECT_EQ(batch.prompter.messageTexts(), QStringList{kOutsideTheRoute});
    EXPECT_EQ(batch.prompter.messages[0].title, QStringLiteral("错误"));
    EXPECT_TRUE(outcome.List1.isEmpty());
    // 900, 920, 940 were computed before 960 failed; they stay stored.
    const Table& store = batch.session->tables.pointStore;
    ASSERT_EQ(forwardStationCount(store), 3);
    // Column 10 of a store row holds the chainage text.
    EXPECT_EQ(store.at(3, 10).toText(), QStringLiteral("940.000"));
    EXPECT_EQ(batch.busyCalls, 2);
}

TEST(BatchStations, ARouteWithAnUnknownMethodGivesAMessage) {
    BatchRun batch;
    // Cell (0, 0) of the horizontal rows is replaced by a method name the computation does not
    // know.
    batch.session->tables.horizontalRows.at(0, 0) = QStringLiteral("其他平曲线参数");
    const BatchOutcome outcome = batch.run({"100", "200", "20", "", ""});
    EXPECT_EQ(batch.prompter.messageTexts(),
              QStringList{QStringLiteral("线路“测试”未载入或没有平曲线参数，无法计算坐标")});
    EXPECT_TRUE(outcome.List1.isEmpty());
    EXPECT_EQ(forwardStationCount(batch.session->tables.pointStore), 0);
}

// The batch stores 100 to 200 by 20, and 150 goes between 140 and 160. The listing is renumbered 1
// to 7, and the empty distance boxes are written back as "0".
TEST(SingleStation, GoesBetweenTheStoredStationsAndTheListingNumbersAgain) {
    BatchRun batch;
    batch.run({"100", "200", "20", "", ""});
    SingleStationBoxes boxes{"150", "", ""};
    const std::optional<QStringList> lines = singleStation(*batch.session, batch.prompter, boxes, true);
    ASSERT_TRUE(lines);
    EXPECT_EQ(chainagesOf(*lines),
              QStringList({"100.000", "120.000", "140.000", "150.000", "160.000", "180.000", "200.000"}));
    EXPECT_TRUE((*lines)[6].startsWith(QStringLiteral("7,")));
    EXPECT_EQ(boxes.Text8, QStringLiteral("0"));
    EXPECT_EQ(boxes.Text9, QStringLiteral("0"));

    // A chainage already stored goes before the stored one: here with a left distance, which shows.
    SingleStationBoxes again{"140", "4", ""};
    // A second 140 is stored in row 3, before the old one. The old 140 moves to row 4 and its
    // number in column 0 becomes 4. Eight stations make nine lines because only the new one has a
    // side line, and that line comes last, after all centre lines.
    const std::optional<QStringList> relisted = singleStation(*batch.session, batch.prompter, again, true);
    ASSERT_TRUE(relisted);
    const Table& store = batch.session->tables.pointStore;
    EXPECT_EQ(store.at(3, 11).toText(), QStringLiteral("-4.000"));
    EXPECT_EQ(store.at(4, 11).toText(), QStringLiteral("0.000"));
    EXPECT_EQ(store.at(4, 0).toNumber(), 4);
    EXPECT_EQ(relisted->size(), 9);
    EXPECT_EQ(relisted->last(), QStringLiteral("9,1040.000,1996.000,502.790,140.000,-4.000"));
}

// With both distances 0 and no centre lines, the station has no line to list but is still stored.
TEST(SingleStation, WithBothDistancesZeroAndWithoutCentreLinesIsStoredButNotListed) {
    BatchRun batch;
    SingleStationBoxes boxes{"300", "0", "0"};
    const std::optional<QStringList> lines = singleStation(*batch.session, batch.prompter, boxes, false);
    ASSERT_TRUE(lines);
    EXPECT_TRUE(lines->isEmpty());
    EXPECT_EQ(forwardStationCount(batch.session->tables.pointStore), 1);
}

// The first station is computed at 3 decimals and the second after setDecimals(1). The second is
// listed with 1 decimal, while the first keeps its 3.
TEST(SingleStation, KeepsTheDecimalsEachStationWasComputedWith) {
    BatchRun batch;
    SingleStationBoxes first{"300", "", ""};
    singleStation(*batch.session, batch.prompter, first, true);
    batch.session->state.setDecimals(1);
    SingleStationBoxes second{"400", "", ""};
    const std::optional<QStringList> lines = singleStation(*batch.session, batch.prompter, second, true);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, QStringList({QStringLiteral("1,1200.000,2000.000,506.000,300.000,0.0,0.000000"),
                                   QStringLiteral("2,1300.0,2000.0,508.0,400.0,0.0,0.000000")}));
}

// The batch leaves stations 100, 120 and 140. Each failing case must leave that count at 3.
TEST(SingleStation, GuardsAndFailuresChangeNothing) {
    BatchRun batch;
    batch.run({"100", "140", "20", "", ""});
    const struct {
        bool route;
        SingleStationBoxes boxes;
        QString text;
    } cases[] = {
        {false, {"120", "", ""}, "请选择线路"},
        {true, {"", "", ""}, "请填写加桩桩号!"},
        {true, {"960", "", ""}, kOutsideTheRoute},
    };
    for (const auto& c : cases) {
        // XLming is set again each time because the first case clears it.
        batch.session->state.XLming = c.route ? QStringLiteral("测试") : QString();
        batch.prompter.messages.clear();
        SingleStationBoxes boxes = c.boxes;
        EXPECT_FALSE(singleStation(*batch.session, batch.prompter, boxes, true));
        EXPECT_EQ(batch.prompter.messageTexts(), QStringList{c.text});
        EXPECT_EQ(forwardStationCount(batch.session->tables.pointStore), 3);
    }
}

// Rows 1 to 50005 are filled directly, and row 50006 is refused by writeForwardStation itself. The
// single station is then refused with a message, and the last row keeps its text.
TEST(SingleStation, AFullStationTableEndsWithAMessage) {
    BatchRun batch;
    Table& store = batch.session->tables.pointStore;
    StationTexts texts;
    for (int column = 1; column <= 13; ++column)
        texts[column] = QStringLiteral("1.000");
    for (int row = 1; row <= 50005; ++row)
        ASSERT_TRUE(writeForwardStation(store, row, texts));
    EXPECT_FALSE(writeForwardStation(store, 50006, texts));
    SingleStationBoxes boxes{"120", "", ""};
    EXPECT_FALSE(singleStation(*batch.session, batch.prompter, boxes, true));
    EXPECT_EQ(batch.prompter.messageTexts(),
              QStringList{QStringLiteral("已存有50005个桩号（一次最多计算50005个桩号），本桩号未计算")});
    EXPECT_EQ(store.at(50005, 10).toText(), QStringLiteral("1.000"));
}

TEST(SingleStation, RowsOfAnotherToolAreNotListedAsStations) {
    // The inverse computation leaves rows numbered in column 0 with its own layout (no azimuth).
    BatchRun batch;
    // These rows carry a number in column 0 but another layout. The single station is still listed
    // as the only station, numbered 1.
    Table& store = batch.session->tables.pointStore;
    for (int row = 1; row <= 3; ++row) {
        store.at(row, 0) = row;
        store.at(row, 1) = QStringLiteral("9.000");
        store.at(row, 12) = QStringLiteral("123456.789");
    }
    SingleStationBoxes boxes{"200", "", ""};
    const std::optional<QStringList> lines = singleStation(*batch.session, batch.prompter, boxes, true);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, QStringList{QStringLiteral("1,1100.000,2000.000,504.000,200.000,0.000,0.000000")});
}

} // namespace
