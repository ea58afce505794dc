#pragma once
// What a redraw of the sheet and the value table changes in the shared state, apart from the
// pictures themselves: the summary values str1..str7 and the "str" row of drawList, the title-block
// values DMgong, Khao, DMmi, DMlei, and the label interval JG brought into 1..6.
//
// A redraw (the main window's huitu) runs huituValues and then repaints the sheet with paintSheet
// and the table with paintValueTable.

#include "state/Session.h"

namespace ostrel {

void huituValues(Session& session);

} // namespace ostrel
