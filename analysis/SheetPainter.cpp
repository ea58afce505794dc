/*
 * Paints the section sheet on any device in three passes, each with its own frame. The first pass
 * uses the sheet frame for the axes. The second uses the drawing frame at BL for the design
 * outline, the origin mark, and either the measured outline with its labels or the points placed
 * in resultTable. The third returns to the sheet frame for the captions, the border, the rules and
 * the title block. Every drawing-frame coordinate is moved by the shared shifts HengYD and ShuYD.
 */
#include "analysis/SheetPainter.h"

#include "analysis/APIFont.h"
#include "analysis/FramePainter.h"
#include "analysis/SheetColours.h"
#include "analysis/SheetFrames.h"
#include "analysis/TextDrawingContext.h"
#include "state/NumberText.h"

#include <cmath>

namespace ostrel {

namespace {

using namespace sheet_colours;

// Box width in twips at which the label font is 10 by 4 device units.
constexpr double kReferenceBoxTwips = 6855.0;
// The label direction that means horizontal labels.
constexpr double kHorizontalLabels = 8.0;
// Radius of the origin mark and of the point circles, drawing units.
constexpr double kMarkRadius = 0.5;

QString three(double value) {
    return formatPattern(value, u"0.000");
}

// Labels go through APIFont in device units, while their circles and leaders go through `frame`,
// which the caller must already have set to the drawing frame. The font is rebuilt for each label
// because each label has its own escapement.
void paintLabels(QPainter& painter, FramePainter& frame, QSize deviceSize, double boxWidthTwips,
                 const Session& session, const AnnotationOptions& options) {
    const std::vector<SheetLabel> labels = sheetLabels(session, options);
    if (labels.empty())
        return;
    const double scale = sheetScale(session.state.BL);
    TextDrawingContext context(painter);
    APIFont labelFont;
    for (const SheetLabel& label : labels) {
        labelFont.setEscapement(label.escapement);
        // Example: a box of 6855 twips gives a font 10 high and 4 wide; a box of 13710 twips gives
        // 20 by 8.
        labelFont.setHeight(labelFontHeight(boxWidthTwips));
        labelFont.setWidth(labelFontWidth(boxWidthTwips));
        labelFont.setWeight(200);
        labelFont.setFaceName(QStringLiteral("宋体") + QChar(u'\0'));
        labelFont.setcolor(context, kBlueBgr);
        labelFont.SelectFont(context);
        const QPointF p = labelDevicePosition(label, scale, QSizeF(deviceSize), labelFont.Height());
        // A position that is not finite or lies 1e7 or more from the device origin skips only the
        // text; the circle and leader below are still drawn.
        if (std::isfinite(p.x()) && std::isfinite(p.y()) && std::abs(p.x()) < 1e7 && std::abs(p.y()) < 1e7)
            labelFont.FontOut(label.text, context, p.x(), p.y());
        labelFont.SelectOrg(context);

        frame.circle(label.measured, kMarkRadius, kBlue);
        frame.line(label.foot, label.measured, kBlue);
    }
}

// Positions are taken in whatever frame `frame` holds; paintSheet sets the sheet frame before
// calling this.
void paintItems(FramePainter& frame, const std::vector<SheetTextItem>& items, double boxWidthTwips) {
    for (const SheetTextItem& item : items)
        frame.text(item.position, item.text, sheetFont(item.size, boxWidthTwips, item.bold), item.color);
}

} // namespace

// Ticks are 1 mm long. Major ticks fall every 20 mm and minor ones halfway between. The ends and
// the origin carry no number, so each axis shows only -60, -40, -20, 20, 40 and 60.
void paintSheetAxes(FramePainter& frame, double scale, const QFont& font, int penWidth) {
    // Horizontal axis: major ticks every 20 mm, minor ones between them.
    frame.line({-80, 0}, {80, 0}, kRed, penWidth);
    for (int U = -80; U <= 80; U += 20) {
        frame.line({double(U), 0}, {double(U), 1}, kRed, penWidth);
        if (U < 80)
            frame.line({U + 10.0, 0}, {U + 10.0, 1}, kRed, penWidth);
        if (U != -80 && U != 0 && U != 80)
            frame.text({double(U), 4}, axisLabel(U, scale), font, kRed);
    }
    // Vertical axis: from 80 mm above the origin down to 70 mm below it.
    frame.line({0, 80}, {0, -70}, kRed, penWidth);
    // Ticks stop at -60, although the axis line runs on down to -70.
    for (int U = -60; U <= 80; U += 20) {
        frame.line({0, double(U)}, {1, double(U)}, kRed, penWidth);
        if (U < 80)
            frame.line({0, U + 10.0}, {1, U + 10.0}, kRed, penWidth);
        if (U != 0 && U != 80)
            frame.text({1.5, U + 2.5}, axisLabel(U, scale), font, kRed);
    }
}

// Only "line" rows (endpoints in columns 1 to 4) and "circleB" rows (the centre in columns 1 and
// 2, shifted, with columns 3 to 5 handed to arc as they stand) are drawn. Rows with any other tag,
// and row 0, are passed over.
void paintDesignOutline(FramePainter& frame, const Session& session, int penWidth) {
    const Table& rows = session.tables.designDrawList;
    const double dx = session.state.HengYD.toNumber();
    const double dy = session.state.ShuYD.toNumber();
    for (int r = 1; r <= rows.lastRow(); ++r) {
        if (rowTagged(rows, r, "line")) {
            frame.line({numberAt(rows, r, 1) + dx, numberAt(rows, r, 2) + dy},
                       {numberAt(rows, r, 3) + dx, numberAt(rows, r, 4) + dy}, kRed, penWidth);
        } else if (rowTagged(rows, r, "circleB")) {
            frame.arc({numberAt(rows, r, 1) + dx, numberAt(rows, r, 2) + dy}, numberAt(rows, r, 3),
                      numberAt(rows, r, 4), numberAt(rows, r, 5), kRed, penWidth);
        }
    }
}

// Only "line" rows are drawn; the point circles come from paintLabels and the "str" row holds no
// geometry.
void paintMeasuredOutline(FramePainter& frame, const Session& session, int penWidth) {
    const Table& rows = session.tables.drawList;
    const double dx = session.state.HengYD.toNumber();
    const double dy = session.state.ShuYD.toNumber();
    for (int r = 1; r <= rows.lastRow(); ++r) {
        if (rowTagged(rows, r, "line"))
            frame.line({numberAt(rows, r, 1) + dx, numberAt(rows, r, 2) + dy},
                       {numberAt(rows, r, 3) + dx, numberAt(rows, r, 4) + dy}, kBlue, penWidth);
    }
}

// The points form a closed outline, each joined to the next and the last back to the first. A
// single point gets its circle but no line.
void paintLocatedPoints(FramePainter& frame, const Session& session, int penWidth) {
    const std::vector<QPointF> points = locatedSectionPoints(session);
    for (size_t i = 0; i < points.size(); ++i) {
        frame.circle(points[i], kMarkRadius, kBlue, penWidth);
        if (points.size() > 1)
            frame.line(points[i], points[(i + 1) % points.size()], kBlue, penWidth);
    }
}

// Example: U = 20 at scale 100 gives 2.0, and at scale 250 gives 5.0 (rounded half-even to one
// decimal).
QString axisLabel(int U, double scale) {
    return formatPattern(roundHalfEven(U / 10.0 * scale / 100.0, 1), u"0.0");
}

std::vector<SheetTextItem> sheetCaptionsBeforeFrame(const SharedState& s) {
    return {
        {{-30, -75}, 10, kBlue, false, QStringLiteral("断面桩号:") + s.Khao.toText()},
        {{-85, -87}, 7, kBlue, false, QStringLiteral("围岩类型:") + s.DMlei.toText()},
        {{-25, -87}, 7, kBlue, false, QStringLiteral("断面名称:") + s.DMmi.toText()},
        {{50, -87}, 7, kBlue, false, QStringLiteral("绘图比例: 1:") + generalNumberText(s.BL.toNumber())},
    };
}

std::vector<SheetTextItem> sheetCaptionsAfterFrame(const SharedState& s) {
    return {
        {{-51, 98.5}, 16, kRed, true, QStringLiteral("激 光 断 面 分 析 图")},
        {{-85, -97}, 7, kBlack, false, QStringLiteral("工程名称:") + s.DMgong.toText()},
        {{5, -97},
         7,
         kBlack,
         false,
         QStringLiteral("标准面积:") + s.str4.toText() + QStringLiteral("平方米")},
        {{-85, -103}, 7, kBlack, false, QStringLiteral("最大超挖:") + s.str3.toText() + QStringLiteral("米")},
        {{5, -103},
         7,
         kBlack,
         false,
         QStringLiteral("测量面积:") + s.str2.toText() + QStringLiteral("平方米")},
        {{-85, -109}, 7, kBlack, false, QStringLiteral("最大欠挖:") + s.str5.toText() + QStringLiteral("米")},
        {{5, -109},
         7,
         kBlack,
         false,
         QStringLiteral("超欠(+/-)挖:") + s.str1.toText() + QStringLiteral("平方米")},
    };
}

std::vector<SheetTextItem> titleBlockItems(const SheetTexts& t) {
    return {
        {{-85, -119}, 8, kBlack, false, t.Text11}, {{-85, -126}, 8, kBlack, false, t.Text12},
        {{-85, -133}, 8, kBlack, false, t.Text13}, {{-85, -140}, 8, kBlack, false, t.Text14},
        {{-85, -147}, 8, kBlack, false, t.Text15}, {{-90, -160}, 8, kBlack, false, t.Text10},
    };
}

// The text always starts with a blank. Example: Option9 with point 4 and value -0.05 gives " 4
// -0.050".
QString labelText(double value, double pointNumber, const AnnotationOptions& options) {
    QString text = QStringLiteral(" ");
    if (options.Option9)
        text += generalNumberText(pointNumber) + QStringLiteral(" ") + three(value);
    if (options.Option10())
        text += three(value);
    return text;
}

// Each "line" row of shownAnnotations makes one label, with foot and measured point taken from
// columns 1 to 4. The value and point number come from columns 3 and 4 of the row just above. When
// DC equals 8, every label takes the angle PI.
std::vector<SheetLabel> sheetLabels(const Session& session, const AnnotationOptions& options) {
    const Table& rows = session.tables.shownAnnotations;
    const SharedState& s = session.state;
    const double dx = s.HengYD.toNumber();
    const double dy = s.ShuYD.toNumber();
    const double pi = s.PI;
    const bool horizontal = s.DC.toNumber() == kHorizontalLabels;
    std::vector<SheetLabel> labels;
    for (int r = 1; r <= rows.lastRow(); ++r) {
        if (!rowTagged(rows, r, "line"))
            continue;
        SheetLabel label;
        label.foot = {numberAt(rows, r, 1) + dx, numberAt(rows, r, 2) + dy};
        label.measured = {numberAt(rows, r, 3) + dx, numberAt(rows, r, 4) + dy};
        label.angle = horizontal ? pi : numberAt(rows, r, 5) + pi;
        label.value = numberAt(rows, r - 1, 3);
        label.pointNumber = numberAt(rows, r - 1, 4);
        // The text runs along the normal (a + PI is the normal angle plus a full turn).
        const double escapement = roundHalfEven(10.0 * (label.angle + pi) * 180.0 / pi, 0);
        // Anything 2e9 or more in size cannot be held in an int and becomes 0.
        label.escapement = std::abs(escapement) < 2.0e9 ? static_cast<int>(escapement) : 0;
        label.text = labelText(label.value, label.pointNumber, options);
        labels.push_back(label);
    }
    return labels;
}

// Points come from resultTable only when no analysis is held and the table reaches column 9.
// Columns 8 and 9 are multiplied by 10 to give drawing units. Reading stops at the first row with
// an empty or non-finite coordinate.
std::vector<QPointF> locatedSectionPoints(const Session& session) {
    std::vector<QPointF> points;
    const Table& rows = session.tables.resultTable;
    if (session.tables.holdsAnalysis() || rows.lastColumn() < 9)
        return points;
    const double dx = session.state.HengYD.toNumber();
    const double dy = session.state.ShuYD.toNumber();
    for (int r = 1; r <= rows.lastRow(); ++r) {
        if (rows.at(r, 8).isEmpty() || rows.at(r, 9).isEmpty())
            break;
        const QPointF p(10.0 * rows.at(r, 8).toNumber() + dx, 10.0 * rows.at(r, 9).toNumber() + dy);
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            break;
        points.push_back(p);
    }
    return points;
}

int labelFontHeight(double boxWidthTwips) {
    return static_cast<int>(roundHalfEven(boxWidthTwips * 10.0 / kReferenceBoxTwips, 0));
}

int labelFontWidth(double boxWidthTwips) {
    return static_cast<int>(roundHalfEven(boxWidthTwips * 4.0 / kReferenceBoxTwips, 0));
}

// The anchor is mapped to device pixels and then moved 0.6 font heights along (sin, cos) of the
// label angle. Example: angle PI with font height 10 moves it 6 pixels up, since device y points
// down.
QPointF labelDevicePosition(const SheetLabel& label, double scale, QSizeF deviceSize, int fontHeight) {
    const QPointF anchor = drawingFrameToDevice(deviceSize, scale).map(label.anchor());
    return {anchor.x() + 0.6 * fontHeight * std::sin(label.angle),
            anchor.y() + 0.6 * fontHeight * std::cos(label.angle)};
}

// The painter's state is saved and restored around the whole pass. Its transform is reset so that
// every frame maps from plain device pixels, and clipping is switched off.
void paintSheet(QPainter& painter, QSize deviceSize, double boxWidthTwips, const Session& session,
                const SheetTexts& texts, const AnnotationOptions& options) {
    const QSizeF size(deviceSize);
    painter.save();
    painter.resetTransform();
    painter.setClipping(false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);

    FramePainter frame(painter, sheetFrameToDevice(size));
    frame.setVisibleBox(QRectF(QPointF(0, 0), size));
    paintSheetAxes(frame, sheetScale(session.state.BL), sheetFont(5, boxWidthTwips, true), 1);

    // BL passes through sheetScale, so a broken scale still draws at 1:100 rather than collapsing
    // the frame.
    frame.setFrame(drawingFrameToDevice(size, sheetScale(session.state.BL)));
    paintDesignOutline(frame, session, 1);
    frame.circle({0, 0}, kMarkRadius, kRed);
    // Either the analysed outline with labels or the placed points is drawn, never both, since
    // locatedSectionPoints returns nothing while an analysis is held.
    if (session.tables.holdsAnalysis()) {
        paintMeasuredOutline(frame, session, 1);
        paintLabels(painter, frame, deviceSize, boxWidthTwips, session, options);
    } else {
        paintLocatedPoints(frame, session, 1);
    }

    frame.setFrame(sheetFrameToDevice(size));
    paintItems(frame, sheetCaptionsBeforeFrame(session.state), boxWidthTwips);
    // The rule at -94 sits between the section captions (-75, -87) and the area captions (-97 to
    // -109). The rule at -116 sits above the title block (-119 to -160).
    frame.rectangle({-90, 103.5}, {90, -155}, kBlack, 2);
    frame.line({-90, -116}, {90, -116}, kBlack);
    frame.line({-90, -94}, {90, -94}, kBlack);
    paintItems(frame, sheetCaptionsAfterFrame(session.state), boxWidthTwips);
    paintItems(frame, titleBlockItems(texts), boxWidthTwips);
    painter.restore();
}

} // namespace ostrel
