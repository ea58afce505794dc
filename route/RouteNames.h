#pragma once
// The texts that a route parameter file and the route tables carry, and the message that every
// locator shows for a chainage outside the route.

#include <QString>
#include <QStringList>
#include <QStringView>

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
// The method title or block marker that the first field of a line of a route parameter file stands
// for, as the loader and the editor find them: the text with blanks around it and in any letter case
// ("END ", "end", " 竖曲线参数"). Empty when the field is none of them.
inline QString routeLineTitle(QStringView firstField) {
    const QStringView text = firstField.trimmed();
    for (const QString& title : {intersectionMethodTitle(), elementMethodTitle(), verticalCurveMarker(),
                                 superelevationMarker(), routeEndMarker()}) {
        if (text.compare(title, Qt::CaseInsensitive) == 0)
            return title;
    }
    return {};
}
inline bool isMethodTitle(const QString& title) {
    return title == intersectionMethodTitle() || title == elementMethodTitle();
}

// The line that stands for a block without rows.
inline QString emptyTableMarker() {
    return QStringLiteral("1,");
}

// The column titles of the route editor's grids, by block: each is also the name of the field at
// the same place in a line of the block.
inline QStringList intersectionColumnTitles() {
    return {QStringLiteral("序号"),     QStringLiteral("交点名"),    QStringLiteral("交点X(m)"),
            QStringLiteral("交点Y(m)"), QStringLiteral("前缓长(m)"), QStringLiteral("圆曲半径(m)"),
            QStringLiteral("后缓长(m)")};
}
inline QStringList elementColumnTitles() {
    return {QStringLiteral("序号"),     QStringLiteral("转向"),      QStringLiteral("线元长度"),
            QStringLiteral("起点半径"), QStringLiteral("终点半径"),  QStringLiteral("起点桩号"),
            QStringLiteral("起点方位"), QStringLiteral("起点坐标X"), QStringLiteral("起点坐标Y")};
}
inline QStringList verticalColumnTitles() {
    return {QStringLiteral("序号"), QStringLiteral("变坡点桩号"), QStringLiteral("变坡点高程"),
            QStringLiteral("竖曲线半径(m)")};
}
inline QStringList superelevationColumnTitles() {
    return {QStringLiteral("序号"), QStringLiteral("变化点桩号"), QStringLiteral("左幅坡度(%)"),
            QStringLiteral("右幅坡度(%)"), QStringLiteral("中分带宽(m)")};
}
// The start values of the method line, field 1 on, named as the editor's boxes are labelled.
inline QStringList intersectionStartTitles() {
    return {QStringLiteral("线路起点桩号")};
}
inline QStringList elementStartTitles() {
    return {QStringLiteral("起点桩号"), QStringLiteral("起点方位角"), QStringLiteral("起点X(m)"),
            QStringLiteral("起点Y(m)")};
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
