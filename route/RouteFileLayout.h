#pragma once
// Where the blocks of a route parameter file stand, as the loader (RouteFile.h) and the route editor
// (RouteEditorRows.h) both find them, so that the editor opens a file with the rows the loader reads.

#include "route/RouteNames.h"

#include <QStringView>

namespace ostrel {

struct RouteFileLayout {
    // The method line: the first line, or the first that holds data when only lines without data
    // stand before it and it holds a method title (such lines are no lines of the route).
    int method = 0;
    // The last line whose first field stands for each marker (routeLineTitle); -1 for a marker that
    // does not occur.
    int vertical = -1, superelevation = -1, end = -1;
};

// The layout of `lineCount` lines, of which `firstField(r)` gives the first field of line r and
// `holdsData(r)` whether it holds a field other than blanks.
template <typename FirstField, typename HoldsData>
RouteFileLayout routeFileLayout(int lineCount, FirstField firstField, HoldsData holdsData) {
    RouteFileLayout layout;
    for (int r = 0; r < lineCount; ++r) {
        const QString title = routeLineTitle(firstField(r));
        if (title == verticalCurveMarker())
            layout.vertical = r;
        else if (title == superelevationMarker())
            layout.superelevation = r;
        else if (title == routeEndMarker())
            layout.end = r;
    }
    int first = 0;
    while (first < lineCount && !holdsData(first))
        ++first;
    if (first < lineCount && isMethodTitle(routeLineTitle(firstField(first))))
        layout.method = first;
    return layout;
}

} // namespace ostrel
