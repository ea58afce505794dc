/*
 * Keeps a named grid of Values whose rows are allocated on first use; redim and clear reset
 * emptied row buffers and keep them on a spare list for reuse instead of freeing them, and each
 * redim stamps a new generation from a process-wide counter.
 */
#include "state/Table.h"

#include <algorithm>
#include <atomic>
#include <string>

namespace ostrel {

namespace {

std::uint64_t nextGeneration() {
    // Atomic, so tables on different threads never share a generation; the first one handed out is
    // 1.
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

} // namespace

Table::Table(const Table& other)
    : name_(other.name_), rowCount_(other.rowCount_), columns_(other.columns_),
      generation_(other.generation_) {
    rows_.resize(other.rows_.size());
    for (size_t r = 0; r < other.rows_.size(); ++r) {
        if (!other.rows_[r])
            continue;
        rows_[r] = std::make_unique<Value[]>(static_cast<size_t>(columns_));
        std::copy(other.rows_[r].get(), other.rows_[r].get() + columns_, rows_[r].get());
    }
}

Table& Table::operator=(const Table& other) {
    if (this != &other) {
        // Building the copy first leaves this table unchanged if an allocation throws.
        Table copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void Table::redim(int lastRow, int lastColumn) {
    generation_ = nextGeneration();
    // A negative bound on either axis empties the table: redim(4, 2) gives 5 rows of 3 columns,
    // redim(-1, 2) none.
    const int columns = lastRow < 0 || lastColumn < 0 ? 0 : lastColumn + 1;
    // Spare rows are reused only at the same width, since each holds exactly columns_ cells.
    if (columns == columns_) {
        keepRowsAsSpare();
    } else {
        rows_.clear();
        spareRows_.clear();
    }
    rowCount_ = columns == 0 ? 0 : lastRow + 1;
    columns_ = columns;
}

void Table::clear() {
    // Every cell holds nothing again, as an untouched row reads; the size stays.
    keepRowsAsSpare();
}

void Table::keepRowsAsSpare() {
    for (std::unique_ptr<Value[]>& row : rows_) {
        if (!row)
            continue;
        std::fill(row.get(), row.get() + columns_, Value());
        spareRows_.push_back(std::move(row));
    }
    rows_.clear();
}

int Table::rowsWithCells() const {
    int n = 0;
    for (const auto& row : rows_)
        n += row ? 1 : 0;
    return n;
}

Value* Table::allocateRow(size_t row) {
    if (row >= rows_.size())
        rows_.resize(row + 1);
    if (spareRows_.empty()) {
        rows_[row] = std::make_unique<Value[]>(static_cast<size_t>(columns_));
    } else {
        rows_[row] = std::move(spareRows_.back());
        spareRows_.pop_back();
    }
    return rows_[row].get();
}

void Table::throwIndexError(int row, int column) const {
    throw TableIndexError(std::string(name_) + ": cell (" + std::to_string(row) + ", " +
                          std::to_string(column) + ") lies outside rows 0.." + std::to_string(rowCount_ - 1) +
                          ", columns 0.." + std::to_string(columns_ - 1));
}

} // namespace ostrel
