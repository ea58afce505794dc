/*
 * Computes one forward station and the messages of a failed one. The method of the loaded route is
 * checked first, then the chainage is placed within the route's range. Next comes the route point
 * routine, then the width and SQX for the elevations. Only after these does stationTexts read the
 * shared state they set. The order matters: the texts are read from the fields these calls fill
 * in.
 */
#include "tools/ForwardStation.h"

#include "route/CentreLineIndex.h"
#include "route/DesignElevation.h"
#include "route/RoutePoint.h"
#include "section/UnplacedPoints.h"
#include "state/NumberText.h"

namespace ostrel {

namespace {

// Element table columns: 6 holds an element's start chainage, 3 its length.
constexpr int kChainageColumn = 6;
constexpr int kLengthColumn = 3;

// The azimuth keeps 3 decimals of its d.mmss form, written with 6: its last three digits are 0.
QString azimuthText(double packed) {
    // For example, 45.123456 is rounded to 45.123 and written as "45.123000".
    return formatPattern(roundHalfEven(packed, 3), u"0.000000");
}

// Every value except the azimuth goes through fixtText. The left distance is stored negated, so Dz
// 5 becomes the text of -5 in column 11.
StationTexts stationTexts(const SharedState& s, double P, double Dz, double Dy) {
    auto text = [&s](double v) { return s.fixtText(v); };
    StationTexts t;
    t[1] = text(s.X.toNumber());
    t[2] = text(s.Y.toNumber());
    t[3] = text(s.z.toNumber());
    t[4] = text(s.Xz.toNumber());
    t[5] = text(s.Yz.toNumber());
    t[6] = text(s.Zz.toNumber());
    t[7] = text(s.Xy.toNumber());
    t[8] = text(s.Yy.toNumber());
    t[9] = text(s.Zy.toNumber());
    t[10] = text(P);
    t[11] = text(-Dz);
    t[12] = text(Dy);
    t[13] = azimuthText(s.QXFWJ.toNumber());
    return t;
}

// The chainage to compute for P on the route (route/ChainageRange.h): an element route's elements, an
// intersection-point route's start and end point. Nothing when the route does not reach P.
std::optional<double> placeOnRoute(Session& session, RouteMethod method, double P) {
    const std::optional<ChainageRange> range = method == RouteMethod::Element
                                                   ? elementRouteRange(session.tables.elementTable)
                                                   : routeChainageRange(session);
    // Nothing when the route has no range, or when place refuses P.
    return range ? range->place(P) : std::nullopt;
}

} // namespace

std::optional<ChainageRange> elementRouteRange(const Table& elementTable) {
    // Row 1 must have a start chainage, otherwise the table counts as holding no element.
    if (!elementTable.contains(1, kChainageColumn) || elementTable.at(1, kChainageColumn).isEmpty())
        return std::nullopt;
    int last = 1;
    // Stops at the first row below whose column 6 is missing or unset; rows after that gap are not
    // part of the route.
    while (elementTable.contains(last + 1, kChainageColumn) &&
           elementTable.at(last + 1, kChainageColumn).isSet())
        ++last;
    ChainageRange range;
    range.start = elementTable.at(1, kChainageColumn).toNumber();
    // For example, a last element starting at 1200 with length 300 gives the end 1500.
    range.end =
        elementTable.at(last, kChainageColumn).toNumber() + elementTable.at(last, kLengthColumn).toNumber();
    return range;
}

StationResult computeForwardStation(Session& session, double typedP, double Dz, double Dy) {
    StationResult result;
    const RouteMethod method = loadedRouteMethod(session);
    // The status stays NoRouteMethod, its default.
    if (method == RouteMethod::None)
        return result;
    // The typed chainage is kept for the failure message even when placing moves it to a route
    // end.
    result.chainage = typedP;
    const std::optional<double> placed = placeOnRoute(session, method, typedP);
    if (!placed) {
        result.status = StationResult::Status::OutOfRange;
        return result;
    }
    // From here on, the placed chainage is the one computed and written to column 10.
    const double P = *placed;
    switch (routePointAt(session, P, Dz, Dy)) {
    case RoutePointStatus::Computed:
        break;
    case RoutePointStatus::OutOfRange:
        result.status = StationResult::Status::OutOfRange;
        return result;
    case RoutePointStatus::NoRoute:
        // routePointAt found no route: the result keeps NoRouteMethod.
        return result;
    }
    GlobalTables& tables = session.tables;
    const double width = WidthAtChainage(session, P);
    // The full width at P is split evenly, half to each side of the centre line.
    SQX(session, P, Dz, Dy, width / 2, width / 2, tables.verticalCurveTable, tables.superelevationTable);
    // Only now are the results read: X, Y, QXFWJ and the offset points from the point routine, the
    // elevations from SQX.
    result.texts = stationTexts(session.state, P, Dz, Dy);
    result.status = StationResult::Status::Computed;
    return result;
}

ForwardMessage stationFailureMessage(Session& session, StationResult::Status status) {
    // Any status other than OutOfRange, Computed included, yields the route-without-method message
    // naming XLming.
    if (status != StationResult::Status::OutOfRange)
        return routeWithoutMethodMessage(session.state.XLming.toText());
    return outsideRouteMessage(session);
}

ForwardMessage stationFailureMessage(Session& session, const StationResult& station) {
    if (station.status != StationResult::Status::OutOfRange)
        return stationFailureMessage(session, station.status);
    // Names the chainage as typed, not as placed.
    return refusedChainageMessage(session, station.chainage);
}

} // namespace ostrel
