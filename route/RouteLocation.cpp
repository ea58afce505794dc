#include "route/RouteLocation.h"
namespace ostrel {
LocationResult LocateOnRoute(Session&, double, double, const LocationPolicy&) {
    return {};
}
} // namespace ostrel
