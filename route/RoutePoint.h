#pragma once
// The point routine of the loaded route, chosen by the method title in horizontalRows(0,0).

#include "state/Session.h"

namespace ostrel {

enum class RouteMethod { None, IntersectionPoint, Element };

// The method of the route in the Session's tables; None when no route is loaded or the route has
// no method (an empty route file).
RouteMethod loadedRouteMethod(const Session& session);

enum class RoutePointStatus {
    Computed,   // X, Y, K, Xz, Yz, Xy, Yy, QXFWJ are set
    OutOfRange, // the chainage lies before an element route's start or in a gap between two of its
                // elements (ElementRoutePoints.h, elementGapAt)
    NoRoute,    // no route with a method is loaded
};

// ZCXJiao(P, Dz, Dy, jdCurveTable) or ZCXJi(P, Dz, Dy, elementTable), whichever the route uses.
RoutePointStatus routePointAt(Session& session, double P, double Dz, double Dy);

} // namespace ostrel
