#pragma once
// Text pasted into a grid, read as a spreadsheet writes a block of cells to the clipboard: cells
// separated by tabs, rows by line ends (CR LF, LF or CR), the last row usually ended too. A cell
// that holds a tab, a line end or a double quote is written in double quotes, a quote inside it
// doubled: such a cell is read back whole, so that its tab or line end never moves the cells after it.

#include <QString>
#include <QStringList>

#include <vector>

namespace ostrel {

// The rows of the block, each the texts of its cells from the left. Line ends at the very end, one
// or several, close the last row and make no row of their own; text without tab or line end is one
// cell.
//
// A cell that starts with a double quote runs to the closing quote ("" inside is one quote) and
// holds the text between, tabs and line ends included. The closing quote must end the cell (a tab,
// a line end or the end of the text follows it); a cell whose quote is never closed that way is no
// quoted cell and reads as the text it holds up to the next tab or line end, quote included, so an
// unbalanced quote never takes the rest of the text into one cell.
std::vector<QStringList> pastedCells(const QString& text);

// The number of cells of the widest row.
int pastedWidth(const std::vector<QStringList>& rows);

} // namespace ostrel
