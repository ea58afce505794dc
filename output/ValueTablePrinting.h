#pragma once
// The printed over/under value table: the layout of the screen table on A4 pages, with fixed point
// sizes and heavier rules; a point's line is printed only when it holds an over/under value. A table
// longer than a page goes on over as many pages as it needs (ValueTablePainter.h).

#include "analysis/SheetTexts.h"
#include "analysis/ValueTablePainter.h"
#include "output/PrintedPage.h"
#include "state/Session.h"

#include <QPainter>

namespace ostrel {

ValueTableStyle printedValueTableStyle();

// The pages of the table on a printer page (the painter's device is the printable area in dots).
std::vector<ValueTablePage> printedValueTablePages(const QPaintDevice& device, const PrintedPage& page,
                                                   const Session& session);

// Paints page `index` (from 0) of the table on a printer page.
void paintPrintedValueTablePage(QPainter& painter, const PrintedPage& page, int index, const Session& session,
                                const SheetTexts& texts);

// Paints the whole table on a printer, starting a new page of the document for each page after the
// first (startNextPage, PrintJob.h). Brings the label interval JG into 1..6 first, as the screen table
// does.
void paintPrintedValueTable(QPainter& painter, const PrintedPage& page, Session& session,
                            const SheetTexts& texts);

} // namespace ostrel
