// The section sheet as a CAD drawing, written as DXF and read back with ezdxf: the entities by kind and
// colour, the frame's lineweights, the texts and their places, a label's rotation, and a second
// export adding to the same drawing and file.

#include "../analysis/AnalysedSectionFixture.h"
#include "DxfReadBack.h"

#include "analysis/SheetRedraw.h"
#include "output/SheetCad.h"
#include "platform/ScriptedPrompter.h"

#include <QDir>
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
        CAD_Click(session, texts, options, cad, prompter, {});
        DxfReadBack back = readDxfBack(path);
        EXPECT_TRUE(back.ok) << back.error.toStdString();
        return back;
    }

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
};

TEST_F(SheetCadTest, TheFileIsAnR2000DrawingThatAuditsClean) {
    const DxfReadBack back = exportSheet();
    EXPECT_EQ(back.acadver, QStringLiteral("AC1015"));
    EXPECT_EQ(back.codepage, QStringLiteral("ANSI_936"));
    EXPECT_EQ(back.auditErrors, 0);
    ASSERT_EQ(prompter.saveRequests.size(), 1u);
    EXPECT_EQ(prompter.saveRequests[0].title, QStringLiteral("保存CAD图形"));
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
    const DxfReadBack twice = exportSheet();
    EXPECT_EQ(twice.count(QStringLiteral("LINE")), 2 * once);
    EXPECT_EQ(prompter.saveRequests.size(), 1u); // the file is chosen once a run
}

TEST_F(SheetCadTest, CancellingTheFileChoiceDrawsNothing) {
    prompter.saveAnswers.clear();
    prompter.saveAnswers.push_back(std::nullopt);
    CAD_Click(session, texts, options, cad, prompter, {});
    EXPECT_TRUE(cad.acadspace().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(SheetCadTest, AFileThatCannotBeWrittenIsReported) {
    prompter.saveAnswers.clear();
    prompter.saveAnswers.push_back(QDir(dir.path()).filePath(QStringLiteral("no/such/folder/sheet.dxf")));
    CAD_Click(session, texts, options, cad, prompter, {});
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].title, QStringLiteral("CAD图形"));
}

TEST_F(SheetCadTest, BeforeAnyAnalysisTheAxesOutlineFrameAndTextsAreDrawn) {
    Session fresh;
    CadSession freshCad(prompter);
    CAD_Click(fresh, texts, options, freshCad, prompter, {});
    const DxfReadBack back = readDxfBack(path);
    ASSERT_TRUE(back.ok) << back.error.toStdString();
    EXPECT_EQ(back.count(QStringLiteral("LINE"), 1), 2 + 17 + 15);
    EXPECT_EQ(back.count(QStringLiteral("LINE"), 5), 0);
    EXPECT_FALSE(textEqual(back, cadSignOffLine()).isEmpty());
}

} // namespace
} // namespace ostrel::test
