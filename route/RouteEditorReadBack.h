#pragma once
// What the route editor checks before it writes a route parameter file, so that the file reads back
// as the rows its grids hold: no cell text splits a field or a line or loses a character to GBK, and
// no 序号 is one of the file's block titles, which the loader would take for the start or the end of
// a block (the rows after it read as another block, or not at all). No widgets here.

#include "route/RouteFileWriter.h"

#include <QString>

namespace ostrel {

// The first text the editor would save that would not read back as typed: a start value of the
// method, or a cell of a saved row (its key filled) of the method's grid, the vertical-curve grid or
// the superelevation grid, holding a "," or a line end, a character GBK cannot hold (named with its
// code), or, in 序号, "竖曲线参数", "超高参数" or "END" (with blanks around it, in any letter case:
// routeLineTitle). The message names the block,
// the grid row and the column title. Empty when every text reads back. Row numbers are those of the
// grids as shown, so `texts` are the grids' rows as they stand.
QString readBackCellFault(const RouteEditorTexts& texts, bool intersectionMethod);

} // namespace ostrel
