/*
 * Applies the route editor's shared grid rules: a selection change moves the one highlighted cell,
 * while inserting and deleting leave the row work to the shared row rules and then paint the
 * current row as edited.
 */
#include "route/windows/RouteEditorGridRules.h"

#include "platform/FlexGridRows.h"

namespace ostrel {

namespace {

void paintCurrentRow(FlexGrid& grid, const QColor& colour) {
    // Cell by cell, as the current cell: the current column ends on the last column.
    for (int c = 0; c < grid.Cols(); ++c) {
        grid.setCol(c);
        grid.setCellBackColor(colour);
    }
}

} // namespace

void gridSelChange(FlexGrid& grid, HighlightedCell& highlighted) {
    grid.setBackColor(routeEditorColours::white);
    trimSpareRow(grid);

    const int row = grid.RowSel();
    const int col = grid.ColSel();
    // Row 0 is the header row: selecting it leaves the highlighted cell where it was.
    if (row < 1)
        return;
    if (row != highlighted.row || col != highlighted.col)
        grid.setCellBackColorAt(highlighted.row, highlighted.col, routeEditorColours::white);
    grid.setCurrentCell(row, col);
    highlighted = {row, col};
    grid.setCellBackColor(routeEditorColours::highlighted);
    appendSpareRowBelowCurrent(grid);
}

void insertGridRow(FlexGrid& grid) {
    if (insertRowAtCurrent(grid))
        paintCurrentRow(grid, routeEditorColours::editedCell);
}

void deleteGridRow(FlexGrid& grid) {
    deleteCurrentRow(grid);
    // Painted even when nothing was deleted, so row 1 then shows light blue too.
    paintCurrentRow(grid, routeEditorColours::editedCell);
}

void emptyDataCells(FlexGrid& grid) {
    // Starts at row 1 so the header titles stay.
    for (int r = 1; r < grid.Rows(); ++r) {
        for (int c = 0; c < grid.Cols(); ++c)
            grid.setTextMatrix(r, c, QString());
    }
}

} // namespace ostrel
