#pragma once
// The inverse computation: surveyed coordinates to route values. For a point (X, Y, Z): its chainage
// P and signed offset W on the selected route (the route location), both rounded half to even to
// 0.001 m, and the design elevation of the route surface at the point's own offset: the width at P,
// SQX with half of it on both sides at the offset on the point's side, z on the centre line (W = 0),
// Zz left (W < 0) or Zy right (W > 0), rounded to 0.001 m. The design-section origin plays no part.
//
// The location keeps the route location's own accuracy (|correction| <= 0.001 m); every location is
// bounded: the file command restarts an intersection-point route from each curve start in turn and
// fails when they run out, an element route fails after 1000 passes, and so does a single point.
//
// The file command goes on past a line it cannot use: a header line or a line of too few fields is
// skipped and counted, a point the route cannot place is named, and the rest of the file is computed;
// one message after the run names what was left out.

#include "route/RouteLocation.h"
#include "state/Session.h"
#include "tools/ForwardMessages.h"
#include "tools/PointFileReport.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel {

struct InverseInput {
    double X = 0.0, Y = 0.0, Z = 0.0;
};

struct InverseOutcome {
    enum class Status {
        Computed,
        OutOfRange, // the location did not converge within its bound: "桩号超出线路范围" and the range
        NoRouteMethod, // no route with a method title is loaded
    };
    Status status = Status::NoRouteMethod;
    LocationResult::Status location = LocationResult::Status::NoRoute; // how the location ended
    InverseInput point;
    double P = 0.0;         // chainage, m (3 decimals)
    double W = 0.0;         // offset, m, right positive (3 decimals)
    double elevation = 0.0; // design elevation at the offset, m (3 decimals)
    bool computed() const { return status == Status::Computed; }
};

// The location policies of the two commands.
LocationPolicy inverseFilePolicy(const Session& session);
LocationPolicy inverseSinglePointPolicy();

InverseOutcome computeInversePoint(Session& session, const InverseInput& point, const LocationPolicy& policy);

// "n,X,Y,Z,P,W,elevation": X, Y, Z in the pattern AAAA as they are, P, W and the elevation in AAAA
// after their rounding to 0.001 m.
QString inverseResultLine(int number, const InverseOutcome& outcome, const QString& pattern);

// The point's row of pointStore: column 0 the row, 1..6 X, Y, elevation, P, W, Z, 10 and 11 P and W
// again, 12 the number 123456.789, each rounded to FIXT decimals in the pattern AAAA.
void storeInversePoint(Table& pointStore, int row, const InverseOutcome& outcome, const SharedState& state);

// A line of the point file: "n,X,Y[,Z]" read by the leading-number rule. Nothing for a blank line,
// a line of fewer than three fields, or one whose X or Y does not begin with a number (a header
// line); Z is 0 on a line of three.
std::optional<InverseInput> inversePointLine(const QString& line);

// What a command leaves: the list lines it adds, the message that stopped it, if any, and what the
// file command left out.
struct InverseRun {
    QStringList lines;
    std::optional<ForwardMessage> stop;
    PointFileReport report;
};

// The file command after its checks: reads the point file at `path` (a file that cannot be read is
// the stop message) and computes it (inverseFromPointLines).
InverseRun inverseFromPointFile(Session& session, const QString& path);

// Empties pointStore and computes every point line, numbered 1, 2, ... over the listed points. Blank
// lines are passed over; a line that is no point line (too few fields, a header line) and a point the
// route cannot place are left out and counted in the report, and the rest of the file is computed. A
// route without method or a full pointStore ends the run with its message; the lines before it stay.
InverseRun inverseFromPointLines(Session& session, const QStringList& fileLines);

// The one message the file command ends with, or nothing (pointFileRunMessage).
std::optional<ForwardMessage> inverseFileMessage(Session& session, const QString& path,
                                                 const InverseRun& run);

// The single-point command after its checks: the point, numbered listCount + 1, in the first free
// pointStore row (a full pointStore is the stop message: this point is not computed).
InverseRun inverseSinglePoint(Session& session, const InverseInput& point, int listCount);

// The message of a failed point; one the route does not reach states its range ("桩号超出线路范围"
// and "线路“R”的范围为…" on a second line).
ForwardMessage inverseFailureMessage(Session& session, InverseOutcome::Status status);

} // namespace ostrel
