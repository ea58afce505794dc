/*
 * Turns a PointFileReport and the optional message that stopped a point-file run into the one
 * message the run ends with. There are three outcomes: a file with no point line gets its own
 * text, a run with nothing left out passes the stop message through unchanged, and otherwise the
 * stop text comes first, followed by one newline-separated paragraph per kind of left-out line.
 */
#include "tools/PointFileReport.h"

#include "state/NumberBounds.h"
#include "state/NumberText.h"

#include <QDir>

namespace ostrel {

namespace {

// "2行不是坐标行（…）：第1、2行".
QString notPointLinesText(const PointFileReport& report) {
    // The literal is split inside "%2" but joins back into one placeholder. The last arg call
    // fills %3 with the data-number bound and %4 with the line list in one pass.
    return QStringLiteral(
               "%1行不是坐标行（少于%"
               "2个字段，X、Y不以数字开头，坐标在数后还有其他文字，或坐标是nan、inf或绝对值大于%3的数）：%4")
        .arg(report.notPointLines.count())
        .arg(report.fieldsNeeded)
        .arg(generalNumberText(kLargestDataNumber), lineNumbersText(report.notPointLines));
}

} // namespace

std::optional<ForwardMessage> pointFileRunMessage(Session& session, const QString& path,
                                                  const std::optional<ForwardMessage>& stop,
                                                  const PointFileReport& report) {
    // Only a run that was not stopped can end here. noPointLine ignores notPointLines, so a file
    // of header lines only lands here and names them below.
    if (!stop && report.noPointLine()) {
        QString text = QStringLiteral("%1 中没有坐标行（序号,X坐标,Y坐标,Z坐标），未计算任何点")
                           .arg(QDir::toNativeSeparators(path));
        if (!report.notPointLines.empty())
            text += u'\n' + notPointLinesText(report);
        return ForwardMessage{text, QStringLiteral("没有坐标")};
    }
    // With nothing left out the stop is returned as it is, so a clean run that was not stopped
    // yields no message at all.
    if (!report.leftOut())
        return stop;
    QStringList parts;
    // The stop text leads, so the reason the run ended is read before the tally.
    if (stop)
        parts.append(stop->text);
    parts.append(QStringLiteral("%1：已计算%2个点，以下未计算：")
                     .arg(QDir::toNativeSeparators(path))
                     .arg(report.computed));
    if (!report.notPointLines.empty())
        parts.append(notPointLinesText(report));
    if (!report.withoutZ.empty())
        parts.append(QStringLiteral("%1行没有高程（Z为空或不是数字）：%2")
                         .arg(report.withoutZ.count())
                         .arg(lineNumbersText(report.withoutZ)));
    if (!report.offRoute.empty())
        parts.append(unplacedPointsText(session, report.offRoute));
    // The design section name DMming is passed so the gap message can name the section.
    if (!report.outsideRows.empty())
        parts.append(report.outsideRows.text(session.state.DMming.toText()));
    if (report.unreadLines > 0)
        parts.append(QStringLiteral("第%1行是空行，读取到此为止，其后的%2行未读取")
                         .arg(report.endingBlankLine)
                         .arg(report.unreadLines));
    // A stopped run keeps the stop's own title.
    return ForwardMessage{parts.join(u'\n'), stop ? stop->title : QStringLiteral("部分测点未计算")};
}

} // namespace ostrel
