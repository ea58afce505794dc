// The chainage sorting of point files: the exchange order against the exchanges themselves, both file
// layouts, the coordinate order, the save and overwrite questions, and the endings without output.

#include "ImportTestFolder.h"

#include "route/RouteFile.h"
#include "section/ChainageSorting.h"
#include "tests/route/ReturningRoutes.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <random>

namespace ostrel {
namespace {

using test::importPointLine;
using test::ImportRun;
using test::SectionTestFolder;
using Status = ChainageSortResult::Status;

// The exchange sort as the command has always run it, N²/2 comparisons: the order to match.
std::vector<int> exchangesOneByOne(const std::vector<double>& chainages) {
    std::vector<double> c = chainages;
    std::vector<int> order(c.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    for (int K = static_cast<int>(c.size()) - 1; K >= 0; --K)
        for (int V = 0; V <= K; ++V)
            if (c[V] > c[K]) {
                std::swap(c[V], c[K]);
                std::swap(order[V], order[K]);
            }
    return order;
}

TEST(ExchangeSortOrder, KeepsTheExchangeOrderOfEqualChainages) {
    EXPECT_EQ(exchangeSortOrder({5, 5, 3}), std::vector<int>({2, 1, 0})); // 3, second 5, first 5
    EXPECT_EQ(exchangeSortOrder({120.5, 100.2, 110.0}), std::vector<int>({1, 2, 0}));
    EXPECT_EQ(exchangeSortOrder({}), std::vector<int>());
    EXPECT_EQ(exchangeSortOrder({7}), std::vector<int>({0}));
}

TEST(ExchangeSortOrder, MatchesTheExchangesOnManyFiles) {
    std::mt19937 random(20240611);
    for (int file = 0; file < 300; ++file) {
        const int n = 1 + file % 60;
        const int distinct = 1 + file % 7; // few distinct chainages: many ties
        std::uniform_int_distribution<int> pick(0, distinct);
        std::vector<double> chainages;
        for (int i = 0; i < n; ++i)
            chainages.push_back(100.0 + 0.5 * pick(random) - (file % 3 == 0 ? 0.001 * i : 0.0));
        ASSERT_EQ(exchangeSortOrder(chainages), exchangesOneByOne(chainages)) << "file " << file;
    }
}

TEST(PointFileForm, OnlyDatOrDatInCapitalsIsTheFiveFieldForm) {
    EXPECT_TRUE(isDatPointFile("/a/pts.DAT"));
    EXPECT_TRUE(isDatPointFile("/a/pts.dat"));
    EXPECT_TRUE(isDatPointFile("/a/ptsdat"));
    EXPECT_FALSE(isDatPointFile("/a/pts.Dat"));
    EXPECT_FALSE(isDatPointFile("/a/pts.txt"));
}

struct SortRun : ImportRun {
    std::vector<bool> orderPresets;
    std::optional<bool> orderAnswer = false;

    ChainageSortResult sort(const QString& input, const std::optional<QString>& output) {
        prompter.openAnswers.push_back(input);
        prompter.saveAnswers.push_back(output);
        return zhengli_Click(folder.session, prompter, [this](bool preset) {
            orderPresets.push_back(preset);
            return orderAnswer;
        });
    }
    QString outputPath(const QString& name = "sorted.txt") const { return folder.root() + "/" + name; }
};

TEST(ChainageSorting, WritesNumberedPointLinesInChainageOrder) {
    SortRun run;
    run.folder.session.state.setDecimals(2); // three decimals whatever FIXT is
    // What the sheet and the tools hold: the sorting works in rows of its own and leaves them be.
    GlobalTables& tables = run.folder.session.tables;
    tables.pointStore.at(1, 2) = QStringLiteral("kept");
    tables.drawList.at(1, 0) = QStringLiteral("circle");
    tables.resultTable.at(1, 1) = QStringLiteral("0.279");
    const QString input = run.pointFile({importPointLine(9, 120.5, 1.25, 8.0), "", importPointLine(4, 100.2),
                                         importPointLine(5, 110.0, -0.5, 51.0004)},
                                        "pts.txt");
    const ChainageSortResult result = run.sort(input, run.outputPath());
    EXPECT_EQ(result.status, Status::Written);
    EXPECT_EQ(result.points, 3);
    EXPECT_EQ(run.folder.readBytes(run.outputPath()),
              SectionTestFolder::gbkLines(
                  {"1,1200.200,2000.000,50.000", "2,1210.000,1999.500,51.000", "3,1220.500,2001.250,8.000"}));
    EXPECT_TRUE(run.prompter.messages.empty()) << run.prompter.messageTexts().join("; ").toStdString();
    EXPECT_EQ(run.orderPresets, std::vector<bool>({false}));
    ASSERT_EQ(run.prompter.openRequests.size(), 1u);
    EXPECT_EQ(run.prompter.openRequests[0].title, "打开文件");
    EXPECT_EQ(run.prompter.saveRequests[0].title, "保存文件");
    EXPECT_EQ(run.prompter.saveRequests[0].filter,
              "Text(*.txt)|*.txt|CSV(*.csv)|*.csv|SDR(*.sdr)|*.sdr|图形文件(*.krv)|*.krv|所有文件（*.*)|*.*");
    EXPECT_EQ(tables.pointStore.at(1, 2).toText(), "kept");
    EXPECT_TRUE(tables.pointStore.at(3, 4).isEmpty());
    EXPECT_EQ(tables.drawList.at(1, 0).toText(), "circle");
    EXPECT_EQ(tables.resultTable.at(1, 1).toText(), "0.279");
    EXPECT_EQ(run.folder.session.state.filename.toText(), ""); // the output did not exist
}

TEST(ChainageSorting, DatFilesCarryTheChainageAndYBeforeX) {
    SortRun run;
    run.orderAnswer = true; // the dialog opened with Y、X、Z and was confirmed
    // number, code, Y, X, Z
    const QString input = run.pointFile(
        {"1,P,2050.250,1210.000,8", "2,P,2000.000,1200.200,8", "3,P,1999.000,1205.000"}, "pts.DAT");
    const ChainageSortResult result = run.sort(input, run.outputPath("sorted.dat"));
    EXPECT_EQ(result.status, Status::Written);
    EXPECT_EQ(run.orderPresets, std::vector<bool>({true}));
    EXPECT_EQ(run.folder.readBytes(run.outputPath("sorted.dat")),
              SectionTestFolder::gbkLines(
                  {"1,100.200,2000.000,1200.200,8.000", "2,110.000,2050.250,1210.000,8.000"}));
    EXPECT_EQ(result.shortLines, 1);
    ASSERT_EQ(run.prompter.messages.size(), 1u);
    EXPECT_TRUE(run.prompter.messages[0].text.contains("五"));
    EXPECT_TRUE(run.folder.session.state.YXZ);
}

TEST(ChainageSorting, DatFileReadXFirstWhenTheUserChoosesSo) {
    SortRun run;
    run.orderAnswer = false;
    const QString input = run.pointFile({"1,P,1210.000,2000.000,8", "2,P,1200.200,2000.000,8"}, "pts.dat");
    run.sort(input, run.outputPath());
    EXPECT_EQ(run.folder.readBytes(run.outputPath()),
              SectionTestFolder::gbkLines(
                  {"1,100.200,2000.000,1200.200,8.000", "2,110.000,2000.000,1210.000,8.000"}));
}

TEST(ChainageSorting, EqualChainagesComeOutInTheExchangeOrder) {
    SortRun run;
    const QString input =
        run.pointFile({importPointLine(1, 5.0, 1.0), importPointLine(2, 5.0, 2.0), importPointLine(3, 3.0)});
    run.sort(input, run.outputPath());
    EXPECT_EQ(run.folder.readBytes(run.outputPath()),
              SectionTestFolder::gbkLines({"1,1103.000,2000.000,50.000", "2,1105.000,2002.000,50.000",
                                           "3,1105.000,2001.000,50.000"}));
}

TEST(ChainageSorting, AsksBeforeItReplacesAFile) {
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        SortRun run;
        const QByteArray before = SectionTestFolder::gbkLines({"old"});
        run.folder.writeBytes(run.outputPath(), before);
        run.prompter.messageAnswers.push_back(answer);
        const ChainageSortResult result =
            run.sort(run.pointFile({importPointLine(1, 5.0)}), run.outputPath());
        ASSERT_EQ(run.prompter.messages.size(), 1u);
        const MessageRequest& question = run.prompter.messages[0];
        EXPECT_EQ(question.text, "文件已存在,是否覆盖?");
        EXPECT_EQ(question.title, "保存据数");
        EXPECT_EQ(question.icon, MessageIcon::Exclamation);
        EXPECT_EQ(question.buttons, MessageButtons::YesNo);
        EXPECT_EQ(question.defaultButton, MessageAnswer::No);
        EXPECT_EQ(run.folder.session.state.filename.toText(), "sorted.txt");
        if (answer == MessageAnswer::No) {
            EXPECT_EQ(result.status, Status::Cancelled);
            EXPECT_EQ(run.folder.readBytes(run.outputPath()), before);
        } else {
            EXPECT_EQ(result.status, Status::Written);
            EXPECT_EQ(run.folder.readBytes(run.outputPath()),
                      SectionTestFolder::gbkLines({"1,1105.000,2000.000,50.000"}));
        }
    }
}

TEST(ChainageSorting, EndsWithoutWritingWhenCancelledOrFaulty) {
    {
        SortRun run; // order dialog cancelled
        run.orderAnswer.reset();
        EXPECT_EQ(run.sort(run.pointFile({importPointLine(1, 5.0)}), run.outputPath()).status,
                  Status::Cancelled);
        EXPECT_EQ(run.folder.session.state.A.toText(), "Cancel");
        EXPECT_TRUE(run.prompter.saveRequests.empty());
    }
    {
        SortRun run; // save dialog cancelled
        EXPECT_EQ(run.sort(run.pointFile({importPointLine(1, 5.0)}), std::nullopt).status, Status::Cancelled);
    }
    {
        SortRun run; // open dialog cancelled
        EXPECT_EQ(run.sort(QString(), run.outputPath()).status, Status::NoFileChosen);
        EXPECT_TRUE(run.orderPresets.empty());
    }
    {
        SortRun run; // no route selected
        run.folder.session.state.XLming = QString();
        EXPECT_EQ(run.sort(run.pointFile({importPointLine(1, 5.0)}), run.outputPath()).status,
                  Status::NoRouteSelected);
        EXPECT_EQ(run.prompter.messageTexts(), QStringList({"请选择线路"}));
        EXPECT_TRUE(run.prompter.openRequests.empty());
    }
    {
        SortRun run; // a line of twelve fields
        EXPECT_EQ(
            run.sort(run.pointFile({importPointLine(1, 5.0) + ",a,b,c,d,e,f,g,h"}), run.outputPath()).status,
            Status::Failed);
        EXPECT_FALSE(QFile::exists(run.outputPath()));
    }
    {
        SortRun run; // unreadable input
        EXPECT_EQ(run.sort(run.folder.root() + "/missing.txt", run.outputPath()).status, Status::Failed);
        EXPECT_FALSE(QFile::exists(run.outputPath()));
    }
}

// "整理" of a file without a point line writes no file and says so (it wrote an empty file without a
// word): an empty file, blank lines only, a header line only.
TEST(ChainageSorting, AFileWithoutAPointSaysSoAndWritesNothing) {
    const struct {
        QStringList lines;
        QString name;
        QString said;
    } cases[] = {
        {{}, "pts.txt", "中没有测点行（点号,X,Y,Z），未整理"},
        {{"", ""}, "pts.txt", "中没有测点行（点号,X,Y,Z），未整理"},
        {{"", " "},
         "pts.txt",
         "中没有测点行（点号,X,Y,Z）（1行不是测点行：字段不足或坐标不以数字开头），未整理"},
        {{"点号,编码,X,Y,Z"},
         "pts.dat",
         "中没有测点行（点号,编码,X,Y,Z）（1行不是测点行：字段不足或坐标不以数字开头），未整理"},
    };
    for (const auto& c : cases) {
        SortRun run;
        const QString input = run.pointFile(c.lines, c.name);
        EXPECT_EQ(run.sort(input, run.outputPath()).status, Status::Failed);
        EXPECT_FALSE(QFile::exists(run.outputPath()));
        EXPECT_TRUE(run.prompter.saveRequests.empty());
        EXPECT_EQ(run.prompter.messageTexts(), QStringList{QDir::toNativeSeparators(input) + " " + c.said});
    }
}

// A point the route does not cover refuses the file, and the message says which points, why, and where
// the route runs (chainage -100 is named K-1+900.000, as section names are); a header line is skipped
// like a short line.
TEST(ChainageSorting, APointOffTheRouteIsNamedWithTheRouteRange) {
    SortRun run;
    const ChainageSortResult result =
        run.sort(run.pointFile({"点号,X,Y,Z", importPointLine(1, 5.0), importPointLine(17, 700.0),
                                importPointLine(3, 8.0), importPointLine(18, -300.0)}),
                 run.outputPath());
    EXPECT_EQ(result.status, Status::Failed);
    EXPECT_FALSE(QFile::exists(run.outputPath()));
    ASSERT_EQ(run.prompter.messages.size(), 1u);
    const QString text = run.prompter.messages[0].text;
    EXPECT_TRUE(text.contains("2个测点")) << text.toStdString();
    EXPECT_TRUE(text.contains("第3行的测点“17”（X=1800.000，Y=2000.000）在终点之后")) << text.toStdString();
    EXPECT_TRUE(text.contains("第5行的测点“18”（X=800.000，Y=2000.000）在起点之前")) << text.toStdString();
    EXPECT_TRUE(text.contains("K-1+900.000 ~ K0+500.000")) << text.toStdString();
    EXPECT_TRUE(text.contains("桩号超出线路范围")) << text.toStdString();
    EXPECT_EQ(run.prompter.messages[0].title, "错误");

    SortRun header;
    const ChainageSortResult sorted =
        header.sort(header.pointFile({"点号,X,Y,Z", importPointLine(1, 9.0), importPointLine(2, 5.0)}),
                    header.outputPath());
    EXPECT_EQ(sorted.status, Status::Written);
    EXPECT_EQ(sorted.points, 2);
    EXPECT_EQ(sorted.shortLines, 1);
}

// A point beside the first leg of a route that ends near that leg is sorted at its chainage on the
// leg, not refused as outside the route's range: the route's end lies nearer to it than the leg, but
// beyond the end no normal of the route passes through it.
TEST(ChainageSorting, APointBesideALegNearTheRoutesEndIsSortedOnTheLeg) {
    SortRun run;
    Session& session = run.folder.session;
    run.folder.writeBytes(run.folder.routePath("Back"),
                          SectionTestFolder::gbkLines(routetest::endBesideTheFirstLegRoute().routeLines()));
    session.state.XLming = "Back";
    ASSERT_TRUE(LoadRouteParameters(session).loaded());
    // The route ends at (100, 8); the first leg runs north along Y = 0.
    const ChainageSortResult result = run.sort(
        run.pointFile({"1,200.000,4.000,50.000", "2,100.000,5.000,51.000", "3,50.000,-3.000,52.000"}),
        run.outputPath());
    EXPECT_EQ(result.status, Status::Written);
    EXPECT_TRUE(run.prompter.messages.empty()) << run.prompter.messageTexts().join("; ").toStdString();
    EXPECT_EQ(run.folder.readBytes(run.outputPath()),
              SectionTestFolder::gbkLines(
                  {"1,50.000,-3.000,52.000", "2,100.000,5.000,51.000", "3,200.000,4.000,50.000"}));
}

TEST(ChainageSorting, AddsTheDefaultExtension) {
    SortRun run;
    const ChainageSortResult result =
        run.sort(run.pointFile({importPointLine(1, 5.0)}), run.outputPath("sorted"));
    EXPECT_EQ(result.outputPath, run.outputPath("sorted.txt"));
    EXPECT_TRUE(QFile::exists(run.outputPath("sorted.txt")));
}

} // namespace
} // namespace ostrel
