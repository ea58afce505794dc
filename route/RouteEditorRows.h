#pragma once
// What the route editor opens with (the main window's "编辑线路参数"): the route's method title, the
// start values of its method line and the rows of each of the editor's four grids, taken from the
// rows of a route parameter file. No widgets here, so that the reading can be driven without the
// window.
//
// The blocks: the horizontal rows follow the method line up to the next marker ("竖曲线参数",
// "超高参数" or "END"); the vertical rows follow "竖曲线参数", the superelevation rows "超高参数",
// each up to the next marker that follows it, or to the last line that holds anything. A marker
// counts at its last occurrence; a block whose marker is missing gives no rows (the grid keeps its
// defaults).
//
// Memory follows what the editor shows, whatever the file holds: a row keeps at most the cells of
// the grid it goes to (GridJiao 7, GridJi 9, GridShu 4, GridCho 5), a line with nothing in those
// cells gives no row (it would be saved as nothing), and a line of many thousand fields is never
// split whole.

#include "route/RouteFileWriter.h"
#include "state/Session.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel {

// The columns of the editor's grids.
inline constexpr int kIntersectionGridColumns = 7;   // GridJiao
inline constexpr int kElementGridColumns = 9;        // GridJi
inline constexpr int kVerticalGridColumns = 4;       // GridShu
inline constexpr int kSuperelevationGridColumns = 5; // GridCho

struct RouteEditorRows {
    // "交点法平曲线参数" or "线元法平曲线参数" from the first cell of the method line; empty when it
    // holds neither (a route whose file is still empty): the boxes and the horizontal grids then
    // keep their defaults.
    QString method;
    // Fields 1 to 4 of the method line: TextJiao; or TextJi, TextA, TextX, TextY. Missing fields are
    // empty texts.
    QStringList startValues;
    // The rows of GridJiao or GridJi (by the method), of GridShu and of GridCho. Each row holds the
    // texts of its cells from column 0, at most the grid's columns (cells it lacks are empty).
    GridTexts horizontal;
    std::optional<GridTexts> vertical;       // none when "竖曲线参数" is missing
    std::optional<GridTexts> superelevation; // none when "超高参数" is missing
};

// From the route tables' routeFileRows (every line of the file split at commas).
RouteEditorRows routeEditorRowsOfTable(const Table& fileRows);

// From the lines of a route parameter file.
RouteEditorRows routeEditorRowsOfLines(const QStringList& lines);

struct RouteEditorRead {
    std::optional<RouteEditorRows> rows; // nothing when the file could not be read
    QString error;                       // why, naming the file
};

// The rows for the route that XLming names: from routeFileRows when the route tables hold it;
// otherwise (its last load failed, or it was never loaded) from the file as it lies on disk, so that
// the editor never shows one route's data under another route's name and a file the loader refused
// can be mended. A missing file gives empty rows (the editor opens with its defaults); a file the
// editor cannot hold whole (more than kMostRouteFileRows lines holding data) is an error, never rows
// cut short that a save would write back as the route.
RouteEditorRead readRouteForEditor(const Session& session);

} // namespace ostrel
