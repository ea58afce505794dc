#include "tools/ChainageListFile.h"

#include "state/TextFile.h"
#include "tools/ForwardMessages.h"
#include "tools/ForwardResultLines.h"
#include "tools/ForwardStation.h"
#include "tools/ForwardStationStore.h"
#include "tools/PointFileRequest.h"

namespace ostrel {

namespace {

// Offsets from 0 up to this value are the centre line.
constexpr double kCentreLineOffset = 0.000001;

bool isBlankLine(const QString& line) {
    for (QChar c : line)
        if (c != u' ')
            return false;
    return true;
}

// Reading stops at a blank line; the lines after it are not silently lost: a message counts them.
std::optional<ForwardMessage> linesAfterBlankMessage(qsizetype blankLine, int unreadLines) {
    if (unreadLines == 0)
        return std::nullopt;
    return ForwardMessage{
        QStringLiteral("第%1行是空行，读取到此为止，其后的%2行未计算").arg(blankLine).arg(unreadLines),
        QStringLiteral("部分桩号未计算")};
}

ForwardLine lineKind(const SingleStationBoxes& boxes) {
    if (boxes.Text9 == centreLineMarker())
        return ForwardLine::Centre;
    if (leadingNumber(boxes.Text8) < 0)
        return ForwardLine::Left;
    return ForwardLine::Right;
}

} // namespace

std::optional<SingleStationBoxes> chainageListLineBoxes(const QString& line) {
    if (isBlankLine(line))
        return std::nullopt;
    const QStringList fields = leadingFields(line, 2); // chainage, offset
    SingleStationBoxes boxes;
    boxes.Text7 = fields.value(0);
    if (fields.size() < 2) {
        boxes.Text9 = centreLineMarker();
        return boxes;
    }
    const QString& offset = fields[1];
    const double value = leadingNumber(offset);
    if (value < 0)
        boxes.Text8 = offset;
    else if (value <= kCentreLineOffset)
        boxes.Text9 = centreLineMarker();
    else
        boxes.Text9 = offset;
    return boxes;
}

ChainageListOutcome computeChainageList(Session& session, Prompter& prompter, const QStringList& lines,
                                        const ChainageListView& view) {
    const WaitCursorSetter& setWaitCursor = view.setWaitCursor;
    Table& pointStore = session.tables.pointStore;
    pointStore.clear();
    ChainageListOutcome outcome;
    SingleStationBoxes shown;
    auto stop = [&](const ForwardMessage& message) {
        if (setWaitCursor)
            setWaitCursor(false);
        showForwardMessage(prompter, message);
        outcome.boxes = shown;
        return outcome;
    };

    if (setWaitCursor)
        setWaitCursor(true);
    int row = 0; // the station's number in this run and its row
    std::optional<ForwardMessage> unread;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<SingleStationBoxes> boxes = chainageListLineBoxes(lines[i]);
        if (!boxes) {
            unread = linesAfterBlankMessage(i + 1, nonBlankLineCount(lines, i + 1));
            break;
        }
        shown = *boxes;
        if (session.state.XLming.isEmpty())
            return stop(noRouteSelectedMessage());
        if (shown.Text7.isEmpty())
            return stop(emptySingleChainageMessage());
        zeroWhenEmpty(shown.Text8);
        zeroWhenEmpty(shown.Text9);
        const StationResult station = computeForwardStation(
            session, boxNumber(shown.Text7), boxDistance(shown.Text8), boxDistance(shown.Text9));
        if (!station.computed())
            return stop(stationFailureMessage(session, station.status));
        if (!writeForwardStation(pointStore, ++row, station.texts))
            return stop(tooManyStationsMessage(forwardStationCapacity(pointStore)));
        const QString listed =
            forwardResultLine(pointStore, row, lineKind(shown), row, session.state.AAAA.toText());
        outcome.List1.append(listed);
        if (view.addLine)
            view.addLine(listed);
        shown = SingleStationBoxes();
    }
    if (setWaitCursor)
        setWaitCursor(false);
    if (unread)
        showForwardMessage(prompter, *unread);
    outcome.boxes = shown;
    return outcome;
}

ChainageListOutcome Command3_Click(Session& session, Prompter& prompter, const ChainageListView& view) {
    session.tables.pointStore.clear();
    const std::optional<QString> path =
        prompter.openFile(pointFileOpenRequest(QStringLiteral("zhengsuan.Command3")));
    if (!path || path->isEmpty())
        return {};
    const TextReadResult file = readGbkLines(*path);
    if (!file.ok()) {
        prompter.inform(file.error, kPointFileOpenTitle);
        return {};
    }
    return computeChainageList(session, prompter, file.lines, view);
}

} // namespace ostrel
