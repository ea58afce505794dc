#include "route/IntersectionRoutePoints.h"
namespace ostrel {
bool ZCXJiao(Session&, double, double, double, const Table&) {
    return false;
}
} // namespace ostrel
