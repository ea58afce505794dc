/*
 * Each load runs on its own against the shared Session and reports through the Prompter and the
 * view's callbacks. A callback that is empty is skipped.
 */
#include "section/SelectionReload.h"

#include "route/RouteFile.h"

namespace ostrel {

DesignSectionLoad loadDesignSectionForSelection(Session& session, Prompter& prompter,
                                                const ScaleSetting& bili, const DesignSectionView& view) {
    return LoadDesignSection(session, prompter, bili, view);
}

void loadRouteForSelection(Session& session, Prompter& prompter, const SelectionView& view) {
    const RouteLoadResult route = LoadRouteParameters(session);
    // With no route selected the load returns silently. A failure shows the status first and then
    // the error. A success shows the status text the load produced.
    switch (route.status) {
    case RouteLoadResult::Status::NoRouteSelected:
        return;
    case RouteLoadResult::Status::Failed:
        if (view.showRouteStatus)
            view.showRouteStatus(QStringLiteral("线路:") +
                                 (routeIsLoaded(session) ? session.state.XLming.toText() : QString()));
        prompter.inform(route.error, QStringLiteral("错误"));
        return;
    case RouteLoadResult::Status::Loaded:
        if (view.showRouteStatus)
            view.showRouteStatus(route.statusText);
        return;
    }
}

void locateMeasuredSectionForSelection(Session& session, Prompter& prompter, const OriginOverride& dingwei,
                                       const SelectionView& view) {
    // An empty shujuF means no measured section is selected: nothing is located, and the point
    // list keeps its current lines.
    if (session.state.shujuF.isEmpty())
        return;
    const MeasuredSectionListing listing = LocateMeasuredPoints(session, prompter, dingwei);
    if (view.showPointList)
        view.showPointList(listing.List1);
}

} // namespace ostrel
