#pragma once
// Text pasted into a grid, read as a spreadsheet writes a block of cells to the clipboard: cells
// separated by tabs, rows by line ends (CR LF, LF or CR), the last row usually ended too.

#include <QString>
#include <QStringList>

#include <vector>

namespace ostrel {

// The rows of the block, each the texts of its cells from the left. Line ends at the very end, one
// or several, close the last row and make no row of their own; text without tab or line end is one
// cell.
std::vector<QStringList> pastedCells(const QString& text);

// The number of cells of the widest row.
int pastedWidth(const std::vector<QStringList>& rows);

} // namespace ostrel
