#include "route/windows/RouteEditorGridRules.h"

namespace ostrel {

namespace {

void paintCurrentRow(FlexGrid& grid, const QColor& colour) {
    // Cell by cell, as the current cell: the current column ends on the last column.
    for (int c = 0; c < grid.Cols(); ++c) {
        grid.setCol(c);
        grid.setCellBackColor(colour);
    }
}

// Whether any data cell of the row (columns 1 on; column 0 is the row number) holds text.
bool rowHoldsText(FlexGrid& grid, int row) {
    for (int c = 1; c < grid.Cols(); ++c)
        if (!grid.TextMatrix(row, c).isEmpty())
            return true;
    return false;
}

void appendNumberedRowBelowLast(FlexGrid& grid) {
    if (grid.Rows() == grid.Row() + 1)
        grid.AddItem(QString::number(grid.Rows()));
}

} // namespace

void gridSelChange(FlexGrid& grid, HighlightedCell& highlighted) {
    grid.setBackColor(routeEditorColours::white);
    // Spare-row trim: at most one row per run. With row 1 the only data row, row Rows - 2 is the
    // header, whose column 1 holds a title, so nothing goes. The last row goes only when it holds no
    // text itself: clearing the key of the row above must not delete a filled last row (an
    // intersection-point route would lose its end point at the next save).
    const int last = grid.Rows() - 1;
    if (last >= 2 && grid.TextMatrix(last - 1, 1).isEmpty() && !rowHoldsText(grid, last))
        grid.RemoveItem(last);

    const int row = grid.RowSel();
    const int col = grid.ColSel();
    if (row < 1)
        return;
    if (row != highlighted.row || col != highlighted.col)
        grid.setCellBackColorAt(highlighted.row, highlighted.col, routeEditorColours::white);
    grid.setCurrentCell(row, col);
    highlighted = {row, col};
    grid.setCellBackColor(routeEditorColours::highlighted);
    appendNumberedRowBelowLast(grid);
}

void insertGridRow(FlexGrid& grid) {
    const int row = grid.Row();
    if (row > 1) {
        grid.AddItem(QString::number(row), row);
        paintCurrentRow(grid, routeEditorColours::editedCell);
    }
    renumberGridRows(grid);
}

void deleteGridRow(FlexGrid& grid) {
    const int row = grid.Row();
    if (row > 1)
        grid.RemoveItem(row);
    paintCurrentRow(grid, routeEditorColours::editedCell);
    appendNumberedRowBelowLast(grid);
    renumberGridRows(grid);
}

void renumberGridRows(FlexGrid& grid) {
    for (int r = 1; r < grid.Rows(); ++r)
        grid.setTextMatrix(r, 0, QString::number(r));
}

void paintDataCellsWhite(FlexGrid& grid) {
    for (int r = 1; r < grid.Rows(); ++r) {
        for (int c = 0; c < grid.Cols(); ++c)
            grid.setCellBackColorAt(r, c, routeEditorColours::white);
    }
}

void emptyDataCells(FlexGrid& grid) {
    for (int r = 1; r < grid.Rows(); ++r) {
        for (int c = 0; c < grid.Cols(); ++c)
            grid.setTextMatrix(r, c, QString());
    }
}

} // namespace ostrel
