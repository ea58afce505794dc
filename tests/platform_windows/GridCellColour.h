#pragma once
// The background a grid's data cell shows, read from the view under the grid: the colour painted
// on the cell, or the grid's general background where the cell has none of its own.

#include "platform/FlexGrid.h"

#include <QColor>
#include <QPalette>
#include <QTableWidget>

namespace ostrel::test {

inline QColor shownBackColor(const FlexGrid& grid, int row, int col) {
    const QTableWidgetItem* item = grid.table()->item(row - 1, col);
    if (item && item->background().style() != Qt::NoBrush)
        return item->background().color();
    return grid.table()->palette().color(QPalette::Base);
}

} // namespace ostrel::test
