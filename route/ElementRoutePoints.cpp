#include "route/ElementRoutePoints.h"
namespace ostrel {
bool ZCXJi(Session&, double, double, double, const Table&) {
    return false;
}
} // namespace ostrel
