#pragma once
// The row rules that the editors' grids share (the route editor's four grids and the design-section
// editor's two): a spare empty row kept below the table while the user works at its end, a row
// inserted or deleted at the current row, the row numbers in column 0 kept in step.
//
// Column 0 holds each row's number; column 1 is the key column: a row whose column 1 is empty counts
// as empty and is not saved. Row 1 is never removed.

#include "platform/FlexGrid.h"

#include <QColor>

namespace ostrel {

// The spare-row trim that every selection change runs: the last row goes while the row above it is
// empty in column 1, so that at most one empty row stays below the data. It goes only when it holds
// no text itself (in any cell after its row number): emptying the key of the next-to-last row must
// not delete a filled last row, which the next save would then leave out. At most one row per run;
// with row 1 the only data row nothing goes.
void trimSpareRow(FlexGrid& grid);

// The spare-row append: when the current row is the last, a row numbered with its own number is
// appended below it, so that there is always a row below the one being filled.
void appendSpareRowBelowCurrent(FlexGrid& grid);

// Inserts an empty row at the current row r when r > 1 (no row goes above row 1); the current row
// and those below it move down and the current place holds the new row. Then renumbers. Returns
// whether a row went in.
bool insertRowAtCurrent(FlexGrid& grid);

// Deletes the current row r when r > 1 (row 1 is never deleted); then a spare row is appended when
// the current row is the last, and the rows are renumbered. Returns whether a row went.
bool deleteCurrentRow(FlexGrid& grid);

// Column 0 of rows 1 to the last holds 1, 2, 3, ...
void renumberRows(FlexGrid& grid);

// Paints every data cell of the grid in one colour.
void paintDataCells(FlexGrid& grid, const QColor& colour);

} // namespace ostrel
