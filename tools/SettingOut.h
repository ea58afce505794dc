#pragma once
// The excavation setting-out: one measured point against the design outline of the selected design
// section. The point is placed on the route (the analysis's own location of a measured point: chainage,
// offset, the design-section origin and the design elevation under it, section coordinates x and y,
// each to 0.001 m), then the outline distance search of the analysis gives the nearest element and the
// signed distance (over-excavation positive).
//
// The setting-out keeps its own result and candidate tables, in the layout of the analysis tables, so
// the main window's analysis results stay as they are.

#include "section/OriginOverride.h"
#include "state/Session.h"
#include "tools/ForwardMessages.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel {

// resultTable (row 0: the point's result) and candidateTable (a row per outline element) of the
// setting-out.
struct SettingOutTables {
    Table resultTable{"settingOutResultTable"};
    Table candidateTable{"settingOutCandidateTable"};
};

struct SettingOutInput {
    double X = 0.0, Y = 0.0, Z = 0.0;
};

struct SettingOutOutcome {
    enum class Status {
        Computed,
        NoRouteMethod,  // no route with a method title is loaded
        OutOfRange,     // the location did not converge: "桩号超出线路范围"
        NoDesignLoaded, // the selected design section is not loaded
        NoOutline,      // the design section has no outline element
        StoreFull,      // pointStore has no free row
    };
    Status status = Status::NoRouteMethod;
    bool computed() const { return status == Status::Computed; }
};

// Sizes the tables for one point: resultTable rows 0..10, candidateTable rows 0..max(20, elements);
// columns 0..10, every cell empty.
void sizeSettingOutTables(SettingOutTables& tables, int outlineElements);

// Computes the point into row 0 of tables.resultTable: 1 d ("0.000"), 2, 3 foot, 4 normal angle, 5 the
// pointStore row ("0"), 6 measured radius, 7 design radius, 8 x, 9 y, 10 chainage, the last five
// rounded to FIXT decimals in the pattern AAAA. The point's x and y go into the first free row of
// pointStore (column 1 the row, 2 x, 3 y).
SettingOutOutcome computeSettingOutPoint(Session& session, SettingOutTables& tables,
                                         const OriginOverride& dingwei, const SettingOutInput& point);

// The list's header row (68 characters).
QString settingOutHeader();

// The result line of a point numbered n, from the measured point and row 0 of resultTable.
QString settingOutResultLine(int n, const SettingOutInput& point, const Table& resultTable,
                             const SharedState& state);

// Adds a computed point to the list: row 0 becomes the header row (added when the list is empty), the
// line is numbered by the list's row count and appended.
void addSettingOutLine(QStringList& rows, const SettingOutInput& point, const Table& resultTable,
                       const SharedState& state);

// A line of the point file: fields 1, 2, 3 X, Y, Z by the leading-number rule; nothing for a line of
// fewer than four fields.
std::optional<SettingOutInput> settingOutPointLine(const QString& line);

// The message of a point that was not computed.
ForwardMessage settingOutFailureMessage(const Session& session, SettingOutOutcome::Status status);

} // namespace ostrel
