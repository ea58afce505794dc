#pragma once
// zhengli_Click: the chainage sorting of a point file.
//
// Reads a point file of the user's choice, places every point on the loaded route, orders the points
// by chainage and writes them, numbered 1, 2, 3 ... in that order, to a new file of the user's choice.
// No project data change.
//
// Input, one point per non-empty line, comma-separated:
//  - a file whose name ends in "DAT" or "dat" (exactly these): number, code, first coordinate, second
//    coordinate, Z; the code is ignored;
//  - any other file: numbered point lines, number, first coordinate, second coordinate, Z.
// The first coordinate is X and the second Y, or the other way round with the option Y、X、Z.
// Output (GBK, CR LF, chainage, X, Y, Z with three decimals whatever FIXT is):
//  - DAT input: number, chainage, Y, X, Z (Y before X, the chainage in the place of the code);
//  - otherwise: number, X, Y, Z.
//
// Points are placed by the route location iterated until the correction is below 1e-9 m, the
// rounding noise of the point routine (after pass 1003 the mean of the chainages after passes 1001
// and 1002), so every point the route covers gets a chainage. The order is that of the exchange sort
// the command has always used (for K = N down to 1, for V = 1 to K, exchange rows V and K when
// chainage(V) > chainage(K)); it is not stable: chainages 5, 5, 3 in file order come out as 3, the
// second 5, the first 5.
//
// Ends with a message and writes nothing: no route selected ("请选择线路") or loaded, an unreadable
// file, a file that holds no point line (empty, blank lines only, only header lines), a line with more than
// eleven fields, more than 50005 points, points the route does not cover (the message names each, the first
// few of many, with its line, its number, its coordinates and why, and the route's chainage range), an output
// file that cannot be written. Lines with fewer fields than their form needs (four, five for DAT), and lines
// whose coordinates do not begin with a number (a header line), are skipped and counted in one message. An
// existing output file is replaced only after the question "文件已存在,是否覆盖?" is answered Yes; the file
// is written whole or not at all.
//
// Shared state: YXZ keeps the confirmed order, A is "Cancel" after the order dialog was cancelled,
// filename the bare name of the chosen output file when it existed (else empty); P, V, W and the
// route's working fields are overwritten. The sorted points live in rows of the command's own, so the
// sheet, its tables (drawList, resultTable, ...), pointStore and the main window's point list stay as
// they were: an analysed section stays on the sheet, whole, with its outputs. The window shows the
// wait cursor from the open dialog to the end.

#include "platform/Prompter.h"
#include "state/Session.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace ostrel {

// The coordinate-order dialog XYZorYXZ, opened with `presetYXZ` selected: true for Y、X、Z; the
// confirmed order, or nothing when cancelled.
using CoordinateOrderAsker = std::function<std::optional<bool>(bool presetYXZ)>;

struct ChainageSortResult {
    enum class Status {
        NoRouteSelected, // "请选择线路" shown
        NoFileChosen,    // the open dialog was cancelled
        Cancelled,       // the order dialog or the save dialog was cancelled, or the overwrite declined
        Failed,          // a message was shown and nothing written
        Written,         // the sorted file was written
    };
    Status status = Status::NoRouteSelected;
    int points = 0;     // points written
    int shortLines = 0; // lines skipped: too few fields, or coordinates that are not numbers
    QString outputPath; // the file written
};

// True when the file name ends in "DAT" or "dat" (the five-field form).
bool isDatPointFile(const QString& path);

// The order of the exchange sort: entry i is the index (in `chainages`) of the point that ends in
// place i. Equal to running the N²/2 exchanges; a search tree finds each exchange, so a file of
// 50000 points in chainage order takes milliseconds, and the cost grows only with the number of
// exchanges the sort makes.
std::vector<int> exchangeSortOrder(const std::vector<double>& chainages);

// The whole command: route check, open dialog, order dialog (through `askOrder`; an empty asker takes
// the preset), then sortPointFileByChainage.
ChainageSortResult zhengli_Click(Session& session, Prompter& prompter, const CoordinateOrderAsker& askOrder);

// Sorts the point file `inputPath` with the coordinate order `YXZ`: reads, places, orders, asks for
// the output file and writes it.
ChainageSortResult sortPointFileByChainage(Session& session, Prompter& prompter, const QString& inputPath,
                                           bool YXZ);

} // namespace ostrel
