#include "tools/ChainageListFile.h"

#include "section/UnplacedPoints.h"
#include "state/NumberBounds.h"
#include "state/TextFile.h"
#include "tools/ForwardMessages.h"
#include "tools/ForwardResultLines.h"
#include "tools/ForwardStation.h"
#include "tools/ForwardStationStore.h"
#include "tools/PointFileRequest.h"

#include <QDir>

namespace ostrel {

namespace {

// Offsets from 0 up to this value are the centre line.
constexpr double kCentreLineOffset = 0.000001;
// A line quoted in a message is cut after this many characters.
constexpr qsizetype kQuotedLine = 40;

bool isBlankLine(const QString& line) {
    for (QChar c : line)
        if (c != u' ')
            return false;
    return true;
}

ForwardLine lineKind(const SingleStationBoxes& boxes) {
    if (boxes.Text9 == centreLineMarker())
        return ForwardLine::Centre;
    if (leadingNumber(boxes.Text8) < 0)
        return ForwardLine::Left;
    return ForwardLine::Right;
}

// Why a line with a chainage field is no station: its chainage or offset names a value that is not
// a finite number or lies beyond the bound ("12100,1e308", "12200,nan": read as they stand, the one
// would list a station 1e308 m aside, the other a centre-line station), its chainage field holds a
// second number after a blank ("12100 5": the offset typed after a blank instead of a comma), its
// chainage or offset has other text after its number ("12100m,5", "12100,5m": the leading number
// would drop it), or its chainage field begins with no number (a header line "桩号,偏距", "K12+100,5").
enum class NoStation { None, FaultyNumber, NotANumber, SeveralNumbers, TextAfterNumber };

NoStation noStationReason(const QString& line, const QString& chainageField) {
    if (chainageField.isEmpty())
        return NoStation::None; // an empty chainage field has its own message and stops the run
    const QStringList fields = leadingFields(line, 2); // chainage, offset
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString& field = fields[i];
        if (numberFieldFault(field).isEmpty())
            continue;
        if (namesNonFiniteValue(field) || !holdsTextAfterNumber(field))
            return NoStation::FaultyNumber;
        return i == 0 && holdsSecondNumber(field) ? NoStation::SeveralNumbers : NoStation::TextAfterNumber;
    }
    if (!beginsWithNumber(chainageField))
        return NoStation::NotANumber;
    return NoStation::None;
}

// What a run left out, for the one message it ends with.
struct ChainageListReport {
    int computed = 0;
    FirstFew<qsizetype> faultyNumbers;   // lines (1-based) whose chainage or offset is no usable number
    FirstFew<qsizetype> notANumber;      // lines whose chainage begins with no number
    FirstFew<qsizetype> severalNumbers;  // lines whose chainage field holds two numbers
    FirstFew<qsizetype> textAfterNumber; // lines whose chainage or offset has text after its number
    qsizetype endingBlankLine = 0;       // the blank line that ended the reading (0: none)
    int unreadLines = 0;                 // non-blank lines after it
    bool leftOut() const {
        return !faultyNumbers.empty() || !notANumber.empty() || !severalNumbers.empty() ||
               !textAfterNumber.empty() || unreadLines > 0;
    }
};

// The lines left out for `reason`.
FirstFew<qsizetype>& leftOutLines(ChainageListReport& report, NoStation reason) {
    switch (reason) {
    case NoStation::FaultyNumber:
        return report.faultyNumbers;
    case NoStation::NotANumber:
        return report.notANumber;
    case NoStation::TextAfterNumber:
        return report.textAfterNumber;
    case NoStation::SeveralNumbers:
    case NoStation::None:
        break;
    }
    return report.severalNumbers;
}

// "<file> 第3行“951,2”": the line a run stopped at.
QString stoppingLine(const QString& path, qsizetype line, const QString& text) {
    const QString quoted = text.size() > kQuotedLine ? text.left(kQuotedLine) + QStringLiteral("…") : text;
    return QStringLiteral("%1 第%2行“%3”").arg(QDir::toNativeSeparators(path)).arg(line).arg(quoted);
}

// The stop message of a line's station, naming the file and the line (and for a chainage outside the
// route, the route's range) after the message of the stop itself.
ForwardMessage lineStopMessage(Session& session, const ForwardMessage& stop, const QString& path,
                               qsizetype line, const QString& text, bool outsideRoute) {
    QString where = stoppingLine(path, line, text);
    const QString range = outsideRoute ? routeRangeSentence(session) : QString();
    if (!range.isEmpty())
        where += u'：' + range;
    return {stop.text + u'\n' + where + QStringLiteral("，读取到此为止"), stop.title};
}

// The one message a run ends with, or nothing: the stop (if any), then what was left out.
std::optional<ForwardMessage> runMessage(const QString& path, const std::optional<ForwardMessage>& stop,
                                         const ChainageListReport& report) {
    if (!report.leftOut())
        return stop;
    QStringList parts;
    if (stop)
        parts.append(stop->text);
    const QString file = QDir::toNativeSeparators(path);
    if (!report.faultyNumbers.empty())
        parts.append(QStringLiteral("%1 中%2行的桩号或偏距是nan、inf或绝对值大于%3的数，未计算：%4")
                         .arg(file)
                         .arg(report.faultyNumbers.count())
                         .arg(generalNumberText(kLargestDataNumber), lineNumbersText(report.faultyNumbers)));
    if (!report.notANumber.empty())
        parts.append(QStringLiteral("%1 中%2行的桩号不以数字开头（如表头行），未计算：%3")
                         .arg(file)
                         .arg(report.notANumber.count())
                         .arg(lineNumbersText(report.notANumber)));
    if (!report.severalNumbers.empty())
        parts.append(QStringLiteral("%1 中%2行的桩号字段有两个数（桩号与偏距之间应以逗号分隔），未计算：%3")
                         .arg(file)
                         .arg(report.severalNumbers.count())
                         .arg(lineNumbersText(report.severalNumbers)));
    if (!report.textAfterNumber.empty())
        parts.append(QStringLiteral("%1 中%2行的桩号或偏距在数后还有其他文字（如单位），未计算：%3")
                         .arg(file)
                         .arg(report.textAfterNumber.count())
                         .arg(lineNumbersText(report.textAfterNumber)));
    if (report.unreadLines > 0)
        parts.append(QStringLiteral("第%1行是空行，读取到此为止，其后的%2行未计算")
                         .arg(report.endingBlankLine)
                         .arg(report.unreadLines));
    return ForwardMessage{parts.join(u'\n'), stop ? stop->title : QStringLiteral("部分桩号未计算")};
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
                                        const QString& path, const ChainageListView& view) {
    const WaitCursorSetter& setWaitCursor = view.setWaitCursor;
    Table& pointStore = session.tables.pointStore;
    pointStore.clear();
    ChainageListOutcome outcome;
    ChainageListReport report;
    SingleStationBoxes shown;
    std::optional<ForwardMessage> stop;

    if (setWaitCursor)
        setWaitCursor(true);
    int row = 0; // the station's number in this run and its row
    for (qsizetype i = 0; i < lines.size() && !stop; ++i) {
        const std::optional<SingleStationBoxes> boxes = chainageListLineBoxes(lines[i]);
        if (!boxes) {
            report.endingBlankLine = i + 1;
            report.unreadLines = nonBlankLineCount(lines, i + 1);
            break;
        }
        shown = *boxes;
        auto stopAtLine = [&](const ForwardMessage& message, bool outsideRoute = false) {
            stop = lineStopMessage(session, message, path, i + 1, lines[i], outsideRoute);
        };
        if (session.state.XLming.isEmpty()) {
            stop = noRouteSelectedMessage();
            break;
        }
        if (shown.Text7.isEmpty()) {
            stopAtLine(emptySingleChainageMessage());
            break;
        }
        const NoStation reason = noStationReason(lines[i], shown.Text7);
        if (reason != NoStation::None) {
            leftOutLines(report, reason).add(i + 1);
            shown = SingleStationBoxes();
            continue;
        }
        zeroWhenEmpty(shown.Text8);
        zeroWhenEmpty(shown.Text9);
        const StationResult station = computeForwardStation(
            session, boxNumber(shown.Text7), boxDistance(shown.Text8), boxDistance(shown.Text9));
        if (station.status == StationResult::Status::NoRouteMethod) {
            stop = stationFailureMessage(session, station.status);
            break;
        }
        if (!station.computed()) {
            // A chainage in a gap between two elements is named with the gap, not the range.
            const QString gap = elementGapText(session, station.chainage);
            if (gap.isEmpty())
                stopAtLine(outOfRangeMessage(), true);
            else
                stopAtLine({gap, outOfRangeMessage().title});
            break;
        }
        if (!writeForwardStation(pointStore, ++row, station.texts)) {
            stopAtLine(tooManyStationsMessage(forwardStationCapacity(pointStore)));
            break;
        }
        const QString listed =
            forwardResultLine(pointStore, row, lineKind(shown), row, session.state.AAAA.toText());
        outcome.List1.append(listed);
        ++report.computed;
        if (view.addLine)
            view.addLine(listed);
        shown = SingleStationBoxes();
    }
    if (setWaitCursor)
        setWaitCursor(false);
    if (const std::optional<ForwardMessage> message = runMessage(path, stop, report))
        showForwardMessage(prompter, *message);
    outcome.boxes = shown;
    return outcome;
}

ChainageListOutcome Command3_Click(Session& session, Prompter& prompter, const ChainageListView& view) {
    session.tables.pointStore.clear();
    const std::optional<QString> path =
        prompter.openFile(pointFileOpenRequest(QStringLiteral("zhengsuan.Command3")));
    if (!path || path->isEmpty())
        return {};
    const TextReadResult file = readTextLines(*path);
    if (!file.ok()) {
        prompter.inform(file.error, kPointFileOpenTitle);
        return {};
    }
    return computeChainageList(session, prompter, file.lines, *path, view);
}

} // namespace ostrel
