#pragma once
// A global table: two-dimensional, row first, both indexes from 0.
//
// Sizes are given as upper bounds, the way the tables are described ("rows 0 to 25"). A table is
// sized only by re-dimensioning, which empties every cell; until then it has no cells. Every access
// is bounds checked: an index outside the table throws TableIndexError, which the command that
// caused it reports.
//
// A one-dimensional list (distanceList, lineFields) is a table of one column, reached with at(i).
//
// Memory grows with the rows that hold data, not with the size: a row gets its cells when one of
// them is first reached for writing (the non-const at()); until then it costs nothing and its
// cells read as empty. So a table sized by the lines of a file full of blank lines stays small.
// The rows a clear() or a re-dimensioning empties are kept, emptied, for the rows written next
// (while the number of columns stays), so that a table refilled command after command does not free
// and allocate its rows each time; a re-dimensioning to another width, or to no cells, gives them
// back.
//
// Every re-dimensioning gives the table a new generation number, unique in the run, so a reader that
// kept copies of a table (the section editor's snapshots) can tell whether the table it copied still
// stands or has been replaced since. A table assigned from another takes that table's generation.

#include "state/Value.h"

#include <cstdint>
#include <memory>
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
    Table(const Table& other);
    Table& operator=(const Table& other);
    Table(Table&&) noexcept = default;
    Table& operator=(Table&&) noexcept = default;

    // Rows 0..lastRow, columns 0..lastColumn, every cell empty. A negative bound gives no cells.
    void redim(int lastRow, int lastColumn);
    // One-dimensional: indexes 0..lastIndex.
    void redimList(int lastIndex) { redim(lastIndex, 0); }
    // Every cell holds nothing; the size stays.
    void clear();

    int rowCount() const { return rowCount_; }
    int columnCount() const { return columns_; }
    int lastRow() const { return rowCount_ - 1; }
    int lastColumn() const { return columns_ - 1; }
    bool hasCells() const { return rowCount_ > 0 && columns_ > 0; }
    bool contains(int row, int column) const {
        return row >= 0 && row < rowCount_ && column >= 0 && column < columns_;
    }

    // Inline: route geometry reads cells in its innermost loops. The non-const form gives the row
    // its cells; the const form reads an untouched row as empty without allocating.
    Value& at(int row, int column) {
        if (!contains(row, column))
            throwIndexError(row, column);
        return rowCells(row)[column];
    }
    const Value& at(int row, int column) const {
        if (!contains(row, column))
            throwIndexError(row, column);
        const size_t r = static_cast<size_t>(row);
        if (r >= rows_.size() || !rows_[r])
            return emptyCell();
        return rows_[r][column];
    }
    Value& at(int index) { return at(index, 0); }
    const Value& at(int index) const { return at(index, 0); }

    const char* name() const { return name_; }
    // Changes with every redim(); 0 before the first.
    std::uint64_t generation() const { return generation_; }

    // Rows that hold cells (written, or reached for writing), for tests of the memory rule.
    int rowsWithCells() const;

private:
    [[noreturn]] void throwIndexError(int row, int column) const;
    // What an untouched cell reads as. Inline: the route geometry reads untouched cells in its loops.
    static const Value& emptyCell() {
        static const Value empty;
        return empty;
    }
    Value* rowCells(int row) {
        const size_t r = static_cast<size_t>(row);
        if (r >= rows_.size() || !rows_[r])
            return allocateRow(r);
        return rows_[r].get();
    }
    Value* allocateRow(size_t row);
    // Empties the rows that have cells and keeps them as spare rows; no row has cells afterwards.
    void keepRowsAsSpare();

    const char* name_;
    int rowCount_ = 0;
    int columns_ = 0;
    // One entry per row up to the last row that has cells; a row's cells never move once made, so a
    // reference to a cell stays good while other rows are written.
    std::vector<std::unique_ptr<Value[]>> rows_;
    // Emptied rows of columns_ cells, for allocateRow() to take before it allocates.
    std::vector<std::unique_ptr<Value[]>> spareRows_;
    std::uint64_t generation_ = 0;
};

// A cell as a number (Value::toNumber); a cell outside the table counts as empty, 0.
inline double numberAt(const Table& table, int row, int column) {
    return table.contains(row, column) ? table.at(row, column).toNumber() : 0.0;
}

// Whether column 0 of the row holds the tag ("line", "str", ...); false for a row outside the table.
inline bool rowTagged(const Table& table, int row, const char* tag) {
    return table.contains(row, 0) && table.at(row, 0) == tag;
}

} // namespace ostrel
