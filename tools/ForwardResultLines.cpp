/*
 * Builds the comma-separated result lines of the stored forward stations from pointStore rows, and
 * the grouped listing that numbers them. forwardResultLine chooses which cells of a row go into a
 * line by its kind. groupedListing asks the station store how many rows from row 1 are stations,
 * then walks those rows up to three times (centre, left, right), so every centre line comes before
 * every offset line.
 */
#include "tools/ForwardResultLines.h"

#include "tools/ForwardStationStore.h"

namespace ostrel {

namespace {

// Decides whether a station has an offset point on that side: a side whose distance or X reads 0
// gives no line.
bool readsNonZero(const Table& pointStore, int row, int column) {
    return pointStore.at(row, column).toNumber() != 0;
}

} // namespace

QString forwardResultLine(const Table& pointStore, int row, ForwardLine kind, int n, const QString& pattern) {
    auto cell = [&](int column) { return pointStore.at(row, column).toText(); };
    QStringList fields{QString::number(n)};
    switch (kind) {
    case ForwardLine::Centre:
        fields << cell(1) << cell(2) << cell(3) << cell(10) << pattern << cell(13);
        break;
    case ForwardLine::Left:
        fields << cell(4) << cell(5) << cell(6) << cell(10) << cell(11);
        break;
    case ForwardLine::Right:
        fields << cell(7) << cell(8) << cell(9) << cell(10) << cell(12);
        break;
    }
    return fields.join(u',');
}

QStringList groupedListing(const Table& pointStore, bool withCentre, const QString& pattern) {
    const int count = forwardStationCount(pointStore);
    QStringList lines;
    if (withCentre)
        for (int row = 1; row <= count; ++row)
            lines.append(forwardResultLine(pointStore, row, ForwardLine::Centre, lines.size() + 1, pattern));
    for (int row = 1; row <= count; ++row)
        if (readsNonZero(pointStore, row, 11) && readsNonZero(pointStore, row, 4))
            lines.append(forwardResultLine(pointStore, row, ForwardLine::Left, lines.size() + 1, pattern));
    for (int row = 1; row <= count; ++row)
        if (readsNonZero(pointStore, row, 12) && readsNonZero(pointStore, row, 7))
            lines.append(forwardResultLine(pointStore, row, ForwardLine::Right, lines.size() + 1, pattern));
    return lines;
}

} // namespace ostrel
