#pragma once
// The section sheet: one A4 page with the axes and their metre labels, the design outline in red,
// the origin mark, the measured outline and the labelled points with their over/under values in
// blue, the frame and its two rules, the title, the sheet texts, the summary values and the title
// block.
//
// paintSheet paints on any device from the session as it stands; it changes nothing. The summary
// values it shows are those that huituValues (SheetRedraw.h) left in the shared state, so a redraw
// runs huituValues first and then paints.
//
// The measured outline and the labels come from an analysis: they are drawn only while the analysis
// tables hold one (GlobalTables::analysedSection). Before the selected section is analysed the sheet
// shows its located points instead, joined in their order around the design origin.

#include "analysis/AnnotationOptions.h"
#include "analysis/SheetTexts.h"
#include "state/Session.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QSize>
#include <QString>

#include <vector>

namespace ostrel {

// Paints the whole sheet over a device of deviceSize pixels. Text sizes follow boxWidthTwips, the
// width of the sheet's box in twips (size k is k x boxWidthTwips / 6855 points).
void paintSheet(QPainter& painter, QSize deviceSize, double boxWidthTwips, const Session& session,
                const SheetTexts& texts, const AnnotationOptions& options);

class FramePainter;

// The axes with their ticks and metre labels, in a millimetre frame whose origin is the sheet
// centre (y up): 160 mm across, 80 mm up and 70 mm down, labelled every 20 mm at 1:scale.
void paintSheetAxes(FramePainter& frame, double scale, const QFont& font, int penWidth);
// The design outline (red) and the measured outline (blue) in the drawing frame (0.1 m units, origin
// at the sheet centre, y up), both moved by the sheet shifts HengYD and ShuYD.
void paintDesignOutline(FramePainter& frame, const Session& session, int penWidth);
void paintMeasuredOutline(FramePainter& frame, const Session& session, int penWidth);
// Before the section is analysed: its located points (resultTable columns 8 and 9, section x and y in
// metres, in their order around the design origin) as blue circles joined into a closed outline.
void paintLocatedPoints(FramePainter& frame, const Session& session, int penWidth);

// One text of the sheet: top-left corner in the sheet frame (mm, y up), size k, colour, weight.
struct SheetTextItem {
    QPointF position;
    double size = 0.0;
    QColor color;
    bool bold = false;
    QString text;
};

// Texts of the sheet frame, in drawing order: the chainage label, rock class, section name and
// scale line (drawn before the frame), then the title and the summary block.
std::vector<SheetTextItem> sheetCaptionsBeforeFrame(const SharedState& state);
std::vector<SheetTextItem> sheetCaptionsAfterFrame(const SharedState& state);
// The title block lines Text11..Text15 and the sign-off line Text10 below the frame.
std::vector<SheetTextItem> titleBlockItems(const SheetTexts& texts);

// Metre label of the axis at U millimetres of paper: U / 10 x BL / 100, one decimal ("-6.0").
QString axisLabel(int U, double scale);

// One value label of the sheet, from a "line" row of shownAnnotations and the "print" row above it.
struct SheetLabel {
    QPointF foot;             // foot point on the design outline, drawing units, shifted
    QPointF measured;         // measured point, drawing units, shifted
    double value = 0.0;       // over (+) / under (-) distance, m
    double pointNumber = 0.0; // point number
    double angle = 0.0;       // normal angle + PI, or PI for horizontal labels (rad)
    int escapement = 0;       // text direction, tenths of a degree
    QString text;
    // The outer end of the leader: the foot point for under-excavation, else the measured point.
    QPointF anchor() const { return value < 0 ? foot : measured; }
};

// The located points of a selected, not yet analysed section, in drawing units and shifted by
// HengYD/ShuYD: resultTable rows 1.. while columns 8 and 9 hold the section x and y (m). Empty while
// the tables hold an analysis.
std::vector<QPointF> locatedSectionPoints(const Session& session);

std::vector<SheetLabel> sheetLabels(const Session& session, const AnnotationOptions& options);

// " n v" with point numbers, " v" without; v with three decimals.
QString labelText(double value, double pointNumber, const AnnotationOptions& options);

// Label font Height and Width in device units for a box of this width in twips.
int labelFontHeight(double boxWidthTwips);
int labelFontWidth(double boxWidthTwips);

// Device position of a label's top-left corner: the anchor mapped to pixels and moved 0.6 of the
// font height towards the top of the text, so that the text line straddles the anchor.
QPointF labelDevicePosition(const SheetLabel& label, double scale, QSizeF deviceSize, int fontHeight);

} // namespace ostrel
