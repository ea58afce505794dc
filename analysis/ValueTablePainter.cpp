#include "analysis/ValueTablePainter.h"

#include "analysis/FramePainter.h"
#include "analysis/SheetFrames.h"

#include <cmath>

namespace ostrel {

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);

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

void paintSummaryBlock(FramePainter& frame, double y0, double boxWidthTwips, const SharedState& s,
                       const SheetTexts& texts) {
    frame.line({20, y0}, {190, y0}, kBlack, 1);
    const QFont font = sheetFont(7, boxWidthTwips, false);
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
    frame.line({20, y0 + 22}, {190, y0 + 22}, kBlack, 2, Qt::DashDotDotLine);
    frame.text({20, y0 + 27}, texts.Text10, sheetFont(8, boxWidthTwips, false), kBlack);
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

std::vector<ValueTableLine> valueTableLines(const Table& resultTable, int interval) {
    std::vector<ValueTableLine> lines;
    if (resultTable.lastColumn() < 7)
        return lines;
    int k = 1;
    for (int U = 1; U <= resultTable.lastRow() - 1; U += 2 * interval) {
        if (resultTable.at(U, 5).isEmpty())
            continue;
        lines.push_back({46.0 + 3.0 * k, U, U + interval});
        k += 2;
    }
    return lines;
}

void paintValueTable(QPainter& painter, QSize deviceSize, double boxWidthTwips, const Session& session,
                     const SheetTexts& texts) {
    const SharedState& s = session.state;
    const Table& resultTable = session.tables.resultTable;
    painter.save();
    painter.resetTransform();
    painter.setClipping(false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(deviceSize)), Qt::white);
    FramePainter frame(painter, tableFrameToDevice(QSizeF(deviceSize)));

    frame.text({70, 20}, QStringLiteral("测 点 超 欠 挖 数 据 表 "), sheetFont(10, boxWidthTwips, true),
               kRed);
    frame.line({20, 32}, {190, 32}, kBlack, 2, Qt::DashDotDotLine);
    frame.text({75, 35}, QStringLiteral("断面桩号:") + s.Khao.toText(), sheetFont(10, boxWidthTwips, false),
               kBlack);

    const QFont font = sheetFont(8, boxWidthTwips, false);
    paintHeads(frame, font);
    double lastY = kHeadY;
    // Without an analysis resultTable holds located point numbers and coordinates, no values.
    const std::vector<ValueTableLine> lines = session.tables.holdsAnalysis()
                                                  ? valueTableLines(resultTable, valueTableInterval(s.JG))
                                                  : std::vector<ValueTableLine>();
    for (const ValueTableLine& line : lines) {
        paintHalf(frame, kCellColumns[0], line.y, resultTable, line.leftRow, font);
        paintHalf(frame, kCellColumns[1], line.y, resultTable, line.rightRow, font);
        lastY = line.y;
    }
    // The summary block starts 3 mm below where the last text line leaves off.
    const double y0 = lastY + frame.lineHeightInFrame(font) + 3.0;
    paintSummaryBlock(frame, y0, boxWidthTwips, s, texts);
    painter.restore();
}

} // namespace ostrel
