#pragma once
// The printed over/under value table: the layout of the screen table on an A4 page, with fixed
// point sizes and heavier rules; a point's line is printed only when it holds an over/under value.

#include "analysis/SheetTexts.h"
#include "analysis/ValueTablePainter.h"
#include "output/PrintedPage.h"
#include "state/Session.h"

#include <QPainter>

namespace ostrel {

ValueTableStyle printedValueTableStyle();

// Paints the table on a printer page (the painter's device is the printable area in dots). Brings
// the label interval JG into 1..6 first, as the screen table does.
void paintPrintedValueTable(QPainter& painter, const PrintedPage& page, Session& session,
                            const SheetTexts& texts);

} // namespace ostrel
