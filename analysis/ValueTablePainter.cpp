#include "analysis/ValueTablePainter.h"

#include "analysis/FramePainter.h"
#include "analysis/SheetColours.h"
#include "analysis/SheetFrames.h"

#include <cmath>

namespace ostrel {

namespace {

using namespace sheet_colours;

// y of the column heads; the summary block follows them directly when no line is drawn (mm).
constexpr double kHeadY = 43.0;

QString cellText(const Table& table, int row, int column) {
    return table.contains(row, column) ? table.at(row, column).toText() : QString();
}

// x of the point number, design radius, measured radius and over/under columns of each half (mm).
struct HalfColumns {
    double number, designRadius, measuredRadius, overUnder;
};
constexpr HalfColumns kHeadColumns[2] = {{23, 37, 61, 85}, {109, 123, 147, 171}};
constexpr HalfColumns kCellColumns[2] = {{24, 37, 61, 85}, {110, 123, 147, 171}};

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
    frame.text({c.number, y}, cellText(resultTable, row, 5), font, kBlue);
    frame.text({c.designRadius, y}, cellText(resultTable, row, 7), font, kBlue);
    frame.text({c.measuredRadius, y}, cellText(resultTable, row, 6), font, kBlue);
    frame.text({c.overUnder, y}, cellText(resultTable, row, 1), font, kBlue);
}

void paintSummaryBlock(FramePainter& frame, double y0, const SharedState& s, const SheetTexts& texts,
                       const ValueTableStyle& style) {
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

} // namespace

int valueTableInterval(const Value& JG) {
    const double interval = JG.toNumber();
    if (JG.isEmpty() || !(interval >= 1.0 && interval <= 6.0))
        return 1;
    return static_cast<int>(std::floor(interval));
}

void clampLabelInterval(SharedState& state) {
    const double interval = state.JG.toNumber();
    if (state.JG.isEmpty() || !(interval >= 1.0 && interval <= 6.0))
        state.JG = 1;
}

std::vector<ValueTableLine> valueTableLines(const Table& resultTable, int interval, int lineColumn) {
    std::vector<ValueTableLine> lines;
    if (resultTable.lastColumn() < 7 || lineColumn < 0 || lineColumn > resultTable.lastColumn())
        return lines;
    int k = 1;
    for (int U = 1; U <= resultTable.lastRow() - 1; U += 2 * interval) {
        if (resultTable.at(U, lineColumn).isEmpty())
            continue;
        lines.push_back({46.0 + 3.0 * k, U, U + interval});
        k += 2;
    }
    return lines;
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
    style.onlyTextsThatShow = true;
    return style;
}

void paintValueTable(QPainter& painter, QSize deviceSize, double boxWidthTwips, const Session& session,
                     const SheetTexts& texts) {
    painter.save();
    painter.resetTransform();
    painter.setClipping(false);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(deviceSize)), Qt::white);
    paintValueTableInStyle(painter, deviceSize, session, texts, screenValueTableStyle(boxWidthTwips));
    painter.restore();
}

void paintValueTableInStyle(QPainter& painter, QSize deviceSize, const Session& session,
                            const SheetTexts& texts, const ValueTableStyle& style) {
    const SharedState& s = session.state;
    const Table& resultTable = session.tables.resultTable;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    FramePainter frame(painter, tableFrameToDevice(QSizeF(deviceSize)));
    if (style.onlyTextsThatShow)
        frame.setVisibleBox(QRectF(QPointF(0, 0), QSizeF(deviceSize)));

    frame.text(style.titlePosition, QStringLiteral("测 点 超 欠 挖 数 据 表 "), style.titleFont, kRed);
    frame.line({20, 32}, {190, 32}, kBlack, style.firstRuleWidth, Qt::DashDotDotLine);
    frame.text(style.chainagePosition, QStringLiteral("断面桩号:") + s.Khao.toText(), style.chainageFont,
               kBlack);

    paintHeads(frame, style.cellFont);
    double lastY = kHeadY;
    // Without an analysis resultTable holds located point numbers and coordinates, no values.
    const std::vector<ValueTableLine> lines =
        session.tables.holdsAnalysis()
            ? valueTableLines(resultTable, valueTableInterval(s.JG), style.lineColumn)
            : std::vector<ValueTableLine>();
    for (const ValueTableLine& line : lines) {
        paintHalf(frame, kCellColumns[0], line.y, resultTable, line.leftRow, style.cellFont);
        paintHalf(frame, kCellColumns[1], line.y, resultTable, line.rightRow, style.cellFont);
        lastY = line.y;
    }
    // The summary block starts 3 mm below where the last text line leaves off.
    const double y0 = lastY + frame.lineHeightInFrame(style.cellFont) + 3.0;
    paintSummaryBlock(frame, y0, s, texts, style);
    painter.restore();
}

} // namespace ostrel
