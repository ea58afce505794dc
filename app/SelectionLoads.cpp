/*
 * Classifies project-tree node keys by their prefix and runs the three loads of a selection in a
 * fixed order. selectionLoadsFor binds each load to the session, the prompter and the settings by
 * reference and copies the view into it. runSelectionLoads calls whichever loads are present, each
 * gated on the SharedState field it reads.
 */
#include "app/SelectionLoads.h"

#include "app/ProjectListing.h"

namespace ostrel {

NodeKind nodeKindOfKey(const QString& key) {
    if (key.startsWith(kRouteKeyPrefix))
        return NodeKind::Route;
    if (key.startsWith(kDesignKeyPrefix))
        return NodeKind::DesignSection;
    if (key.startsWith(kMeasuredKeyPrefix))
        return NodeKind::MeasuredSection;
    // The tests run in order, so a key that begins with more than one of the prefixes takes the
    // first kind tested.
    if (key.startsWith(QStringLiteral("TV1")))
        return NodeKind::Root;
    return NodeKind::Other;
}

QString keyPrefixOf(NodeKind kind) {
    switch (kind) {
    case NodeKind::Route:
        return kRouteKeyPrefix;
    case NodeKind::DesignSection:
        return kDesignKeyPrefix;
    case NodeKind::MeasuredSection:
        return kMeasuredKeyPrefix;
    case NodeKind::Root:
    case NodeKind::Other:
        break;
    }
    return QString();
}

void runSelectionLoads(const SharedState& state, const SelectionLoads& loads) {
    // Stays true when the first design load is skipped; the second design load tests DMming and
    // the function again itself.
    bool designLoaded = true;
    if (state.DMming.isSet() && loads.LoadDesignSection)
        designLoaded = loads.LoadDesignSection();
    if (state.XLming.isSet() && loads.LoadRouteParameters)
        loads.LoadRouteParameters();
    // Without a measured-section file nothing more runs, so in that case the design section is
    // read at most once.
    if (!state.shujuF.isSet())
        return;
    if (loads.LocateMeasuredPoints)
        loads.LocateMeasuredPoints();
    // Example: with DMming and shujuF set, a first design load that returned false skips this one,
    // so its failure message is not shown twice.
    if (state.DMming.isSet() && designLoaded && loads.LoadDesignSection)
        loads.LoadDesignSection();
}

SelectionLoads selectionLoadsFor(Session& session, Prompter& prompter, const OriginOverride& dingwei,
                                 const ScaleSetting& bili, const SelectionView& view) {
    SelectionLoads loads;
    // Any outcome but Failed counts as loaded, so runSelectionLoads reads the design section again
    // after the locating.
    loads.LoadDesignSection = [&session, &prompter, &bili, view] {
        return loadDesignSectionForSelection(session, prompter, bili, view.designSection) !=
               DesignSectionLoad::Failed;
    };
    loads.LoadRouteParameters = [&session, &prompter, view] {
        loadRouteForSelection(session, prompter, view);
    };
    loads.LocateMeasuredPoints = [&session, &prompter, &dingwei, view] {
        locateMeasuredSectionForSelection(session, prompter, dingwei, view);
    };
    return loads;
}

} // namespace ostrel
