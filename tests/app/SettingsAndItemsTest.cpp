// The pure side of the main window's commands: the project settings file, the checks of the settings
// dialogs, the confirmed initial settings, the item files and the order of the selection loads.

#include "app/InitialSettingsApply.h"
#include "app/ProjectItemFiles.h"
#include "app/ProjectSettingsFile.h"
#include "app/SelectionLoads.h"
#include "app/SettingsValues.h"
#include "state/ProgramFolder.h"
#include "state/Session.h"
#include "state/TextFile.h"
#include "tests/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ostrel;
using ostrel::test::fileBytes;
using ostrel::test::gbk;

namespace {

// A temporary program folder with the three subfolders the settings and item files go into. Each
// test gets a fresh one, and QTemporaryDir removes it when the fixture is destroyed.
class ProgramFolderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        QDir dir(root_.path());
        ASSERT_TRUE(dir.mkpath(QStringLiteral("线路参数")));
        ASSERT_TRUE(dir.mkpath(QStringLiteral("断面数据")));
        ASSERT_TRUE(dir.mkpath(QStringLiteral("temp")));
    }
    QString root() const { return root_.path(); }
    QTemporaryDir root_;
};

} // namespace

// --- Project settings file ---

using ProjectSettingsFileTest = ProgramFolderFixture;

TEST_F(ProjectSettingsFileTest, WritesTenTrimmedLinesInGbkWithCrLf) {
    InitialSettings s;
    s.Text11 = QStringLiteral("  隧道工程 ");
    s.Text12 = QStringLiteral("HT-01");
    s.Text13 = QStringLiteral("建设");
    s.Text16 = QStringLiteral("监理\t"); // only blanks are trimmed: the tab and the full-width space stay
    s.Text10 = QStringLiteral("\u3000开挖断面 ");
    s.Text9 = QString(); // an empty box is an empty line
    ASSERT_EQ(writeProjectSettings(root(), s), QString());
    // Ten lines, each ended by CR LF, the last one too. They are the three set boxes, two empty
    // ones, the tab-ended line, two lines that the untouched boxes give by default, the cleared
    // box, and the full-width-space line with only its trailing blank gone.
    const QByteArray expected = gbk(
        QStringLiteral("隧道工程\r\nHT-01\r\n建设\r\n\r\n\r\n监理\t\r\nK\r\nIV\r\n\r\n\u3000开挖断面\r\n"));
    EXPECT_EQ(fileBytes(QDir(root()).filePath(QStringLiteral("temp/shezhi.txt"))), expected);

    // Reading back yields exactly the lines projectSettingsLines makes from the same settings, so
    // writing and reading keep the same line order.
    const ProjectSettingsRead read = readProjectSettings(root());
    EXPECT_EQ(read.error, QString());
    EXPECT_EQ(read.lines, projectSettingsLines(s));
}

TEST_F(ProjectSettingsFileTest, MissingOrShortFileGivesEmptyLinesAndLeavesBoxes) {
    // No file has been written yet in this fresh folder. The read is still not an error and gives
    // ten lines, all of them empty.
    ProjectSettingsRead read = readProjectSettings(root());
    EXPECT_EQ(read.error, QString());
    ASSERT_EQ(read.lines.size(), 10);
    InitialSettings boxes;
    boxes.Text11 = QStringLiteral("typed");
    // Empty lines leave every box as it was: the typed Text11 and the default B8 of Text12 alike.
    fillFromProjectSettings(boxes, read.lines);
    EXPECT_EQ(boxes.Text11, QStringLiteral("typed"));
    EXPECT_EQ(boxes.Text12, QStringLiteral("B8"));

    // Three lines, the second blank, the third with blanks around it: a blank line leaves its box, a
    // line with blanks fills its box with the blanks kept.
    ASSERT_EQ(writeGbkLines(projectSettingsPath(root()), {"甲", "   ", " 乙 "}), QString());
    // The three-line file is padded to ten lines, so the boxes past the third are matched with
    // empty lines.
    read = readProjectSettings(root());
    ASSERT_EQ(read.lines.size(), 10);
    fillFromProjectSettings(boxes, read.lines);
    EXPECT_EQ(boxes.Text11, QStringLiteral("甲"));
    EXPECT_EQ(boxes.Text12, QStringLiteral("B8"));
    EXPECT_EQ(boxes.Text13, QStringLiteral(" 乙 "));
    // The tenth line is one of the padded empty ones, so Text10 keeps its default.
    EXPECT_EQ(boxes.Text10, QStringLiteral("开挖断面"));
}

TEST_F(ProjectSettingsFileTest, WriteFailureIsReported) {
    // With the temp folder gone the write has nowhere to go, and the failure comes back as a
    // non-empty message.
    ASSERT_TRUE(QDir(root()).rmdir(QStringLiteral("temp")));
    InitialSettings s;
    EXPECT_NE(writeProjectSettings(root(), s), QString());
    // A text GBK cannot hold is refused too, and the file on disk is not touched.
    ASSERT_TRUE(QDir(root()).mkdir(QStringLiteral("temp")));
    ASSERT_EQ(writeGbkLines(projectSettingsPath(root()), {"old"}), QString());
    s.Text11 = QStringLiteral("😀");
    EXPECT_NE(writeProjectSettings(root(), s), QString());
    // The old bytes remain, so the refused text leaves no partial file behind.
    EXPECT_EQ(fileBytes(projectSettingsPath(root())), QByteArray("old\r\n"));
}

// --- Numbers typed into the settings dialogs ---

TEST(SettingsValuesTest, ScaleIsANumberAboveZero) {
    const struct {
        const char* text;
        std::optional<double> scale;
    } cases[] = {
        {"100", 100.0}, {" 250 ", 250.0}, {"0.5", 0.5},  {"1e3", 1000.0}, {"+20", 20.0},
        {"0", {}},      {"-100", {}},     {"", {}},      {"abc", {}},     {"12abc", {}},
        {"1,5", {}},    {"  ", {}},       {"1e999", {}}, {"0.0", {}},
    };
    // Accepted texts are trimmed and may carry a sign or an exponent. Zero, negatives, trailing
    // letters, a comma as decimal mark, blanks only and a value that overflows, such as 1e999, all
    // give no scale.
    for (const auto& c : cases)
        EXPECT_EQ(scaleFromText(QString::fromUtf8(c.text)), c.scale) << c.text;
}

TEST(SettingsValuesTest, DecimalsAreAWholeNumberFromZeroToTen) {
    const struct {
        const char* text;
        std::optional<int> decimals;
    } cases[] = {
        {"0", 0},    {"3", 3},   {"10", 10},  {" 5 ", 5}, {"3.0", 3}, {"11", {}},
        {"2.9", {}}, {"-4", {}}, {"abc", {}}, {"", {}},   {"3x", {}}, {"1e1", 10},
    };
    // A value is taken when it is numerically whole, so 3.0 gives 3 and 1e1 gives 10. The value
    // 2.9 is not whole and 11 is out of range, so both give nothing.
    for (const auto& c : cases)
        EXPECT_EQ(decimalsFromText(QString::fromUtf8(c.text)), c.decimals) << c.text;
}

// --- The confirmed initial settings ---

TEST(InitialSettingsApplyTest, OriginOverrideRefusesTextThatIsNoNumber) {
    const struct {
        int check;
        const char* text4;
        const char* text5;
        bool refused;
    } cases[] = {
        {0, "abc", "xyz", false}, // unticked: the boxes are not read
        {1, "0", "0", false},     {1, "-1.25", " 2 ", false}, {1, "", "读取", false},
        {1, "1.5m", "0", true},   {1, "0", "abc", true},      {1, "1,5", "0", true},
    };
    // When ticked, an empty box and the text 读取 are both accepted. A number with a unit, letters
    // or a decimal comma is refused.
    for (const auto& c : cases) {
        OriginOverride o{c.check, QString::fromUtf8(c.text4), QString::fromUtf8(c.text5)};
        EXPECT_EQ(!originOverrideRefusal(o).isEmpty(), c.refused) << c.text4 << " / " << c.text5;
        if (c.check == 1) { // the refused box is the one whose text is not taken
            EXPECT_EQ(!(originTextTaken(o.Text4) && originTextTaken(o.Text5)), c.refused)
                << c.text4 << " / " << c.text5;
        }
    }
}

TEST(InitialSettingsApplyTest, ConfirmTakesOverOriginAndSectionTexts) {
    SharedState state;
    state.resetToStartValues();
    state.DMpian = 7.5; // from the positioning
    state.DMgao = 1.2;
    InitialSettings s;
    s.Text6 = QStringLiteral(" 12+345 ");
    s.Text9 = QStringLiteral(" 某隧道 ");

    // Unticked: the positioning's origin stays; the boxes read "读取".
    OriginOverride unticked = normalisedOriginOverride({0, QStringLiteral("3"), QStringLiteral("4")});
    EXPECT_EQ(unticked.Text4, QStringLiteral("读取"));
    // Text6 is trimmed into DMhao and gets a K in front for Khao, and Text9 is trimmed into
    // DMgong. DMmi and DMlei take the defaults of the boxes not set here.
    applyInitialSettings(state, s, unticked);
    EXPECT_DOUBLE_EQ(state.DMpian.toNumber(), 7.5);
    EXPECT_EQ(state.DMhao.toText(), QStringLiteral("12+345"));
    EXPECT_EQ(state.Khao.toText(), QStringLiteral("K12+345"));
    EXPECT_EQ(state.DMgong.toText(), QStringLiteral("某隧道"));
    EXPECT_EQ(state.DMmi.toText(), QStringLiteral("开挖断面"));
    EXPECT_EQ(state.DMlei.toText(), QStringLiteral("IV"));
    // The status text is 工程: followed by DMgong.
    EXPECT_EQ(sectionProjectStatus(state), QStringLiteral("工程:某隧道"));

    // Ticked with a cleared box: that box reads "读取" and gives 0.
    OriginOverride ticked = normalisedOriginOverride({1, QString(), QStringLiteral(" -0.5 ")});
    EXPECT_EQ(ticked.Text4, QStringLiteral("读取"));
    EXPECT_EQ(ticked.Text5, QStringLiteral("-0.5"));
    s.Text6.clear();
    state.Khao = QStringLiteral("K9+000");
    // Once applied, 读取 gives an origin offset of 0 and -0.5 becomes the height. With Text6
    // cleared, Khao keeps the value set just before.
    applyInitialSettings(state, s, ticked);
    EXPECT_DOUBLE_EQ(state.DMpian.toNumber(), 0.0);
    EXPECT_DOUBLE_EQ(state.DMgao.toNumber(), -0.5);
    EXPECT_EQ(state.Khao.toText(), QStringLiteral("K9+000")); // left to the analysis
}

TEST(InitialSettingsApplyTest, TitleBlockFromTheConfirmedBoxes) {
    InitialSettings s;
    s.Text11 = QStringLiteral(" 工程A ");
    s.Text12 = QStringLiteral("HT");
    s.Text13 = QStringLiteral("建设");
    s.Text16 = QStringLiteral("监理");
    // Text11 of the block joins the trimmed project name and the contract number with four spaces
    // between them. No box set here fills 设计单位, so its caption stands alone.
    const TitleBlock block = titleBlockFromInitialSettings(s);
    EXPECT_EQ(block.Text11, QStringLiteral("项目名称:工程A    合同号:HT"));
    EXPECT_EQ(block.Text12, QStringLiteral("建设单位:建设"));
    EXPECT_EQ(block.Text13, QStringLiteral("设计单位:"));
    EXPECT_EQ(block.Text15, QStringLiteral("监理单位:监理"));
}

TEST(InitialSettingsApplyTest, TitleValuesGoIntoEveryStrRowFromRowOne) {
    SharedState state;
    state.DMgong = QStringLiteral("工程");
    state.DMmi = QStringLiteral("名称");
    state.DMlei = QStringLiteral("III");
    state.Khao = QStringLiteral("K1+000");
    Table drawList("drawList");
    // Row 4 is written after redim(4, 10), so the first argument is the last row index, not a row
    // count.
    drawList.redim(4, 10);
    drawList.at(0, 0) = QStringLiteral("str"); // row 0 is not examined
    drawList.at(1, 0) = QStringLiteral("line");
    drawList.at(2, 0) = QStringLiteral("str");
    drawList.at(4, 0) = QStringLiteral("str");
    drawList.at(2, 7) = QStringLiteral("old");

    // Every row from row 1 on whose column 0 holds str gets DMgong, DMmi and DMlei in columns 6, 8
    // and 9. The line row is left empty.
    writeTitleValuesIntoDrawList(state, drawList); // no chainage given: column 7 untouched
    for (int row : {2, 4}) {
        EXPECT_EQ(drawList.at(row, 6).toText(), QStringLiteral("工程"));
        EXPECT_EQ(drawList.at(row, 8).toText(), QStringLiteral("名称"));
        EXPECT_EQ(drawList.at(row, 9).toText(), QStringLiteral("III"));
    }
    EXPECT_EQ(drawList.at(2, 7).toText(), QStringLiteral("old"));
    EXPECT_TRUE(drawList.at(0, 6).isEmpty());
    EXPECT_TRUE(drawList.at(1, 6).isEmpty());

    state.DMhao = QStringLiteral("1+000");
    writeTitleValuesIntoDrawList(state, drawList);
    // Once DMhao holds a chainage, column 7 takes Khao and replaces old.
    EXPECT_EQ(drawList.at(2, 7).toText(), QStringLiteral("K1+000"));

    Table narrow("drawList"); // fewer columns than the row needs: nothing out of range
    narrow.redim(2, 3);
    narrow.at(1, 0) = QStringLiteral("str");
    // Columns 6 to 9 do not exist in this table, so the test only needs the call to return without
    // indexing past them.
    writeTitleValuesIntoDrawList(state, narrow);
}

// --- Item files ---

using ProjectItemFilesFixture = ProgramFolderFixture;

TEST_F(ProjectItemFilesFixture, CreateNeverReplacesAndDeleteToleratesAMissingFile) {
    // Routes and design sections share the route folder and are told apart by .psc and .she. A
    // measured section is named by its chainage alone, in the measured folder.
    const QString path = itemFilePath(root(), ItemKind::Route, QStringLiteral("主线"));
    EXPECT_EQ(path, QDir(routeFolder(root())).filePath(QStringLiteral("主线.psc")));
    EXPECT_EQ(itemFilePath(root(), ItemKind::DesignSection, QStringLiteral("d")),
              QDir(routeFolder(root())).filePath(QStringLiteral("d.she")));
    EXPECT_EQ(itemFilePath(root(), ItemKind::MeasuredSection, QStringLiteral("K1+000.000")),
              QDir(measuredFolder(root())).filePath(QStringLiteral("K1+000.000")));

    // A new item file is created empty. A second create on an existing file fails and leaves its
    // content as it was.
    ASSERT_EQ(createItemFile(path), QString());
    EXPECT_EQ(fileBytes(path), QByteArray());
    ASSERT_EQ(writeGbkLines(path, {"data"}), QString());
    EXPECT_NE(createItemFile(path), QString());
    EXPECT_EQ(fileBytes(path), QByteArray("data\r\n"));

    // Deleting removes the file, and deleting it again is no error.
    EXPECT_EQ(deleteItemFile(path), QString());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(deleteItemFile(path), QString()); // already gone

    // Something that cannot be removed as a file: a folder of that name with content in it.
    ASSERT_TRUE(QDir(routeFolder(root())).mkpath(QStringLiteral("busy.psc/inner")));
    // That folder cannot be removed as a file, so the delete reports a message.
    EXPECT_NE(deleteItemFile(itemFilePath(root(), ItemKind::Route, QStringLiteral("busy"))), QString());
}

TEST_F(ProjectItemFilesFixture, RouteListIsOneNamePerLine) {
    // Each name is written in GBK with CR LF after it, the last one included. An empty list leaves
    // an empty file, truncating the previous one.
    ASSERT_EQ(writeRouteList(root(), {QStringLiteral("主线"), QStringLiteral("b")}), QString());
    EXPECT_EQ(fileBytes(QDir(root()).filePath(QStringLiteral("temp/XL.dat"))),
              gbk(QStringLiteral("主线\r\nb\r\n")));
    ASSERT_EQ(writeRouteList(root(), {}), QString());
    EXPECT_EQ(fileBytes(routeListPath(root())), QByteArray());
}

// --- The selection loads ---

TEST(SelectionLoadsTest, NodeKindByKeyPrefix) {
    // The kind follows from how the key begins, with case counted. The prefixes xianlu, sheji and
    // duanmian give the three item kinds, TV1 gives the root and anything else gives Other. In
    // xianluTV1 the leading xianlu decides, not the later TV1.
    EXPECT_EQ(nodeKindOfKey(QStringLiteral("xianlu主线")), NodeKind::Route);
    EXPECT_EQ(nodeKindOfKey(QStringLiteral("shejiA")), NodeKind::DesignSection);
    EXPECT_EQ(nodeKindOfKey(QStringLiteral("duanmianK1+000.000")), NodeKind::MeasuredSection);
    EXPECT_EQ(nodeKindOfKey(QStringLiteral("TV1xianlu")), NodeKind::Root);
    EXPECT_EQ(nodeKindOfKey(QStringLiteral("Xianlu")), NodeKind::Other);
    EXPECT_EQ(nodeKindOfKey(QStringLiteral("xianluTV1")), NodeKind::Route);
}

TEST(SelectionLoadsTest, LoadsRunInTheirOrderForWhatIsSelected) {
    const struct {
        const char* route;
        const char* design;
        const char* measured;
        bool designFails;
        const char* expected;
    } cases[] = {
        {"", "", "", false, ""},      {"r", "", "", false, "R"},      {"r", "d", "", false, "DR"},
        {"", "d", "m", false, "DMD"}, {"r", "d", "m", false, "DRMD"}, {"r", "", "m", false, "RM"},
        {"r", "d", "m", true, "DRM"}, // a failed design section is not read a second time
    };
    // In the full trace DRMD, the design section loads first, then the route parameters, then the
    // measured points are located, and the design section is read again after them. A route alone
    // gives R, and without a measured section nothing is read a second time.
    for (const auto& c : cases) {
        SharedState state;
        // Each case starts from a new state, so only the names set here count as selected.
        state.XLming = c.route;
        state.DMming = c.design;
        state.shujuF = c.measured;
        QString calls;
        SelectionLoads loads;
        loads.LoadDesignSection = [&] {
            calls += u'D';
            return !c.designFails;
        };
        loads.LoadRouteParameters = [&] { calls += u'R'; };
        loads.LocateMeasuredPoints = [&] { calls += u'M'; };
        runSelectionLoads(state, loads);
        EXPECT_EQ(calls, QString::fromUtf8(c.expected)) << c.route << c.design << c.measured;
    }
    SharedState all;
    all.XLming = "r";
    all.DMming = "d";
    all.shujuF = "m";
    runSelectionLoads(all, SelectionLoads{}); // loads this build does not have are passed over
}
