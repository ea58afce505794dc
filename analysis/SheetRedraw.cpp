/*
 * Updates the shared state a redraw needs before painting: first the sheet's summary values, then
 * the label interval.
 */
#include "analysis/SheetRedraw.h"

#include "analysis/SheetSummary.h"
#include "analysis/ValueTablePainter.h"

namespace ostrel {

void huituValues(Session& session) {
    updateSheetSummary(session);
    clampLabelInterval(session.state);
}

} // namespace ostrel
