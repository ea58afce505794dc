/*
 * Moves the yellow highlight of a design-section grid from the caller's remembered row to the
 * newly selected cell, and paints data cells white.
 */
#include "section/windows/DesignSectionGridRules.h"

#include "platform/FlexGridRows.h"

namespace ostrel {

namespace {

void paintRow(FlexGrid& grid, int row, const QColor& colour) {
    for (int c = 0; c < grid.Cols(); ++c)
        grid.setCellBackColorAt(row, c, colour);
}

} // namespace

void designGridSelChange(FlexGrid& grid, int& lastPaintedRow) {
    trimSpareRow(grid);
    const int row = grid.RowSel();
    const int col = grid.ColSel();
    // A selection in the header row (row 0) leaves the highlight and the remembered row unchanged.
    if (row < 1)
        return;
    paintRow(grid, lastPaintedRow, designEditorColours::white);
    grid.setCurrentCell(row, col);
    grid.setCellBackColor(designEditorColours::selected);
    lastPaintedRow = row;
    appendSpareRowBelowCurrent(grid);
}

void paintDesignGridWhite(FlexGrid& grid) {
    paintDataCells(grid, designEditorColours::white);
}

} // namespace ostrel
