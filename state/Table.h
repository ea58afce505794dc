#pragma once
// A global table: two-dimensional, row first, both indexes from 0.
//
// Sizes are given as upper bounds, the way the tables are described ("rows 0 to 25"). A table is
// sized only by re-dimensioning, which empties every cell; until then it has no cells. Every access
// is bounds checked: an index outside the table throws TableIndexError, which the command that
// caused it reports.
//
// A one-dimensional list (distanceList, lineFields) is a table of one column, reached with at(i).

#include "state/Value.h"

#include <stdexcept>
#include <vector>

namespace ostrel {

class TableIndexError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

class Table {
public:
    explicit Table(const char* name = "table") : name_(name) {}

    // Rows 0..lastRow, columns 0..lastColumn, every cell empty. A negative bound gives no cells.
    void redim(int lastRow, int lastColumn);
    // One-dimensional: indexes 0..lastIndex.
    void redimList(int lastIndex) { redim(lastIndex, 0); }
    // Every cell holds nothing; the size stays.
    void clear();
    // No cells at all, as before the first re-dimensioning.
    void release();

    int rowCount() const { return rows_; }
    int columnCount() const { return columns_; }
    int lastRow() const { return rows_ - 1; }
    int lastColumn() const { return columns_ - 1; }
    bool hasCells() const { return rows_ > 0 && columns_ > 0; }
    bool contains(int row, int column) const {
        return row >= 0 && row < rows_ && column >= 0 && column < columns_;
    }

    // Inline: route geometry reads cells in its innermost loops.
    Value& at(int row, int column) {
        if (!contains(row, column))
            throwIndexError(row, column);
        return cells_[index(row, column)];
    }
    const Value& at(int row, int column) const {
        if (!contains(row, column))
            throwIndexError(row, column);
        return cells_[index(row, column)];
    }
    Value& at(int index) { return at(index, 0); }
    const Value& at(int index) const { return at(index, 0); }

    const char* name() const { return name_; }

private:
    [[noreturn]] void throwIndexError(int row, int column) const;
    size_t index(int row, int column) const {
        return static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column);
    }

    const char* name_;
    int rows_ = 0;
    int columns_ = 0;
    std::vector<Value> cells_;
};

} // namespace ostrel
