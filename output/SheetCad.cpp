/*
 * Adds the section sheet to a CAD model space in sheet centimetres: table coordinates are shifted
 * and scaled by 10/BL, the axes only scaled. The axes and design outline come first, then either
 * the measured outline with labels or the located points. str6 and str7 are copied into the state
 * before the frame and texts, which read it. CAD_Click connects, draws and zooms under a wait
 * cursor, then reports.
 */
#include "output/SheetCad.h"

#include "analysis/SheetFrames.h"
#include "analysis/SheetPainter.h"
#include "state/NumberText.h"

#include <cmath>

namespace ostrel {

namespace {

constexpr int kRed = 1;
constexpr int kBlue = 5;

// shifted adds the sheet shifts before scaling and serves the table rows; plain only scales and
// serves the located points and the label geometry.
struct SheetScale {
    double factor; // drawing units of the tables to centimetres of the sheet: 10 / BL
    double dx, dy; // sheet shifts, table units
    // With BL 100 the factor is 0.1: a row point (20, 5) with HengYD 2 and ShuYD 0 lands at (2.2,
    // 0.5).
    QPointF shifted(double x, double y) const { return {(x + dx) * factor, (y + dy) * factor}; }
    QPointF plain(QPointF p) const { return {p.x() * factor, p.y() * factor}; }
};

void addText(CadDrawing& cad, const QString& text, QPointF at, double height, int color) {
    cad.AddText(text, at, height).color = color;
}

void drawAxes(CadDrawing& cad, double BL, double pi) {
    // A small red arc of radius 0.05 marks the origin.
    cad.AddArc({0, 0}, 0.05, pi, -pi).color = kRed;
    cad.AddLine({-8, 0}, {8, 0}).color = kRed;
    cad.AddLine({0, 8}, {0, -7}).color = kRed;
    // The scale value of n centimetres: n·BL/100 metres, as the sheet labels its axes.
    auto value = [BL](int n) { return formatPattern(roundHalfEven(n, 1) * BL / 100.0, u"0.0"); };
    // A tick every centimetre from -8 to 8: the loop steps by two and adds the odd tick beside
    // each even one, except after 8; labels skip the origin and both ends.
    for (int n = -8; n <= 8; n += 2) {
        cad.AddLine({double(n), 0}, {double(n), 0.1}).color = kRed;
        if (n != 8)
            cad.AddLine({n + 1.0, 0}, {n + 1.0, 0.1}).color = kRed;
        if (n != 0 && n != -8 && n != 8)
            addText(cad, value(n), {n + 0.05, 0.1}, 0.2, kRed);
    }
    // The y axis line reaches down only to -7, and the step at -8 draws nothing, so the ticks run
    // from -6 to 8.
    for (int n = -8; n <= 8; n += 2) {
        if (n != -8) {
            cad.AddLine({0, double(n)}, {0.1, double(n)}).color = kRed;
            if (n != 8)
                cad.AddLine({0, n + 1.0}, {0.1, n + 1.0}).color = kRed;
        }
        if (n != 0 && n != -8 && n != 8)
            addText(cad, value(n), {0.15, double(n)}, 0.2, kRed);
    }
}

void drawDesignOutline(CadDrawing& cad, const Table& rows, const SheetScale& s) {
    // Only rows tagged "line" or "circleB" draw; any other row is passed over.
    for (int r = 1; r <= rows.lastRow(); ++r) {
        if (rowTagged(rows, r, "line")) {
            cad.AddLine(s.shifted(numberAt(rows, r, 1), numberAt(rows, r, 2)),
                        s.shifted(numberAt(rows, r, 3), numberAt(rows, r, 4)))
                .color = kRed;
        } else if (rowTagged(rows, r, "circleB")) {
            // The radius is scaled but not shifted; columns 4 and 5 go to AddArc unchanged.
            cad.AddArc(s.shifted(numberAt(rows, r, 1), numberAt(rows, r, 2)), numberAt(rows, r, 3) * s.factor,
                       numberAt(rows, r, 4), numberAt(rows, r, 5))
                .color = kRed;
        }
    }
}

void drawMeasuredOutline(CadDrawing& cad, const Table& rows, const SheetScale& s) {
    for (int r = 1; r <= rows.lastRow(); ++r)
        if (rowTagged(rows, r, "line"))
            cad.AddLine(s.shifted(numberAt(rows, r, 1), numberAt(rows, r, 2)),
                        s.shifted(numberAt(rows, r, 3), numberAt(rows, r, 4)))
                .color = kBlue;
}

// Before the analysis: the located points (already shifted) joined into a closed outline.
void drawLocatedPoints(CadDrawing& cad, const Session& session, const SheetScale& s) {
    const std::vector<QPointF> points = locatedSectionPoints(session);
    // Each point is joined to the next and the last back to the first; a single point gets no
    // line, which would join it to itself.
    for (size_t i = 0; i < points.size(); ++i) {
        cad.AddPoint(s.plain(points[i])).color = kBlue;
        if (points.size() > 1)
            cad.AddLine(s.plain(points[i]), s.plain(points[(i + 1) % points.size()])).color = kBlue;
    }
}

void drawLabels(CadDrawing& cad, const Session& session, const AnnotationOptions& options,
                const SheetScale& s) {
    const double pi = session.state.PI;
    for (const SheetLabel& label : sheetLabels(session, options)) {
        cad.AddLine(s.plain(label.foot), s.plain(label.measured)).color = kBlue;
        cad.AddPoint(s.plain(label.anchor())).color = kBlue;
        CadEntity& text = cad.AddText(label.text, s.plain(label.anchor()), 0.25);
        text.rotation = pi + label.angle;
        text.color = kBlue;
    }
}

void drawFrame(CadDrawing& cad) {
    // The box runs from x -9 to 9 and y 10.85 to -15; the rules at -9.05 and -11.25 set the
    // summary apart from the titles above and the text block below.
    const QPointF lines[][2] = {
        {{-9, 10.85}, {9, 10.85}}, {{-9, -15}, {9, -15}},       {{-9, 10.85}, {-9, -15}},
        {{9, 10.85}, {9, -15}},    {{-9, -11.25}, {9, -11.25}}, {{-9, -9.05}, {9, -9.05}},
    };
    for (const auto& line : lines)
        cad.AddLine(line[0], line[1]).lineweight = kSheetFrameLineweight;
}

void drawTexts(CadDrawing& cad, const SharedState& st, const SheetTexts& t) {
    const QString squareMetres = QStringLiteral("平方米");
    addText(cad, QStringLiteral("断面桩号:") + st.Khao.toText(), {-2.17, -7.8}, 0.36, kBlue);
    addText(cad, QStringLiteral("围岩类型:") + st.DMlei.toText(), {-8.5, -8.8}, 0.3, kBlue);
    addText(cad, QStringLiteral("断面名称:") + st.DMmi.toText(), {-2.0, -8.8}, 0.3, kBlue);
    addText(cad, QStringLiteral("绘图比例: 1:") + generalNumberText(st.BL.toNumber()), {5.0, -8.8}, 0.3,
            kBlue);
    addText(cad, QStringLiteral("激  光  断  面  分  析  图"), {-4.416, 9.0}, 0.6, kRed);
    const struct {
        QPointF at;
        QString text;
    } summary[] = {
        {{-8.5, -9.7}, QStringLiteral("工程名称:") + st.DMgong.toText()},
        {{0.5, -9.7}, QStringLiteral("标准面积:") + st.str4.toText() + squareMetres},
        {{-8.5, -10.3}, QStringLiteral("最大超挖:") + st.str3.toText() + QStringLiteral("米")},
        {{0.5, -10.3}, QStringLiteral("测量面积:") + st.str2.toText() + squareMetres},
        {{-8.5, -10.9}, QStringLiteral("最大欠挖:") + st.str5.toText() + QStringLiteral("米")},
        {{0.5, -10.9}, QStringLiteral("超欠(+/-)挖:") + st.str1.toText() + squareMetres},
    };
    for (const auto& s : summary)
        cad.AddText(s.text, s.at, 0.3);
    const QString block[] = {t.Text11, t.Text12, t.Text13, t.Text14, t.Text15};
    double y = -11.9;
    for (const QString& line : block) {
        cad.AddText(line, {-8.5, y}, 0.35);
        y -= 0.7;
    }
    cad.AddText(cadSignOffLine(), {-9.0, -15.7}, 0.35);
}

} // namespace

QString cadSignOffLine() {
    // Two spaces, four labels of three characters and three gaps of 16 spaces: 2 + 12 + 48 = 62
    // characters.
    const QString gap(16, u' ');
    return QStringLiteral("  测量:") + gap + QStringLiteral("复核:") + gap + QStringLiteral("监理:") + gap +
           QStringLiteral("日期:");
}

void drawSheetIntoCad(CadDrawing& cad, Session& session, const SheetTexts& texts,
                      const AnnotationOptions& options) {
    SharedState& st = session.state;
    const double BL = sheetScale(st.BL);
    // At BL 200 the factor is 0.05: a table unit of 0.1 m becomes 0.05 cm of sheet.
    const SheetScale scale{10.0 / BL, st.HengYD.toNumber(), st.ShuYD.toNumber()};
    drawAxes(cad, BL, st.PI);
    drawDesignOutline(cad, session.tables.designDrawList, scale);
    // The design outline is drawn in both cases; only what follows it depends on the analysis.
    if (session.tables.holdsAnalysis()) {
        drawMeasuredOutline(cad, session.tables.drawList, scale);
        drawLabels(cad, session, options, scale);
    } else {
        drawLocatedPoints(cad, session, scale);
    }
    // The copies happen before drawTexts reads DMgong and Khao, so the title block shows them;
    // empty texts leave the state as it was.
    if (!st.str6.isEmpty())
        st.DMgong = st.str6;
    if (!st.str7.isEmpty())
        st.Khao = st.str7;
    drawFrame(cad);
    drawTexts(cad, st, texts);
}

void CAD_Click(Session& session, const SheetTexts& texts, const AnnotationOptions& options, CadSession& cad,
               Prompter& prompter, const CadCommandView& view) {
    // A failed or cancelled connection returns before the cursor changes or anything is drawn.
    if (!cad.ConnectToAcad())
        return;
    if (view.setWaitCursor)
        view.setWaitCursor(true);
    drawSheetIntoCad(cad.acadspace(), session, texts, options);
    const QString error = cad.ZoomAll();
    if (view.setWaitCursor)
        view.setWaitCursor(false);
    // Only ZoomAll's text is checked; when it is empty the saved status is shown instead of a
    // message.
    if (!error.isEmpty())
        prompter.inform(error, QStringLiteral("CAD图形"), MessageIcon::Critical);
    else if (view.showStatus)
        view.showStatus(cad.savedStatus());
}

} // namespace ostrel
