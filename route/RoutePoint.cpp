#include "route/RoutePoint.h"

#include "route/ElementRoutePoints.h"
#include "route/IntersectionRoutePoints.h"
#include "route/RouteFile.h"
#include "route/RouteNames.h"

namespace ostrel {

RouteMethod loadedRouteMethod(const Session& session) {
    const Table& rows = session.tables.horizontalRows;
    if (!routeIsLoaded(session) || !rows.contains(0, 0)) {
        return RouteMethod::None;
    }
    // Only a text can be a method title (a number, a truth or nothing reads as no title), and it is
    // read in place: this runs for every route point.
    const QString* title = rows.at(0, 0).heldText();
    if (!title) {
        return RouteMethod::None;
    }
    if (*title == intersectionMethodTitle()) {
        return RouteMethod::IntersectionPoint;
    }
    if (*title == elementMethodTitle()) {
        return RouteMethod::Element;
    }
    return RouteMethod::None;
}

RoutePointStatus routePointAt(Session& session, double P, double Dz, double Dy) {
    switch (loadedRouteMethod(session)) {
    case RouteMethod::IntersectionPoint:
        return ZCXJiao(session, P, Dz, Dy, session.tables.jdCurveTable) ? RoutePointStatus::Computed
                                                                        : RoutePointStatus::NoRoute;
    case RouteMethod::Element:
        if (const ElementRoute* route = keptElementRoute(session, session.tables.elementTable);
            route && elementGapAt(*route, P)) {
            return RoutePointStatus::OutOfRange;
        }
        return ZCXJi(session, P, Dz, Dy, session.tables.elementTable) ? RoutePointStatus::Computed
                                                                      : RoutePointStatus::OutOfRange;
    case RouteMethod::None:
        break;
    }
    return RoutePointStatus::NoRoute;
}

} // namespace ostrel
