#pragma once
// The rows of an editor's grid as texts, and the rule both editors save by: column 1 is a row's key,
// and a row without key is not written. Before it writes, an editor stops at a row that holds data
// without its key, so that nothing the user typed is dropped without a word. No widgets here.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ostrel {

// The data rows of one grid (grid rows 1..n), each the texts of its cells from column 0 (the row
// number) on.
using KeyedGridRows = std::vector<QStringList>;

// A row that holds data in some cell other than its row number (column 0) while its key cell
// (column 1) is empty: the writer would leave it out. Returns the grid row number (1-based) of the
// first such row.
std::optional<int> firstRowWithDataButNoKey(const KeyedGridRows& rows);

// The rows whose key cell is filled, in order (the rows the writer writes).
KeyedGridRows rowsWithKey(const KeyedGridRows& rows);

// The rows without the spare rows below the last one that holds anything: rows whose cells after the
// row number are all empty, which the grid adds and drops as the selection moves. Two grids whose
// rows are equal so hold the same texts for the user.
KeyedGridRows withoutSpareRows(const KeyedGridRows& rows);

// The message that stops a save at such a row: it names the grid by its caption, the row and the
// key column's title.
QString rowWithoutKeyMessage(const QString& gridCaption, int row, const QString& keyTitle);

} // namespace ostrel
