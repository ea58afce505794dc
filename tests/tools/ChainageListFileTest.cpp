// The chainage list file of the forward computation: the lines of a file and what they list, the
// stops with and without a message, the boxes afterwards, and the open dialog.

#include "ForwardTestSupport.h"
#include "tests/route/RouteTestSupport.h"

#include "platform/ScriptedPrompter.h"
#include "state/TextFile.h"
#include "tools/ChainageListFile.h"
#include "tools/ForwardStationStore.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ostrel;
using namespace forwardtest;
using routetest::sessionWithRoute;

namespace {

// North from (1000, 2000) at chainage 100 to 950: station P lies at X = 900 + P.
QString centreLine(int n, double P) {
    return QStringLiteral("%1,%2,2000.000,%3,%4,0.000,0.000000")
        .arg(n)
        .arg(three(900 + P), three(centreElevation(P)), three(P));
}
QString leftLine(int n, double P, double d) {
    return QStringLiteral("%1,%2,%3,%4,%5,%6")
        .arg(n)
        .arg(three(900 + P), three(2000 - d), three(sideElevation(P, d)), three(P), three(-d));
}
QString rightLine(int n, double P, double d) {
    return QStringLiteral("%1,%2,%3,%4,%5,%6")
        .arg(n)
        .arg(three(900 + P), three(2000 + d), three(sideElevation(P, d)), three(P), three(d));
}

// The file the lines come from, as the messages name it.
const QString kListPath = QStringLiteral("/测量/桩号.txt");
QString nativeListPath() {
    return QDir::toNativeSeparators(kListPath);
}

struct ListRun {
    explicit ListRun(const QStringList& route = routeEndingAt950()) : session(sessionWithRoute(route)) {}
    std::unique_ptr<Session> session;
    ScriptedPrompter prompter;
    ChainageListOutcome run(const QStringList& lines) {
        return computeChainageList(*session, prompter, lines, kListPath, {});
    }
};

TEST(ChainageListFile, EachLineListsItsStation) {
    const struct {
        QString line;
        QString listed;
    } cases[] = {
        {"100,0", centreLine(1, 100)},
        {"100,-0", centreLine(1, 100)},
        {"100,0.000001", centreLine(1, 100)},
        // Every spelling of 0 and a line without an offset are the centre line as well.
        {"100,0.0", centreLine(1, 100)},
        {"100, 0", centreLine(1, 100)},
        {"100,", centreLine(1, 100)},
        {"100", centreLine(1, 100)},
        {"100,-5", leftLine(1, 100, 5)},
        {"100,5", rightLine(1, 100, 5)},
        {"100,5,abc", rightLine(1, 100, 5)},
        {"100.5,-2.25,x,y", leftLine(1, 100.5, 2.25)},
        {" 250 ,7.5", rightLine(1, 250, 7.5)},
    };
    for (const auto& c : cases) {
        ListRun list;
        const ChainageListOutcome outcome = list.run({c.line});
        EXPECT_EQ(outcome.List1, QStringList{c.listed}) << c.line.toStdString();
        EXPECT_TRUE(list.prompter.messages.empty()) << c.line.toStdString();
        ASSERT_TRUE(outcome.boxes);
        EXPECT_TRUE(outcome.boxes->Text7.isEmpty() && outcome.boxes->Text8.isEmpty() &&
                    outcome.boxes->Text9.isEmpty());
    }
}

TEST(ChainageListFile, TheCentreLineStationKeepsItsMarkerDistanceRounded) {
    ListRun list;
    list.run({"100,0"});
    const Table& store = list.session->tables.pointStore;
    EXPECT_EQ(store.at(1, 11).toText(), QStringLiteral("0.000"));
    EXPECT_EQ(store.at(1, 12).toText(), QStringLiteral("0.000"));
}

TEST(ChainageListFile, ReadingStopsAtABlankLineAndAtAMessage) {
    const struct {
        QStringList lines;
        QStringList listed;
        QStringList messages;
        SingleStationBoxes boxes;
    } cases[] = {
        // The lines after a blank line are not read, and a message says so.
        {{"100,5", "", "200,5"}, {rightLine(1, 100, 5)}, {"第2行是空行，读取到此为止，其后的1行未计算"}, {}},
        {{"100,5", "   ", "200,5", "", "300,5"},
         {rightLine(1, 100, 5)},
         {"第2行是空行，读取到此为止，其后的2行未计算"},
         {}},
        {{"100,5", "", " "}, {rightLine(1, 100, 5)}, {}, {}},
        // A stop names the file and the line, and a chainage outside the route the route's range.
        {{"100,5", ",5", "200,5"},
         {rightLine(1, 100, 5)},
         {"请填写加桩桩号!\n" + nativeListPath() + " 第2行“,5”，读取到此为止"},
         {"", "", "5"}},
        {{"100,-1", "900,2", "951,2", "300,2"},
         {leftLine(1, 100, 1), rightLine(2, 900, 2)},
         {"桩号超出线路范围\n" + nativeListPath() +
          " 第3行“951,2”：线路“测试”的范围为K0+100.000 ~ K0+950.000，读取到此为止"},
         {"951", "0", "2"}},
    };
    for (const auto& c : cases) {
        ListRun list;
        const ChainageListOutcome outcome = list.run(c.lines);
        EXPECT_EQ(outcome.List1, c.listed) << c.lines.join(u'|').toStdString();
        EXPECT_EQ(list.prompter.messageTexts(), c.messages) << c.lines.join(u'|').toStdString();
        ASSERT_TRUE(outcome.boxes);
        EXPECT_EQ(outcome.boxes->Text7, c.boxes.Text7);
        EXPECT_EQ(outcome.boxes->Text8, c.boxes.Text8);
        EXPECT_EQ(outcome.boxes->Text9, c.boxes.Text9);
        EXPECT_EQ(forwardStationCount(list.session->tables.pointStore), c.listed.size());
    }
}

// A header line, a chainage that begins with no number ("K12+100", "abc": it read 0 and stopped the
// run with the range message, naming no line), a chainage field of two numbers set off by a blank
// or a tab (the offset typed after a blank: it was listed as a centre-line station at the first
// number, its offset dropped) and a chainage or offset with other text after its number are no
// stations. Each is left out, the run goes on, and the one message
// after it names the lines.
TEST(ChainageListFile, LinesWithoutOneChainageAreLeftOutAndNamed) {
    const struct {
        QStringList lines;
        QStringList listed;
        QString message;
    } cases[] = {
        {{"桩号,偏距", "100,5"},
         {rightLine(1, 100, 5)},
         nativeListPath() + " 中1行的桩号不以数字开头（如表头行），未计算：第1行"},
        {{"100,5", "K0+200,5", "abc,5", "300,-1"},
         {rightLine(1, 100, 5), leftLine(2, 300, 1)},
         nativeListPath() + " 中2行的桩号不以数字开头（如表头行），未计算：第2、3行"},
        {{"500 5", "200,5", "500\t5", "1.2e2 5", " 500 -5 ,3"},
         {rightLine(1, 200, 5)},
         nativeListPath() + " 中4行的桩号字段有两个数（桩号与偏距之间应以逗号分隔），未计算：第1、3、4、5行"},
        // A chainage or offset that names nan or inf, or lies beyond the bound: "12100,1e308" was
        // listed as a 1,266-character line and "12200,nan" as a centre-line station.
        {{"100,5", "12100,1e308", "12200,nan", "nan,5", "1e308,5", "-inf,0", "400,-5"},
         {rightLine(1, 100, 5), leftLine(2, 400, 5)},
         nativeListPath() +
             " 中5行的桩号或偏距是nan、inf或绝对值大于100000000的数，未计算：第2、3、4、5、6行"},
        // A chainage or offset with text after its number: "500m,5" was listed at 500, "100,5m" and
        // "100,-5\"" with the offset 5. The spellings of a Windows runtime are values not finite.
        {{"500m,5", "100,5m", "200,5", "100,-5\"", "300,1.#J", "1.$,5"},
         {rightLine(1, 200, 5)},
         nativeListPath() + " 中2行的桩号或偏距是nan、inf或绝对值大于100000000的数，未计算：第5、6行\n" +
             nativeListPath() + " 中3行的桩号或偏距在数后还有其他文字（如单位），未计算：第1、2、4行"},
        {{"桩号,偏距", "500 5", "100,5", "", "200,5"},
         {rightLine(1, 100, 5)},
         nativeListPath() + " 中1行的桩号不以数字开头（如表头行），未计算：第1行\n" + nativeListPath() +
             " 中1行的桩号字段有两个数（桩号与偏距之间应以逗号分隔），未计算：第2行\n"
             "第4行是空行，读取到此为止，其后的1行未计算"},
    };
    for (const auto& c : cases) {
        ListRun list;
        const ChainageListOutcome outcome = list.run(c.lines);
        EXPECT_EQ(outcome.List1, c.listed) << c.lines.join(u'|').toStdString();
        EXPECT_EQ(list.prompter.messageTexts(), QStringList{c.message}) << c.lines.join(u'|').toStdString();
        ASSERT_EQ(list.prompter.messages.size(), 1u);
        EXPECT_EQ(list.prompter.messages[0].title, QStringLiteral("部分桩号未计算"));
        ASSERT_TRUE(outcome.boxes);
        EXPECT_TRUE(outcome.boxes->Text7.isEmpty());
    }
    // Blanks around the chainage and the offset are no second number and no text after it.
    for (const char* line : {" 500 ,5", "500\t, 5 ", "500,5 ,备注"}) {
        ListRun list;
        EXPECT_EQ(list.run({line}).List1, QStringList{rightLine(1, 500, 5)}) << line;
        EXPECT_TRUE(list.prompter.messages.empty()) << line;
    }
}

// A chainage past an intersection-point route stops the reading with the range message, as on an
// element route; the lines before it stay listed.
TEST(ChainageListFile, AChainagePastAnIntersectionPointRouteStopsWithTheRangeMessage) {
    ListRun list(spiralRoute()); // from chainage 0 to about 1870
    const ChainageListOutcome outcome = list.run({"500,5", "5005", "600,5"});
    ASSERT_EQ(outcome.List1.size(), 1);
    EXPECT_TRUE(outcome.List1[0].startsWith(QStringLiteral("1,500.000,5.000,")))
        << outcome.List1[0].toStdString();
    ASSERT_EQ(list.prompter.messages.size(), 1u);
    EXPECT_TRUE(list.prompter.messages[0].text.startsWith(
        QStringLiteral("桩号超出线路范围\n") + nativeListPath() + QStringLiteral(" 第2行“5005”：线路“")))
        << list.prompter.messages[0].text.toStdString();
    EXPECT_EQ(list.prompter.messages[0].title, QStringLiteral("错误"));
    ASSERT_TRUE(outcome.boxes);
    EXPECT_EQ(outcome.boxes->Text7, QStringLiteral("5005"));
    EXPECT_EQ(forwardStationCount(list.session->tables.pointStore), 1);
}

// A chainage in a gap between two elements stops the reading naming the gap, not the range that
// holds it. The second straight starts at 650 here, 50 m after the first ends.
TEST(ChainageListFile, AChainageInAnElementGapStopsNamingTheGap) {
    QStringList route = routeEndingAt950();
    route[2] = QStringLiteral("2,0,300,0,0,650,0,1550,2000");
    ListRun list(route);
    const ChainageListOutcome outcome = list.run({"500,5", "620,5", "700,5"});
    ASSERT_EQ(outcome.List1.size(), 1);
    EXPECT_EQ(
        list.prompter.messageTexts(),
        QStringList{QStringLiteral("K0+620.000不在任何线元上：线元1止于K0+600.000，线元2起于K0+650.000\n") +
                    nativeListPath() + QStringLiteral(" 第2行“620,5”，读取到此为止")});
    EXPECT_EQ(list.prompter.messages[0].title, QStringLiteral("错误"));
}

TEST(ChainageListFile, WithoutARouteTheFirstLineStopsWithTheMessage) {
    ListRun list;
    list.session->state.XLming = QString();
    const ChainageListOutcome outcome = list.run({"100,5", "200,5"});
    EXPECT_TRUE(outcome.List1.isEmpty());
    EXPECT_EQ(list.prompter.messageTexts(), QStringList{QStringLiteral("请选择线路")});
    EXPECT_EQ(list.prompter.messages[0].title, QStringLiteral("线路未选择"));
    EXPECT_EQ(outcome.boxes->Text9, QStringLiteral("5"));
    EXPECT_EQ(outcome.boxes->Text8, QString());
}

TEST(ChainageListFile, EachRunStartsANewSetOfStations) {
    ListRun list;
    const QStringList lines{"200,3", "120,-3", "300,0"};
    const ChainageListOutcome first = list.run(lines);
    const ChainageListOutcome second = list.run(lines);
    EXPECT_EQ(first.List1, second.List1);
    EXPECT_EQ(second.List1, QStringList({rightLine(1, 200, 3), leftLine(2, 120, 3), centreLine(3, 300)}));
    EXPECT_EQ(forwardStationCount(list.session->tables.pointStore), 3);
}

TEST(ChainageListFile, TheOpenDialogAndTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("桩号.txt"));
    ASSERT_TRUE(writeGbkLines(path, {"100,-5", "200,5"}).isEmpty());
    ListRun list;
    list.prompter.openAnswers.push_back(path);
    int cursor = 0;
    QStringList followed;
    ChainageListView view;
    view.setWaitCursor = [&cursor](bool on) { cursor += on ? 1 : -1; };
    view.addLine = [&followed](const QString& line) { followed.append(line); };
    const ChainageListOutcome outcome = Command3_Click(*list.session, list.prompter, view);
    EXPECT_EQ(followed, outcome.List1);
    EXPECT_EQ(outcome.List1, QStringList({leftLine(1, 100, 5), rightLine(2, 200, 5)}));
    EXPECT_EQ(cursor, 0);
    ASSERT_EQ(list.prompter.openRequests.size(), 1u);
    EXPECT_EQ(list.prompter.openRequests[0].title, QStringLiteral("打开文件"));
    EXPECT_EQ(list.prompter.openRequests[0].filter,
              QStringLiteral("Text(*.txt)|*.txt|CSV(*.csv)|*.csv|所有文件(*.*)|*.*"));

    // Cancelled: the stations are emptied, the boxes stay as they were.
    list.prompter.openAnswers.push_back(std::nullopt);
    const ChainageListOutcome cancelled = Command3_Click(*list.session, list.prompter);
    EXPECT_TRUE(cancelled.List1.isEmpty());
    EXPECT_FALSE(cancelled.boxes);
    EXPECT_EQ(forwardStationCount(list.session->tables.pointStore), 0);

    // A file that is not there: a message naming it.
    list.prompter.openAnswers.push_back(dir.filePath(QStringLiteral("无.txt")));
    const ChainageListOutcome missing = Command3_Click(*list.session, list.prompter);
    EXPECT_TRUE(missing.List1.isEmpty());
    ASSERT_EQ(list.prompter.messages.size(), 1u);
    EXPECT_TRUE(list.prompter.messages[0].text.contains(QStringLiteral("无.txt")));
}

} // namespace
