// APIFont: the font description, the alignment rules, and where and in which direction its texts
// land on a device.

#include "AnalysedSectionFixture.h"
#include "RecordingPaintDevice.h"

#include "analysis/APIFont.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace ostrel::test {
namespace {

// Each test draws on a fresh RecordingPaintDevice of 800 by 600, which the tests query with
// findText once the painter has ended.
class APIFontTest : public ::testing::Test {
protected:
    // Painting text needs a GUI application, made once for the whole suite before any test paints.
    static void SetUpTestSuite() { ensureGuiApplication(); }
    RecordingPaintDevice device{800, 600};
};

TEST_F(APIFontTest, NewInstanceHoldsTheDefaults) {
    const APIFont font;
    EXPECT_EQ(font.Height(), 30);
    EXPECT_EQ(font.Width(), 10);
    EXPECT_EQ(font.Escapement(), 0);
    EXPECT_EQ(font.Weight(), 200);
    EXPECT_EQ(font.Italic(), 0);
    EXPECT_EQ(font.UnderLine(), 0);
    EXPECT_EQ(font.StrikeOut(), 0);
    // The face is a 32-character field: 宋体, a NUL and 29 blanks.
    EXPECT_EQ(font.FaceName(), QStringLiteral("宋体") + QChar(u'\0') + QString(29, u' '));
    EXPECT_EQ(font.createdFont(), nullptr);
    EXPECT_EQ(font.displacedFont(), nullptr);
}

TEST_F(APIFontTest, FaceNameIsAFixedWidthField) {
    APIFont font;
    font.setFaceName(QStringLiteral("宋体"));
    // Two characters plus 30 blanks fill the same 32; a 40-character name is cut to its first 32.
    EXPECT_EQ(font.FaceName(), QStringLiteral("宋体") + QString(30, u' '));
    font.setFaceName(QString(40, u'x'));
    EXPECT_EQ(font.FaceName(), QString(32, u'x'));
    // Either way the face reaches the font system as the family that draws 宋体.
    EXPECT_EQ(fontFamilyForFace(QStringLiteral("宋体") + QString(30, u' ')), "Noto Serif CJK SC");
    EXPECT_EQ(fontFamilyForFace(QStringLiteral("宋体") + QChar(u'\0') + QString(29, u' ')),
              "Noto Serif CJK SC");
}

TEST_F(APIFontTest, FontPrintAsksForScaledHeightAndWidthInTheDefaultFace) {
    APIFont font;
    font.setFaceName("Courier");
    font.setWeight(900);
    // The print description scales height and width by -5.67 and rounds, and keeps neither the
    // weight of 900 nor the Courier face set above.
    const LogFont d = font.fontPrintDescription();
    EXPECT_EQ(d.Height, -170); // 30 x -5.67 = -170.1
    EXPECT_EQ(d.Width, -57);   // 10 x -5.67 = -56.7
    EXPECT_EQ(d.Escapement, 0);
    EXPECT_EQ(d.Weight, 0);
    EXPECT_TRUE(d.FaceName.isEmpty());
}

TEST_F(APIFontTest, AlignmentFlags) {
    struct Case {
        bool top, baseline, bottom, left, center, right;
        unsigned flags;
    };
    // Bottom wins over baseline in the first row and right over center in the second; with no flag
    // set, or with top and left, the result is top-left.
    const Case cases[] = {
        {false, true, true, false, false, false, TA_BOTTOM},
        {false, false, false, false, true, true, TA_RIGHT},
        {false, false, false, false, false, false, TA_TOP | TA_LEFT},
        {true, false, false, true, false, false, TA_TOP | TA_LEFT},
        {false, true, false, false, true, false, TA_BASELINE + TA_CENTER},
    };
    QPainter painter(&device);
    TextDrawingContext context(painter);
    APIFont font;
    for (const Case& c : cases) {
        font.SetAlign(context, c.top, c.baseline, c.bottom, c.left, c.center, c.right);
        EXPECT_EQ(context.textAlign(), c.flags);
    }
}

TEST_F(APIFontTest, SelectFontThenSelectOrgPutsTheContextsFontBack) {
    QPainter painter(&device);
    TextDrawingContext context(painter);
    // The context's own font, which SelectOrg must put back.
    const FontHandle own = context.selectedFont();
    // Held weakly so the test can see the created font freed once the APIFont is gone.
    std::weak_ptr<const DeviceFont> created;
    {
        APIFont font;
        font.SelectFont(context);
        created = font.createdFont();
        EXPECT_EQ(context.selectedFont(), font.createdFont());
        EXPECT_EQ(font.displacedFont(), own);
        font.SelectOrg(context);
        EXPECT_EQ(context.selectedFont(), own);
    }
    EXPECT_TRUE(created.expired()) << "no font left over";
}

TEST_F(APIFontTest, TextsLandAtTheirPointInTheirDirection) {
    QPainter painter(&device);
    TextDrawingContext context(painter);
    APIFont font;
    font.setHeight(20);
    font.setWidth(8);
    font.setcolor(context, 0xFF0000);
    struct Case {
        int escapement;
        double angle;
    };
    // Escapement is in tenths of a degree and wraps at a full turn: 3600 gives 0, 4500 gives 90
    // and -450 gives -45, which is why the remainder below compares modulo 360.
    const Case cases[] = {{0, 0}, {900, 90}, {3600, 0}, {4500, 90}, {1800, 180}, {-450, -45}};
    for (const Case& c : cases) {
        font.setEscapement(c.escapement);
        font.SelectFont(context);
        font.FontOut(QString::number(c.escapement), context, 100.5, 200.4); // 100 (to even), 200
        font.SelectOrg(context);
    }
    painter.end();
    for (const Case& c : cases) {
        const RecordedText* t = device.findText(QString::number(c.escapement));
        ASSERT_NE(t, nullptr);
        EXPECT_NEAR(std::remainder(t->angleDegrees - c.angle, 360.0), 0.0, 1e-9) << c.escapement;
        // With the default top-left alignment the given point is the top of the cell, so the
        // baseline starts one ascent away along the text's downward direction: at angle 0 that is
        // (100, 200 + ascent), at 90 it is (100 + ascent, 200).
        const double ascent = QFontMetricsF(t->font, &device).ascent();
        const double a = c.angle * M_PI / 180.0;
        EXPECT_NEAR(t->baselineStart.x(), 100 + ascent * std::sin(a), 1e-9) << c.escapement;
        EXPECT_NEAR(t->baselineStart.y(), 200 + ascent * std::cos(a), 1e-9) << c.escapement;
        // 0xFF0000 arrives as blue: the colour is read with red in the low byte, as a COLORREF.
        EXPECT_EQ(t->color, QColor(0, 0, 255));
        EXPECT_EQ(t->font.family(), "Noto Serif CJK SC");
        // Height 20 is the whole cell: ascent + descent.
        const QFontMetricsF m(t->font, &device);
        EXPECT_NEAR(m.ascent() + m.descent(), 20.0, 0.5);
    }
}

TEST_F(APIFontTest, BaselineAndBottomAlignment) {
    QPainter painter(&device);
    TextDrawingContext context(painter);
    APIFont font;
    font.SelectFont(context);
    font.SetAlign(context, false, true, false, false, false, false);
    font.FontOut("baseline", context, 50, 60);
    font.SetAlign(context, false, false, true, false, false, true);
    font.FontOut("bottom right", context, 300, 60);
    font.SelectOrg(context);
    painter.end();
    const RecordedText* baseline = device.findText("baseline");
    ASSERT_NE(baseline, nullptr);
    EXPECT_EQ(baseline->baselineStart, QPointF(50, 60));
    const RecordedText* bottom = device.findText("bottom right");
    ASSERT_NE(bottom, nullptr);
    const QFontMetricsF m(bottom->font, &device);
    // Right alignment moves the start left by the text's advance, and bottom alignment raises the
    // baseline by the descent so that the cell's bottom sits at y 60.
    EXPECT_NEAR(bottom->baselineStart.x(), 300 - m.horizontalAdvance("bottom right"), 1e-9);
    EXPECT_NEAR(bottom->baselineStart.y(), 60 - m.descent(), 1e-9);
}

TEST_F(APIFontTest, FontPrintKeepsTheContextsFontAndDrawsChineseWhole) {
    QPainter painter(&device);
    TextDrawingContext context(painter);
    const FontHandle own = context.selectedFont();
    APIFont font;
    font.setHeight(3);
    font.setWidth(1);
    // FontPrint draws in its own scaled font and must leave the context's selection as it found
    // it.
    font.FontPrint(QStringLiteral("超欠挖数据"), context, 10, 20);
    EXPECT_EQ(context.selectedFont(), own);
    font.SelectOrg(context); // without a SelectFont before: selects nothing
    EXPECT_EQ(context.selectedFont(), own);
    painter.end();
    const RecordedText* t = device.findText(QStringLiteral("超欠挖数据"));
    ASSERT_NE(t, nullptr);
    // -5.67 x 3 = -17: a character height of 17 pixels.
    EXPECT_NEAR(t->font.pointSizeF() * 96 / 72, 17.0, 1e-9);
}

TEST_F(APIFontTest, CharPlaceLimitsLaterTextToItsBox) {
    // A real image, so the test can count the pixels drawn rather than the recorded calls.
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TextDrawingContext context(painter);
        APIFont font;
        font.setHeight(16);
        font.setWidth(0);
        font.SelectFont(context);
        font.CharPlace(context, "AB", 10, 10);
        // CharPlace leaves a clip box whose top-left is where "AB" was placed.
        ASSERT_TRUE(context.clipBox().has_value());
        EXPECT_EQ(context.clipBox()->topLeft(), QPoint(10, 10));
        font.FontOut("XXXXXXXXXXXXXXXX", context, 10, 60); // below the box: clipped away
        font.SelectOrg(context);
    }
    // Any pixel darker than mid-grey from row 55 down would be ink from the clipped line drawn at
    // y 60.
    int dark = 0;
    for (int y = 55; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_EQ(dark, 0);
}

} // namespace
} // namespace ostrel::test
