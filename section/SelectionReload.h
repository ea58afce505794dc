#pragma once
// What a click in the project tree reloads, for the window to call: the design section (when one is
// selected), the route (when one is selected), the measured section, located and listed (when one is
// selected), and then the design section once more, in this order.

#include "platform/Prompter.h"
#include "section/DesignSectionLoader.h"
#include "section/MeasuredSectionLocator.h"
#include "section/OriginOverride.h"
#include "section/ScaleSetting.h"
#include "state/Session.h"

#include <QStringList>
#include <functional>
#include <optional>

namespace ostrel {

// The window parts the reload writes to.
struct SelectionView {
    DesignSectionView designSection;                       // huitu and panel 3 of the status bar
    std::function<void(const QString&)> showRouteStatus;   // panel 2 of the status bar
    std::function<void(const QStringList&)> showPointList; // replaces the lines of the point list List1
};

// The design section named by DMming, when it is set.
DesignSectionLoad loadDesignSectionForSelection(Session& session, Prompter& prompter,
                                                const ScaleSetting& bili, const DesignSectionView& view);

// The route named by XLming, when it is set; a failed load is shown as a message.
void loadRouteForSelection(Session& session, Prompter& prompter, const SelectionView& view);

// When shujuF is set: locates the measured section and shows its lines in the point list. Nothing
// when no measured section is selected.
std::optional<MeasuredSectionListing> locateMeasuredSectionForSelection(Session& session, Prompter& prompter,
                                                                        const OriginOverride& dingwei,
                                                                        const SelectionView& view);

// All of the above in the tree's order: design section, route, measured section, and, when a measured
// section is selected, the design section again (it redraws the sheet after the locating). A design
// section that failed to load the first time is not tried again, so its message shows once.
void reloadSelection(Session& session, Prompter& prompter, const OriginOverride& dingwei,
                     const ScaleSetting& bili, const SelectionView& view);

} // namespace ostrel
