#pragma once
// The rows of the shared scratch table pointStore that the inverse computation and the setting-out
// fill one point at a time.

#include "state/Table.h"

namespace ostrel {

// The first row from 1 whose column 1 is empty; 0 when pointStore is full.
inline int firstFreePointStoreRow(const Table& pointStore) {
    for (int row = 1; row <= pointStore.lastRow(); ++row)
        if (pointStore.at(row, 1).isEmpty())
            return row;
    return 0;
}

} // namespace ostrel
