#pragma once
// Checks the route editor makes before it writes a route parameter file, so that nothing the user
// typed is dropped without a word. No widgets here.

#include "route/RouteFileWriter.h"

#include <QString>
#include <optional>

namespace ostrel {

// A grid row that holds data in some cell other than its row number (column 0) while its key cell
// (column 1) is empty: the writer would leave it out. `rows` are the grid's data rows 1..n.
// Returns the grid row number (1-based) of the first such row.
std::optional<int> firstRowWithDataButNoKey(const GridTexts& rows);

// The rows whose key cell is filled, in order (the rows the writer writes).
GridTexts rowsWithKey(const GridTexts& rows);

// The message that stops a save at such a row: it names the grid by its caption, the row and the
// key column's title.
QString rowWithoutKeyMessage(const QString& gridCaption, int row, const QString& keyTitle);

} // namespace ostrel
