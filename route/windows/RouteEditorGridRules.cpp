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

void appendNumberedRowBelowLast(FlexGrid& grid) {
    if (grid.Rows() == grid.Row() + 1)
        grid.AddItem(QString::number(grid.Rows()));
}

} // namespace

void gridSelChange(FlexGrid& grid, HighlightedCell& highlighted) {
    grid.setBackColor(routeEditorColours::white);
    // Spare-row trim: at most one row per run. With row 1 the only data row, row Rows - 2 is the
    // header, whose column 1 holds a title, so nothing goes.
    if (grid.TextMatrix(grid.Rows() - 2, 1).isEmpty())
        grid.RemoveItem(grid.Rows() - 1);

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
