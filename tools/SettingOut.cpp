/*
 * Computes the setting-out of measured points: each point is placed on the loaded route and design
 * section, and the nearest outline element is found. The point's section coordinates go to a free
 * pointStore row, and its result fields go to row 0 of resultTable, from which one formatted
 * result line is built. A file or list run reads lines until the first blank one. Per-point
 * failures are collected into a PointFileReport, and a failure that would hit every later point
 * stops the run with a message.
 */
#include "tools/SettingOut.h"

#include "tools/PointStoreRows.h"

#include "analysis/AnalysisTables.h"
#include "analysis/MeasuredPointLocation.h"
#include "analysis/OutlineDistance.h"
#include "section/DesignSectionLoader.h"
#include "section/MeasuredSectionFile.h"
#include "section/UnplacedPoints.h"
#include "state/NumberBounds.h"
#include "state/NumberText.h"
#include "state/TextFile.h"
#include "tools/PointFileRequest.h"

#include <algorithm>

namespace ostrel {

namespace {

constexpr int kResultRows = 10;
constexpr int kCandidateRows = 20;
constexpr int kLastColumn = 10;
constexpr int kFieldsNeeded = 4; // number, X, Y, Z

// The text with blanks in front up to `width` characters.
QString rightAligned(const QString& text, int width) {
    // For example, "1.5" at width 6 becomes "   1.5". A text already as long as width is left
    // unchanged.
    return text.size() >= width ? text : QString(width - text.size(), u' ') + text;
}

// Two blanks in front of a value of 0 or more, one in front of a negative one.
QString signSlot(const QString& text) {
    // The sign of a value takes the place of one blank, so "1.2" becomes "  1.2" and "-1.2"
    // becomes " -1.2", both the same width.
    return (leadingNumber(text) < 0 ? QStringLiteral(" ") : QStringLiteral("  ")) + text;
}

} // namespace

void sizeSettingOutTables(SettingOutTables& tables, int outlineElements) {
    tables.resultTable.redim(kResultRows, kLastColumn);
    // candidateTable gets at least kCandidateRows rows, and more when the outline has more
    // elements.
    tables.candidateTable.redim(std::max(kCandidateRows, outlineElements), kLastColumn);
}

SettingOutOutcome computeSettingOutPoint(Session& session, SettingOutTables& tables,
                                         const OriginOverride& dingwei, const SettingOutInput& point) {
    SettingOutOutcome outcome;
    // Elements are gathered before any check, so the tables are sized even for a point that is
    // refused.
    const std::vector<OutlineElement> elements = outlineElements(session.tables.designRows);
    sizeSettingOutTables(tables, static_cast<int>(elements.size()));

    // The checks run in this order: route, route range, design loaded, placement, outline, store
    // space. A point is written to pointStore only after passing all of them.
    const LocatedMeasuredPoint located = locateMeasuredPoint(session, dingwei, point.X, point.Y, point.Z);
    outcome.location = located.status;
    if (located.status == LocationResult::Status::NoRoute) {
        outcome.status = SettingOutOutcome::Status::NoRouteMethod;
        return outcome;
    }
    if (!located.located()) {
        outcome.status = SettingOutOutcome::Status::OutOfRange;
        return outcome;
    }
    if (!designSectionIsLoaded(session)) {
        outcome.status = SettingOutOutcome::Status::NoDesignLoaded;
        return outcome;
    }
    outcome.placement = located.placement;
    if (!located.placed()) {
        // Any placement failure other than OutsideRows is reported as NoPositioningRow.
        outcome.status = located.placement.status == SectionPlacement::Status::OutsideRows
                             ? SettingOutOutcome::Status::OutsideRows
                             : SettingOutOutcome::Status::NoPositioningRow;
        return outcome;
    }
    if (elements.empty()) {
        outcome.status = SettingOutOutcome::Status::NoOutline;
        return outcome;
    }
    Table& store = session.tables.pointStore;
    const int row = firstFreePointStoreRow(store);
    if (row == 0) {
        outcome.status = SettingOutOutcome::Status::StoreFull;
        return outcome;
    }
    // Writing column 1 marks the row as used for the next firstFreePointStoreRow call.
    store.at(row, 1) = row;
    store.at(row, 2) = located.x;
    store.at(row, 3) = located.y;

    const OutlineSearch search = searchOutline(elements, located.x, located.y, session.state.PI);
    writeCandidateRows(tables.candidateTable, search);
    const OutlineCandidate& best = search.best;
    const SharedState& s = session.state;
    Table& result = tables.resultTable;
    // Row 0 holds the fields that settingOutResultLine reads: columns 6 and 7 are the radii, 8 and
    // 9 the section x and y, and 10 the chainage.
    result.at(0, 1) = threeDecimalText(best.d);
    result.at(0, 2) = best.footX;
    result.at(0, 3) = best.footY;
    result.at(0, 4) = best.normalAngle;
    result.at(0, 5) = QString::number(row);
    // The radii are stored as FIXT texts, so the over/under-break is later computed from the
    // rounded values.
    result.at(0, 6) = s.fixtText(best.measuredRadius);
    result.at(0, 7) = s.fixtText(best.designRadius);
    result.at(0, 8) = s.fixtText(located.x);
    result.at(0, 9) = s.fixtText(located.y);
    result.at(0, 10) = s.fixtText(located.P);
    outcome.status = SettingOutOutcome::Status::Computed;
    return outcome;
}

QString settingOutHeader() {
    return QStringLiteral(
        "序号,      X坐标,      Y坐标,   Z坐标,       桩号,   平距,   高差,  设计R,  实测R, 超欠挖");
}

QString settingOutResultLine(int n, const SettingOutInput& point, const Table& resultTable,
                             const SharedState& s) {
    const QString pattern = s.AAAA.toText();
    const QString measuredRadius = resultTable.at(0, 6).toText();
    const QString designRadius = resultTable.at(0, 7).toText();
    // For example, a measured "5.432" and a design "5.400" give 0.032.
    const double overUnder = leadingNumber(measuredRadius) - leadingNumber(designRadius);
    // The field order follows the header: 平距 is section x (column 8), and 高差 is section y (column
    // 9).
    const QStringList fields = {
        formatPattern(n, u"000"),
        rightAligned(formatPattern(point.X, pattern), 12),
        rightAligned(formatPattern(point.Y, pattern), 11),
        rightAligned(formatPattern(point.Z, pattern), 8),
        rightAligned(resultTable.at(0, 10).toText(), 11),
        signSlot(resultTable.at(0, 8).toText()),
        signSlot(resultTable.at(0, 9).toText()),
        QStringLiteral("  ") + designRadius,
        QStringLiteral("  ") + measuredRadius,
        signSlot(s.fixtText(overUnder)),
    };
    return fields.join(u',');
}

void addSettingOutLine(QStringList& rows, const SettingOutInput& point, const Table& resultTable,
                       const SharedState& state) {
    // Row 0 is rewritten to the header each time, so the list always starts with the current
    // header.
    if (rows.isEmpty())
        rows.append(settingOutHeader());
    else
        rows[0] = settingOutHeader();
    // rows.size() counts the header as well, so the first point after the header is numbered
    // "001".
    rows.append(settingOutResultLine(static_cast<int>(rows.size()), point, resultTable, state));
}

bool hasHeight(QStringView zText) {
    // A Z that begins with a number but breaks the number rule counts as missing, so the line is
    // reported as WithoutZ rather than computed.
    return beginsWithNumber(zText) && numberFieldFault(zText).isEmpty();
}

SettingOutLine settingOutPointLine(const QString& line) {
    SettingOutLine read;
    const QStringList fields = leadingFields(line, kFieldsNeeded);
    // A line with fewer than four fields or unusable coordinates keeps the default kind of read.
    if (fields.size() < kFieldsNeeded || !hasUsableCoordinates(fields[1], fields[2], fields[3]))
        return read;
    read.kind = hasHeight(fields[3]) ? SettingOutLine::Kind::Point : SettingOutLine::Kind::WithoutZ;
    // The Z value is filled even for WithoutZ, but callers skip such lines.
    read.point = {leadingNumber(fields[1]), leadingNumber(fields[2]), leadingNumber(fields[3])};
    return read;
}

ForwardMessage typedPointWithoutZMessage(const QString& zText) {
    const QString fault = numberFieldFault(zText);
    // The three cases are an empty Z, a Z with a number-rule fault (the fault is quoted), and any
    // other non-number.
    const QString text = zText.trimmed().isEmpty() ? QStringLiteral("请填写实测高程(Z)!本点未计算")
                         : !fault.isEmpty()
                             ? QStringLiteral("实测高程(Z)%1，本点未计算").arg(fault)
                             : QStringLiteral("实测高程(Z)“%1”不是数字，本点未计算").arg(zText);
    return {text, QStringLiteral("实测高程错误")};
}

ForwardMessage settingOutFailureMessage(Session& session, const SettingOutOutcome& outcome, bool single) {
    switch (outcome.status) {
    case SettingOutOutcome::Status::NoRouteMethod:
        return routeWithoutMethodMessage(session.state.XLming.toText());
    case SettingOutOutcome::Status::OutOfRange:
        return outsideRouteMessage(session);
    case SettingOutOutcome::Status::NoDesignLoaded:
        return designNotLoadedMessage(session.state.DMming.toText());
    case SettingOutOutcome::Status::NoPositioningRow:
        return {outcome.placement.refusal + QStringLiteral("，无法放样"), designSectionMessageTitle()};
    case SettingOutOutcome::Status::OutsideRows:
        return {outcome.placement.refusal + QStringLiteral("，本点未计算"), designSectionMessageTitle()};
    case SettingOutOutcome::Status::NoOutline:
        return {QStringLiteral("设计断面“%1”没有轮廓线元，无法放样").arg(session.state.DMming.toText()),
                QStringLiteral("设计断面错误")};
    case SettingOutOutcome::Status::StoreFull:
        // single selects the message for a typed point rather than the one for a file run.
        return single
                   ? pointStoreFullMessage(session.tables.pointStore.lastRow())
                   : pointsBeyondCapacityMessage(QStringLiteral("放样"), session.tables.pointStore.lastRow());
    case SettingOutOutcome::Status::Computed:
        break;
    }
    // Computed yields a default ForwardMessage.
    return {};
}

SettingOutRun settingOutFromPointFile(Session& session, SettingOutTables& tables,
                                      const OriginOverride& dingwei, const QString& path) {
    // pointStore is cleared before reading, so a read error also leaves it empty.
    session.tables.pointStore.clear();
    const TextReadResult file = readTextLines(path);
    if (!file.ok()) {
        SettingOutRun run;
        run.stop = ForwardMessage{file.error, kPointFileOpenTitle};
        return run;
    }
    return settingOutFromPointLines(session, tables, dingwei, file.lines);
}

SettingOutRun settingOutFromPointLines(Session& session, SettingOutTables& tables,
                                       const OriginOverride& dingwei, const QStringList& lines) {
    SettingOutRun run;
    run.report.fieldsNeeded = kFieldsNeeded;
    session.tables.pointStore.clear();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // Only non-blank lines after the first blank line are counted as unread. A single trailing
        // blank line sets endingBlankLine with 0 unread, which leftOut does not count.
        if (line.trimmed().isEmpty()) { // a blank line ends the point file
            run.report.endingBlankLine = i + 1;
            run.report.unreadLines = nonBlankLineCount(lines, i + 1);
            break;
        }
        const SettingOutLine read = settingOutPointLine(line);
        if (read.kind == SettingOutLine::Kind::NotPointLine) {
            // Line numbers are 1-based, matching the report's messages.
            run.report.notPointLines.add(i + 1);
            continue;
        }
        if (read.kind == SettingOutLine::Kind::WithoutZ) {
            run.report.withoutZ.add(i + 1);
            continue;
        }
        const SettingOutInput& point = read.point;
        const SettingOutOutcome outcome = computeSettingOutPoint(session, tables, dingwei, point);
        // OutOfRange and OutsideRows depend on the point itself, so they are recorded and the run
        // goes on. Every other failure status ends the run below.
        if (outcome.status == SettingOutOutcome::Status::OutOfRange) {
            run.report.offRoute.add({i + 1, pointNumberOfLine(line), point.X, point.Y,
                                     offRouteReason(session, point.X, point.Y, outcome.location)});
            continue;
        }
        if (outcome.status == SettingOutOutcome::Status::OutsideRows) {
            run.report.outsideRows.add(i + 1, pointNumberOfLine(line), outcome.placement);
            continue;
        }
        // No route method, no design section, no positioning row, no outline, or a full store
        // would refuse every later point too.
        if (!outcome.computed()) {
            run.stop = settingOutFailureMessage(session, outcome, false);
            break;
        }
        addSettingOutLine(run.rows, point, tables.resultTable, session.state);
        ++run.report.computed;
    }
    return run;
}

std::optional<ForwardMessage> settingOutFileMessage(Session& session, const QString& path,
                                                    const SettingOutRun& run) {
    // The stop message, when present, leads the final message and supplies its title.
    return pointFileRunMessage(session, path, run.stop, run.report);
}

} // namespace ostrel
