#pragma once
// What the editors' tests check of a grid that must show every digit: each text (cells and header)
// fits its column in the grid's font, the last column scrolls into the view, the grid lies inside
// the window that holds it, and the window fits a 1366 x 768 laptop screen.

#include "platform/FlexGrid.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QTableWidget>

namespace ostrel::test {

// Why the grid does not show all its texts whole ("<grid> column <c>: <text>", "<grid>: ..."), or an
// empty text when it does.
inline QString gridNotShownWhole(FlexGrid& grid) {
    const QFontMetrics metrics(grid.table()->font());
    for (int c = 0; c < grid.Cols(); ++c) {
        for (int r = 0; r < grid.Rows(); ++r) {
            const QString text = grid.TextMatrix(r, c);
            if (grid.table()->columnWidth(c) < metrics.horizontalAdvance(text))
                return QStringLiteral("%1 column %2: %3").arg(grid.objectName()).arg(c).arg(text);
        }
    }
    QTableWidget* table = grid.table();
    const QModelIndex last = table->model()->index(0, grid.Cols() - 1);
    QCoreApplication::processEvents(); // the view lays out its widened columns
    table->scrollTo(last);
    if (!table->viewport()->rect().contains(table->visualRect(last)))
        return grid.objectName() + QStringLiteral(": the last column cannot be scrolled into view");
    if (grid.geometry().right() >= grid.parentWidget()->width())
        return grid.objectName() + QStringLiteral(": the grid runs off its window");
    return {};
}

// The window's size with its frame when it is larger than a 1366 x 768 screen, or an empty text.
inline QString sizeBeyondLaptopScreen(const QWidget& window) {
    const QSize size = window.frameGeometry().size();
    if (size.width() <= 1366 && size.height() <= 768)
        return {};
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

} // namespace ostrel::test
