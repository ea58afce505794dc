#pragma once
// The editing rules of the design-section editor's two grids (GridShe, GridDingwei): the selected
// cell painted yellow, one spare empty row kept below the data, inserting and deleting rows with
// the row numbers in column 0 kept in step. Column 1 is the key column: a row whose cell 1 is empty
// is not saved.

#include "platform/FlexGrid.h"

#include <QColor>

namespace ostrel {

namespace designEditorColours {
inline const QColor white{255, 255, 255};
inline const QColor selected{255, 255, 0};
} // namespace designEditorColours

// The selection-change routine of either grid. `lastPaintedRow` is the grid's row last painted as
// selected: the last row goes while the row above it has an empty cell 1; that row is painted
// white; the selected cell becomes current and yellow and its row the last painted; a numbered row
// is appended when the selected row is the last.
void designGridSelChange(FlexGrid& grid, int& lastPaintedRow);

// charuShe: for a current row r > 1 an empty row numbered r goes in at r; no row goes above row 1.
// Then column 0 is renumbered.
void insertDesignGridRow(FlexGrid& grid);

// shanchuShe: for a current row r > 1 that row goes; the first data row is never deleted. A numbered
// row is appended when the current row is then the last. Then column 0 is renumbered.
void deleteDesignGridRow(FlexGrid& grid);

// Column 0 of rows 1 to the last holds 1, 2, 3, ...
void renumberDesignGrid(FlexGrid& grid);

// Every data cell of the grid white.
void paintDesignGridWhite(FlexGrid& grid);

} // namespace ostrel
