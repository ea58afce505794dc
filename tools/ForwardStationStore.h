#pragma once
// The stations of the forward computation, stored in the shared table pointStore: one station a row
// from row 1, rows following each other without gaps (row 0 is not used).
//
//   column 0      the row number (marks the row as used; never 0)
//   columns 1-3   centre-line X, Y, design elevation
//   columns 4-6   left offset point X, Y, design elevation
//   columns 7-9   right offset point X, Y, design elevation
//   column 10     chainage
//   column 11     minus the left distance
//   column 12     the right distance
//   column 13     tangent azimuth, d.mmss with 3 decimals written with 6
// Columns 1 to 12 are texts with FIXT decimals in the pattern AAAA as they were when the station was
// computed (see ForwardStation.h).
//
// Other tools of the program use pointStore with their own layouts. A row counts as a station only
// when its column 0 reads as a number other than 0 and it carries an azimuth in column 13, so rows
// another tool left behind are never listed as stations; the point plot reads the stations of the
// forward window through forwardStationCount and the row layout above.

#include "state/Table.h"
#include "tools/ForwardStation.h"

namespace ostrel {

// The most stations pointStore holds: rows 1 to 50005.
int forwardStationCapacity(const Table& pointStore);

// Whether `row` holds a station in the layout above.
bool isForwardStationRow(const Table& pointStore, int row);

// The stations stored: rows 1 to this count.
int forwardStationCount(const Table& pointStore);

// Stores a station in `row` (column 0 = the row). False, storing nothing, for a row outside 1 to the
// capacity. The batch and the chainage list fill rows 1, 2, 3, ... of the emptied table with it.
bool writeForwardStation(Table& pointStore, int row, const StationTexts& texts);

// Stores a station in the order of chainage: before the first stored station whose chainage
// (column 10, read as a number) is not less than the new station's chainage text read as a number,
// after the last one when there is none. The stations from that row on move down by one row and are
// numbered anew. Returns the row, or 0 when the table is full (nothing changes then).
int insertForwardStationInOrder(Table& pointStore, const StationTexts& texts);

} // namespace ostrel
