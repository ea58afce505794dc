/*
 * Prints the value table by filling a ValueTableStyle with fixed printer fonts and rule widths and
 * handing it to ValueTablePainter's shared layout and painting, with the printable area as the
 * page rectangle. Each paint call lays the table out again on the painter's device, so painting
 * one page and painting the whole table split the rows the same way. paintPrintedValueTable clamps
 * the label interval in the session before any layout.
 */
#include "output/ValueTablePrinting.h"

#include "output/PrintJob.h"
#include "output/SheetPrinting.h"

#include <QRectF>

namespace ostrel {

namespace {

// The painter's device is the printable area itself, so the rectangle starts at (0, 0); toSize
// rounds the size to whole dots.
QRectF printableArea(const PrintedPage& page) {
    return QRectF(QPointF(0, 0), QSizeF(page.printableDots.toSize()));
}

} // namespace

ValueTableStyle printedValueTableStyle() {
    ValueTableStyle style;
    style.titleFont = printFont(18, true);
    style.titlePosition = {68, 15};
    style.firstRuleWidth = 20;
    style.chainageFont = printFont(16, false);
    style.chainagePosition = {77, 35};
    style.cellFont = printFont(14, false);
    style.lineColumn = 1;
    style.summaryRuleWidth = 5;
    style.summaryFont = printFont(12, false);
    style.dashedRuleWidth = 15;
    style.signOffFont = printFont(13, false);
    return style;
}

std::vector<ValueTablePage> printedValueTablePages(const QPaintDevice& device, const PrintedPage& page,
                                                   const Session& session) {
    return layOutValueTable(device, printableArea(page).size(), session, printedValueTableStyle());
}

void paintPrintedValueTablePage(QPainter& painter, const PrintedPage& page, int index, const Session& session,
                                const SheetTexts& texts) {
    // Without a device there is nothing to lay the pages out on, so nothing is painted.
    if (!painter.device())
        return;
    paintValueTablePageInStyle(painter, printableArea(page),
                               printedValueTablePages(*painter.device(), page, session), index, session,
                               texts, printedValueTableStyle());
}

void paintPrintedValueTable(QPainter& painter, const PrintedPage& page, Session& session,
                            const SheetTexts& texts) {
    // This runs before the device check, so JG is clamped even when nothing gets painted.
    clampLabelInterval(session.state);
    if (!painter.device())
        return;
    const std::vector<ValueTablePage> pages = printedValueTablePages(*painter.device(), page, session);
    const ValueTableStyle style = printedValueTableStyle();
    for (int index = 0; index < static_cast<int>(pages.size()); ++index) {
        // A new page is started only between pages, because the first page is the one the painter
        // already draws on.
        if (index > 0)
            startNextPage(painter);
        paintValueTablePageInStyle(painter, printableArea(page), pages, index, session, texts, style);
    }
}

} // namespace ostrel
