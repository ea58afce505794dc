#pragma once
// The texts that a route parameter file and the route tables carry, and the message that every
// locator shows for a chainage outside the route.

#include <QString>

namespace ostrel {

inline QString intersectionMethodTitle() {
    return QStringLiteral("交点法平曲线参数");
}
inline QString elementMethodTitle() {
    return QStringLiteral("线元法平曲线参数");
}
inline QString verticalCurveMarker() {
    return QStringLiteral("竖曲线参数");
}
inline QString superelevationMarker() {
    return QStringLiteral("超高参数");
}
inline QString routeEndMarker() {
    return QStringLiteral("END");
}
// The line that stands for a block without rows.
inline QString emptyTableMarker() {
    return QStringLiteral("1,");
}

// Shown (title "错误", exclamation icon, OK) when a point cannot be placed on the route or a
// chainage lies outside it.
inline QString routeOutOfRangeMessage() {
    return QStringLiteral("桩号超出线路范围");
}
inline QString routeOutOfRangeTitle() {
    return QStringLiteral("错误");
}

// The most fields a line of the route parameter file may have (the route tables have columns 0..17).
inline constexpr int kMaxRouteFileFields = 18;
// Last column of every route table.
inline constexpr int kRouteTableLastColumn = 17;

} // namespace ostrel
