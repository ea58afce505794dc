/*
 * Turns surveyed points into chainage, offset and design elevation on the selected route.
 * computeInversePoint locates the point, rounds P and W, and runs SQX for the elevation on the
 * point's side. The file command parses each line, computes, stores into pointStore and lists each
 * point, keeping a report of what it skipped. The single-point command stores into the first free
 * row. Which location policy the file command uses depends on the method title in
 * horizontalRows(0,0).
 */
#include "tools/InverseComputation.h"

#include "tools/PointStoreRows.h"

#include "route/DesignElevation.h"
#include "route/RouteNames.h"
#include "section/MeasuredSectionFile.h"
#include "section/UnplacedPoints.h"
#include "state/NumberText.h"
#include "state/TextFile.h"
#include "tools/PointFileRequest.h"

namespace ostrel {

namespace {

// Written into column 12 of every stored inverse point.
constexpr double kStoreMarker = 123456.789;

bool isIntersectionRoute(const Session& session) {
    const Table& rows = session.tables.horizontalRows;
    // Any other title, or no cell, counts as an element route here.
    return rows.contains(0, 0) && rows.at(0, 0).toText() == intersectionMethodTitle();
}

constexpr int kFieldsNeeded = 3; // number, X, Y (Z may be missing)

} // namespace

LocationPolicy inverseFilePolicy(const Session& session) {
    LocationPolicy policy;
    // An intersection-point route restarts from each curve in turn instead of failing at the pass
    // limit.
    if (isIntersectionRoute(session)) {
        policy.atPassLimit = LocationPolicy::AtPassLimit::RestartAtNextCurve;
        policy.startRows = LocationPolicy::StartRows::AllRows;
    } else {
        policy.atPassLimit = LocationPolicy::AtPassLimit::Fail;
        policy.startRows = LocationPolicy::StartRows::UntilFirstZeroX;
    }
    return policy;
}

LocationPolicy inverseSinglePointPolicy() {
    LocationPolicy policy;
    policy.atPassLimit = LocationPolicy::AtPassLimit::Fail;
    policy.startRows = LocationPolicy::StartRows::UntilFirstZeroX;
    return policy;
}

InverseOutcome computeInversePoint(Session& session, const InverseInput& point,
                                   const LocationPolicy& policy) {
    InverseOutcome outcome;
    outcome.point = point;
    const LocationResult location = LocateOnRoute(session, point.X, point.Y, policy);
    // No loaded route is told apart from a point the route cannot place.
    if (location.status == LocationResult::Status::NoRoute) {
        outcome.status = InverseOutcome::Status::NoRouteMethod;
        return outcome;
    }
    // The location status is kept so the file command can name why a point lies off the route.
    outcome.location = location.status;
    if (!location.located()) {
        outcome.status = InverseOutcome::Status::OutOfRange;
        return outcome;
    }
    // P and W are rounded before the width and SQX use them, so the elevation belongs to the
    // rounded chainage; for example, 1234.56749 becomes 1234.567.
    outcome.P = roundHalfEven(location.P, 3);
    outcome.W = roundHalfEven(location.W, 3);

    const double width = WidthAtChainage(session, outcome.P);
    // The offset goes to one side only: W -2.5 gives left 2.5 and right 0.
    const double left = outcome.W < 0 ? -outcome.W : 0.0;
    const double right = outcome.W > 0 ? outcome.W : 0.0;
    SQX(session, outcome.P, left, right, width / 2.0, width / 2.0, session.tables.verticalCurveTable,
        session.tables.superelevationTable);
    const SharedState& s = session.state;
    const double z = roundHalfEven(s.z.toNumber(), 3);
    const double Zz = roundHalfEven(s.Zz.toNumber(), 3);
    const double Zy = roundHalfEven(s.Zy.toNumber(), 3);
    // The side is judged on the rounded W, so a W of 0.0004 rounds to 0 and takes the centre
    // elevation z.
    outcome.elevation = outcome.W == 0 ? z : (outcome.W < 0 ? Zz : Zy);
    outcome.status = InverseOutcome::Status::Computed;
    return outcome;
}

QString inverseResultLine(int number, const InverseOutcome& o, const QString& pattern) {
    // X, Y and Z are written as read, without rounding.
    const QStringList fields = {
        QString::number(number),
        formatPattern(o.point.X, pattern),
        formatPattern(o.point.Y, pattern),
        formatPattern(o.point.Z, pattern),
        formatPattern(roundHalfEven(o.P, 3), pattern),
        formatPattern(roundHalfEven(o.W, 3), pattern),
        formatPattern(roundHalfEven(o.elevation, 3), pattern),
    };
    return fields.join(u',');
}

void storeInversePoint(Table& pointStore, int row, const InverseOutcome& o, const SharedState& state) {
    // P and W are stored twice, in columns 4-5 and again in 10-11; the point's own Z goes in
    // column 6, after the elevation in column 3.
    pointStore.at(row, 0) = row;
    pointStore.at(row, 1) = state.fixtText(o.point.X);
    pointStore.at(row, 2) = state.fixtText(o.point.Y);
    pointStore.at(row, 3) = state.fixtText(o.elevation);
    pointStore.at(row, 4) = state.fixtText(o.P);
    pointStore.at(row, 5) = state.fixtText(o.W);
    pointStore.at(row, 6) = state.fixtText(o.point.Z);
    pointStore.at(row, 10) = state.fixtText(o.P);
    pointStore.at(row, 11) = state.fixtText(o.W);
    pointStore.at(row, 12) = state.fixtText(kStoreMarker);
}

std::optional<InverseInput> inversePointLine(const QString& line) {
    if (line.trimmed().isEmpty())
        return std::nullopt;
    const QStringList fields = leadingFields(line, 4); // number, X, Y, Z
    // fields.value(3) is an empty text when the line has only three fields.
    if (fields.size() < kFieldsNeeded || !hasUsableCoordinates(fields[1], fields[2], fields.value(3)))
        return std::nullopt;
    InverseInput point;
    point.X = leadingNumber(fields[1]);
    point.Y = leadingNumber(fields[2]);
    point.Z = fields.size() > 3 ? leadingNumber(fields[3]) : 0.0;
    return point;
}

InverseRun inverseFromPointFile(Session& session, const QString& path) {
    // The store is emptied before the file is read, so a file that cannot be opened still leaves
    // pointStore empty.
    session.tables.pointStore.clear();
    const TextReadResult file = readTextLines(path);
    if (!file.ok()) {
        InverseRun run;
        run.stop = ForwardMessage{file.error, kPointFileOpenTitle};
        return run;
    }
    return inverseFromPointLines(session, file.lines);
}

InverseRun inverseFromPointLines(Session& session, const QStringList& fileLines) {
    InverseRun run;
    run.report.fieldsNeeded = kFieldsNeeded;
    Table& store = session.tables.pointStore;
    store.clear();
    const LocationPolicy policy = inverseFilePolicy(session);
    int row = 0;
    // i + 1 is the line number, counting from 1, that the report names.
    for (qsizetype i = 0; i < fileLines.size(); ++i) {
        const QString& line = fileLines[i];
        const std::optional<InverseInput> point = inversePointLine(line);
        if (!point) {
            // Blank lines are passed over without being counted.
            if (!line.trimmed().isEmpty())
                run.report.notPointLines.add(i + 1);
            continue;
        }
        // Tested before computing, so a full store stops the run at the first point line that has
        // no row; the points before it stay stored and listed.
        if (row + 1 > store.lastRow()) {
            run.stop = pointsBeyondCapacityMessage(QStringLiteral("反算"), store.lastRow());
            return run;
        }
        const InverseOutcome outcome = computeInversePoint(session, *point, policy);
        // An off-route point is reported and skipped, and the run goes on.
        if (outcome.status == InverseOutcome::Status::OutOfRange) {
            run.report.offRoute.add({i + 1, pointNumberOfLine(line), point->X, point->Y,
                                     offRouteReason(session, point->X, point->Y, outcome.location)});
            continue;
        }
        if (!outcome.computed()) {
            // Only NoRouteMethod remains here, and it ends the run.
            run.stop = inverseFailureMessage(session, outcome.status);
            return run;
        }
        // The row advances only for a stored point, so rows and list numbers run without gaps.
        ++row;
        storeInversePoint(store, row, outcome, session.state);
        run.lines.append(inverseResultLine(row, outcome, session.state.AAAA.toText()));
        ++run.report.computed;
    }
    return run;
}

std::optional<ForwardMessage> inverseFileMessage(Session& session, const QString& path,
                                                 const InverseRun& run) {
    return pointFileRunMessage(session, path, run.stop, run.report);
}

InverseRun inverseSinglePoint(Session& session, const InverseInput& point, int listCount) {
    InverseRun run;
    const int row = firstFreePointStoreRow(session.tables.pointStore);
    // Row 0 means no free row: the point is not computed.
    if (row == 0) {
        run.stop = pointStoreFullMessage(session.tables.pointStore.lastRow());
        return run;
    }
    const InverseOutcome outcome = computeInversePoint(session, point, inverseSinglePointPolicy());
    if (!outcome.computed()) {
        run.stop = inverseFailureMessage(session, outcome.status);
        return run;
    }
    storeInversePoint(session.tables.pointStore, row, outcome, session.state);
    // The list number follows the window's list count, not the pointStore row.
    run.lines.append(inverseResultLine(listCount + 1, outcome, session.state.AAAA.toText()));
    return run;
}

ForwardMessage inverseFailureMessage(Session& session, InverseOutcome::Status status) {
    if (status == InverseOutcome::Status::NoRouteMethod)
        return routeWithoutMethodMessage(session.state.XLming.toText());
    return outsideRouteMessage(session);
}

} // namespace ostrel
