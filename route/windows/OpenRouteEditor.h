#pragma once
// Opening the route editor on the selected route (the main window's "编辑线路参数" button): the
// route's method title goes to Fangfa, the method line's fields to the start-value boxes and each
// block of the route parameter file to its grid, then the editor is shown modally. What goes where
// is read without the window (route/RouteEditorRows.h).

#include "platform/Prompter.h"
#include "route/RouteEditorRows.h"
#include "route/windows/XLcanshu.h"
#include "state/Session.h"

#include <QWidget>
#include <functional>

namespace ostrel {

// Fills the editor's boxes and grids from the rows read for it. Each grid that has rows gets them
// from grid row 1 on, at least one data row (numbered "1" when the block is empty); a block whose
// marker is missing fills nothing; without a method title neither the boxes nor the horizontal grids
// are touched, and the grid of the other horizontal method never is.
void fillRouteEditor(XLcanshu& editor, const RouteEditorRows& rows);

// bianXL_Click: with no route selected nothing happens. Otherwise Fangfa is set from the rows'
// method title before the editor loads, the editor is filled and shown modally. A file that cannot
// be read is reported and the editor does not open. `prepare`, when given, sees the editor before it
// shows (the main window connects routeReloaded there).
void openRouteEditor(Session& session, Prompter& prompter, QWidget* parent,
                     const std::function<void(XLcanshu&)>& prepare = {});

} // namespace ostrel
