#pragma once
// The printed section sheet: one A4 page drawn anew from the tables and the shared state (not a copy
// of the screen): the axes with their metre labels, the design and measured outlines and the labelled
// over/under values at 1:BL in the upper part, then the title, the frame, the summary values and the
// title block.

#include "analysis/AnnotationOptions.h"
#include "analysis/SheetTexts.h"
#include "output/PrintedPage.h"
#include "state/Session.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QString>

#include <vector>

namespace ostrel {

// A font of the printed pages: face "宋体" at a size in points, drawn with the printing copy of its
// font (PrintFonts.h). Printed texts are plain (digits, Latin and Chinese characters), so they are
// laid out without shaping, which keeps every character in the text layer of a PDF.
QFont printFont(double points, bool bold);

// One text of the printed page: top-left corner of its first character in the page frame
// (0, 0)-(210, 297) over the printable area, y down.
struct PageText {
    QPointF position;
    double size = 0.0; // points
    bool bold = false;
    QColor color;
    QString text;
};

// The texts of the page frame in printing order: chainage, rock class, section name and scale (above
// the frame's rules), then the title, the summary block, the title block and the sign-off line.
std::vector<PageText> printedSheetTexts(const SharedState& state, const SheetTexts& texts);

// The summary and title-block values as the last redraw stored them in the "str" row of drawList:
// str1..str5 from columns 1 to 5, DMgong from 6, DMmi from 8 and DMlei from 9, each copied as it
// stands, an empty cell included; while the tables hold no analysis, str1, str2, str3 and str5 are
// empty (strRowValue). Without a "str" row nothing changes.
void takePrintedSheetValues(Session& session);

// Paints the sheet on a printer page (the painter's device is the printable area in dots). Takes the
// "str" row's values into the shared state first; labels are drawn only from an analysis of the
// section on the sheet.
void paintPrintedSheet(QPainter& painter, const PrintedPage& page, Session& session, const SheetTexts& texts,
                       const AnnotationOptions& options);

} // namespace ostrel
