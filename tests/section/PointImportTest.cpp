// The import of measured points: section files byte for byte on a straight route, coordinate order,
// grouping, names and the name dialog, rounding, and the endings that keep what was written.

#include "ImportTestFolder.h"

#include "route/RouteFile.h"
#include "section/MeasuredSectionFile.h"
#include "section/SectionNaming.h"
#include "state/NumberText.h"
#include "state/ProgramFolder.h"
#include "state/TextFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace ostrel {
namespace {

using test::importFixtureBytes;
using test::importPointLine;
using test::ImportRun;
using test::SectionTestFolder;
using Status = PointImportResult::Status;

using NodeList = std::vector<std::pair<QString, QString>>;

TEST(SectionNaming, NamesFromTheSectionChainage) {
    struct Case {
        double PP;
        QString pattern;
        QString name;
    };
    const Case cases[] = {
        {12345.678, kMetresToMillimetre, "K12+345.678"},
        {12345.678, kWholeMetres, "K12+346.000"},
        {5.1, kMetresToMillimetre, "K0+005.100"},
        {101.5, kMetresToMillimetre, "K0+101.500"},
        {0.0, kMetresToMillimetre, "K0+000.000"},
        {-12.3, kMetresToMillimetre, "K-1+987.700"},
        {-1000.0, kMetresToMillimetre, "K-1+000.000"},
        // The rounded metre part carries into the kilometres.
        {12999.6, kWholeMetres, "K13+000.000"},
        {12999.9996, kMetresToMillimetre, "K13+000.000"},
        {-0.0004, kMetresToMillimetre, "K0+000.000"},
        {12999.4, kWholeMetres, "K12+999.000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(measuredSectionName(c.PP, c.pattern), c.name) << c.PP;
}

TEST(SectionNaming, RejectsNamesThatAreNoPlainFileName) {
    for (const QString& bad : QStringList{"", ".", "..", "..K1", "a/b", "a\\b", "K0\t1", " K1", "K1 ",
                                          QString("K0") + QChar(0x7f)})
        EXPECT_FALSE(sectionNameProblem(bad).isEmpty()) << bad.toStdString();
    for (const QString& good : QStringList{"K0+101.500", "C", "断面 1", "K1."})
        EXPECT_TRUE(sectionNameProblem(good).isEmpty()) << good.toStdString();
}

TEST(PointImport, WritesEachSectionByteForByteAndAddsItsNode) {
    ImportRun run;
    const QString path = run.fixturePointFile("points.txt");
    const PointImportResult result = run.import(path);

    EXPECT_EQ(result.status, Status::Completed);
    EXPECT_TRUE(run.prompter.messages.empty()) << run.prompter.messageTexts().join("; ").toStdString();
    EXPECT_EQ(result.sectionNames, QStringList({"K0+101.500", "K0+110.000"}));
    EXPECT_EQ(run.sectionFiles(), result.sectionNames);
    EXPECT_EQ(run.section("K0+101.500"), importFixtureBytes("expected/K0+101.500"));
    EXPECT_EQ(run.section("K0+110.000"), importFixtureBytes("expected/K0+110.000"));
    EXPECT_EQ(run.nodesAdded,
              NodeList({{"duanmianK0+101.500", "K0+101.500"}, {"duanmianK0+110.000", "K0+110.000"}}));
    EXPECT_EQ(result.pointsImported, 4);

    // The point list shows the file, the empty line too; the hand-off file holds the last section.
    EXPECT_EQ(run.List1.size(), 5);
    EXPECT_TRUE(run.List1[2].isEmpty());
    EXPECT_EQ(run.folder.readBytes(QDir(tempFolder(run.folder.root())).filePath("ooo.txt")),
              importFixtureBytes("expected/K0+110.000"));

    const Session& s = run.folder.session;
    EXPECT_EQ(s.tables.pointStore.at(3, 1).toText(), "3");
    EXPECT_EQ(s.tables.pointStore.at(3, 2).toText(), "103.000");
    EXPECT_EQ(s.tables.pointStore.at(3, 5).toText(), "2000.001");
    EXPECT_TRUE(s.tables.pointStore.at(5, 2).isEmpty());
    EXPECT_EQ(s.tables.drawList.lastRow(), 5);
    EXPECT_EQ(s.state.DMfile.toText(), "K0+110.000");
    EXPECT_EQ(s.state.xiancha.toNumber(), 2.0);
    EXPECT_EQ(s.state.A.toText(), "");
    ASSERT_EQ(run.optionsAsked.size(), 1u);
    EXPECT_EQ(run.optionsAsked[0].xiancha, 2.0); // the design text until the tolerance was confirmed
}

TEST(PointImport, ReadsYBeforeXWithThatOptionAndWritesXFirst) {
    ImportRun run;
    run.options->YXZ = true;
    const PointImportResult result = run.import(run.fixturePointFile("points-yxz.txt"));
    EXPECT_EQ(result.status, Status::Completed);
    EXPECT_EQ(run.section("K0+101.500"), importFixtureBytes("expected/K0+101.500"));
    EXPECT_EQ(run.section("K0+110.000"), importFixtureBytes("expected/K0+110.000"));
    EXPECT_TRUE(run.folder.session.state.YXZ);

    // The next import's dialog opens with the confirmed order and tolerance.
    run.options->xiancha = 0.5;
    run.import(run.pointFile({importPointLine(1, 300.0)}));
    ASSERT_EQ(run.optionsAsked.size(), 2u);
    EXPECT_TRUE(run.optionsAsked[1].YXZ);
    run.import(run.pointFile({importPointLine(1, 300.0)}));
    EXPECT_EQ(run.optionsAsked[2].xiancha, 0.5);
    EXPECT_EQ(run.optionsAsked[2].ZhuanghaoWeishu, kMetresToMillimetre);
}

TEST(PointImport, GroupsConsecutivePointsWithinTheTolerance) {
    struct Case {
        const char* what;
        std::vector<double> chainages;
        double tolerance;
        QStringList names;
    };
    const Case cases[] = {
        {"steps of 1.5", {100.0, 101.5, 103.0, 110.0}, 2.0, {"K0+101.500", "K0+110.000"}},
        {"a step of exactly the tolerance", {99.9, 101.9}, 2.0, {"K0+100.900"}},
        {"a step just over it", {100.0, 102.001}, 2.0, {"K0+100.000", "K0+102.001"}},
        {"drifting in small steps", {100, 101, 102, 103, 104}, 1.0, {"K0+102.000"}},
        {"back and forth",
         {100.0, 98.5, 100.0, 130.0, 100.0},
         2.0,
         {"K0+099.500", "K0+130.000", "K0+100.000"}},
        {"chainage 0 is a point like others",
         {0.0, 1.0, 50.0, 0.0},
         2.0,
         {"K0+000.500", "K0+050.000", "K0+000.000"}},
        {"a negative chainage", {-12.3}, 2.0, {"K-1+987.700"}},
    };
    for (const Case& c : cases) {
        ImportRun run;
        run.options->xiancha = c.tolerance;
        QStringList lines;
        for (size_t i = 0; i < c.chainages.size(); ++i)
            lines << importPointLine(static_cast<int>(i) + 1, c.chainages[i]);
        const PointImportResult result = run.import(run.pointFile(lines));
        EXPECT_EQ(result.status, Status::Completed) << c.what;
        EXPECT_EQ(result.sectionNames, c.names) << c.what;
        EXPECT_EQ(result.pointsImported, static_cast<int>(c.chainages.size())) << c.what;
    }
}

TEST(PointImport, SequenceNumbersRunThroughTheWholeImport) {
    ImportRun run;
    const PointImportResult result = run.import(
        run.pointFile({importPointLine(7, 0.0), "", importPointLine(7, 20.0), importPointLine(7, 21.0)}));
    EXPECT_EQ(result.sectionNames, QStringList({"K0+000.000", "K0+020.500"}));
    EXPECT_EQ(run.section("K0+000.000"), SectionTestFolder::gbkLines({"1,1100.000,2000.000,50.000"}));
    EXPECT_EQ(run.section("K0+020.500"),
              SectionTestFolder::gbkLines({"2,1120.000,2000.000,50.000", "3,1121.000,2000.000,50.000"}));
}

// The import keeps each point's sequence number as pointNumberText, which must be the pattern "0" form
// that the point store has always held, for every number a section can hold.
TEST(PointImport, SequenceNumberTextsAreThePatternZeroForm) {
    for (int n = 1; n <= kMaxMeasuredPoints; ++n)
        ASSERT_EQ(pointNumberText(n), formatPattern(n, u"0")) << n;
}

// The import reads the points without their field texts: the same points, counts and errors as a
// reader that keeps them, and the kept texts are the fields of the line.
TEST(MeasuredSectionFile, PointsReadTheSameWithOrWithoutTheirFieldTexts) {
    const QStringList lines{"1,1100.5,2000.25,50",
                            "",
                            "2, 1.5e3 ,-2.5,x,note,,",
                            "点号,X,Y,Z",
                            "3,1,2",
                            "4,abc,2,3",
                            "5,,2,3",
                            "6,1,2,",
                            "7,.5,-.5,+1",
                            "8,1,2,3,4,5,6,7,8,9,10",
                            "9,1,2,3,4,5,6,7,8,9,10,11",
                            "10,5,6,7"};
    for (qsizetype count : {lines.size() - 1, lines.size()}) {
        const QStringList input = lines.mid(0, count);
        const MeasuredSectionText kept = parseMeasuredSectionLines(input, "f");
        const MeasuredSectionText bare = parseMeasuredSectionLines(input, "f", PointFields::NotKept);
        EXPECT_EQ(kept.error, bare.error);
        EXPECT_EQ(kept.nonEmptyLines, bare.nonEmptyLines);
        EXPECT_EQ(kept.shortLines, bare.shortLines);
        EXPECT_EQ(kept.notNumberLines, bare.notNumberLines);
        ASSERT_EQ(kept.points.size(), bare.points.size());
        for (size_t i = 0; i < kept.points.size(); ++i) {
            EXPECT_EQ(kept.points[i].X, bare.points[i].X) << i;
            EXPECT_EQ(kept.points[i].Y, bare.points[i].Y) << i;
            EXPECT_EQ(kept.points[i].Z, bare.points[i].Z) << i;
            EXPECT_TRUE(bare.points[i].line.isEmpty());
        }
    }
    const MeasuredSectionText text = parseMeasuredSectionLines(lines, "f");
    EXPECT_EQ(text.error, tooManyFieldsMessage("f", 11, 12));
    EXPECT_EQ(text.shortLines, 1);
    EXPECT_EQ(text.notNumberLines, 3);
    ASSERT_EQ(text.points.size(), 5u);
    EXPECT_EQ(text.points[0].fields(), QStringList({"1", "1100.5", "2000.25", "50"}));
    EXPECT_EQ(text.points[1].fields(), QStringList({"2", " 1.5e3 ", "-2.5", "x", "note", "", ""}));
    EXPECT_EQ(text.points[1].X, 1500.0);
    EXPECT_EQ(text.points[1].Z, 0.0);
    EXPECT_EQ(text.points[2].fields(), QStringList({"6", "1", "2", ""}));
    EXPECT_EQ(text.points[3].Y, -0.5);
    EXPECT_EQ(text.points[3].Z, 1.0);
}

// The import appends its point lines as bytes: the bytes of the lines made and encoded one by one.
TEST(MeasuredSectionFile, PointLinesAppendedAsBytesAreTheEncodedLines) {
    struct Case {
        int number;
        QString x, y, z;
    };
    const Case cases[] = {{1, "1100.000", "2000.000", "50.000"},
                          {50005, "-0.5", "3411000.123", "405.1"},
                          {-3, "", "1E+20", "0"},
                          {7, QStringLiteral("１２"), "2", "3"}}; // no number text: through the converter
    QByteArray bytes;
    QStringList lines;
    for (const Case& c : cases) {
        QString error;
        appendNumberedPointLine(bytes, c.number, c.x, c.y, c.z, &error);
        EXPECT_EQ(error, QString());
        lines << numberedPointLine(c.number, c.x, c.y, c.z);
        EXPECT_EQ(pointNumberText(c.number), QString::number(c.number));
    }
    QString error;
    EXPECT_EQ(bytes, encodeGbkLines(lines, &error));
    EXPECT_TRUE(bytes.startsWith("1,1100.000,2000.000,50.000\r\n50005,-0.5,"));
    QString emojiError;
    QByteArray emoji;
    appendNumberedPointLine(emoji, 1, QString::fromUtf8("\xF0\x9F\x98\x80"), u"2", u"3", &emojiError);
    EXPECT_FALSE(emojiError.isEmpty()) << "a character with no GBK form is an error, as when encoding lines";
}

TEST(PointImport, RoundsSectionNamesToWholeMetresWhenTicked) {
    ImportRun run;
    run.options->ZhuanghaoWeishu = kWholeMetres;
    const PointImportResult result = run.import(run.fixturePointFile("points.txt"));
    EXPECT_EQ(result.sectionNames, QStringList({"K0+102.000", "K0+110.000"}));
    EXPECT_EQ(run.section("K0+102.000"), importFixtureBytes("expected/K0+101.500"));
}

TEST(PointImport, FollowsTheDecimalsSetting) {
    ImportRun run;
    run.folder.session.state.setDecimals(2);
    const PointImportResult result = run.import(run.pointFile({"1,1201.237,2000.004,50.1249"}));
    EXPECT_EQ(result.sectionNames, QStringList({"K0+101.240"}));
    EXPECT_EQ(run.section("K0+101.240"), SectionTestFolder::gbkLines({"1,1201.24,2000.00,50.12"}));
}

TEST(PointImport, StoresTheChainageThatTheDesignPositioningRounds) {
    {
        ImportRun run;
        run.selectDesignSection(); // positioning rows read: P comes back to 0.01 m
        EXPECT_EQ(run.import(run.pointFile({importPointLine(1, 101.237)})).sectionNames,
                  QStringList({"K0+101.240"}));
        EXPECT_EQ(run.folder.session.tables.pointStore.at(1, 2).toText(), "101.240");
    }
    {
        ImportRun run; // no design section: the located chainage stands
        EXPECT_EQ(run.import(run.pointFile({importPointLine(1, 101.237)})).sectionNames,
                  QStringList({"K0+101.237"}));
    }
}

// An existing K0+101.500 and each answer of the name dialog.
TEST(PointImport, AsksForAnotherNameWhileTheSectionExists) {
    struct Case {
        const char* what;
        std::deque<std::optional<QString>> answers;
        QStringList written;  // section names written by the import
        QStringList proposed; // names the dialog opened with
        bool stopped;
    };
    const Case cases[] = {
        {"cancel", {std::nullopt}, {}, {"K0+101.500"}, true},
        {"the name C", {QString("C")}, {}, {"K0+101.500"}, true},
        {"a free name", {QString("K0+101.500b")}, {"K0+101.500b", "K0+110.000"}, {"K0+101.500"}, false},
        {"the same name again, then a free one",
         {QString("K0+101.500"), QString("new")},
         {"new", "K0+110.000"},
         {"K0+101.500", "K0+101.500"},
         false},
        {"a name with a separator, then a free one",
         {QString("../escape"), QString("ok")},
         {"ok", "K0+110.000"},
         {"K0+101.500", "../escape"},
         false},
    };
    const QByteArray existing = SectionTestFolder::gbkLines({"1,1.000,2.000,3.000"});
    for (const Case& c : cases) {
        ImportRun run;
        run.folder.writeBytes(run.folder.measuredPath("K0+101.500"), existing);
        run.nameAnswers = c.answers;
        const PointImportResult result = run.import(run.fixturePointFile("points.txt"));
        EXPECT_EQ(result.sectionNames, c.written) << c.what;
        EXPECT_EQ(result.status, c.stopped ? Status::Stopped : Status::Completed) << c.what;
        QStringList proposed;
        for (const auto& asked : run.namesAsked)
            proposed << asked.first;
        EXPECT_EQ(proposed, c.proposed) << c.what;
        EXPECT_EQ(run.section("K0+101.500"), existing) << c.what << ": never overwritten";
        EXPECT_EQ(static_cast<qsizetype>(run.nodesAdded.size()), c.written.size()) << c.what;
        if (c.stopped) {
            // The cancel says which sections were not imported: this one and every one after it.
            ASSERT_EQ(run.prompter.messages.size(), 1u) << c.what;
            const QString text = run.prompter.messages[0].text;
            EXPECT_TRUE(text.contains("以下2个断面未导入")) << text.toStdString();
            EXPECT_TRUE(text.contains("K0+101.500（测点1~")) << text.toStdString();
            EXPECT_TRUE(text.contains("K0+110.000")) << text.toStdString();
        } else {
            EXPECT_TRUE(run.prompter.messages.empty()) << c.what;
        }
        if (!c.written.isEmpty()) {
            EXPECT_EQ(run.section(c.written[0]), importFixtureBytes("expected/K0+101.500")) << c.what;
        }
    }
    ImportRun run;
    run.folder.writeBytes(run.folder.measuredPath("K0+101.500"), existing);
    run.nameAnswers = {QString("a/b"), QString("K0+101.500"), std::nullopt};
    run.import(run.fixturePointFile("points.txt"));
    ASSERT_EQ(run.namesAsked.size(), 3u);
    EXPECT_TRUE(run.namesAsked[0].second.contains("已存在"));
    EXPECT_TRUE(run.namesAsked[1].second.contains("/"));
    EXPECT_TRUE(run.namesAsked[2].second.contains("已存在"));
    EXPECT_FALSE(QFile::exists(run.folder.measuredPath("a")));
}

TEST(PointImport, CancelledOptionsImportNothing) {
    ImportRun run;
    run.options.reset();
    const PointImportResult result = run.import(run.fixturePointFile("points.txt"));
    EXPECT_EQ(result.status, Status::Cancelled);
    EXPECT_EQ(run.folder.session.state.A.toText(), "Cancel");
    EXPECT_TRUE(run.List1.isEmpty());
    EXPECT_TRUE(run.sectionFiles().isEmpty());
    EXPECT_TRUE(run.nodesAdded.empty());
}

TEST(PointImport, NeedsASelectedAndLoadedRoute) {
    ImportRun run;
    run.folder.session.state.XLming = QString();
    EXPECT_EQ(run.import(run.fixturePointFile("points.txt")).status, Status::NoRouteSelected);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList({"请选择线路"}));
    EXPECT_EQ(run.prompter.messages[0].title, "线路未选择");
    EXPECT_TRUE(run.optionsAsked.empty());

    run.folder.session.state.XLming = "other"; // selected, but its tables are not loaded
    EXPECT_EQ(run.import(run.fixturePointFile("points.txt")).status, Status::NoRouteLoaded);
    EXPECT_TRUE(run.sectionFiles().isEmpty());
}

TEST(PointImport, EndsWithAMessageAndWritesNothingForAFaultyFile) {
    {
        ImportRun run; // a file that cannot be read
        EXPECT_EQ(run.import(run.folder.root() + "/missing.txt").status, Status::Unreadable);
        EXPECT_EQ(run.prompter.messages.size(), 1u);
        EXPECT_TRUE(run.optionsAsked.empty());
    }
    {
        ImportRun run; // a line with twelve fields: refused before the options are asked
        const PointImportResult result =
            run.import(run.pointFile({importPointLine(1, 10.0), importPointLine(2, 50.0) + ",a,b,c,d,e,f,g,h",
                                      importPointLine(3, 80.0)}));
        EXPECT_EQ(result.status, Status::Refused);
        EXPECT_TRUE(result.sectionNames.isEmpty());
        EXPECT_TRUE(run.sectionFiles().isEmpty());
        EXPECT_TRUE(run.optionsAsked.empty());
        ASSERT_EQ(run.prompter.messages.size(), 1u);
        EXPECT_TRUE(run.prompter.messages[0].text.contains("第2行"));
    }
    for (const char* after : {"m", "\"5", "#J"}) {
        ImportRun run; // an elevation with text after its number: it was imported as the number
        const PointImportResult result = run.import(run.pointFile(
            {importPointLine(1, 10.0), importPointLine(2, 50.0) + after, importPointLine(3, 80.0)}));
        EXPECT_EQ(result.status, Status::Refused) << after;
        EXPECT_TRUE(run.sectionFiles().isEmpty()) << after;
        EXPECT_TRUE(run.optionsAsked.empty()) << after;
        ASSERT_EQ(run.prompter.messages.size(), 1u) << after;
        EXPECT_TRUE(run.prompter.messages[0].text.contains(QStringLiteral("第2行第4个字段")))
            << run.prompter.messages[0].text.toStdString();
    }
    {
        ImportRun run; // a point before the start of an element route
        run.folder.copyFixture("straight-elements.psc", run.folder.routePath("E"));
        run.folder.session.state.XLming = "E"; // elements from chainage 100 at X 1000, northwards
        ASSERT_TRUE(LoadRouteParameters(run.folder.session).loaded());
        const PointImportResult result = run.import(run.pointFile(
            {"1,1050.000,2000.000,50.000", "2,900.000,2000.000,50.000", "3,1060.000,2000.000,50.000"}));
        EXPECT_EQ(result.status, Status::Refused);
        EXPECT_TRUE(result.sectionNames.isEmpty());
        EXPECT_TRUE(run.sectionFiles().isEmpty());
        EXPECT_TRUE(run.nodesAdded.empty());
        ASSERT_EQ(run.prompter.messages.size(), 1u);
        const QString text = run.prompter.messages[0].text;
        EXPECT_TRUE(text.contains("第2行的测点“2”（X=900.000，Y=2000.000）在起点之前")) << text.toStdString();
        EXPECT_EQ(run.prompter.messages[0].title, "错误");
    }
}

// 200 points along the route, of which point 120 lies past its end (500): the import writes no
// section at all, names the line and the point, and the file imports whole once it is mended. Before,
// the sections of points 1 to 119 were written, the rest dropped, and the message named nothing.
TEST(PointImport, APointPastTheRouteEndWritesNoSectionAndIsNamed) {
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines << importPointLine(i, i == 120 ? 620.0 : 1.5 * i);
    ImportRun run;
    const QString path = run.pointFile(lines);
    const PointImportResult refused = run.import(path);
    EXPECT_EQ(refused.status, Status::Refused);
    EXPECT_EQ(refused.pointsImported, 0);
    EXPECT_TRUE(refused.sectionNames.isEmpty());
    EXPECT_TRUE(run.sectionFiles().isEmpty());
    EXPECT_TRUE(run.nodesAdded.empty());
    EXPECT_FALSE(QFile::exists(importHandOffPath(run.folder.session)));
    ASSERT_EQ(run.prompter.messages.size(), 1u);
    const QString text = run.prompter.messages[0].text;
    EXPECT_TRUE(text.contains("第120行的测点“120”（X=1720.000，Y=2000.000）在终点之后"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("K-1+900.000 ~ K0+500.000")) << text.toStdString();
    EXPECT_TRUE(text.contains("没有导入任何断面")) << text.toStdString();
    EXPECT_EQ(run.prompter.messages[0].title, "错误");

    // Mended, the same file imports whole: no section of the first try is in the way.
    lines[119] = importPointLine(120, 180.0);
    run.folder.writeBytes(path, SectionTestFolder::gbkLines(lines));
    run.prompter.messages.clear();
    const PointImportResult imported = run.import(path);
    EXPECT_EQ(imported.status, Status::Completed);
    EXPECT_EQ(imported.pointsImported, 200);
    EXPECT_EQ(imported.sectionNames, QStringList({"K0+150.750"}));
    EXPECT_TRUE(run.namesAsked.empty());
    EXPECT_TRUE(run.prompter.messages.empty()) << run.prompter.messageTexts().join("; ").toStdString();
}

// Many points off the route: the message counts them and names the first few, and stays short.
TEST(PointImport, ManyPointsOffTheRouteAreCountedAndTheFirstNamed) {
    QStringList lines{QStringLiteral("点号,X,Y,Z")};
    for (int i = 1; i <= 3000; ++i)
        lines << importPointLine(i, i % 2 == 0 ? 700.0 + i : 10.0);
    ImportRun run;
    const PointImportResult result = run.import(run.pointFile(lines));
    EXPECT_TRUE(result.sectionNames.isEmpty());
    EXPECT_TRUE(run.sectionFiles().isEmpty());
    ASSERT_EQ(run.prompter.messages.size(), 1u);
    const QString text = run.prompter.messages[0].text;
    EXPECT_TRUE(text.contains("1500个测点")) << text.toStdString();
    EXPECT_TRUE(text.contains("第3行的测点“2”")) << text.toStdString();
    EXPECT_TRUE(text.contains("第11行的测点“10”")) << text.toStdString();
    EXPECT_FALSE(text.contains("第13行")) << text.toStdString();
    EXPECT_LT(text.size(), 600);
}

TEST(PointImport, SkipsShortLinesAndCountsThemInOneMessage) {
    ImportRun run;
    const PointImportResult result = run.import(
        run.pointFile({importPointLine(1, 10.0), "2,1111.000,2000.000", importPointLine(3, 11.0), "4", " "}));
    EXPECT_EQ(result.status, Status::Completed);
    EXPECT_EQ(result.shortLines, 3);
    EXPECT_EQ(result.sectionNames, QStringList({"K0+010.500"}));
    EXPECT_EQ(run.section("K0+010.500"),
              SectionTestFolder::gbkLines({"1,1110.000,2000.000,50.000", "2,1111.000,2000.000,50.000"}));
    ASSERT_EQ(run.prompter.messages.size(), 1u);
    EXPECT_TRUE(run.prompter.messages[0].text.contains("3行"));
}

// A header line ("点号,X,Y,Z") or a garbled line is no point at (0, 0): it is skipped and counted with
// the short lines, and no section far before the route ("K-2489+...") appears.
TEST(PointImport, LinesWhoseCoordinatesAreNoNumbersAreSkipped) {
    ImportRun run;
    const PointImportResult result =
        run.import(run.pointFile({"点号,X,Y,Z", importPointLine(1, 10.0), "2,abc,2000.000,50",
                                  "3,1111.000,Y,50", importPointLine(4, 11.0), "5,1111.5"}));
    EXPECT_EQ(result.status, Status::Completed);
    EXPECT_EQ(result.shortLines, 4);
    EXPECT_EQ(result.sectionNames, QStringList({"K0+010.500"}));
    EXPECT_EQ(run.sectionFiles(), QStringList({"K0+010.500"}));
    ASSERT_EQ(run.prompter.messages.size(), 1u);
    EXPECT_TRUE(run.prompter.messages[0].text.contains("4行不是测点行"))
        << run.prompter.messages[0].text.toStdString();
}

TEST(PointImport, CancelAfterSomeSectionsNamesTheWrittenAndTheMissingOnes) {
    ImportRun run;
    run.folder.writeBytes(run.folder.measuredPath("K0+050.000"),
                          SectionTestFolder::gbkLines({"1,1.000,2.000,3.000"}));
    run.nameAnswers = {std::nullopt};
    const PointImportResult result =
        run.import(run.pointFile({importPointLine(1, 10.0), importPointLine(2, 50.0),
                                  importPointLine(3, 80.0), importPointLine(4, 81.0)}));
    EXPECT_EQ(result.status, Status::Stopped);
    EXPECT_EQ(result.sectionNames, QStringList({"K0+010.000"}));
    ASSERT_EQ(run.prompter.messages.size(), 1u);
    EXPECT_EQ(run.prompter.messages[0].text, "导入已取消，以下2个断面未导入：K0+050.000（测点2~2）、K0+080."
                                             "500（测点3~4）。已导入的断面：K0+010.000");
}

TEST(PointImport, ImportsTheHandOffFileItself) {
    ImportRun run;
    const QString handOff = importHandOffPath(run.folder.session);
    run.folder.writeBytes(handOff, importFixtureBytes("points.txt"));
    const PointImportResult result = run.import(handOff);
    EXPECT_EQ(result.sectionNames, QStringList({"K0+101.500", "K0+110.000"}));
    EXPECT_EQ(run.section("K0+101.500"), importFixtureBytes("expected/K0+101.500"));
}

// A file without a point line writes nothing and says so (it said nothing), before the options are
// asked: an empty file, blank lines, header lines only.
TEST(PointImport, AFileWithoutPointsWritesNothingAndSaysSo) {
    const struct {
        QStringList lines;
        QString said;
    } cases[] = {
        {{}, "中没有测点行（点号,X,Y,Z），没有导入任何断面"},
        {{"", ""}, "中没有测点行（点号,X,Y,Z），没有导入任何断面"},
        {{"点号,X,Y,Z", ""},
         "中没有测点行（点号,X,Y,Z）（1行不是测点行：字段不足或坐标不以数字开头），没有导入任何断面"},
    };
    for (const auto& c : cases) {
        ImportRun run;
        const QString path = run.pointFile(c.lines);
        const PointImportResult result = run.import(path);
        EXPECT_EQ(result.status, Status::NoPoints);
        EXPECT_TRUE(run.sectionFiles().isEmpty());
        EXPECT_TRUE(run.nodesAdded.empty());
        EXPECT_TRUE(run.optionsAsked.empty());
        EXPECT_EQ(run.List1, c.lines);
        EXPECT_EQ(run.prompter.messageTexts(), QStringList{QDir::toNativeSeparators(path) + " " + c.said});
    }
}

// A file over the 50,005-point cap is refused whole: before, the sections up to the cap were written
// and the last of them held only part of its points, looking complete.
TEST(PointImport, MorePointsThanThePointStoreHoldsAreRefusedWhole) {
    ImportRun run;
    QStringList lines;
    for (int i = 0; i < 50006; ++i)
        lines << importPointLine(i + 1, 100.0 + 3.0 * (i / 400));
    const PointImportResult result = run.import(run.pointFile(lines));
    EXPECT_EQ(result.status, Status::Refused);
    EXPECT_EQ(result.pointsImported, 0);
    EXPECT_TRUE(result.sectionNames.isEmpty());
    EXPECT_TRUE(run.sectionFiles().isEmpty());
    EXPECT_TRUE(run.optionsAsked.empty());
    ASSERT_EQ(run.prompter.messages.size(), 1u);
    const QString text = run.prompter.messages[0].text;
    EXPECT_TRUE(text.contains("第50006行")) << text.toStdString();
    EXPECT_TRUE(text.contains("50005")) << text.toStdString();
}

// Every file in the measured-section folder, the temporary (dot) files included.
QStringList measuredFolderEntries(const ImportRun& run) {
    return QDir(measuredFolder(run.folder.root())).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Two groups that round to one chainage name: the second is asked for another name, as for a file that
// exists, even though the first is not yet on disk when the second is named.
TEST(PointImport, TwoGroupsWithOneNameAskForAnotherName) {
    const QStringList points{importPointLine(1, 10.0), importPointLine(2, 50.0), importPointLine(3, 10.0)};
    {
        ImportRun run;
        run.nameAnswers = {QString("K0+010.000"), QString("K0+010.000b")}; // taken again, then free
        const PointImportResult result = run.import(run.pointFile(points));
        EXPECT_EQ(result.status, Status::Completed);
        EXPECT_EQ(result.sectionNames, QStringList({"K0+010.000", "K0+050.000", "K0+010.000b"}));
        ASSERT_EQ(run.namesAsked.size(), 2u);
        for (const auto& asked : run.namesAsked) {
            EXPECT_EQ(asked.first, "K0+010.000");
            EXPECT_EQ(asked.second, "断面“K0+010.000”已存在，请输入另一个名称");
        }
        EXPECT_EQ(run.section("K0+010.000"), SectionTestFolder::gbkLines({"1,1110.000,2000.000,50.000"}));
        EXPECT_EQ(run.section("K0+010.000b"), SectionTestFolder::gbkLines({"3,1110.000,2000.000,50.000"}));
        EXPECT_EQ(run.nodesAdded, NodeList({{"duanmianK0+010.000", "K0+010.000"},
                                            {"duanmianK0+050.000", "K0+050.000"},
                                            {"duanmianK0+010.000b", "K0+010.000b"}}));
        EXPECT_EQ(measuredFolderEntries(run), QStringList({"K0+010.000", "K0+010.000b", "K0+050.000"}));
    }
    {
        ImportRun run; // cancelled: the two sections before it are imported, nothing else stays
        const PointImportResult result = run.import(run.pointFile(points));
        EXPECT_EQ(result.status, Status::Stopped);
        EXPECT_EQ(result.sectionNames, QStringList({"K0+010.000", "K0+050.000"}));
        EXPECT_EQ(
            run.prompter.messageTexts(),
            QStringList({"导入已取消，以下1个断面未导入：K0+010.000（测点3~3）。已导入的断面：K0+010.000、"
                         "K0+050.000"}));
        EXPECT_EQ(run.folder.session.state.DMfile.toText(), "K0+010.000");
        EXPECT_EQ(measuredFolderEntries(run), QStringList({"K0+010.000", "K0+050.000"}));
        EXPECT_EQ(run.nodesAdded.size(), 2u);
    }
}

// A file that appears under a section's name after the name was settled and before the section is
// linked (here: while the dialog asks the next section's name) is never replaced: the dialog asks
// again and the section goes under the new name, byte for byte.
TEST(PointImport, AFileThatAppearsBeforeTheLinkAsksTheNameAgain) {
    const QByteArray intruder = SectionTestFolder::gbkLines({"9,9.000,9.000,9.000"});
    const QStringList points{importPointLine(1, 10.0), importPointLine(2, 50.0), importPointLine(3, 80.0)};
    struct Case {
        const char* what;
        std::deque<std::optional<QString>> answers;
        QStringList written;
        QStringList messages;
    };
    const Case cases[] = {
        {"another name",
         {QString("K0+050.000b"), QString("K0+050.000b"), QString("moved")},
         // the second answer is staged already for the second section: asked once more
         {"moved", "K0+050.000b", "K0+080.000"},
         {}},
        {"cancelled at the link",
         {QString("K0+050.000b"), std::nullopt},
         {},
         {"导入已取消，以下3个断面未导入：K0+010.000（测点1~1）、K0+050.000（测点2~2）、K0+080.000（测点3~"
          "3）"}},
    };
    for (const Case& c : cases) {
        ImportRun run;
        run.folder.writeBytes(run.folder.measuredPath("K0+050.000"), SectionTestFolder::gbkLines({"x"}));
        run.nameAnswers = c.answers;
        run.onNameAsked = [&](const QString& proposed) {
            if (proposed == "K0+050.000")
                run.folder.writeBytes(run.folder.measuredPath("K0+010.000"), intruder);
        };
        const PointImportResult result = run.import(run.pointFile(points));
        EXPECT_EQ(result.sectionNames, c.written) << c.what;
        EXPECT_EQ(run.prompter.messageTexts(), c.messages) << c.what;
        QStringList proposed;
        for (const auto& asked : run.namesAsked)
            proposed << asked.first;
        EXPECT_EQ(proposed.mid(0, 2), QStringList({"K0+050.000", "K0+010.000"})) << c.what;
        EXPECT_EQ(run.namesAsked[1].second, "断面“K0+010.000”已存在，请输入另一个名称") << c.what;
        EXPECT_EQ(run.section("K0+010.000"), intruder) << c.what << ": never replaced";
        if (!c.written.isEmpty()) {
            EXPECT_EQ(run.section("moved"), SectionTestFolder::gbkLines({"1,1110.000,2000.000,50.000"}));
        }
        QStringList expectedEntries = c.written;
        expectedEntries << "K0+010.000"
                        << "K0+050.000";
        expectedEntries.sort();
        EXPECT_EQ(measuredFolderEntries(run), expectedEntries) << c.what << ": no temporary file stays";
    }
}

// A section file that cannot be written (here: larger than the process may write) ends the import with
// the message of a single creation; the sections before it are imported, and no temporary file stays.
TEST(PointImport, AFailedSectionFileKeepsTheSectionsBeforeItAndNoTemporary) {
    ImportRun run;
    QStringList points{importPointLine(1, 10.0)};
    for (int i = 2; i <= 40; ++i)
        points << importPointLine(i, 50.0);
    points << importPointLine(41, 80.0);
    const QString pointPath = run.pointFile(points);
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldSignal = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 200; // the first section's 28 bytes fit, the second's 40 lines do not
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const PointImportResult result = run.import(pointPath);
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(result.status, Status::Stopped);
    EXPECT_EQ(result.sectionNames, QStringList({"K0+010.000"}));
    EXPECT_EQ(
        run.prompter.messageTexts(),
        QStringList(
            {QStringLiteral("无法创建文件：%1（文件太大）").arg(run.folder.measuredPath("K0+050.000"))}));
    EXPECT_EQ(measuredFolderEntries(run), QStringList({"K0+010.000"}));
    EXPECT_EQ(run.nodesAdded.size(), 1u);
}

} // namespace
} // namespace ostrel
