// The sheet bitmap: 896 x 1267 pixels (13440 x 19008 twips at 15 twips a pixel), a Windows bitmap on
// disk as an independent reader (ImageMagick's identify) sees it, the design outline in red where the
// outline runs; and the command's redraws, format check and overwrite question.

#include "output/SheetBitmap.h"
#include "../analysis/AnalysedSectionFixture.h"
#include "analysis/SheetFrames.h"
#include "platform/ScriptedPrompter.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace ostrel;

namespace {

// Used only to turn the crown check's degrees into radians.
constexpr double kPi = 3.14159265358979323846;

// A strong red with little green or blue, so a slightly lighter or darker red along the outline
// still counts, while white (255, 255, 255) and black text do not.
bool isRed(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

// Whether a red pixel lies within two pixels of the point of the drawing frame (1:100).
bool redNear(const QImage& image, double x, double y) {
    // The drawing-frame point is mapped to pixels at scale 100, the same scale SetUp sets in BL,
    // and rounded to the nearest pixel.
    const QPoint p = drawingFrameToDevice(QSizeF(image.size()), 100).map(QPointF(x, y)).toPoint();
    // The 5 x 5 block around the point is searched; image.valid drops pixels past the edge, so a
    // point near the border reads nothing outside the image.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (image.valid(p.x() + dx, p.y() + dy) && isRed(image.pixel(p.x() + dx, p.y() + dy)))
                return true;
    return false;
}

class SheetBitmapTest : public ::testing::Test {
protected:
    // Each test starts from an analysed section of 12 points at label interval 1, drawn at 1:100.
    void SetUp() override {
        test::ensureGuiApplication();
        test::fillAnalysedSection(session, 12, 1);
        session.state.BL = 100;
    }
    // The name is read as UTF-8, so a Chinese file name such as 图 reaches the path unchanged.
    QString chosen(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    // huitu only counts calls, so tests can check how often the command asks for a redraw; render
    // draws the real bitmap from the fixture's session.
    SheetBitmapView view() {
        SheetBitmapView v;
        v.huitu = [this] { ++redraws; };
        v.render = [this] { return renderSheetBitmap(session, texts, options); };
        return v;
    }

    QTemporaryDir dir;
    Session session;
    SheetTexts texts;
    AnnotationOptions options;
    ScriptedPrompter prompter;
    int redraws = 0;
};

} // namespace

TEST_F(SheetBitmapTest, AWindowsBitmapOfTheSheetAtA4Size) {
    const QString path = chosen("sheet.bmp");
    // writeBitmap's result is empty when the write succeeded; any text in it is the failure.
    ASSERT_TRUE(writeBitmap(path, renderSheetBitmap(session, texts, options)).isEmpty());

    QProcess identify;
    // The format string makes identify print type, width and height, for example "BMP 896 1267".
    identify.start(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %w %h"), path});
    ASSERT_TRUE(identify.waitForFinished(30000));
    const QByteArray seen = identify.readAllStandardOutput().trimmed();
    EXPECT_TRUE(seen.startsWith("BMP") && seen.endsWith(" 896 1267"))
        << "identify: " << seen.toStdString() << identify.readAllStandardError().toStdString();

    QImage image(path);
    ASSERT_EQ(image.size(), QSize(896, 1267));
    // The floor, the walls and the crown of the design outline are red; the corners of the page white.
    EXPECT_TRUE(redNear(image, -40, -30));
    EXPECT_TRUE(redNear(image, 50, -25));
    EXPECT_TRUE(redNear(image, -50, -25));
    // Crown points lie on a circle of radius 50 centred at (0, 10); 30 degrees gives (43.3, 35).
    for (double degrees : {30.0, 110.0, 150.0}) {
        const double t = degrees * kPi / 180.0;
        EXPECT_TRUE(redNear(image, 50 * std::cos(t), 10 + 50 * std::sin(t))) << degrees;
    }
    EXPECT_FALSE(redNear(image, 25, -50)); // below the floor, off the axes: no outline there
    // Corners are sampled 2 pixels in from the edges: 893 = 896 - 3 and 1264 = 1267 - 3.
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(893, 1264), qRgb(255, 255, 255));
}

TEST_F(SheetBitmapTest, CommandSavesWithTheDefaultExtensionAndRedrawsTwice) {
    prompter.saveAnswers.push_back(chosen("图"));
    bmp_Click(session, prompter, view());
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(redraws, 2);
    // The name was chosen without an extension, so the file is found under 图.bmp.
    EXPECT_EQ(QImage(chosen("图.bmp")).size(), QSize(896, 1267));
    ASSERT_EQ(prompter.saveRequests.size(), 1u);
    EXPECT_EQ(prompter.saveRequests[0].title, QStringLiteral("保存文件"));
}

TEST_F(SheetBitmapTest, CancelOrAnotherFormatSavesNothingAndStillRedraws) {
    prompter.saveAnswers.push_back(std::nullopt);
    bmp_Click(session, prompter, view());
    EXPECT_EQ(redraws, 2);

    prompter.saveAnswers.push_back(chosen("t.xlsx"));
    prompter.saveFilterAnswers.push_back(1);
    bmp_Click(session, prompter, view());
    // The count builds up over both runs: 2 after the cancel, then 4.
    EXPECT_EQ(redraws, 4);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.messages[0].text.contains(QStringLiteral("bmp")));
    EXPECT_FALSE(QFile::exists(chosen("t.xlsx")));
}

TEST_F(SheetBitmapTest, NoToTheOverwriteQuestionKeepsTheOldFile) {
    QFile old(chosen("old.bmp"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    prompter.saveAnswers.push_back(chosen("old.bmp"));
    prompter.messageAnswers.push_back(MessageAnswer::No);
    bmp_Click(session, prompter, view());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, QStringLiteral("文件已存在,是否覆盖?"));
    // Still the 3 bytes "old", so nothing was written over it.
    EXPECT_EQ(QFile(chosen("old.bmp")).size(), 3);
    EXPECT_EQ(redraws, 2);
}

TEST_F(SheetBitmapTest, AFileThatCannotBeWrittenSaysSo) {
    prompter.saveAnswers.push_back(chosen("no/such/a.bmp"));
    bmp_Click(session, prompter, view());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.messages[0].text.startsWith(QStringLiteral("图片没有保存")));
    // The two redraws happen even when the write fails.
    EXPECT_EQ(redraws, 2);
}
