/*
 * Classifies and words the points a route cannot place. offRouteReason compares the nearest point
 * on the session's centre-line chords with the route's two ends. The text builders turn
 * UnplacedPoint records, the route's chainage range and element gaps into messages, naming
 * chainages through measuredSectionName to the millimetre. FirstFew supplies the first items to
 * name and the total count, and "等" marks any more.
 */
#include "section/UnplacedPoints.h"

#include "route/CentreLineIndex.h"
#include "route/ElementRoutePoints.h"
#include "route/RouteNames.h"
#include "route/RoutePoint.h"
#include "section/SectionNaming.h"
#include "state/NumberText.h"

#include <cmath>

namespace ostrel {

namespace {

// How far inside the route's ends a nearest point still counts as the end itself, m. The nearest
// point of a chord is its end exactly when the point lies beyond it; this only absorbs rounding.
constexpr double kAtEnd = 1e-6;

// Coordinates are rounded half to even at three decimals, the same rounding section names use for
// their metres.
QString threeDecimals(double value) {
    return formatRoundedHalfEven(value, 3, u"0.000");
}

QString reasonText(OffRoute reason) {
    switch (reason) {
    case OffRoute::BeforeStart:
        return QStringLiteral("在起点之前");
    case OffRoute::PastEnd:
        return QStringLiteral("在终点之后");
    case OffRoute::NoFoot:
        // NoFoot leaves the switch and takes the shared text after it, as does any value outside
        // the enum.
        break;
    }
    return QStringLiteral("在线路上找不到垂足");
}

} // namespace

OffRoute offRouteReason(Session& session, double X, double Y, LocationResult::Status status) {
    // A PassLimit status or non-finite coordinates give NoFoot without consulting the index; a
    // missing or empty index does too.
    if (status == LocationResult::Status::PassLimit || !std::isfinite(X) || !std::isfinite(Y))
        return OffRoute::NoFoot;
    const CentreLineIndex* index = centreLineIndexOf(session);
    if (!index || index->samples.empty())
        return OffRoute::NoFoot;
    const double nearest = searchChords(*index, X, Y).nearest.P;
    // With a start of 12000 m, a nearest point at 12000.0000005 still counts as before the start.
    // A nearest point strictly inside both tolerant ends means the foot search failed within the
    // route, so the result is NoFoot.
    if (nearest <= index->start + kAtEnd)
        return OffRoute::BeforeStart;
    if (nearest >= index->end - kAtEnd)
        return OffRoute::PastEnd;
    return OffRoute::NoFoot;
}

QString pointNumberOfLine(QStringView line) {
    const qsizetype comma = line.indexOf(u',');
    // Without a comma the whole line is the number: " 17 ,1800,2000" gives "17".
    return (comma < 0 ? line : line.first(comma)).trimmed().toString();
}

QString unplacedPointText(const UnplacedPoint& point) {
    // An empty number drops the quotes as well, so the text runs straight from "测点" to the
    // coordinates.
    const QString number = point.number.isEmpty() ? QString() : QStringLiteral("“%1”").arg(point.number);
    return QStringLiteral("第%1行的测点%2（X=%3，Y=%4）%5")
        .arg(point.line)
        .arg(number, threeDecimals(point.X), threeDecimals(point.Y), reasonText(point.reason));
}

QString routeRangeText(Session& session) {
    const std::optional<ChainageRange> range = routeChainageRange(session);
    if (!range)
        return QString();
    return QStringLiteral("%1 ~ %2").arg(measuredSectionName(range->shownStart(), kMetresToMillimetre),
                                         measuredSectionName(range->shownEnd(), kMetresToMillimetre));
}

QString routeRangeSentence(Session& session) {
    const QString range = routeRangeText(session);
    if (range.isEmpty())
        return {};
    return QStringLiteral("线路“%1”的范围为%2").arg(session.state.XLming.toText(), range);
}

QString outsideRouteText(Session& session) {
    const QString range = routeRangeSentence(session);
    // Without a loaded route only the out-of-range message is returned; with one, the range
    // sentence follows on a second line.
    return range.isEmpty() ? routeOutOfRangeMessage() : routeOutOfRangeMessage() + u'\n' + range;
}

QString elementGapText(Session& session, double P) {
    // Only element routes can have gaps. Another method, no kept route, or a P outside every gap
    // gives empty text, and refusedChainageText then falls back to outsideRouteText.
    if (loadedRouteMethod(session) != RouteMethod::Element)
        return {};
    const ElementRoute* route = keptElementRoute(session, session.tables.elementTable);
    const std::optional<ElementGap> gap = route ? elementGapAt(*route, P) : std::nullopt;
    if (!gap)
        return {};
    // gap->before is the element ending before the gap, and the next one is before + 1: for
    // example 2 and 3.
    return QStringLiteral("%1不在任何线元上：线元%2止于%3，线元%4起于%5")
        .arg(measuredSectionName(P, kMetresToMillimetre))
        .arg(gap->before)
        .arg(measuredSectionName(gap->end, kMetresToMillimetre))
        .arg(gap->before + 1)
        .arg(measuredSectionName(gap->nextStart, kMetresToMillimetre));
}

QString refusedChainageText(Session& session, double P) {
    const QString gap = elementGapText(session, P);
    return gap.isEmpty() ? outsideRouteText(session) : gap;
}

QString unplacedPointsText(Session& session, const FirstFew<UnplacedPoint>& points) {
    const QString range = routeRangeText(session);
    // The range is put in brackets only when a route is loaded, and is left out otherwise.
    const QString rangeText = range.isEmpty() ? QString() : QStringLiteral("（%1）").arg(range);
    QStringList named;
    for (const UnplacedPoint& point : points.named())
        named.append(unplacedPointText(point));
    // The count covers every point added, while only the named ones are listed: 12 points give
    // "12个测点", five named, then "等".
    return QStringLiteral("%1个测点不在线路“%2”的范围内%3：%4%5")
        .arg(points.count())
        .arg(session.state.XLming.toText(), rangeText, named.join(u'、'),
             points.more() ? QStringLiteral("等") : QString());
}

QString lineNumbersText(const FirstFew<qsizetype>& lines) {
    QStringList numbers;
    for (const qsizetype line : lines.named())
        numbers.append(QString::number(line));
    return QStringLiteral("第%1行%2")
        .arg(numbers.join(u'、'), lines.more() ? QStringLiteral("等") : QString());
}

} // namespace ostrel
