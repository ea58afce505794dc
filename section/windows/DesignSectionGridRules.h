#pragma once
// The editing rules of the design-section editor's two grids (GridShe, GridDingwei): the selected
// cell painted yellow, on top of the row rules of every editor grid (FlexGridRows.h): one spare
// empty row kept below the data, inserting and deleting rows with the row numbers in column 0 kept
// in step. Column 1 is the key column: a row whose cell 1 is empty is not saved.

#include "platform/FlexGrid.h"

#include <QColor>

namespace ostrel {

namespace designEditorColours {
inline const QColor white{255, 255, 255};
inline const QColor selected{255, 255, 0};
} // namespace designEditorColours

// The selection-change routine of either grid. `lastPaintedRow` is the grid's row last painted as
// selected: the spare-row trim; that row is painted white; the selected cell becomes current and
// yellow and its row the last painted; a numbered row is appended when the selected row is the last.
void designGridSelChange(FlexGrid& grid, int& lastPaintedRow);

// Every data cell of the grid white.
void paintDesignGridWhite(FlexGrid& grid);

} // namespace ostrel
