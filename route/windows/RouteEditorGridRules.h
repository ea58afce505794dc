#pragma once
// The editing rules that the route editor's four grids share: the highlighted cell and the colours
// of an edit, on top of the row rules of every editor grid (FlexGridRows.h): a spare empty row kept
// below the table, inserting and deleting rows with the row numbers in column 0 kept in step.

#include "platform/FlexGrid.h"

#include <QColor>

namespace ostrel {

// The one cell shown highlighted (yellow), shared by the four grids of the editor.
struct HighlightedCell {
    int row = 1;
    int col = 1;
};

namespace routeEditorColours {
inline const QColor white{255, 255, 255};
inline const QColor highlighted{255, 255, 0};
inline const QColor editedCell{192, 192, 255};  // the cell just edited, and a row inserted or deleted
inline const QColor enteredCell{255, 255, 192}; // the cell that Enter moved to
} // namespace routeEditorColours

// The selection-change routine (GridJiao_SelChange, GridJi_SelChange, GridShu_SelChange,
// GridCho_SelChange): data cells white; the spare-row trim; the old highlighted cell painted white
// and the selected cell made current and painted yellow; a numbered row appended when the selected
// row is the last.
void gridSelChange(FlexGrid& grid, HighlightedCell& highlighted);

// Insert a row at the current row r (charuJiao, charuJi, charuShu, charucho): for r > 1 a new row
// numbered r goes in at r and is painted light blue; no row goes above row 1. Then renumbers.
void insertGridRow(FlexGrid& grid);

// Delete the current row r (shanchuJiao, shanchuJi, shanchuShu, shanchucho): for r > 1 the row goes;
// the row now at the current place is painted light blue (row 1 too, when nothing went); a numbered
// row is appended when the current row is the last. Then renumbers.
void deleteGridRow(FlexGrid& grid);

// Empties every data cell of the grid; the number of rows stays.
void emptyDataCells(FlexGrid& grid);

} // namespace ostrel
