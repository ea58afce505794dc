#pragma once
// The section sheet as a CAD drawing: the axes with their scale, the design outline, the measured
// outline, the labelled over/under values with their leaders, the frame, the title and the title
// block, added to the model space of the main window's CAD drawing.
//
// One drawing unit is one centimetre of the printed sheet at 1:BL (BL/100 m); the origin is the
// design-section origin, x to the right, y up. A point (x, y) of the drawing tables (0.1 m units) is
// placed at ((x + HengYD)·10/BL, (y + ShuYD)·10/BL); the shifts move outlines and labels, not the axes.
// Colours are AutoCAD colour indices: 1 red, 5 blue; texts of the title block keep the layer's.

#include "analysis/AnnotationOptions.h"
#include "analysis/SheetTexts.h"
#include "platform/CadSession.h"
#include "platform/Prompter.h"
#include "state/Session.h"

#include <functional>

namespace ostrel {

// The lineweight of the frame and its two rules, hundredths of a millimetre.
inline constexpr int kSheetFrameLineweight = 50;

// The fixed sign-off line of the drawing (62 characters).
QString cadSignOffLine();

// Adds the sheet to the drawing. Takes str6 into DMgong and str7 into Khao when they are not empty.
// The measured outline and the labels only from an analysis of the section on the sheet; before it,
// the located points joined into an outline.
void drawSheetIntoCad(CadDrawing& acadspace, Session& session, const SheetTexts& texts,
                      const AnnotationOptions& options);

struct CadCommandView {
    std::function<void(bool busy)> setWaitCursor;
    std::function<void(const QString& text)> showStatus; // the status bar
};

// The command "CAD图形": connects the main window's CAD session (the first time the user chooses the
// DXF file, later whether to add to the run's drawing or start a new file; cancelled, nothing is
// drawn), draws the sheet and saves the drawing, and names the file in the status bar. A file that
// cannot be written is reported and stays as it was, and the sheet is taken back from the drawing.
void CAD_Click(Session& session, const SheetTexts& texts, const AnnotationOptions& options, CadSession& cad,
               Prompter& prompter, const CadCommandView& view);

} // namespace ostrel
