#pragma once
// bianDM_Click, the main window's "编辑断面参数": opens the design-section editor DM on the selected
// design section's file as it lies on disk (not on the design tables, which may hold another
// section after a failed load), then shows it modally.

#include "platform/Prompter.h"
#include "section/windows/DM.h"
#include "state/Session.h"

#include <QWidget>
#include <functional>

namespace ostrel {

// With no design section selected the editor opens with one empty row per grid. A file that cannot
// be read is reported and the editor does not open. `prepare`, when given, sees the editor before it
// shows (the main window connects designSectionSaved there).
void bianDM_Click(Session& session, Prompter& prompter, QWidget* parent,
                  const std::function<void(DM&)>& prepare = {});

} // namespace ostrel
