#include "route/RouteLineShape.h"

#include "route/AngleText.h"
#include "route/RouteNames.h"
#include "state/NumberBounds.h"

namespace ostrel {

namespace {

// The fields of a written block row (its field 1 filled) that must hold a value. The fields where 0
// has a meaning (spiral lengths, radii, vertical-curve radius, crossfalls, width) may stay empty; so
// may the values of an intersection route's start and end points but X and Y.
const QList<int> kIntersectionRequired = {2, 3};
const QList<int> kElementRequired = {2, 5, 6, 7, 8};
const QList<int> kVerticalRequired = {1, 2};
const QList<int> kSuperelevationRequired = {1};

// The field of an element row that holds its start azimuth, and the start value that does.
constexpr int kElementAzimuthField = 6;
constexpr int kElementStartAzimuthField = 2;

} // namespace

RouteLineShape methodLineShape(const QString& method) {
    if (method == intersectionMethodTitle())
        return {
            QStringList{method} + intersectionStartTitles(), {1}, RouteLineShape::Written::Always, 1, method};
    return {QStringList{method} + elementStartTitles(),
            {},
            RouteLineShape::Written::Always,
            1,
            method,
            {kElementStartAzimuthField}};
}

RouteLineShape horizontalRowShape(const QString& method) {
    if (method == intersectionMethodTitle())
        return {intersectionColumnTitles(), kIntersectionRequired, RouteLineShape::Written::ByAnyField, 2,
                method};
    return {elementColumnTitles(), kElementRequired, RouteLineShape::Written::ByAnyField, 1, method,
            {kElementAzimuthField}};
}

RouteLineShape verticalRowShape() {
    return {verticalColumnTitles(), kVerticalRequired, RouteLineShape::Written::ByAnyField, 1,
            verticalCurveMarker()};
}

RouteLineShape superelevationRowShape() {
    return {superelevationColumnTitles(), kSuperelevationRequired, RouteLineShape::Written::ByAnyField, 1,
            superelevationMarker()};
}

RouteLineShape markerLineShape(const QString& marker) {
    return {{marker}, {}, RouteLineShape::Written::Always, 1, marker};
}

RouteFieldFault routeFieldFault(const RouteLineShape& shape, int field, const QString& text, bool written) {
    if (field >= shape.titles.size())
        return {};
    if (written && shape.required.contains(field)) {
        if (QString missing = missingValueFault(text); !missing.isEmpty())
            return {missing, true};
    }
    if (field < shape.firstNumber || text.isEmpty())
        return {};
    if (shape.azimuths.contains(field)) {
        if (QString fault = packedDmsFault(text); !fault.isEmpty())
            return {fault, false};
    }
    return {numberFieldFault(text), false};
}

} // namespace ostrel
