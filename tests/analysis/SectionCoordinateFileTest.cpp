// The section coordinate file of a small section on a straight route, byte for byte, with its
// checks, the save dialog, the overwrite question and the staging file.

#include "analysis/SectionCoordinateFile.h"
#include "platform/ScriptedPrompter.h"
#include "route/RouteFile.h"
#include "state/NumberText.h"
#include "state/Session.h"
#include "state/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace ostrel;

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A program folder with a straight route running north through (12.5, 7.25) at chainage 112.5 (from
// (-100, 7.25) at chainage 0), level at -1 m, a design section whose origin lies on the centre line
// 1.5 m above it, and an analysed section of three points drawn at (0, 0), (-2.25, -1.25) and
// (3, 2.5) m with the label K0+112.500.
struct CoordinateProject {
    QTemporaryDir root;
    Session session;
    ScriptedPrompter prompter;
    QString dialogName;

    CoordinateProject() {
        QDir(root.path()).mkpath(QStringLiteral("temp"));
        SharedState& s = session.state;
        s.FilePosition = root.path();
        s.XLming = QStringLiteral("直线");
        const QStringList route{QStringLiteral("交点法平曲线参数,0"),
                                QStringLiteral("1,QD,-100,7.25,0,0,0"),
                                QStringLiteral("2,ZD,300,7.25,0,0,0"),
                                QStringLiteral("竖曲线参数"),
                                QStringLiteral("1,0,-1,0"),
                                QStringLiteral("2,400,-1,0"),
                                QStringLiteral("超高参数"),
                                QStringLiteral("1,0,0,0,0"),
                                QStringLiteral("2,400,0,0,0"),
                                QStringLiteral("END")};
        EXPECT_TRUE(loadRouteFromLines(session, QStringLiteral("直线.psc"), route).loaded());
        s.DMming = QStringLiteral("T");
        s.XLshe = QStringLiteral("T.she");
        Table& positioning = session.tables.sectionPositionRows;
        positioning.redim(2, 10);
        const double row[] = {0, 0, 1.5, 400, 0, 1.5};
        for (int c = 0; c < 6; ++c)
            positioning.at(1, c + 1) = row[c];

        Table& drawList = session.tables.drawList;
        drawList.redim(16, 10);
        const double points[3][2] = {{0, 0}, {-22.5, -12.5}, {30, 25}};
        for (int i = 0; i < 3; ++i) {
            drawList.at(2 * i + 1, 0) = "circle";
            drawList.at(2 * i + 1, 1) = points[i][0];
            drawList.at(2 * i + 1, 2) = points[i][1];
            drawList.at(2 * i + 2, 0) = "line";
        }
        drawList.at(7, 0) = "str";
        session.tables.resultTable.redim(16, 10);
        session.tables.resultTable.at(1, 1) = "0.100";
        session.tables.analysedSection = QStringLiteral("K0+112.500");
        s.Khao = QStringLiteral("K0+112.500");
    }

    QString path(const QString& name) const { return QDir(root.path()).filePath(name); }
    QString staging() const { return path(QStringLiteral("temp/bbb.txt")); }
};

const QByteArray kExpected = " 1 ,12.500,7.250, .5 ,\r\n"
                             " 2 ,12.500,5.000,-.75 ,\r\n"
                             " 3 ,12.500,10.250, 3 ,\r\n";

} // namespace

TEST(SectionCoordinateFile, ChainageLabelsReadAsKilometresAndMetres) {
    struct Case {
        const char* label;
        std::optional<double> chainage;
    };
    const Case cases[] = {
        {"K12+34.5", 12034.5}, {"K0+345.500", 345.5}, {"YK12+345.678", 12345.678}, {"DK-1+500.000", -500.0},
        {"K12+345", 12345.0},  {"12345.6", 12345.6},  {"K 3 + 7.5", 3007.5},       {"断面", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<double> got = chainageFromLabel(QString::fromUtf8(c.label));
        ASSERT_EQ(got.has_value(), c.chainage.has_value()) << c.label;
        if (got) {
            EXPECT_NEAR(*got, *c.chainage, 1e-9) << c.label;
        }
    }
}

TEST(SectionCoordinateFile, LinesUseThePrintFormOfNumbers) {
    SharedState state;
    state.resetToStartValues();
    EXPECT_EQ(sectionCoordinateLine(1, 12.5, 7.25, 0.5, state), " 1 ,12.500,7.250, .5 ,");
    EXPECT_EQ(sectionCoordinateLine(12, 3401746.41294, 499446.4406, -0.25, state),
              " 12 ,3401746.413,499446.441,-.25 ,");
    EXPECT_EQ(sectionCoordinateLine(3, 1.0005, 2.0015, 0.0, state), " 3 ,1.000,2.002, 0 ,");
    EXPECT_EQ(printFormNumber(420.123456789012345), " 420.123456789012 ");
}

TEST(SectionCoordinateFile, TheFileAndTheStagingFileHoldTheWorldPointsByteForByte) {
    CoordinateProject p;
    p.prompter.saveAnswers.push_back(p.path(QStringLiteral("points")));
    ASSERT_TRUE(baocunXYZ_Click(p.session, p.prompter, OriginOverride{}, p.dialogName));
    EXPECT_EQ(p.prompter.messages.size(), 0u);
    ASSERT_EQ(p.prompter.saveRequests.size(), 1u);
    EXPECT_EQ(p.prompter.saveRequests[0].title, "保存文件");
    EXPECT_EQ(p.prompter.saveRequests[0].filter, "Text(*.txt)|*.txt|CSV(*.csv)|*.csv|所有文件（*.*)|*.*");
    EXPECT_EQ(readAll(p.path(QStringLiteral("points.txt"))), kExpected); // the default extension
    EXPECT_EQ(readAll(p.staging()), kExpected);
    EXPECT_EQ(p.dialogName, p.path(QStringLiteral("points.txt")));

    // The next save offers that name; an existing file is replaced only after Yes.
    p.prompter.saveAnswers.push_back(p.path(QStringLiteral("points.txt")));
    p.prompter.messageAnswers.push_back(MessageAnswer::No);
    QFile::remove(p.staging());
    p.session.tables.drawList.at(1, 2) = 10.0;
    EXPECT_FALSE(baocunXYZ_Click(p.session, p.prompter, OriginOverride{}, p.dialogName));
    EXPECT_EQ(p.prompter.saveRequests[1].fileName, p.path(QStringLiteral("points.txt")));
    ASSERT_EQ(p.prompter.messages.size(), 1u);
    EXPECT_EQ(p.prompter.messages[0].text, "文件已存在,是否覆盖?");
    EXPECT_EQ(p.prompter.messages[0].title, "保存坐标文件");
    EXPECT_EQ(p.prompter.messages[0].defaultButton, MessageAnswer::No);
    EXPECT_EQ(readAll(p.path(QStringLiteral("points.txt"))), kExpected);
    EXPECT_TRUE(readAll(p.staging()).startsWith(" 1 ,12.500,7.250, 1.5 ,\r\n"));
}

TEST(SectionCoordinateFile, CancellingTheDialogLeavesTheCompleteStagingFile) {
    CoordinateProject p;
    EXPECT_FALSE(baocunXYZ_Click(p.session, p.prompter, OriginOverride{}, p.dialogName));
    EXPECT_EQ(readAll(p.staging()), kExpected);
}

TEST(SectionCoordinateFile, EachCheckSaysWhyNothingIsSaved) {
    struct Case {
        std::function<void(CoordinateProject&)> spoil;
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {[](CoordinateProject& p) { p.session.state.XLming = QString(); }, "请选择线路", "线路未选择"},
        {[](CoordinateProject& p) { p.session.state.DMming = QString(); }, "请选择设计断面",
         "设计断面未选择"},
        // Another section refused after T was loaded: T's positioning rows are not the refused one's.
        {[](CoordinateProject& p) { p.session.state.DMming = QStringLiteral("坏"); },
         "设计断面“坏”未能读入，请检查它的设计断面文件后重新选择", "设计断面"},
        {[](CoordinateProject& p) { p.session.tables.analysedSection.clear(); }, "无断面数据,请先计算并标注!",
         "数据错误"},
        {[](CoordinateProject& p) { p.session.state.Khao = QString(); }, "断面没有桩号,无法计算坐标!",
         "保存坐标文件"},
        {[](CoordinateProject& p) { p.session.state.Khao = QStringLiteral("K0+400.500"); },
         "桩号超出线路范围\n线路“直线”的范围为K0+000.000 ~ K0+400.000", "错误"},
        {[](CoordinateProject& p) { p.session.state.Khao = QStringLiteral("K1+12.5"); },
         "桩号超出线路范围\n线路“直线”的范围为K0+000.000 ~ K0+400.000", "错误"},
        {[](CoordinateProject& p) { p.session.state.Khao = QStringLiteral("K0+400.010"); },
         "桩号超出线路范围\n线路“直线”的范围为K0+000.000 ~ K0+400.000", "错误"},
        // The route refused under its own name (its file spoiled since it was loaded).
        {[](CoordinateProject& p) { p.session.tables.routeTablesOwner.clear(); },
         "线路“直线”未能读入或没有平曲线参数，无法计算坐标", "线路参数"},
        // The section placed nowhere: no positioning row; the label's chainage in a gap between two.
        {[](CoordinateProject& p) { p.session.tables.sectionPositionRows.redim(1, 10); },
         "设计断面“T”没有定位行（“断面定位参数”之下没有一行数据），断面原点在线路上的位置无从确定。"
         "请用“编辑断面参数”填写断面定位参数，无法计算坐标",
         "设计断面"},
        {[](CoordinateProject& p) {
             Table& rows = p.session.tables.sectionPositionRows;
             rows.redim(3, 10);
             const double split[2][6] = {{0, 0, 1.5, 100, 0, 1.5}, {120, 0, 1.5, 400, 0, 1.5}};
             for (int r = 0; r < 2; ++r)
                 for (int c = 0; c < 6; ++c)
                     rows.at(r + 1, c + 1) = split[r][c];
         },
         "K0+112.500不在任何定位行内：定位行1止于K0+100.000，定位行2起于K0+120."
         "000（设计断面“T”），无法计算坐标",
         "设计断面"},
    };
    for (const Case& c : cases) {
        CoordinateProject p;
        c.spoil(p);
        EXPECT_FALSE(baocunXYZ_Click(p.session, p.prompter, OriginOverride{}, p.dialogName));
        ASSERT_EQ(p.prompter.messages.size(), 1u) << c.text;
        EXPECT_EQ(p.prompter.messages[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(p.prompter.messages[0].title, QString::fromUtf8(c.title));
        EXPECT_TRUE(p.prompter.saveRequests.empty());
    }
}

TEST(SectionCoordinateFile, AStagingFileThatCannotBeWrittenIsSaid) {
    CoordinateProject p;
    QDir(p.root.path()).rmdir(QStringLiteral("temp"));
    EXPECT_FALSE(baocunXYZ_Click(p.session, p.prompter, OriginOverride{}, p.dialogName));
    ASSERT_EQ(p.prompter.messages.size(), 1u);
    EXPECT_TRUE(p.prompter.messages[0].text.contains(QStringLiteral("bbb.txt")));
    EXPECT_TRUE(p.prompter.saveRequests.empty());
}

TEST(SectionCoordinateFile, ASectionWithoutPointsGivesAnEmptyFile) {
    CoordinateProject p;
    p.session.tables.drawList.redim(16, 10);
    p.prompter.saveAnswers.push_back(p.path(QStringLiteral("none.csv")));
    ASSERT_TRUE(baocunXYZ_Click(p.session, p.prompter, OriginOverride{}, p.dialogName));
    EXPECT_TRUE(QFile::exists(p.path(QStringLiteral("none.csv"))));
    EXPECT_EQ(readAll(p.path(QStringLiteral("none.csv"))), QByteArray());
}

// The sample's route ends at 15495.7757 and its range is stated as "K12+000.000 ~ K15+495.775": a
// section labelled K15+495.775 writes its points at the route's end. It was refused as outside the
// route, its chainage rounded to centimetres (15495.78) before it was held against the range.
TEST(SectionCoordinateFile, TheShownEndOfTheSampleRouteIsWritten) {
    const double end = 15495.7757;
    // The last element is a straight from the sample's check point at 15400, azimuth 1.558748716941.
    const double endX = 3402328.8462 + (end - 15400) * std::cos(1.558748716941);
    const double endY = 501884.2312 + (end - 15400) * std::sin(1.558748716941);
    for (const QString& route : {QStringLiteral("白石岭隧道线元法"), QStringLiteral("白石岭隧道交点法")}) {
        SCOPED_TRACE(route.toStdString());
        CoordinateProject p;
        const TextReadResult file = readTextLines(QStringLiteral(OSTREL_SOURCE_DIR "/sample/线路参数/") +
                                                  route + QStringLiteral(".psc"));
        ASSERT_TRUE(file.ok()) << file.error.toStdString();
        p.session.state.XLming = route;
        ASSERT_TRUE(loadRouteFromLines(p.session, route + QStringLiteral(".psc"), file.lines).loaded());
        p.session.state.Khao = QStringLiteral("K15+495.775");
        p.session.tables.analysedSection = QStringLiteral("K15+495.775");
        p.prompter.saveAnswers.push_back(p.path(QStringLiteral("end")));
        ASSERT_TRUE(baocunXYZ_Click(p.session, p.prompter, OriginOverride{}, p.dialogName))
            << p.prompter.messageTexts().join(u'\n').toStdString();
        // The first point is drawn at the design origin, on the centre line.
        const QList<QByteArray> first =
            readAll(p.path(QStringLiteral("end.txt"))).split('\r').first().split(',');
        ASSERT_GE(first.size(), 3);
        EXPECT_NEAR(first[1].toDouble(), endX, 0.0015);
        EXPECT_NEAR(first[2].toDouble(), endY, 0.0015);

        // The section the blast holes hand to the import at the route's last 5 mm is named by its
        // chainage rounded to centimetres: that label is the end, and writes the same points.
        p.session.state.Khao = QStringLiteral("K15+495.780");
        p.prompter.saveAnswers.push_back(p.path(QStringLiteral("named")));
        ASSERT_TRUE(baocunXYZ_Click(p.session, p.prompter, OriginOverride{}, p.dialogName))
            << p.prompter.messageTexts().join(u'\n').toStdString();
        EXPECT_EQ(readAll(p.path(QStringLiteral("named.txt"))), readAll(p.path(QStringLiteral("end.txt"))));

        const QString refused =
            QStringLiteral("桩号超出线路范围\n线路“%1”的范围为K12+000.000 ~ K15+495.775").arg(route);
        for (const char* label : {"K15+495.777", "K15+495.790"}) {
            p.prompter.messages.clear();
            p.session.state.Khao = QString::fromLatin1(label);
            p.prompter.saveAnswers.push_back(p.path(QStringLiteral("past")));
            EXPECT_FALSE(baocunXYZ_Click(p.session, p.prompter, OriginOverride{}, p.dialogName)) << label;
            EXPECT_EQ(p.prompter.messageTexts(), QStringList{refused}) << label;
            EXPECT_FALSE(QFile::exists(p.path(QStringLiteral("past.txt"))));
            p.prompter.saveAnswers.clear();
        }
    }
}

// The decimals a label's chainage is given to: its written decimals without trailing zeros, at least
// the centimetres a section is placed to.
TEST(SectionCoordinateFile, LabelDecimals) {
    const std::pair<const char*, int> cases[] = {
        {"K15+495.780", 2},  {"K15+495.775", 3},    {"K15+495.7", 2}, {"K15+495", 2},
        {"K15+495.7800", 2}, {"K15+495.12345a", 5}, {"15495.000", 2}};
    for (const auto& [label, decimals] : cases)
        EXPECT_EQ(labelDecimals(QString::fromLatin1(label)), decimals) << label;
}
