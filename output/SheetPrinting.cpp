#include "output/SheetPrinting.h"

#include "analysis/APIFont.h"
#include "analysis/FramePainter.h"
#include "analysis/SheetColours.h"
#include "analysis/SheetFrames.h"
#include "analysis/SheetPainter.h"
#include "analysis/SheetSummary.h"
#include "analysis/TextDrawingContext.h"
#include "output/PrintFonts.h"
#include "state/NumberText.h"

#include <QTransform>

#include <cmath>

namespace ostrel {

namespace {

using namespace sheet_colours;

// Pen widths, printer dots.
constexpr int kOutlineWidth = 5;
constexpr int kFrameWidth = 10;
constexpr int kRuleWidth = 5;
// The sheet centre lies this far above the middle of the printable area, millimetres.
constexpr double kCentreAboveMiddleMm = 30.0;
// Radius of the origin mark and of the point circles, drawing units.
constexpr double kMarkRadius = 0.5;
// FontPrint draws at 5.67 device units per unit of the font's Height.
constexpr double kFontPrintScale = 5.67;

QPointF centreMm(const PrintedPage& page) {
    return {page.printableMm.width() / 2.0, page.printableMm.height() / 2.0 - kCentreAboveMiddleMm};
}

double dotsPerMmX(const PrintedPage& page) {
    return page.printableMm.width() > 0 ? page.printableDots.width() / page.printableMm.width() : 0.0;
}

double dotsPerMmY(const PrintedPage& page) {
    return page.printableMm.height() > 0 ? page.printableDots.height() / page.printableMm.height() : 0.0;
}

// Millimetres about the sheet centre, y up, to printer dots; `unitMm` millimetres a unit.
QTransform centredFrame(const PrintedPage& page, double unitMm) {
    const QPointF c = centreMm(page);
    const double sx = dotsPerMmX(page);
    const double sy = dotsPerMmY(page);
    return QTransform(unitMm * sx, 0.0, 0.0, -unitMm * sy, c.x() * sx, c.y() * sy);
}

// A label's top-left corner in printer dots: the anchor taken through the pixel frame about the
// sheet centre, moved 0.6 of the printed character height along the label's normal.
QPointF printedLabelPosition(const SheetLabel& label, const PrintedPage& page, double scale, int fontHeight) {
    const double W = page.printableMm.width();
    const double Wp = page.printableDots.width();
    const double Hp = page.printableDots.height();
    const QPointF centre(Wp / 2.0, Hp / 2.0 - kCentreAboveMiddleMm * Wp / W);
    const QPointF p = label.anchor();
    const double px = p.x() * dotsPerMmX(page) * 100.0 / scale;
    const double py = p.y() * dotsPerMmY(page) * 100.0 / scale;
    const double lift = 0.6 * kFontPrintScale * fontHeight;
    return {px + centre.x() + lift * std::sin(label.angle), centre.y() - py + lift * std::cos(label.angle)};
}

bool drawable(QPointF p) {
    return std::isfinite(p.x()) && std::isfinite(p.y()) && std::abs(p.x()) < 1e7 && std::abs(p.y()) < 1e7;
}

void paintPrintedLabels(QPainter& painter, FramePainter& section, const PrintedPage& page,
                        const Session& session, const AnnotationOptions& options) {
    const double scale = sheetScale(session.state.BL);
    TextDrawingContext context(painter);
    APIFont labelFont;
    for (const SheetLabel& label : sheetLabels(session, options)) {
        labelFont.setEscapement(label.escapement);
        labelFont.setHeight(labelFontHeight(page.paperWidthTwips));
        labelFont.setWidth(labelFontWidth(page.paperWidthTwips));
        labelFont.setWeight(200);
        labelFont.setFaceName(QStringLiteral("宋体") + QChar(u'\0'));
        labelFont.setcolor(context, kBlueBgr);
        labelFont.SelectFont(context);
        const QPointF p = printedLabelPosition(label, page, scale, labelFont.Height());
        if (drawable(p))
            labelFont.FontPrint(label.text, context, p.x(), p.y());
        labelFont.SelectOrg(context);

        section.circle(label.measured, kMarkRadius, kBlue, kOutlineWidth);
        section.line(label.foot, label.measured, kBlue, kOutlineWidth);
    }
}

void paintPageTexts(FramePainter& frame, const std::vector<PageText>& texts) {
    for (const PageText& t : texts)
        frame.text(t.position, t.text, printFont(t.size, t.bold), t.color);
}

} // namespace

QFont printFont(double points, bool bold) {
    QFont font = sheetFont(points, 6855.0, bold);
    font.setFamily(printedSongtiFamily()); // its text layer names every character as it is shown
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

std::vector<PageText> printedSheetTexts(const SharedState& s, const SheetTexts& t) {
    const QString squareMetres = QStringLiteral("平方米");
    return {
        {{80, 194}, 14, true, kBlue, QStringLiteral("断面桩号:") + s.Khao.toText()},
        {{15, 207}, 12, true, kBlue, QStringLiteral("围岩类型:") + s.DMlei.toText()},
        {{85, 207}, 12, true, kBlue, QStringLiteral("断面名称:") + s.DMmi.toText()},
        {{160, 207}, 12, true, kBlue, QStringLiteral("绘图比例: 1:") + generalNumberText(s.BL.toNumber())},
        {{61, 20}, 24, true, kRed, QStringLiteral("激 光 断 面 分 析 图")},
        {{15, 216}, 12, false, kBlack, QStringLiteral("工程名称:") + s.DMgong.toText()},
        {{110, 216}, 12, false, kBlack, QStringLiteral("标准面积:") + s.str4.toText() + squareMetres},
        {{15, 222}, 12, false, kBlack, QStringLiteral("最大超挖:") + s.str3.toText() + QStringLiteral("米")},
        {{110, 222}, 12, false, kBlack, QStringLiteral("测量面积:") + s.str2.toText() + squareMetres},
        {{15, 228}, 12, false, kBlack, QStringLiteral("最大欠挖:") + s.str5.toText() + QStringLiteral("米")},
        {{110, 228}, 12, false, kBlack, QStringLiteral("超欠(+/-)挖:") + s.str1.toText() + squareMetres},
        {{15, 238}, 14, false, kBlack, t.Text11},
        {{15, 245}, 14, false, kBlack, t.Text12},
        {{15, 252}, 14, false, kBlack, t.Text13},
        {{15, 259}, 14, false, kBlack, t.Text14},
        {{15, 266}, 14, false, kBlack, t.Text15},
        {{10, 278}, 14, false, kBlack, t.Text10},
    };
}

void takePrintedSheetValues(Session& session) {
    SharedState& s = session.state;
    const Table& drawList = session.tables.drawList;
    const int r = lastSheetRow(drawList);
    if (r < 0)
        return;
    takeSummaryFromSheetRow(session, r);
    s.DMgong = drawList.at(r, 6);
    s.DMmi = drawList.at(r, 8);
    s.DMlei = drawList.at(r, 9);
}

void paintPrintedSheet(QPainter& painter, const PrintedPage& page, Session& session, const SheetTexts& texts,
                       const AnnotationOptions& options) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double scale = sheetScale(session.state.BL);

    // Axes in millimetres about the sheet centre.
    FramePainter frame(painter, centredFrame(page, 1.0));
    paintSheetAxes(frame, scale, printFont(5.0 * page.paperWidthTwips / 6855.0, true), kOutlineWidth);

    // Outlines in drawing units (0.1 m) at 1:BL.
    frame.setFrame(centredFrame(page, 100.0 / scale));
    paintDesignOutline(frame, session, kOutlineWidth);
    frame.circle({0, 0}, kMarkRadius, kRed, kOutlineWidth);
    // Over/under values only from an analysis of the section on the sheet; before it, the located points.
    if (session.tables.holdsAnalysis())
        paintMeasuredOutline(frame, session, kOutlineWidth);
    else
        paintLocatedPoints(frame, session, kOutlineWidth);
    takePrintedSheetValues(session);
    if (session.tables.holdsAnalysis())
        paintPrintedLabels(painter, frame, page, session, options);

    // Texts, frame and rules on the page, 210 by 297 units over the printable area.
    frame.setFrame(tableFrameToDevice(page.printableDots));
    const std::vector<PageText> pageTexts = printedSheetTexts(session.state, texts);
    paintPageTexts(frame, {pageTexts.begin(), pageTexts.begin() + 4});
    frame.rectangle({10, 10}, {200, 275}, kBlack, kFrameWidth);
    frame.line({10, 213}, {200, 213}, kBlack, kRuleWidth);
    frame.line({10, 235}, {200, 235}, kBlack, kRuleWidth);
    paintPageTexts(frame, {pageTexts.begin() + 4, pageTexts.end()});
    painter.restore();
}

} // namespace ostrel
