/*
 * Lays out and paints the over/under value table in millimetres of an A4 page. valueTableLines
 * picks the resultTable rows that make lines, valueTablePages spreads them over pages using line
 * heights measured on the device, and paintValueTablePageInStyle paints one page through a
 * FramePainter whose frame maps millimetres to the device. Layout and painting must work from the
 * same vector: a caller lays out once with layOutValueTable or screenValueTablePages and then
 * paints page after page from it. The screen entry points wrap these with the screen style and a
 * white ground, and nothing here writes to the session.
 */
#include "analysis/ValueTablePainter.h"

#include "analysis/FramePainter.h"
#include "analysis/SheetColours.h"
#include "analysis/SheetFrames.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <cmath>

namespace ostrel {

namespace {

using namespace sheet_colours;

// y of the column heads; the summary block follows them directly when no line is drawn (mm).
constexpr double kHeadY = 43.0;
// The first line and the distance between lines (mm).
constexpr double kFirstLineY = 49.0;
constexpr double kLineStep = 6.0;
// The foot of an A4 page (mm), and how far the lines and the summary of a table of several pages may
// reach, above the page number.
constexpr double kPageHeight = 297.0;
constexpr double kNumberedPageFoot = 285.0;
// The page number's top (mm) and the x it is centred on.
constexpr double kPageNumberY = 287.0;
constexpr double kPageCentreX = 105.0;

// An empty text stands for a cell the table does not hold, so a right row past the table's end
// paints nothing.
QString cellText(const Table& table, int row, int column) {
    return table.contains(row, column) ? table.at(row, column).toText() : QString();
}

// x of the point number, design radius, measured radius and over/under columns of each half (mm).
struct HalfColumns {
    double number, designRadius, measuredRadius, overUnder;
};
// The head of a point number starts 1 mm left of its cells, while the other three heads share
// their x with the cells; the second half lies 86 mm to the right of the first.
constexpr HalfColumns kHeadColumns[2] = {{23, 37, 61, 85}, {109, 123, 147, 171}};
constexpr HalfColumns kCellColumns[2] = {{24, 37, 61, 85}, {110, 123, 147, 171}};

// Where the summary block begins below the last line at lastY (kHeadY for no line): 3 mm below where
// that line's text leaves off.
double summaryTop(double lastY, double cellLineHeight) {
    // With a cell line height of 4 mm and the last line at 277 mm, the block starts at 284 mm;
    // with no line at all it starts at 43 + 4 + 3 = 50 mm.
    return lastY + cellLineHeight + 3.0;
}

// Where the summary block, with the sign-off line at its end, leaves off.
double summaryFoot(double lastY, double cellLineHeight, double signOffLineHeight) {
    // 27 mm reaches from the block's top to the top of the sign-off text (paintSummaryBlock draws
    // it at y0 + 27), and the sign-off line's own height is added; for example, top 284 and
    // sign-off height 4 give 315 mm.
    return summaryTop(lastY, cellLineHeight) + 27.0 + signOffLineHeight;
}

void paintHeads(FramePainter& frame, const QFont& font) {
    for (const HalfColumns& c : kHeadColumns) {
        frame.text({c.number, kHeadY}, QStringLiteral("点号"), font, kBlue);
        frame.text({c.designRadius, kHeadY}, QStringLiteral("设计半径"), font, kBlue);
        frame.text({c.measuredRadius, kHeadY}, QStringLiteral("实测半径"), font, kBlue);
        frame.text({c.overUnder, kHeadY}, QStringLiteral("超欠挖"), font, kBlue);
    }
}

void paintHalf(FramePainter& frame, const HalfColumns& c, double y, const Table& resultTable, int row,
               const QFont& font) {
    // Column 5 holds the point number, 7 the design radius, 6 the measured radius and 1 the
    // over/under value, so the painting order is not the column order.
    frame.text({c.number, y}, cellText(resultTable, row, 5), font, kBlue);
    frame.text({c.designRadius, y}, cellText(resultTable, row, 7), font, kBlue);
    frame.text({c.measuredRadius, y}, cellText(resultTable, row, 6), font, kBlue);
    frame.text({c.overUnder, y}, cellText(resultTable, row, 1), font, kBlue);
}

void paintSummaryBlock(FramePainter& frame, double y0, const SharedState& s, const SheetTexts& texts,
                       const ValueTableStyle& style) {
    // Six summary texts stand in two columns (x 22 and 124) on three rows 6 mm apart, between the
    // solid rule at y0 and the dashed rule at y0 + 22.
    frame.line({20, y0}, {190, y0}, kBlack, style.summaryRuleWidth);
    const QFont& font = style.summaryFont;
    frame.text({22, y0 + 3}, QStringLiteral("工程名称:") + s.DMgong.toText(), font, kBlack);
    frame.text({124, y0 + 3}, QStringLiteral("标准面积:") + s.str4.toText() + QStringLiteral("平方米"), font,
               kBlack);
    frame.text({22, y0 + 9}, QStringLiteral("最大超挖:") + s.str3.toText() + QStringLiteral("米"), font,
               kBlack);
    frame.text({124, y0 + 9}, QStringLiteral("测量面积:") + s.str2.toText() + QStringLiteral("平方米"), font,
               kBlack);
    frame.text({22, y0 + 15}, QStringLiteral("最大欠挖:") + s.str5.toText() + QStringLiteral("米"), font,
               kBlack);
    frame.text({124, y0 + 15}, QStringLiteral("超欠(+/-)挖:") + s.str1.toText() + QStringLiteral("平方米"),
               font, kBlack);
    frame.line({20, y0 + 22}, {190, y0 + 22}, kBlack, style.dashedRuleWidth, Qt::DashDotDotLine);
    frame.text({20, y0 + 27}, texts.Text10, style.signOffFont, kBlack);
}

// "第2页 共3页", centred at the page's foot.
void paintPageNumber(FramePainter& frame, const QPaintDevice& device, int index, int count,
                     const QFont& font) {
    const QString text = QStringLiteral("第%1页 共%2页").arg(index + 1).arg(count);
    // m11 is the frame's horizontal scale from millimetres to device units. Its absolute value
    // keeps a mirrored frame from giving a negative width, and a zero scale leaves the width at 0,
    // so the text then starts at the centre x.
    const double perMm = std::abs(frame.frame().m11());
    // The advance is measured on the painter's own device so that the centring matches what is
    // drawn there: a text 300 px wide on a frame of 4 px per mm is 75 mm wide and starts at 67.5
    // mm.
    const double width = perMm > 0 ? QFontMetricsF(font, &device).horizontalAdvance(text) / perMm : 0.0;
    frame.text({kPageCentreX - width / 2.0, kPageNumberY}, text, font, kBlack);
}

// Height of one text line of a font on a device, in mm of a page pageHeight pixels high.
double lineHeightMm(const QFont& font, const QPaintDevice& device, double pageHeight) {
    // A zero, negative or NaN page height gives 0 instead of dividing by it.
    if (!(pageHeight > 0.0))
        return 0.0;
    // The device line spacing is scaled by 297 mm over the page's pixel height: 16 px on a page
    // 1123 px high is about 4.23 mm.
    return QFontMetricsF(font, &device).lineSpacing() * kPageHeight / pageHeight;
}

} // namespace

int valueTableInterval(const Value& JG) {
    // An empty JG gives 1 whatever number it converts to, and NaN fails both comparisons and also
    // gives 1. A fraction such as 2.7 passes the range test and is cut to 2.
    const double interval = JG.toNumber();
    if (JG.isEmpty() || !(interval >= 1.0 && interval <= 6.0))
        return 1;
    return static_cast<int>(std::floor(interval));
}

void clampLabelInterval(SharedState& state) {
    const double interval = state.JG.toNumber();
    // This is the same range test as valueTableInterval, but an in-range fraction such as 2.7 is
    // left in JG as it is, and the table still uses 2.
    if (state.JG.isEmpty() || !(interval >= 1.0 && interval <= 6.0))
        state.JG = 1;
}

std::vector<ValueTableLine> valueTableLines(const Table& resultTable, int interval, int lineColumn) {
    std::vector<ValueTableLine> lines;
    // Fewer than eight columns leaves no value columns to show, and a lineColumn outside the table
    // cannot be read with at(); both give no lines.
    if (resultTable.lastColumn() < 7 || lineColumn < 0 || lineColumn > resultTable.lastColumn())
        return lines;
    // Each line pairs row U with row U + interval, so stepping by 2 × interval keeps the pairs
    // apart: interval 2 gives the pairs (1, 3), (5, 7), (9, 11). The loop stops before the last
    // row, so that row never opens a line.
    for (int U = 1; U <= resultTable.lastRow() - 1; U += 2 * interval) {
        // Only the left row's lineColumn decides whether a line is kept; the right row is painted
        // whatever it holds.
        if (resultTable.at(U, lineColumn).isEmpty())
            continue;
        // y counts only the lines kept, so a skipped row leaves no gap: the third kept line is at
        // 49 + 2 × 6 = 61 mm.
        lines.push_back({kFirstLineY + kLineStep * static_cast<double>(lines.size()), U, U + interval});
    }
    return lines;
}

std::vector<ValueTablePage> valueTablePages(const std::vector<ValueTableLine>& lines, double cellLineHeight,
                                            double signOffLineHeight) {
    // An empty table is one page holding only the summary. With a cell height and a sign-off
    // height of 4 mm each, the foot is y + 38, so a last line up to 259 mm (the 36th line) keeps
    // everything on one page.
    if (lines.empty() || summaryFoot(lines.back().y, cellLineHeight, signOffLineHeight) <= kPageHeight)
        return {ValueTablePage{lines, true}};

    std::vector<ValueTablePage> pages(1);
    for (const ValueTableLine& line : lines) {
        std::vector<ValueTableLine>* onPage = &pages.back().lines;
        // Each line's y is recomputed from its place on the current page, and the y from
        // valueTableLines is dropped.
        double y = onPage->empty() ? kFirstLineY : onPage->back().y + kLineStep;
        // A page takes a line while its text ends by 285 mm, and an empty page always takes one.
        // With a cell height of 4 mm, the line at 277 mm fits and the next one, at 283 mm, opens a
        // new page, so each page holds 39 lines.
        if (!onPage->empty() && y + cellLineHeight > kNumberedPageFoot) {
            pages.emplace_back();
            // onPage is re-pointed after emplace_back because growing pages can move its elements
            // and leave the old pointer dangling.
            onPage = &pages.back().lines;
            y = kFirstLineY;
        }
        onPage->push_back({y, line.leftRow, line.rightRow});
    }
    // The last page always holds a line here, since lines is not empty. When the summary under
    // that line would pass 285 mm, the summary gets a page of its own with no lines.
    if (summaryFoot(pages.back().lines.back().y, cellLineHeight, signOffLineHeight) > kNumberedPageFoot)
        pages.emplace_back();
    pages.back().summary = true;
    return pages;
}

ValueTableStyle screenValueTableStyle(double boxWidthTwips) {
    ValueTableStyle style;
    style.titleFont = sheetFont(10, boxWidthTwips, true);
    style.titlePosition = {70, 20};
    style.firstRuleWidth = 2;
    style.chainageFont = sheetFont(10, boxWidthTwips, false);
    style.chainagePosition = {75, 35};
    style.cellFont = sheetFont(8, boxWidthTwips, false);
    style.lineColumn = 5;
    style.summaryRuleWidth = 1;
    style.summaryFont = sheetFont(7, boxWidthTwips, false);
    style.dashedRuleWidth = 2;
    style.signOffFont = sheetFont(8, boxWidthTwips, false);
    return style;
}

std::vector<ValueTablePage> layOutValueTable(const QPaintDevice& device, QSizeF pageSize,
                                             const Session& session, const ValueTableStyle& style) {
    // Without an analysis resultTable holds located point numbers and coordinates, no values.
    const std::vector<ValueTableLine> lines =
        session.tables.holdsAnalysis()
            ? valueTableLines(session.tables.resultTable, valueTableInterval(session.state.JG),
                              style.lineColumn)
            : std::vector<ValueTableLine>();
    // Line heights are taken on the device the table will be painted on, in mm of this page
    // height, so the page breaks follow that device's fonts.
    return valueTablePages(lines, lineHeightMm(style.cellFont, device, pageSize.height()),
                           lineHeightMm(style.signOffFont, device, pageSize.height()));
}

void paintValueTablePageInStyle(QPainter& painter, const QRectF& pageRect,
                                const std::vector<ValueTablePage>& pages, int index, const Session& session,
                                const SheetTexts& texts, const ValueTableStyle& style) {
    // An index outside pages, or a painter without a device, paints nothing and leaves the
    // painter's state as it was.
    if (index < 0 || index >= static_cast<int>(pages.size()) || !painter.device())
        return;
    const ValueTablePage& page = pages[static_cast<std::size_t>(index)];
    const SharedState& s = session.state;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QTransform toDevice = tableFrameToDevice(pageRect.size());
    // The offset is applied after the millimetre frame, so it is in device units: a page at (0,
    // 1123) moves the whole page down by 1123 pixels.
    if (!pageRect.topLeft().isNull())
        toDevice *= QTransform::fromTranslate(pageRect.left(), pageRect.top());
    FramePainter frame(painter, toDevice);

    frame.text(style.titlePosition, QStringLiteral("测 点 超 欠 挖 数 据 表 "), style.titleFont, kRed);
    frame.line({20, 32}, {190, 32}, kBlack, style.firstRuleWidth, Qt::DashDotDotLine);
    frame.text(style.chainagePosition, QStringLiteral("断面桩号:") + s.Khao.toText(), style.chainageFont,
               kBlack);

    paintHeads(frame, style.cellFont);
    // lastY starts at the heads' y, so on a page without lines the summary sits directly under the
    // heads.
    double lastY = kHeadY;
    const Table& resultTable = session.tables.resultTable;
    for (const ValueTableLine& line : page.lines) {
        paintHalf(frame, kCellColumns[0], line.y, resultTable, line.leftRow, style.cellFont);
        paintHalf(frame, kCellColumns[1], line.y, resultTable, line.rightRow, style.cellFont);
        lastY = line.y;
    }
    if (page.summary)
        paintSummaryBlock(frame, summaryTop(lastY, frame.lineHeightInFrame(style.cellFont)), s, texts, style);
    // Only a table of several pages is numbered; a single page carries no page number.
    if (pages.size() > 1)
        paintPageNumber(frame, *painter.device(), index, static_cast<int>(pages.size()), style.summaryFont);
    painter.restore();
}

std::vector<ValueTablePage> screenValueTablePages(const QPaintDevice& device, QSize pageSize,
                                                  double boxWidthTwips, const Session& session) {
    return layOutValueTable(device, QSizeF(pageSize), session, screenValueTableStyle(boxWidthTwips));
}

void paintValueTablePage(QPainter& painter, const QRect& pageRect, const std::vector<ValueTablePage>& pages,
                         int index, double boxWidthTwips, const Session& session, const SheetTexts& texts) {
    painter.save();
    // The transform and clip are cleared so that pageRect and the white ground are in plain device
    // pixels; the outer save and restore bring back the caller's transform and clip.
    painter.resetTransform();
    painter.setClipping(false);
    painter.fillRect(QRectF(pageRect), Qt::white);
    paintValueTablePageInStyle(painter, QRectF(pageRect), pages, index, session, texts,
                               screenValueTableStyle(boxWidthTwips));
    painter.restore();
}

double valueTableLineStep(double pageHeight) {
    // This is 6 mm in the unit of the page: a page 1123 px high gives 6 × 1123 / 297 ≈ 22.7 px.
    return pageHeight * kLineStep / kPageHeight;
}

void paintValueTable(QPainter& painter, QSize deviceSize, double boxWidthTwips, const Session& session,
                     const SheetTexts& texts) {
    if (!painter.device())
        return;
    // The pages are laid out anew on each call, and only page 0 is painted, over the whole device.
    paintValueTablePage(painter, QRect(QPoint(0, 0), deviceSize),
                        screenValueTablePages(*painter.device(), deviceSize, boxWidthTwips, session), 0,
                        boxWidthTwips, session, texts);
}

} // namespace ostrel
