// The value table: which points stand on which line, where the summary block follows, and the
// label interval it brings into range.

#include "AnalysedSectionFixture.h"
#include "RecordingPaintDevice.h"

#include "analysis/SheetFrames.h"
#include "analysis/SheetRedraw.h"
#include "analysis/ValueTablePainter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace ostrel::test {
namespace {

constexpr int kWidth = 840;
constexpr int kHeight = 1188;
constexpr double kTwips = kWidth * 15.0;

class ValueTablePainterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }

    void record(RecordingPaintDevice& device) {
        QPainter painter(&device);
        paintValueTable(painter, QSize(kWidth, kHeight), kTwips, session, texts);
    }

    // Texts of one column (x in mm), top edge in mm, in drawing order.
    std::vector<std::pair<QString, double>> column(const RecordingPaintDevice& device, double xMm) const {
        const QTransform toMm = tableFrameToDevice(QSizeF(kWidth, kHeight)).inverted();
        std::vector<std::pair<QString, double>> found;
        for (const RecordedText& t : device.texts()) {
            const QPointF top(t.baselineStart.x(),
                              t.baselineStart.y() - QFontMetricsF(t.font, &device).ascent());
            const QPointF mm = toMm.map(top);
            if (std::abs(mm.x() - xMm) < 1e-6 && mm.y() > 45)
                found.emplace_back(t.text, mm.y());
        }
        return found;
    }

    Session session;
    SheetTexts texts{QStringLiteral("测量:张三    复核:李四"), {}, {}, {}, {}, {}};
};

using Column = std::vector<std::pair<QString, double>>;

TEST_F(ValueTablePainterTest, EveryPointInPairsWithAnOddCount) {
    fillAnalysedSection(session, 11, 1);
    huituValues(session);
    RecordingPaintDevice device(kWidth, kHeight);
    record(device);
    EXPECT_EQ(column(device, 24),
              (Column{{"1", 49}, {"3", 55}, {"5", 61}, {"7", 67}, {"9", 73}, {"11", 79}}));
    EXPECT_EQ(column(device, 110), (Column{{"2", 49}, {"4", 55}, {"6", 61}, {"8", 67}, {"10", 73}}));
    // Point 4's cells: design radius, measured radius, over/under.
    const Column designRadius = column(device, 123);
    ASSERT_GE(designRadius.size(), 2u);
    EXPECT_EQ(designRadius[1].first, "5.385"); // |(5, -2)|
    EXPECT_EQ(column(device, 147)[1].first, "5.535");
    EXPECT_EQ(column(device, 171)[1].first, "0.150");
}

TEST_F(ValueTablePainterTest, EverySecondPointWithAnOddCount) {
    fillAnalysedSection(session, 7, 2);
    huituValues(session);
    RecordingPaintDevice device(kWidth, kHeight);
    record(device);
    EXPECT_EQ(column(device, 24), (Column{{"1", 49}, {"5", 55}}));
    EXPECT_EQ(column(device, 110), (Column{{"3", 49}, {"7", 55}}));
    EXPECT_EQ(column(device, 85), (Column{{"0.100", 49}, {"-0.050", 55}}));

    // The summary block: a rule 3 mm below where the last line leaves off, then its texts and rules.
    const QTransform toMm = tableFrameToDevice(QSizeF(kWidth, kHeight)).inverted();
    const QFont size8 = device.findText("5")->font;
    const double lineHeightMm = QFontMetricsF(size8, &device).lineSpacing() * 297.0 / kHeight;
    const double y0 = 55 + lineHeightMm + 3;
    bool solidRule = false, dashedRule = false;
    for (const RecordedLine& l : device.lines()) {
        const QLineF mm = toMm.map(l.line);
        if (std::abs(mm.x1() - 20) < 1e-6 && std::abs(mm.x2() - 190) < 1e-6) {
            solidRule |= std::abs(mm.y1() - y0) < 1e-6 && l.pen.style() == Qt::SolidLine;
            dashedRule |= std::abs(mm.y1() - (y0 + 22)) < 1e-6 && l.pen.style() == Qt::DashDotDotLine &&
                          l.pen.width() == 2;
        }
    }
    EXPECT_TRUE(solidRule);
    EXPECT_TRUE(dashedRule);
    const Column signOff = column(device, 20);
    ASSERT_EQ(signOff.size(), 1u);
    EXPECT_EQ(signOff[0].first, texts.Text10);
    EXPECT_NEAR(signOff[0].second, y0 + 27, 1e-6);
    const Column left = column(device, 22);
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[0].first, "工程名称:测试隧道工程");
    EXPECT_NEAR(left[0].second, y0 + 3, 1e-6);
    EXPECT_EQ(left[1].first, "最大超挖:0.200米");
    EXPECT_EQ(left[2].first, "最大欠挖:-0.080米");
    const Column right = column(device, 124);
    ASSERT_EQ(right.size(), 3u);
    EXPECT_EQ(right[0].first, "标准面积:79.270平方米");
}

TEST_F(ValueTablePainterTest, LinesOfTheTableFollowTheInterval) {
    struct Case {
        int points, interval;
        std::vector<std::pair<int, int>> pairs;
    };
    const Case cases[] = {
        {5, 1, {{1, 2}, {3, 4}, {5, 6}}},
        {7, 2, {{1, 3}, {5, 7}}},
        {12, 3, {{1, 4}, {7, 10}}},
        {3, 6, {{1, 7}}},
    };
    for (const Case& c : cases) {
        fillAnalysedSection(session, c.points, c.interval);
        std::vector<std::pair<int, int>> pairs;
        double y = 49;
        for (const ValueTableLine& line : valueTableLines(session.tables.resultTable, c.interval)) {
            pairs.emplace_back(line.leftRow, line.rightRow);
            EXPECT_EQ(line.y, y);
            y += 6;
        }
        EXPECT_EQ(pairs, c.pairs) << c.points << " points, interval " << c.interval;
    }
}

TEST_F(ValueTablePainterTest, IntervalOutsideOneToSixBecomesOne) {
    for (Value jg : {Value(0), Value(7), Value(), Value(""), Value(-2)}) {
        session.state.JG = jg;
        huituValues(session);
        EXPECT_EQ(session.state.JG.toNumber(), 1) << jg.toText().toStdString();
    }
    session.state.JG = 4;
    huituValues(session);
    EXPECT_EQ(session.state.JG.toNumber(), 4);
}

TEST_F(ValueTablePainterTest, EmptyTableDrawsHeadsAndTheSummaryBelowThem) {
    huituValues(session);
    RecordingPaintDevice device(kWidth, kHeight);
    record(device);
    EXPECT_NE(device.findText("测 点 超 欠 挖 数 据 表 "), nullptr);
    EXPECT_NE(device.findText("设计半径"), nullptr);
    const QFont size8 = device.findText("点号")->font;
    const double y0 = 43 + QFontMetricsF(size8, &device).lineSpacing() * 297.0 / kHeight + 3;
    const Column signOff = column(device, 20);
    ASSERT_EQ(signOff.size(), 1u);
    EXPECT_NEAR(signOff[0].second, y0 + 27, 1e-6);
}

TEST_F(ValueTablePainterTest, WithoutAnAnalysisNoPointLinesAndNoValues) {
    fillAnalysedSection(session, 7, 1);
    session.tables.analysedSection.clear(); // another section was selected and located since
    huituValues(session);
    RecordingPaintDevice device(kWidth, kHeight);
    record(device);
    EXPECT_NE(device.findText("设计半径"), nullptr);
    EXPECT_TRUE(column(device, 24).empty());
    EXPECT_TRUE(column(device, 171).empty());
    EXPECT_NE(device.findText("最大超挖:米"), nullptr);
}

TEST_F(ValueTablePainterTest, RightHalfPastTheTableEndIsEmpty) {
    Table tight("resultTable");
    tight.redim(3, 10);
    for (int r = 1; r <= 3; ++r)
        tight.at(r, 5) = r;
    const std::vector<ValueTableLine> lines = valueTableLines(tight, 3);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rightRow, 4);
    session.tables.resultTable = tight;
    session.tables.analysedSection = QStringLiteral("K0+000");
    session.state.JG = 3;
    RecordingPaintDevice device(kWidth, kHeight);
    record(device); // the row past the end reads as empty, no fault
    EXPECT_EQ(column(device, 24), (Column{{"1", 49}}));
    EXPECT_TRUE(column(device, 110).empty());
}

TEST_F(ValueTablePainterTest, PictureForALook) {
    fillAnalysedSection(session, kHandPointCount, 1);
    huituValues(session);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    paintValueTable(painter, image.size(), kTwips, session, texts);
    painter.end();
    QTemporaryDir folder; // a folder of its own, so that runs side by side cannot collide
    EXPECT_TRUE(image.save(folder.filePath(QStringLiteral("value_table.png"))));
}

// Lines on pages. Heights of a cell line and of the sign-off line of 7 and 6 mm: a page of several
// takes lines while they end above 285 mm, 49 to 277 mm, 39 lines; one page holds the whole table
// when its summary ends by 297 mm, 35 lines (the summary then ends at 253 + 7 + 3 + 27 + 6 = 296 mm).
TEST_F(ValueTablePainterTest, LinesGoOnToFurtherPagesAndTheSummaryFollowsTheLast) {
    struct Case {
        int lines;
        double cellHeight;
        std::vector<int> linesPerPage; // the last page holds the summary
    };
    const Case cases[] = {
        {0, 7, {0}},      {35, 7, {35}},          {36, 7, {36, 0}},     {39, 7, {39, 0}},
        {40, 7, {39, 1}}, {100, 7, {39, 39, 22}}, {78, 7, {39, 39, 0}}, {3, 300, {1, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines, cell line " << c.cellHeight << " mm");
        std::vector<ValueTableLine> lines;
        for (int i = 0; i < c.lines; ++i)
            lines.push_back({49.0 + 6.0 * i, 1 + 2 * i, 2 + 2 * i});
        const std::vector<ValueTablePage> pages = valueTablePages(lines, c.cellHeight, 6.0);
        std::vector<int> perPage;
        int next = 1;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            perPage.push_back(static_cast<int>(pages[p].lines.size()));
            EXPECT_EQ(pages[p].summary, p + 1 == pages.size()) << "page " << p + 1;
            double y = 49;
            for (const ValueTableLine& line : pages[p].lines) {
                EXPECT_EQ(line.leftRow, next); // every line once, in order
                EXPECT_EQ(line.rightRow, next + 1);
                EXPECT_EQ(line.y, y);
                next += 2;
                y += 6;
            }
        }
        EXPECT_EQ(next, 2 * c.lines + 1);
        EXPECT_EQ(perPage, c.linesPerPage);
    }
}

// A table of 300 points runs over several pages on the screen: each page carries the title, the
// chainage and the column heads, every point stands on one page once, and the summary and sign-off
// follow the last line; the pages are numbered.
TEST_F(ValueTablePainterTest, ALongTableShowsEveryPointAndTheSummaryOnItsPages) {
    fillAnalysedSection(session, kHandPointCount, 1);
    for (const int interval : {1, 3}) {
        SCOPED_TRACE(testing::Message() << "interval " << interval);
        lengthenValueTable(session, 300);
        session.state.JG = interval;
        huituValues(session);

        RecordingPaintDevice probe(kWidth, kHeight);
        const std::vector<ValueTablePage> laidOut =
            screenValueTablePages(probe, QSize(kWidth, kHeight), kTwips, session);
        const int pages = static_cast<int>(laidOut.size());
        ASSERT_GT(pages, 1);
        std::vector<int> shown;
        int summaryPage = 0;
        for (int page = 0; page < pages; ++page) {
            RecordingPaintDevice device(kWidth, kHeight);
            {
                QPainter painter(&device);
                paintValueTablePage(painter, QRect(0, 0, kWidth, kHeight), laidOut, page, kTwips, session,
                                    texts);
            }
            double lastLineY = 43; // the heads, on a page without lines
            EXPECT_NE(device.findText(QStringLiteral("测 点 超 欠 挖 数 据 表 ")), nullptr) << page;
            EXPECT_NE(device.findText(QStringLiteral("断面桩号:K0+345.650")), nullptr) << page;
            EXPECT_NE(device.findText(QStringLiteral("实测半径")), nullptr) << page;
            EXPECT_NE(device.findText(QStringLiteral("第%1页 共%2页").arg(page + 1).arg(pages)), nullptr);
            for (const double x : {24.0, 110.0})
                for (const auto& [text, y] : column(device, x)) {
                    shown.push_back(text.toInt());
                    lastLineY = y;
                }
            if (device.findText(texts.Text10)) {
                EXPECT_EQ(summaryPage, 0) << "the summary once";
                summaryPage = page + 1;
                const Column signOff = column(device, 20);
                ASSERT_EQ(signOff.size(), 1u);
                EXPECT_GT(signOff[0].second, lastLineY + 27) << "below the last line of its page";
                EXPECT_LT(signOff[0].second, 285);
            }
        }
        EXPECT_EQ(summaryPage, pages);
        std::sort(shown.begin(), shown.end());
        std::vector<int> expected;
        for (int n = 1; n <= 300; n += interval)
            expected.push_back(n);
        EXPECT_EQ(shown, expected);
    }
}

// The first page of a long table, on a box of one page, ends its lines above the page number and
// shows no summary; before, the lines ran on past the box and the summary with them.
TEST_F(ValueTablePainterTest, TheFirstPageOfALongTableEndsAboveItsFoot) {
    fillAnalysedSection(session, kHandPointCount, 1);
    lengthenValueTable(session, 200);
    huituValues(session);
    RecordingPaintDevice device(kWidth, kHeight);
    record(device);
    const Column numbers = column(device, 24);
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(numbers.front().first, "1");
    const QFont size8 = device.findText("1")->font;
    const double lineHeightMm = QFontMetricsF(size8, &device).lineSpacing() * 297.0 / kHeight;
    EXPECT_LE(numbers.back().second + lineHeightMm, 285.0);
    EXPECT_GT(numbers.back().second + 6 + lineHeightMm, 285.0) << "the page takes every line it can";
    EXPECT_EQ(device.findText(texts.Text10), nullptr);
    EXPECT_EQ(device.findText(QStringLiteral("工程名称:测试隧道工程")), nullptr);
}

} // namespace
} // namespace ostrel::test
