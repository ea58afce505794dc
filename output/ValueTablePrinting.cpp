#include "output/ValueTablePrinting.h"

#include "output/SheetPrinting.h"

#include <QSize>

namespace ostrel {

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

void paintPrintedValueTable(QPainter& painter, const PrintedPage& page, Session& session,
                            const SheetTexts& texts) {
    clampLabelInterval(session.state);
    paintValueTableInStyle(painter, page.printableDots.toSize(), session, texts, printedValueTableStyle());
}

} // namespace ostrel
