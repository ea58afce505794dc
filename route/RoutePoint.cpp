#include "route/RoutePoint.h"
namespace ostrel {
RouteMethod loadedRouteMethod(const Session&) {
    return RouteMethod::None;
}
RoutePointStatus routePointAt(Session&, double, double, double) {
    return RoutePointStatus::NoRoute;
}
} // namespace ostrel
