#include "state/Table.h"

#include <string>

namespace ostrel {

void Table::redim(int lastRow, int lastColumn) {
    if (lastRow < 0 || lastColumn < 0) {
        release();
        return;
    }
    rows_ = lastRow + 1;
    columns_ = lastColumn + 1;
    cells_.assign(static_cast<size_t>(rows_) * static_cast<size_t>(columns_), Value());
}

void Table::clear() {
    for (Value& cell : cells_)
        cell.clear();
}

void Table::release() {
    rows_ = 0;
    columns_ = 0;
    cells_.clear();
}

void Table::throwIndexError(int row, int column) const {
    throw TableIndexError(std::string(name_) + ": cell (" + std::to_string(row) + ", " +
                          std::to_string(column) + ") lies outside rows 0.." + std::to_string(rows_ - 1) +
                          ", columns 0.." + std::to_string(columns_ - 1));
}

} // namespace ostrel
