#pragma once
// What a click in the project tree decides without the tree: the kind of a node by its key, and the
// loads that every click runs for the current selection, in their order.

#include "section/SelectionReload.h"
#include "state/SharedState.h"

#include <QString>
#include <functional>

namespace ostrel {

enum class NodeKind { Route, DesignSection, MeasuredSection, Root, Other };

// By the beginning of the key, compared exactly: "xianlu", "sheji", "duanmian", "TV1".
NodeKind nodeKindOfKey(const QString& key);

// The key prefix of a selectable kind ("" for Root and Other).
QString keyPrefixOf(NodeKind kind);

// The loads of a selection. Each reads the selection fields itself. An empty function is passed over.
struct SelectionLoads {
    // Reads 线路参数/<DMming>.she into the design tables and redraws; false when it failed (the
    // loader has shown why).
    std::function<bool()> LoadDesignSection;
    // Reads 线路参数/<XLming>.psc into the route tables.
    std::function<void()> LoadRouteParameters;
    // Locates the points of 断面数据/<shujuF> on the route, rewrites the file and lists the points.
    std::function<void()> LocateMeasuredPoints;
};

// The design section when DMming is set, the route when XLming is set, and, when shujuF is set, the
// measured section and then the design section again (it redraws the sheet after the locating). A
// design section that failed the first time is not read again, so its message shows once.
void runSelectionLoads(const SharedState& state, const SelectionLoads& loads);

// The loads of the main window: the design section, the route and the measured section of the
// section layer, writing to `view`. They keep the references they are given, so the session, the
// prompter and the settings must outlive them.
SelectionLoads selectionLoadsFor(Session& session, Prompter& prompter, const OriginOverride& dingwei,
                                 const ScaleSetting& bili, const SelectionView& view);

} // namespace ostrel
