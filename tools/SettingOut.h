#pragma once
// The excavation setting-out: one measured point against the design outline of the selected design
// section. The point is placed on the route (the analysis's own location of a measured point: chainage,
// offset, the design-section origin and the design elevation under it, section coordinates x and y,
// each to 0.001 m), then the outline distance search of the analysis gives the nearest element and the
// signed distance (over-excavation positive).
//
// The setting-out keeps its own result and candidate tables, in the layout of the analysis tables, so
// the main window's analysis results stay as they are.
//
// The file command goes on past a line it cannot use: a header line or a line of too few fields is
// skipped and counted, a point without a height (Z empty or not a number), a point the route cannot
// place and a point whose chainage lies in a gap between two positioning rows of the design section
// are named, and the rest of the file is computed;
// one message after the run names what was left out (a blank line still ends the file, and the lines
// after it are counted as unread).

#include "section/DesignSectionPositioning.h"
#include "section/OriginOverride.h"
#include "state/Session.h"
#include "tools/ForwardMessages.h"
#include "tools/PointFileReport.h"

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
        NoRouteMethod,    // no route with a method title is loaded
        OutOfRange,       // the location did not converge: "桩号超出线路范围" and the range
        NoDesignLoaded,   // the selected design section is not loaded
        NoPositioningRow, // the design section has no positioning row: it is placed nowhere
        OutsideRows,      // the point's chainage lies in a gap between two positioning rows
        NoOutline,        // the design section has no outline element
        StoreFull,        // pointStore has no free row
    };
    Status status = Status::NoRouteMethod;
    LocationResult::Status location = LocationResult::Status::NoRoute; // how the location ended
    SectionPlacement placement; // the design origin; its refusal with NoPositioningRow and OutsideRows
    bool computed() const { return status == Status::Computed; }
    // Whether every point would be refused alike: the selected route or design section cannot be used
    // (no route method, the section not loaded, without positioning row or outline element).
    bool refusesEveryPoint() const {
        return status == Status::NoRouteMethod || status == Status::NoDesignLoaded ||
               status == Status::NoPositioningRow || status == Status::NoOutline;
    }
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

// Whether a typed or read Z gives the point a height: it begins with a number, finite and within
// kLargestDataNumber. An empty Z, or one that is not such a number, is no height of 0: the height
// difference and the over-excavation of such a point would be listed as if measured.
bool hasHeight(QStringView zText);

// A line of the point file: fields 1, 2, 3 X, Y, Z by the leading-number rule. NotPointLine for a
// line of fewer than four fields, or one whose X or Y does not begin with a number (a header line);
// WithoutZ for one whose Z is empty or not a number.
struct SettingOutLine {
    enum class Kind { Point, NotPointLine, WithoutZ };
    Kind kind = Kind::NotPointLine;
    SettingOutInput point;
};
SettingOutLine settingOutPointLine(const QString& line);

// The message of a typed point whose Z box (实测高程(Z)) is empty or not a number: it is not computed.
ForwardMessage typedPointWithoutZMessage(const QString& zText);

// The message of a point that was not computed: `single` for the typed point ("确定"), whose own
// computation a full pointStore stops, otherwise for a point of a file, after which it stops the rest.
ForwardMessage settingOutFailureMessage(Session& session, const SettingOutOutcome& outcome,
                                        bool single = true);

// What the file command ("读入坐标") leaves: the list rows (the header row and a result line per
// computed point; empty when none was computed), the message that stopped it, if any, and what it
// left out.
struct SettingOutRun {
    QStringList rows;
    std::optional<ForwardMessage> stop;
    PointFileReport report;
};

// The file command after its checks: reads the point file at `path` (a file that cannot be read is
// the stop message) and computes it (settingOutFromPointLines).
SettingOutRun settingOutFromPointFile(Session& session, SettingOutTables& tables,
                                      const OriginOverride& dingwei, const QString& path);

// Empties pointStore and computes the lines up to the first blank one, a result line per point,
// numbered by the list's row count. A line that is no point line (fewer than four fields, a header
// line), a point without a height, a point the route cannot place and a point in a gap between two
// positioning rows are left out and counted in the report, and the reading goes on; the lines after
// the blank one are counted as unread. A route without method, a design section not loaded, without
// positioning row or without outline, or a full pointStore ends the run with its message; the lines
// before it stay.
SettingOutRun settingOutFromPointLines(Session& session, SettingOutTables& tables,
                                       const OriginOverride& dingwei, const QStringList& lines);

// The one message the file command ends with, or nothing (pointFileRunMessage).
std::optional<ForwardMessage> settingOutFileMessage(Session& session, const QString& path,
                                                    const SettingOutRun& run);

} // namespace ostrel
