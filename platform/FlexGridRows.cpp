/*
 * Row edits on a grid that keep column 0 numbered 1, 2, 3 and keep a spare row at the end;
 * insertion and deletion both renumber afterwards, and deletion first restores the spare row.
 */
#include "platform/FlexGridRows.h"

namespace ostrel {

namespace {

// Whether any cell of the row after its row number holds text.
bool rowHoldsText(const FlexGrid& grid, int row) {
    for (int c = 1; c < grid.Cols(); ++c) {
        if (!grid.TextMatrix(row, c).isEmpty())
            return true;
    }
    return false;
}

} // namespace

void trimSpareRow(FlexGrid& grid) {
    const int last = grid.Rows() - 1;
    // With Rows() 5, last is 4: row 4 goes only if row 3's column 1 is empty and row 4 holds no
    // text past column 0.
    if (last >= 2 && grid.TextMatrix(last - 1, 1).isEmpty() && !rowHoldsText(grid, last))
        grid.RemoveItem(last);
}

void appendSpareRowBelowCurrent(FlexGrid& grid) {
    if (grid.Rows() == grid.Row() + 1)
        grid.AddItem(QString::number(grid.Rows()));
}

bool insertRowAtCurrent(FlexGrid& grid) {
    const int row = grid.Row();
    const bool inserted = row > 1;
    if (inserted)
        grid.AddItem(QString::number(row), row);
    renumberRows(grid);
    return inserted;
}

bool deleteCurrentRow(FlexGrid& grid) {
    const int row = grid.Row();
    // The && keeps RemoveItem from being called for row 1 or the header row.
    const bool deleted = row > 1 && grid.RemoveItem(row);
    appendSpareRowBelowCurrent(grid);
    renumberRows(grid);
    return deleted;
}

void renumberRows(FlexGrid& grid) {
    for (int r = 1; r < grid.Rows(); ++r)
        grid.setTextMatrix(r, 0, QString::number(r));
}

void paintDataCells(FlexGrid& grid, const QColor& colour) {
    for (int r = 1; r < grid.Rows(); ++r) {
        for (int c = 0; c < grid.Cols(); ++c)
            grid.setCellBackColorAt(r, c, colour);
    }
}

} // namespace ostrel
