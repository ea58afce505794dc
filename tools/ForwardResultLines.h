#pragma once
// The forward result lines that the forward computation window lists and saves, and its grouped
// listing of the stored stations (ForwardStationStore.h).
//
// A result line is comma-separated, without blanks or a trailing comma:
//   centre: n,X,Y,elevation,chainage,<the pattern AAAA itself>,azimuth   (columns 1,2,3,10, AAAA, 13)
//   left:   n,X,Y,elevation,chainage,minus the left distance             (columns 4,5,6,10,11)
//   right:  n,X,Y,elevation,chainage,right distance                      (columns 7,8,9,10,12)
// The sixth field of a centre line is the offset 0 written in the pattern in force at the listing
// ("0.000" with three decimals). The point plot reads X, Y, elevation, chainage and that sixth field.

#include "state/Table.h"

#include <QString>
#include <QStringList>

namespace ostrel {

enum class ForwardLine { Centre, Left, Right };

// The result line of the station in `row`, numbered n.
QString forwardResultLine(const Table& pointStore, int row, ForwardLine kind, int n, const QString& pattern);

// The grouped listing: the centre lines of all stations (only when `withCentre`), then the left lines
// of the stations whose left distance and left X both read as numbers other than 0, then the right
// lines of those whose right distance and right X do; numbered 1, 2, 3, ... over all lines.
QStringList groupedListing(const Table& pointStore, bool withCentre, const QString& pattern);

} // namespace ostrel
