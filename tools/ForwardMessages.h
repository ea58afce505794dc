#pragma once
// The messages of the route computation windows (forward, inverse, setting-out, blast holes) and
// their commands: text and title of each, all shown with the warning icon and an OK button.

#include "platform/Prompter.h"
#include "section/DesignSectionLoader.h"
#include "section/UnplacedPoints.h"

#include <QString>

namespace ostrel {

struct ForwardMessage {
    QString text;
    QString title;
};

inline ForwardMessage noRouteSelectedMessage() {
    return {QStringLiteral("请选择线路"), QStringLiteral("线路未选择")};
}
inline ForwardMessage noDesignSelectedMessage() {
    return {QStringLiteral("请选择设计断面"), QStringLiteral("设计断面未选择")};
}
// The selected design section (DMming) has not been loaded: its file was refused when it was selected.
inline ForwardMessage designNotLoadedMessage(const QString& design) {
    return {designSectionRefusedMessage(design), designSectionMessageTitle()};
}
inline ForwardMessage emptySingleChainageMessage() {
    return {QStringLiteral("请填写加桩桩号!"), QStringLiteral("加桩桩号为空")};
}
inline ForwardMessage emptyStartChainageMessage() {
    return {QStringLiteral("请填写起始桩号!"), QStringLiteral("起始桩号为空")};
}
inline ForwardMessage emptyEndChainageMessage() {
    return {QStringLiteral("请填写终止桩号!"), QStringLiteral("终止桩号为空")};
}
inline ForwardMessage emptyIntervalMessage() {
    return {QStringLiteral("请填写桩号间距!"), QStringLiteral("桩号间距为空")};
}
inline ForwardMessage outOfRangeMessage() {
    return {QStringLiteral("桩号超出线路范围"), QStringLiteral("错误")};
}
// A point or chainage the loaded route does not reach, with the route's range (outsideRouteText).
inline ForwardMessage outsideRouteMessage(Session& session) {
    return {outsideRouteText(session), outOfRangeMessage().title};
}
// The chainage P the loaded route refuses, named with the gap it lies in or the route's range.
inline ForwardMessage refusedChainageMessage(Session& session, double P) {
    return {refusedChainageText(session, P), outOfRangeMessage().title};
}
// A batch whose interval would never reach the end chainage (0 or negative while the start lies
// below the end): refused instead of computing without end.
inline ForwardMessage intervalNeverReachesEndMessage() {
    return {QStringLiteral("桩号间距必须大于0!"), QStringLiteral("桩号间距错误")};
}
// The selected route is not loaded, or its horizontal block carries neither method title.
inline ForwardMessage routeWithoutMethodMessage(const QString& route) {
    return {QStringLiteral("线路“%1”未载入或没有平曲线参数，无法计算坐标").arg(route),
            QStringLiteral("错误")};
}
// The station table (pointStore, rows 1 to 50005) is full in the middle of a chainage list file: the
// stations before stay listed.
inline ForwardMessage tooManyStationsMessage(int capacity) {
    return {QStringLiteral("一次最多计算%1个桩号，其余桩号未计算").arg(capacity), QStringLiteral("桩号过多")};
}
// A batch of more stations than the station table holds: refused before any station is computed.
inline ForwardMessage batchTooLargeMessage(int capacity) {
    return {QStringLiteral("批量计算的桩号超过%1个（一次最多计算%1个桩号），未计算任何桩号；"
                           "请加大桩号间距或缩小桩号范围")
                .arg(capacity),
            QStringLiteral("桩号过多")};
}
// The station table is full before a single station: that station is not computed.
inline ForwardMessage stationTableFullMessage(int capacity) {
    return {QStringLiteral("已存有%1个桩号（一次最多计算%1个桩号），本桩号未计算").arg(capacity),
            QStringLiteral("桩号过多")};
}
// pointStore is full in the middle of a point file of the inverse computation or the setting-out
// (`computation`: "反算", "放样"): the points before stay listed.
inline ForwardMessage pointsBeyondCapacityMessage(const QString& computation, int capacity) {
    return {QStringLiteral("一次最多%1%2个点，其余点未计算").arg(computation).arg(capacity),
            QStringLiteral("点数过多")};
}
// pointStore is full before a single point: that point is not computed.
inline ForwardMessage pointStoreFullMessage(int capacity) {
    return {QStringLiteral("已存有%1个点（一次最多%1个点），本点未计算").arg(capacity),
            QStringLiteral("点数过多")};
}
inline void showForwardMessage(Prompter& prompter, const ForwardMessage& message) {
    prompter.inform(message.text, message.title, MessageIcon::Exclamation);
}

// The point plot is a command of its own that this build does not have yet.
inline ForwardMessage pointPlotMissingMessage() {
    return {QStringLiteral("展点到CAD在本版本中尚不可用"), QStringLiteral("展点到CAD")};
}

} // namespace ostrel
