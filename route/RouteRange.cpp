/*
 * Finds the start and end chainage of the loaded route from its tables, picking the calculation by
 * the method that loadedRouteMethod reads. An element route runs from its first element's start
 * chainage to the last element's start plus its length. An intersection-point route runs from
 * horizontalRows(0,1) to its end point, reached along the last curve. No method, or no rows, gives
 * no range.
 */
#include "route/RouteRange.h"

#include "route/IntersectionCurves.h"
#include "route/RoutePoint.h"

#include <cmath>

namespace ostrel {

namespace {

// A missing cell reads as 0, the same as an empty one.
double number(const Table& table, int row, int column) {
    return table.contains(row, column) ? table.at(row, column).toNumber() : 0.0;
}

bool filled(const Table& table, int row, int column) {
    return table.contains(row, column) && table.at(row, column).isSet();
}

std::optional<ChainageRange> elementRange(const Table& elements) {
    if (!filled(elements, 1, 6))
        return std::nullopt;
    int last = 1;
    // Elements count only while column 6 stays filled; rows after the first empty chainage are
    // ignored.
    while (filled(elements, last + 1, 6))
        ++last;
    return ChainageRange{number(elements, 1, 6), number(elements, last, 6) + number(elements, last, 3)};
}

std::optional<ChainageRange> intersectionRange(const Table& horizontal, const Table& jd) {
    int lastCurve = 0;
    while (filled(jd, lastCurve + 1, jd::Number))
        ++lastCurve;
    int endPoint = 0;
    for (int r = 1; r <= horizontal.lastRow(); ++r)
        if (filled(horizontal, r, 1))
            endPoint = r;
    if (lastCurve == 0 || endPoint == 0)
        return std::nullopt;
    const double t1 = number(jd, lastCurve, jd::T1);
    // J is how much the tangents exceed the curve length: T1=T2=100, Ls1=Ls2=50, Lc=80 gives J=20.
    // With a curve start of 1000 and 300 m to the end point, the end is 1100+300-20=1380.
    const double J =
        t1 + number(jd, lastCurve, jd::T2) -
        (number(jd, lastCurve, jd::Ls1) + number(jd, lastCurve, jd::Lc) + number(jd, lastCurve, jd::Ls2));
    const double chainage = number(jd, lastCurve, jd::CurveStart) + t1;
    const double toEnd = std::hypot(number(horizontal, endPoint, 2) - number(jd, lastCurve, jd::X),
                                    number(horizontal, endPoint, 3) - number(jd, lastCurve, jd::Y));
    return ChainageRange{number(horizontal, 0, 1), chainage + toEnd - J};
}

} // namespace

std::optional<ChainageRange> routeChainageRange(const Session& session) {
    switch (loadedRouteMethod(session)) {
    case RouteMethod::Element:
        return elementRange(session.tables.elementTable);
    case RouteMethod::IntersectionPoint:
        return intersectionRange(session.tables.horizontalRows, session.tables.jdCurveTable);
    case RouteMethod::None:
        break;
    }
    return std::nullopt;
}

} // namespace ostrel
