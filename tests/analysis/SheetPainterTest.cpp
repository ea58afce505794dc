// The section sheet as a person checks it: colours where the outlines and the frame stand, labels
// outside the outline along the normals, texts where the sheet layout puts them.

#include "AnalysedSectionFixture.h"
#include "RecordingPaintDevice.h"

#include "analysis/FramePainter.h"
#include "analysis/SheetFrames.h"
#include "analysis/SheetPainter.h"
#include "analysis/SheetRedraw.h"
#include "analysis/ValueTablePainter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace ostrel::test {
namespace {

// 4 pixels per millimetre of the A4 sheet; a box 12600 twips wide (15 twips a pixel).
constexpr int kWidth = 840;
constexpr int kHeight = 1188;
constexpr double kTwips = kWidth * 15.0;

enum class Ink { Red, Blue, Black, Other };

Ink inkOf(QRgb rgb) {
    const int r = qRed(rgb), g = qGreen(rgb), b = qBlue(rgb);
    if (r > 200 && g < 60 && b < 60)
        return Ink::Red;
    if (b > 180 && r < 140 && g < 140) // blue, also the soft edges of blue text
        return Ink::Blue;
    if (r < 60 && g < 60 && b < 60)
        return Ink::Black;
    return Ink::Other;
}

class SheetPainterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }

    void SetUp() override {
        fillAnalysedSection(session, kHandPointCount, 1);
        texts.Text10 = QStringLiteral("测量:张三    复核:李四    监理:王五");
        texts.Text11 = QStringLiteral("工程名称:测试隧道");
        texts.Text12 = QStringLiteral("建设单位:某建设单位");
        texts.Text13 = QStringLiteral("设计单位:某设计院");
        texts.Text14 = QStringLiteral("施工单位:某工程局");
        texts.Text15 = QStringLiteral("监理单位:某监理公司");
        huituValues(session);
    }

    QImage render() {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        QPainter painter(&image);
        paintSheet(painter, image.size(), kTwips, session, texts, options);
        painter.end();
        return image;
    }

    // Pixel of a drawing-frame point at 1:100 (drawing units = mm of paper).
    static QPoint pixelOf(double x, double y) {
        const QPointF p = drawingFrameToDevice(QSizeF(kWidth, kHeight), 100).map(QPointF(x, y));
        return p.toPoint();
    }

    // Whether a pixel of this ink lies within `reach` pixels of the point.
    static bool inkNear(const QImage& image, QPoint p, Ink ink, int reach = 1) {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (inkOf(image.pixel(p.x() + dx, p.y() + dy)) == ink)
                    return true;
        return false;
    }

    static int countInk(const QImage& image, QRect box, Ink ink) {
        int count = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                count += inkOf(image.pixel(x, y)) == ink ? 1 : 0;
        return count;
    }

    Session session;
    SheetTexts texts;
    AnnotationOptions options;
};

TEST_F(SheetPainterTest, DesignOutlineIsRedWhereTheDesignRunsAndTheCrownArcRunsCounterClockwise) {
    const QImage image = render();
    QTemporaryDir folder; // the picture is written as a check of the image, beside nothing else
    EXPECT_TRUE(image.save(folder.filePath(QStringLiteral("sheet.png"))));
    // Floor, both walls (away from the measured points).
    EXPECT_TRUE(inkNear(image, pixelOf(-40, -30), Ink::Red));
    EXPECT_TRUE(inkNear(image, pixelOf(50, -25), Ink::Red));
    EXPECT_TRUE(inkNear(image, pixelOf(-50, -25), Ink::Red));
    // The crown: the upper half of the circle about (0, 10) of radius 50.
    for (double degrees : {30.0, 70.0, 110.0, 150.0}) {
        const double t = degrees * M_PI / 180.0;
        EXPECT_TRUE(inkNear(image, pixelOf(50 * std::cos(t), 10 + 50 * std::sin(t)), Ink::Red)) << degrees;
    }
    // The lower half is not part of the arc (it would be, drawn clockwise or under a y-up transform).
    for (double degrees : {210.0, 240.0, 300.0, 330.0}) {
        const double t = degrees * M_PI / 180.0;
        EXPECT_FALSE(inkNear(image, pixelOf(50 * std::cos(t), 10 + 50 * std::sin(t)), Ink::Red, 2))
            << degrees;
    }
    // Origin mark: a small red circle of radius 0.5 mm = 2 px about the origin.
    EXPECT_TRUE(inkNear(image, pixelOf(0.5, 0), Ink::Red));
}

TEST_F(SheetPainterTest, MeasuredOutlineIsBlueAndClosed) {
    const QImage image = render();
    const QPointF p8 = handPoint(8).point() * 10, p9 = handPoint(9).point() * 10;
    const QPointF p1 = handPoint(1).point() * 10, p12 = handPoint(12).point() * 10;
    const QPointF mid89 = (p8 + p9) / 2, mid112 = (p1 + p12) / 2;
    EXPECT_TRUE(inkNear(image, pixelOf(mid89.x(), mid89.y()), Ink::Blue));
    EXPECT_TRUE(inkNear(image, pixelOf(mid112.x(), mid112.y()), Ink::Blue)) << "closing line";
}

// A section selected after another one was analysed: the tables still hold the old outline and labels,
// resultTable holds the new section's located points. The sheet shows those points, joined, and
// nothing of the old analysis.
TEST_F(SheetPainterTest, BeforeItsAnalysisASectionShowsItsLocatedPointsAndNoValues) {
    const QPointF square[4] = {{2, -2}, {2, 2}, {-2, 2}, {-2, -2}}; // m, in angle order
    Table& results = session.tables.resultTable;
    results.redim(4, 10);
    for (int r = 1; r <= 4; ++r) {
        results.at(r, 1) = r;
        results.at(r, 8) = square[r - 1].x();
        results.at(r, 9) = square[r - 1].y();
    }
    session.tables.analysedSection.clear();
    huituValues(session);
    EXPECT_EQ(locatedSectionPoints(session).size(), 4u);

    const QImage image = render();
    for (int k = 0; k < 4; ++k) {
        const QPointF mid = (square[k] + square[(k + 1) % 4]) * 5; // drawing units: 10 x the midpoint
        EXPECT_TRUE(inkNear(image, pixelOf(mid.x(), mid.y()), Ink::Blue)) << k;
    }
    const QPointF p8 = handPoint(8).point() * 10, p9 = handPoint(9).point() * 10;
    EXPECT_FALSE(inkNear(image, pixelOf((p8.x() + p9.x()) / 2, (p8.y() + p9.y()) / 2), Ink::Blue, 2))
        << "the old measured outline";

    RecordingPaintDevice device(kWidth, kHeight);
    {
        QPainter painter(&device);
        paintSheet(painter, QSize(kWidth, kHeight), kTwips, session, texts, options);
    }
    EXPECT_NE(device.findText("最大超挖:米"), nullptr);
    EXPECT_NE(device.findText("测量面积:平方米"), nullptr);
    EXPECT_NE(device.findText("标准面积:79.270平方米"), nullptr);
    for (const auto& text : device.texts())
        EXPECT_FALSE(text.text.contains(QStringLiteral("0.150"))) << "an old label";
}

TEST_F(SheetPainterTest, FrameAndRulesAreBlack) {
    const QImage image = render();
    const QTransform sheet = sheetFrameToDevice(QSizeF(kWidth, kHeight));
    for (QPointF p : {QPointF(-90, 0), QPointF(90, 0), QPointF(0, 103.5), QPointF(0, -155), QPointF(0, -116),
                      QPointF(30, -94)})
        EXPECT_TRUE(inkNear(image, sheet.map(p).toPoint(), Ink::Black)) << p.x() << "," << p.y();
}

TEST_F(SheetPainterTest, LabelsStandOutsideTheOutline) {
    const QImage image = render();
    // Point 4 (right wall, over-excavated): its label runs to the right of the measured point.
    const QPointF m4 = handPoint(4).point() * 10;
    EXPECT_GT(
        countInk(image, QRect(pixelOf(m4.x() + 2, m4.y() + 3), pixelOf(m4.x() + 12, m4.y() - 3)), Ink::Blue),
        20);
    // Point 11 (left wall, under-excavated): its label starts at the foot point on the wall and runs left.
    EXPECT_GT(countInk(image, QRect(pixelOf(-62, 3), pixelOf(-52, -3)), Ink::Blue), 20);
    // Inside the outline, between the walls and below the chords of the crown, no label ink.
    EXPECT_EQ(countInk(image, QRect(pixelOf(-35, 35), pixelOf(35, -20)), Ink::Blue), 0);
}

TEST_F(SheetPainterTest, LabelsRunAlongTheNormalsFromTheOuterEndOfTheLeader) {
    RecordingPaintDevice device(kWidth, kHeight);
    {
        QPainter painter(&device);
        paintSheet(painter, QSize(kWidth, kHeight), kTwips, session, texts, options);
    }
    const int height = labelFontHeight(kTwips);
    ASSERT_EQ(height, 18); // 12600 x 10 / 6855 = 18.38
    struct Case {
        int point;
        QString text;
        double angle; // degrees on the page
    };
    const Case cases[] = {
        {1, " 0.100", 270}, {3, " -0.080", 270}, {4, " 0.150", 0}, {8, " -0.100", 90}, {11, " -0.120", 180},
    };
    for (const Case& c : cases) {
        const RecordedText* t = device.findText(c.text);
        ASSERT_NE(t, nullptr) << c.text.toStdString();
        const HandPoint h = handPoint(c.point);
        const QPointF anchor = (h.distance < 0 ? h.foot : h.point()) * 10;
        EXPECT_NEAR(std::remainder(t->angleDegrees - c.angle, 360.0), 0.0, 1e-6) << c.point;
        // Top-left corner: the anchor moved 0.6 h towards the top of the text; the baseline lies one
        // ascent further along the text's "down" direction.
        const double a = c.angle * M_PI / 180.0;
        const QPointF anchorPx = drawingFrameToDevice(QSizeF(kWidth, kHeight), 100).map(anchor);
        const QPointF topLeft(std::round(anchorPx.x() - 0.6 * height * std::sin(a)),
                              std::round(anchorPx.y() - 0.6 * height * std::cos(a)));
        const double ascent = QFontMetricsF(t->font, &device).ascent();
        const QPointF down(std::sin(a), std::cos(a)); // the text's downward direction on the device
        const QPointF expected = topLeft + ascent * down;
        EXPECT_NEAR(t->baselineStart.x(), expected.x(), 0.01) << c.point;
        EXPECT_NEAR(t->baselineStart.y(), expected.y(), 0.01) << c.point;
        EXPECT_EQ(t->color, QColor(0, 0, 255));
    }
}

TEST_F(SheetPainterTest, SheetTextsStandWhereTheLayoutPutsThem) {
    RecordingPaintDevice device(kWidth, kHeight);
    {
        QPainter painter(&device);
        paintSheet(painter, QSize(kWidth, kHeight), kTwips, session, texts, options);
    }
    struct Case {
        QString text;
        QPointF topLeft; // sheet frame, mm
        double size;
        QColor color;
        bool bold;
    };
    const Case cases[] = {
        {"激 光 断 面 分 析 图", {-51, 98.5}, 16, Qt::red, true},
        {"断面桩号:K0+345.650", {-30, -75}, 10, Qt::blue, false},
        {"围岩类型:IV", {-85, -87}, 7, Qt::blue, false},
        {"断面名称:A型断面", {-25, -87}, 7, Qt::blue, false},
        {"绘图比例: 1:100", {50, -87}, 7, Qt::blue, false},
        {"工程名称:测试隧道工程", {-85, -97}, 7, Qt::black, false},
        {"标准面积:79.270平方米", {5, -97}, 7, Qt::black, false},
        {"最大超挖:0.300米", {-85, -103}, 7, Qt::black, false},
        {"最大欠挖:-0.120米", {-85, -109}, 7, Qt::black, false},
        {texts.Text15, {-85, -147}, 8, Qt::black, false},
        {texts.Text10, {-90, -160}, 8, Qt::black, false},
        {"-6.0", {-60, 4}, 5, Qt::red, true},
        {"6.0", {1.5, 62.5}, 5, Qt::red, true},
    };
    const QTransform sheet = sheetFrameToDevice(QSizeF(kWidth, kHeight));
    for (const Case& c : cases) {
        const QPointF topLeft = sheet.map(c.topLeft);
        // The axis labels repeat on both axes: take the one nearest to where this one belongs.
        const RecordedText* t = nullptr;
        for (const RecordedText& candidate : device.texts())
            if (candidate.text == c.text &&
                (t == nullptr || QLineF(candidate.baselineStart, topLeft).length() <
                                     QLineF(t->baselineStart, topLeft).length()))
                t = &candidate;
        ASSERT_NE(t, nullptr) << c.text.toStdString();
        EXPECT_NEAR(t->baselineStart.x(), topLeft.x(), 1e-6) << c.text.toStdString();
        EXPECT_NEAR(t->baselineStart.y() - QFontMetricsF(t->font, &device).ascent(), topLeft.y(), 1e-6)
            << c.text.toStdString();
        EXPECT_NEAR(t->font.pointSizeF(), c.size * kTwips / 6855, 1e-9) << c.text.toStdString();
        EXPECT_EQ(t->font.bold(), c.bold) << c.text.toStdString();
        EXPECT_EQ(t->color, c.color) << c.text.toStdString();
        EXPECT_EQ(t->font.family(), QStringLiteral("Noto Serif CJK SC"));
        EXPECT_NEAR(t->angleDegrees, 0.0, 1e-9);
    }
}

TEST_F(SheetPainterTest, AxisLabelsAtScales) {
    EXPECT_EQ(axisLabel(-60, 100), "-6.0");
    EXPECT_EQ(axisLabel(20, 100), "2.0");
    EXPECT_EQ(axisLabel(-60, 200), "-12.0");
    EXPECT_EQ(axisLabel(60, 200), "12.0");
    EXPECT_EQ(axisLabel(20, 125), "2.5");
    EXPECT_EQ(axisLabel(10, 25), "0.2"); // 0.25 to even
}

TEST_F(SheetPainterTest, AxesCarryTheirTicksAndNoLabelAtTheOriginOrTheEnds) {
    RecordingPaintDevice device(kWidth, kHeight);
    {
        QPainter painter(&device);
        paintSheet(painter, QSize(kWidth, kHeight), kTwips, session, texts, options);
    }
    const QTransform sheet = sheetFrameToDevice(QSizeF(kWidth, kHeight));
    int horizontalTicks = 0, verticalTicks = 0;
    for (const RecordedLine& l : device.lines()) {
        const QLineF mm = sheet.inverted().map(l.line);
        if (l.pen.color() != QColor(Qt::red))
            continue;
        if (std::abs(mm.y1()) < 1e-9 && std::abs(mm.y2() - 1) < 1e-9 && mm.x1() == mm.x2())
            ++horizontalTicks;
        if (std::abs(mm.x1()) < 1e-9 && std::abs(mm.x2() - 1) < 1e-9 && mm.y1() == mm.y2())
            ++verticalTicks;
    }
    EXPECT_EQ(horizontalTicks, 9 + 8);
    EXPECT_EQ(verticalTicks, 8 + 7);
    int axisLabels = 0;
    for (const RecordedText& t : device.texts())
        if (t.font.bold() && t.color == QColor(Qt::red) && t.text != QStringLiteral("激 光 断 面 分 析 图"))
            ++axisLabels;
    EXPECT_EQ(axisLabels, 6 + 6);
    EXPECT_EQ(device.findText("0.0"), nullptr);
    EXPECT_EQ(device.findText("8.0"), nullptr);
}

TEST_F(SheetPainterTest, ShiftMovesOutlinesAndLeadersButNotAxesOrOriginMark) {
    session.state.HengYD = 50;
    const QImage image = render();
    EXPECT_TRUE(inkNear(image, pixelOf(100, -25), Ink::Red)) << "right wall moved 5 m right";
    EXPECT_FALSE(inkNear(image, pixelOf(50, -25), Ink::Red, 2)) << "nothing left where it was";
    EXPECT_TRUE(inkNear(image, pixelOf(0.5, 0), Ink::Red)) << "origin mark stays";
    EXPECT_TRUE(inkNear(image, pixelOf(0, 60), Ink::Red)) << "vertical axis stays";
}

TEST_F(SheetPainterTest, LabelTextsWithAndWithoutPointNumbers) {
    AnnotationOptions numbered;
    numbered.Option9 = true;
    EXPECT_EQ(labelText(0.12, 7, numbered), " 7 0.120");
    EXPECT_EQ(labelText(0.12, 7, AnnotationOptions{}), " 0.120");
    EXPECT_EQ(labelText(-0.05, 3, AnnotationOptions{}), " -0.050");
}

TEST_F(SheetPainterTest, LabelAnchorAndDirection) {
    // Under-excavation is labelled at the foot point, over-excavation at the measured point.
    const std::vector<SheetLabel> labels = sheetLabels(session, options);
    ASSERT_EQ(labels.size(), 12u);
    EXPECT_EQ(labels[2].anchor(), labels[2].foot);          // point 3: -0.080
    EXPECT_EQ(labels[3].anchor(), labels[3].measured);      // point 4: 0.150
    EXPECT_EQ(labels[3].escapement, 3600 + 3600);           // normal 2 pi
    EXPECT_EQ(labels[7].escapement, 10 * (90 + 180 + 180)); // normal pi/2, plus PI twice
    // Horizontal labels.
    session.state.DC = 8;
    for (const SheetLabel& l : sheetLabels(session, options))
        EXPECT_EQ(l.escapement, 3600);
    // Normal 0 and pi/2 as the edge cases give them.
    session.tables.shownAnnotations.at(2, 5) = 0.0;
    session.tables.shownAnnotations.at(4, 5) = PI_LITERAL / 2;
    session.state.DC = 7;
    const std::vector<SheetLabel> edge = sheetLabels(session, options);
    EXPECT_EQ(edge[0].escapement, 3600);
    EXPECT_EQ(edge[1].escapement, 4500);
}

TEST_F(SheetPainterTest, NoLabelsWithoutLineRowsAndEmptyTablesDrawOnlyTheSheet) {
    Session empty;
    EXPECT_TRUE(sheetLabels(empty, options).empty());
    huituValues(empty);
    RecordingPaintDevice device(kWidth, kHeight);
    {
        QPainter painter(&device);
        paintSheet(painter, QSize(kWidth, kHeight), kTwips, empty, texts, options);
    }
    // No analysis: the summary shows no value.
    EXPECT_NE(device.findText("最大超挖:米"), nullptr);
    EXPECT_NE(device.findText("激 光 断 面 分 析 图"), nullptr);
}

TEST_F(SheetPainterTest, SameCallOnAnImageOfTheSameSizeGivesTheSamePicture) {
    EXPECT_EQ(render(), render());
}

TEST_F(SheetPainterTest, BrokenCellsAndScalesDrawWithoutFault) {
    session.state.BL = 0;
    session.tables.designDrawList.at(1, 1) = "abc";
    session.tables.drawList.at(2, 3) = 1e99;
    session.tables.shownAnnotations.at(2, 3) = 1e99;
    session.tables.shownAnnotations.at(4, 5) = 1e99;
    const QImage image = render();
    EXPECT_TRUE(inkNear(image, pixelOf(50, -25), Ink::Red)) << "scale 0 draws at 1:100";

    // A box of no size (a minimised window) paints nothing visible and does not fail.
    RecordingPaintDevice tiny(1, 1);
    QPainter painter(&tiny);
    paintSheet(painter, QSize(0, 0), 0.0, session, texts, options);
    paintValueTable(painter, QSize(0, 0), 0.0, session, texts);
}

} // namespace
} // namespace ostrel::test
