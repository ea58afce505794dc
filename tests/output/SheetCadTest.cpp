// The section sheet as a CAD drawing, written as DXF and read back with ezdxf: a clean file (nothing for
// a reader to repair, every entity within the stored extents, a Chinese font for the texts), the
// entities by kind and colour, the frame's lineweights, the texts and their places, a label's
// rotation, a second export adding to the same drawing or starting a new file, and a save that fails
// part-way keeping the old file.

#include "../analysis/AnalysedSectionFixture.h"
#include "DxfReadBack.h"
#include "FileSizeLimit.h"

#include "analysis/SheetRedraw.h"
#include "output/SheetCad.h"
#include "platform/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace ostrel::test {
namespace {

class SheetCadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        fillAnalysedSection(session, kHandPointCount, 1);
        huituValues(session);
        texts.Text11 = QStringLiteral("工程名称:测试隧道");
        texts.Text15 = QStringLiteral("监理单位:某监理公司");
        path = QDir(dir.path()).filePath(QStringLiteral("sheet.dxf"));
        prompter.saveAnswers.push_back(path);
    }

    DxfReadBack exportSheet() {
        CAD_Click(session, texts, options, cad, prompter, view);
        DxfReadBack back = readDxfBack(cad.filePath());
        EXPECT_TRUE(back.ok) << back.error.toStdString();
        return back;
    }

    static std::string faultsOf(const DxfReadBack& back) { return back.faults().join(u'\n').toStdString(); }

    static QByteArray bytesOf(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Every file in the test's folder, hidden ones (a temporary file left behind) included.
    QStringList filesInFolder() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    // The blue leaders and measured outline of one sheet: two lines a labelled point.
    static int blueLines(const DxfReadBack& back) { return back.count(QStringLiteral("LINE"), 5); }

    static QJsonObject textEqual(const DxfReadBack& back, const QString& text) {
        const QJsonArray found =
            back.where([&](const QJsonObject& e) { return e[QStringLiteral("text")].toString() == text; });
        return found.isEmpty() ? QJsonObject() : found.first().toObject();
    }

    QTemporaryDir dir;
    QString path;
    Session session;
    SheetTexts texts;
    AnnotationOptions options;
    ScriptedPrompter prompter;
    CadSession cad{prompter};
    QStringList statusTexts;
    CadCommandView view{{}, [this](const QString& text) { statusTexts << text; }};
};

TEST_F(SheetCadTest, TheFileIsAnR2000DrawingThatAuditsClean) {
    const DxfReadBack back = exportSheet();
    EXPECT_EQ(back.acadver, QStringLiteral("AC1015"));
    EXPECT_EQ(back.codepage, QStringLiteral("ANSI_936"));
    EXPECT_TRUE(back.faults().isEmpty()) << faultsOf(back);
    ASSERT_EQ(prompter.saveRequests.size(), 1u);
    EXPECT_EQ(prompter.saveRequests[0].title, QStringLiteral("保存CAD图形"));
}

// The sign-off line is the lowest thing on the sheet and the title-block texts reach furthest to the
// right; labels turn with the outline. Each drawing, several sheets in one included, is clean.
TEST_F(SheetCadTest, EveryTextAndArcLiesWithinTheStoredExtents) {
    const DxfReadBack once = exportSheet();
    EXPECT_TRUE(once.faults().isEmpty()) << faultsOf(once);
    EXPECT_LT(once.extMin.y(), -15.7) << "the sign-off line's base line is at -15.7";

    fillAnalysedSection(session, kHandPointCount, 1, 8); // horizontal labels
    huituValues(session);
    session.state.HengYD = 40; // the second sheet shifted 4 m to the right
    const DxfReadBack twice = exportSheet();
    EXPECT_EQ(blueLines(twice), 2 * blueLines(once));
    EXPECT_TRUE(twice.faults().isEmpty()) << faultsOf(twice);
}

TEST_F(SheetCadTest, EntitiesByKindAndColour) {
    const DxfReadBack back = exportSheet();
    // Red: 2 axes, 17 + 15 ticks, the floor and the two walls; the crown arc; the origin mark.
    EXPECT_EQ(back.count(QStringLiteral("LINE"), 1), 2 + 17 + 15 + 3);
    EXPECT_EQ(back.count(QStringLiteral("ARC"), 1), 1);
    EXPECT_EQ(back.count(QStringLiteral("CIRCLE"), 1), 1);
    // Blue: the measured outline and a leader per labelled point, a point entity at each label.
    EXPECT_EQ(back.count(QStringLiteral("LINE"), 5), kHandPointCount * 2);
    EXPECT_EQ(back.count(QStringLiteral("POINT"), 5), kHandPointCount);
    // Texts: 12 axis values and the title in red; the labels and 4 captions in blue; the summary,
    // title block and sign-off line in the layer's colour.
    EXPECT_EQ(back.count(QStringLiteral("TEXT"), 1), 12 + 1);
    EXPECT_EQ(back.count(QStringLiteral("TEXT"), 5), kHandPointCount + 4);
    EXPECT_EQ(back.count(QStringLiteral("TEXT"), 256), 6 + 5 + 1);
}

TEST_F(SheetCadTest, FrameLinesCarryALineweightAndNoColour) {
    const DxfReadBack back = exportSheet();
    const QJsonArray frame = back.where([](const QJsonObject& e) {
        return e[QStringLiteral("type")].toString() == QStringLiteral("LINE") &&
               e[QStringLiteral("lineweight")].toInt() == kSheetFrameLineweight;
    });
    ASSERT_EQ(frame.size(), 6);
    for (const QJsonValue& v : frame)
        EXPECT_EQ(v.toObject()[QStringLiteral("color")].toInt(), 256);
}

TEST_F(SheetCadTest, TextsStandWhereTheSheetPutsThem) {
    const DxfReadBack back = exportSheet();
    const QJsonObject signOff = textEqual(back, cadSignOffLine());
    ASSERT_FALSE(signOff.isEmpty());
    EXPECT_EQ(cadSignOffLine().size(), 62);
    EXPECT_DOUBLE_EQ(signOff[QStringLiteral("insert")].toArray()[1].toDouble(), -15.7);
    const QJsonObject title = textEqual(back, QStringLiteral("激  光  断  面  分  析  图"));
    EXPECT_DOUBLE_EQ(title[QStringLiteral("height")].toDouble(), 0.6);
    const QJsonObject axis = textEqual(back, QStringLiteral("-6.0"));
    EXPECT_NEAR(axis[QStringLiteral("insert")].toArray()[0].toDouble(), -5.95, 1e-9);
    EXPECT_EQ(textEqual(back, QStringLiteral("断面桩号:K0+345.650"))[QStringLiteral("color")].toInt(), 5);
    EXPECT_EQ(textEqual(back, QStringLiteral("绘图比例: 1:100"))[QStringLiteral("color")].toInt(), 5);
    EXPECT_FALSE(textEqual(back, texts.Text15).isEmpty());
}

TEST_F(SheetCadTest, ALabelTurnsWithTheOutlineNormalAndHorizontalLabelsLieFlat) {
    const Table& shown = session.tables.shownAnnotations;
    const double normal = shown.at(2, 5).toNumber();
    const DxfReadBack back = exportSheet();
    const QJsonArray labels = back.where([](const QJsonObject& e) {
        return e[QStringLiteral("type")].toString() == QStringLiteral("TEXT") &&
               e[QStringLiteral("color")].toInt() == 5 &&
               std::abs(e[QStringLiteral("height")].toDouble() - 0.25) < 1e-12;
    });
    ASSERT_EQ(labels.size(), kHandPointCount);
    // Rotation PI + (normal + PI): the normal plus a full turn.
    const double expected = std::fmod(normal * 180.0 / M_PI + 360.0 * 4, 360.0);
    const double rotation =
        std::fmod(labels.first().toObject()[QStringLiteral("rotation")].toDouble() + 360.0 * 4, 360.0);
    EXPECT_NEAR(rotation, expected, 1e-6);

    fillAnalysedSection(session, kHandPointCount, 1, 8);
    huituValues(session);
    cad.acadspace().clear();
    const DxfReadBack flat = exportSheet();
    for (const QJsonValue& v : flat.where([](const QJsonObject& e) {
             return e[QStringLiteral("type")].toString() == QStringLiteral("TEXT") &&
                    std::abs(e[QStringLiteral("height")].toDouble() - 0.25) < 1e-12;
         }))
        EXPECT_NEAR(std::fmod(v.toObject()[QStringLiteral("rotation")].toDouble(), 360.0), 0.0, 1e-6);
}

TEST_F(SheetCadTest, ASecondExportAddsToTheSameDrawingAndFile) {
    const int once = exportSheet().count(QStringLiteral("LINE"));
    const DxfReadBack twice = exportSheet(); // the question's default: add to the run's drawing
    EXPECT_EQ(twice.count(QStringLiteral("LINE")), 2 * once);
    EXPECT_EQ(prompter.saveRequests.size(), 1u); // the file is chosen once a run
}

// The second export of a run asks whether the sheet goes into the run's drawing or into a new drawing
// file: "是" adds it to the first file, "否" asks for a new file and leaves the first as it was,
// "取消" draws nothing.
TEST_F(SheetCadTest, ASecondExportAsksWhetherToAddOrToStartANewDrawing) {
    const int oneSheet = blueLines(exportSheet());
    ASSERT_EQ(prompter.messages.size(), 0u) << "the first export asks only for the file";

    prompter.messageAnswers.push_back(MessageAnswer::Yes);
    EXPECT_EQ(blueLines(exportSheet()), 2 * oneSheet);
    ASSERT_EQ(prompter.messages.size(), 1u);
    const MessageRequest& question = prompter.messages[0];
    EXPECT_EQ(question.title, QStringLiteral("保存CAD图形"));
    EXPECT_EQ(question.buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(question.icon, MessageIcon::Question);
    EXPECT_EQ(question.defaultButton, std::optional(MessageAnswer::Yes));
    EXPECT_TRUE(question.text.contains(QDir::toNativeSeparators(path))) << question.text.toStdString();
    EXPECT_EQ(prompter.saveRequests.size(), 1u);
    const QByteArray firstFile = bytesOf(path);

    const QString second = QDir(dir.path()).filePath(QStringLiteral("second.dxf"));
    prompter.messageAnswers.push_back(MessageAnswer::No);
    prompter.saveAnswers.push_back(second);
    const DxfReadBack fresh = exportSheet();
    EXPECT_EQ(prompter.saveRequests.size(), 2u);
    EXPECT_EQ(cad.filePath(), second);
    EXPECT_EQ(blueLines(fresh), oneSheet) << "a new drawing holds only the new sheet";
    EXPECT_TRUE(fresh.faults().isEmpty()) << faultsOf(fresh);
    EXPECT_EQ(bytesOf(path), firstFile) << "the first drawing stays as it was";
    EXPECT_EQ(statusTexts.size(), 3);
    EXPECT_TRUE(statusTexts.last().contains(QDir::toNativeSeparators(second)))
        << statusTexts.last().toStdString();

    const QByteArray secondFile = bytesOf(second);
    prompter.messageAnswers.push_back(MessageAnswer::Cancel);
    CAD_Click(session, texts, options, cad, prompter, view);
    EXPECT_EQ(prompter.saveRequests.size(), 2u);
    EXPECT_EQ(bytesOf(second), secondFile);
    EXPECT_EQ(bytesOf(path), firstFile);
    EXPECT_EQ(statusTexts.size(), 3) << "nothing was saved";

    // "否" and then no file chosen: the run's drawing stays the one it was.
    prompter.messageAnswers.push_back(MessageAnswer::No);
    prompter.saveAnswers.push_back(std::nullopt);
    CAD_Click(session, texts, options, cad, prompter, view);
    EXPECT_EQ(cad.filePath(), second);
    EXPECT_EQ(bytesOf(second), secondFile);
    EXPECT_EQ(filesInFolder(), QStringList({QStringLiteral("second.dxf"), QStringLiteral("sheet.dxf")}));
}

// After each export the status bar names the file the drawing went to.
TEST_F(SheetCadTest, TheStatusBarNamesTheFileAfterEachExport) {
    exportSheet();
    exportSheet();
    const QString expected = QStringLiteral("CAD图形已保存到：%1").arg(QDir::toNativeSeparators(path));
    EXPECT_EQ(statusTexts, QStringList({expected, expected}));
}

// A save that fails part-way (here the file grows past what the process may write, as on a full disk)
// keeps the drawing that was there, leaves no temporary file, and says why. The sheet of the failed
// export is not kept in the run's drawing either: the next export adds to what the file holds.
TEST_F(SheetCadTest, ASaveThatFailsPartWayKeepsTheOldDrawingAndSaysWhy) {
    const int oneSheet = blueLines(exportSheet());
    const QByteArray before = bytesOf(path);
    ASSERT_GT(before.size(), 1000);
    {
        FileSizeLimit limit(static_cast<rlim_t>(before.size()) + 100); // two sheets need twice as much
        ASSERT_TRUE(limit.ok());
        CAD_Click(session, texts, options, cad, prompter, view);
    }
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(filesInFolder(), QStringList({QStringLiteral("sheet.dxf")}));
    ASSERT_FALSE(prompter.messages.empty());
    const MessageRequest& failed = prompter.messages.back();
    EXPECT_EQ(failed.title, QStringLiteral("CAD图形"));
    EXPECT_EQ(failed.icon, MessageIcon::Critical);
    EXPECT_EQ(failed.text,
              QStringLiteral("无法保存文件：%1（文件太大）").arg(QDir::toNativeSeparators(path)));
    EXPECT_EQ(statusTexts.size(), 1) << "the failed export names no saved file";

    const DxfReadBack next = exportSheet();
    EXPECT_EQ(blueLines(next), 2 * oneSheet);
}

TEST_F(SheetCadTest, CancellingTheFileChoiceDrawsNothing) {
    prompter.saveAnswers.clear();
    prompter.saveAnswers.push_back(std::nullopt);
    CAD_Click(session, texts, options, cad, prompter, view);
    EXPECT_TRUE(cad.acadspace().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(statusTexts.isEmpty());
}

// A first file that cannot be written is reported; the next export asks for a file again instead of
// offering to add to a drawing that was never saved.
TEST_F(SheetCadTest, AFileThatCannotBeWrittenIsReported) {
    prompter.saveAnswers.clear();
    const QString nowhere = QDir(dir.path()).filePath(QStringLiteral("no/such/folder/sheet.dxf"));
    prompter.saveAnswers.push_back(nowhere);
    CAD_Click(session, texts, options, cad, prompter, view);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].title, QStringLiteral("CAD图形"));
    EXPECT_EQ(prompter.messages[0].text,
              QStringLiteral("无法保存文件：%1（文件夹不存在）").arg(QDir::toNativeSeparators(nowhere)));
    EXPECT_TRUE(statusTexts.isEmpty());

    prompter.saveAnswers.push_back(path);
    const DxfReadBack back = exportSheet();
    EXPECT_EQ(prompter.saveRequests.size(), 2u);
    EXPECT_EQ(prompter.messages.size(), 1u) << "no question about the drawing that was never saved";
    EXPECT_EQ(blueLines(back), 2 * kHandPointCount) << "only the sheet of this export";
}

TEST_F(SheetCadTest, BeforeAnyAnalysisTheAxesOutlineFrameAndTextsAreDrawn) {
    Session fresh;
    CadSession freshCad(prompter);
    CAD_Click(fresh, texts, options, freshCad, prompter, view);
    const DxfReadBack back = readDxfBack(path);
    ASSERT_TRUE(back.ok) << back.error.toStdString();
    EXPECT_TRUE(back.faults().isEmpty()) << faultsOf(back);
    EXPECT_EQ(back.count(QStringLiteral("LINE"), 1), 2 + 17 + 15);
    EXPECT_EQ(back.count(QStringLiteral("LINE"), 5), 0);
    EXPECT_FALSE(textEqual(back, cadSignOffLine()).isEmpty());
}

} // namespace
} // namespace ostrel::test
