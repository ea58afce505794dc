/*
 * Reads and writes the forward stations in pointStore rows. The count comes from scanning down
 * from row 1 to the first row that is not a station. An insertion first shifts the rows from the
 * insertion point down by one, starting at the last row, so the stored stations stay in chainage
 * order with no gaps. The capacity is the table's last row, provided the table reaches column 13.
 */
#include "tools/ForwardStationStore.h"

#include <algorithm>

namespace ostrel {

namespace {

constexpr int kMarkColumn = 0;
constexpr int kChainageColumn = 10;
constexpr int kAzimuthColumn = 13;
constexpr int kLastColumn = 13;

void writeRow(Table& pointStore, int row, const StationTexts& texts) {
    // The row number in column 0 is what marks the row as a station for isForwardStationRow.
    pointStore.at(row, kMarkColumn) = row;
    for (int column = 1; column <= kLastColumn; ++column)
        pointStore.at(row, column) = texts[column];
}

void moveRowDown(Table& pointStore, int row) {
    for (int column = 1; column <= kLastColumn; ++column)
        pointStore.at(row + 1, column) = pointStore.at(row, column);
    // The moved row is renumbered, so column 0 keeps matching its row.
    pointStore.at(row + 1, kMarkColumn) = row + 1;
}

} // namespace

int forwardStationCapacity(const Table& pointStore) {
    // A table without column 13 holds no stations; max keeps a negative last row from giving a
    // negative capacity.
    return pointStore.lastColumn() >= kLastColumn ? std::max(pointStore.lastRow(), 0) : 0;
}

bool isForwardStationRow(const Table& pointStore, int row) {
    if (row < 1 || !pointStore.contains(row, kLastColumn))
        return false;
    return pointStore.at(row, kMarkColumn).toNumber() != 0 && pointStore.at(row, kAzimuthColumn).isSet();
}

int forwardStationCount(const Table& pointStore) {
    int count = 0;
    // Counting stops at the first non-station row, so stations after a gap are not counted.
    while (isForwardStationRow(pointStore, count + 1))
        ++count;
    return count;
}

bool writeForwardStation(Table& pointStore, int row, const StationTexts& texts) {
    if (row < 1 || row > forwardStationCapacity(pointStore))
        return false;
    writeRow(pointStore, row, texts);
    return true;
}

int insertForwardStationInOrder(Table& pointStore, const StationTexts& texts) {
    const int count = forwardStationCount(pointStore);
    if (count + 1 > forwardStationCapacity(pointStore))
        return 0;
    const double chainage = Value(texts[kChainageColumn]).toNumber();
    int place = count + 1;
    for (int row = 1; row <= count; ++row) {
        // Equal chainages go before the stored one: with 100, 120, 140 stored, a new 120 goes to
        // row 2.
        if (!(pointStore.at(row, kChainageColumn).toNumber() < chainage)) {
            place = row;
            break;
        }
    }
    // Copying from the bottom up moves each row before it is overwritten. With count 3 and place
    // 2, row 3 goes to 4, then 2 to 3, and row 2 is written last.
    for (int row = count; row >= place; --row)
        moveRowDown(pointStore, row);
    writeRow(pointStore, place, texts);
    return place;
}

} // namespace ostrel
