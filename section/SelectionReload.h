#pragma once
// The loads a click in the project tree runs for the current selection, each on its own: the design
// section, the route and the measured section (located and listed). The main window runs them in the
// tree's order (app/SelectionLoads.h).

#include "platform/Prompter.h"
#include "section/DesignSectionLoader.h"
#include "section/MeasuredSectionLocator.h"
#include "section/OriginOverride.h"
#include "section/ScaleSetting.h"
#include "state/Session.h"

#include <QStringList>
#include <functional>

namespace ostrel {

// The window parts the loads write to.
struct SelectionView {
    DesignSectionView designSection;                       // huitu and panel 3 of the status bar
    std::function<void(const QString&)> showRouteStatus;   // panel 2 of the status bar
    std::function<void(const QStringList&)> showPointList; // replaces the lines of the point list List1
};

// The design section named by DMming, when it is set.
DesignSectionLoad loadDesignSectionForSelection(Session& session, Prompter& prompter,
                                                const ScaleSetting& bili, const DesignSectionView& view);

// The route named by XLming, when it is set. A failed load is shown as a message; the route status
// then names the selected route only when the tables still hold it (it was loaded before and its file
// has been spoiled since), and is "线路:" otherwise.
void loadRouteForSelection(Session& session, Prompter& prompter, const SelectionView& view);

// When shujuF is set: locates the measured section and shows its lines in the point list. Nothing
// when no measured section is selected.
void locateMeasuredSectionForSelection(Session& session, Prompter& prompter, const OriginOverride& dingwei,
                                       const SelectionView& view);

} // namespace ostrel
