#include "section/windows/DesignSectionGridRules.h"

namespace ostrel {

namespace {

void paintRow(FlexGrid& grid, int row, const QColor& colour) {
    for (int c = 0; c < grid.Cols(); ++c)
        grid.setCellBackColorAt(row, c, colour);
}

void appendNumberedRowBelowLast(FlexGrid& grid) {
    if (grid.Rows() == grid.Row() + 1)
        grid.AddItem(QString::number(grid.Rows()));
}

} // namespace

void designGridSelChange(FlexGrid& grid, int& lastPaintedRow) {
    // At most one spare row: with row 1 the only data row, the row above the last is the header,
    // whose cell 1 holds a caption, so nothing goes.
    if (grid.TextMatrix(grid.Rows() - 2, 1).isEmpty())
        grid.RemoveItem(grid.Rows() - 1);
    const int row = grid.RowSel();
    const int col = grid.ColSel();
    if (row < 1)
        return;
    paintRow(grid, lastPaintedRow, designEditorColours::white);
    grid.setCurrentCell(row, col);
    grid.setCellBackColor(designEditorColours::selected);
    lastPaintedRow = row;
    appendNumberedRowBelowLast(grid);
}

void insertDesignGridRow(FlexGrid& grid) {
    const int row = grid.Row();
    if (row > 1)
        grid.AddItem(QString::number(row), row);
    renumberDesignGrid(grid);
}

void deleteDesignGridRow(FlexGrid& grid) {
    const int row = grid.Row();
    if (row > 1)
        grid.RemoveItem(row);
    appendNumberedRowBelowLast(grid);
    renumberDesignGrid(grid);
}

void renumberDesignGrid(FlexGrid& grid) {
    for (int r = 1; r < grid.Rows(); ++r)
        grid.setTextMatrix(r, 0, QString::number(r));
}

void paintDesignGridWhite(FlexGrid& grid) {
    for (int r = 1; r < grid.Rows(); ++r)
        paintRow(grid, r, designEditorColours::white);
}

} // namespace ostrel
