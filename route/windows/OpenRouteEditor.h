#pragma once
// Opening the route editor on the selected route (the main window's "编辑线路参数" button): the
// route's method title goes to Fangfa, the method line's fields to the start-value boxes and each
// block of the route parameter file to its grid, then the editor is shown modally.

#include "platform/Prompter.h"
#include "route/windows/XLcanshu.h"
#include "state/Session.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace ostrel {

// Where the blocks of a route parameter file lie: rows of column 0 holding the method title, the
// vertical marker, the superelevation marker and "END" (the last occurrence of each; -1 when the
// text does not occur).
struct RouteBlockRows {
    int title = -1;
    int vertical = -1;
    int superelevation = -1;
    int end = -1;
};
RouteBlockRows findRouteBlocks(const Table& rows);

// The method title in cell (0, 0) of the rows, or an empty text when it holds neither title.
QString routeMethodTitle(const Table& rows);

// Fills the editor's boxes and grids from the rows of a route parameter file split at commas
// (routeFileRows). Each grid gets its block's rows from grid row 1 on, at least one data row; a
// block whose marker is missing fills nothing; the grid of the other horizontal method is not
// touched. A block runs to the next marker that follows it, or to the last non-empty row.
void fillRouteEditor(XLcanshu& editor, const Table& rows);

// The rows the editor is filled from: routeFileRows when the route tables hold the selected route;
// otherwise (its last load failed, or it was never loaded) the file as it lies on disk, so that the
// editor never shows one route's data under another route's name. A file that is missing gives no
// rows (the editor opens with its defaults); one that cannot be read is reported and gives nothing.
std::optional<Table> routeEditorRows(Session& session, Prompter& prompter);

// bianXL_Click: with no route selected nothing happens. Otherwise Fangfa is set from the rows'
// method title before the editor loads, the editor is filled and shown modally. `prepare`, when
// given, sees the editor before it shows (the main window connects routeReloaded there).
void openRouteEditor(Session& session, Prompter& prompter, QWidget* parent,
                     const std::function<void(XLcanshu&)>& prepare = {});

} // namespace ostrel
