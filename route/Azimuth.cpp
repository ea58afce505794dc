#include "route/Azimuth.h"
namespace ostrel {
AzimuthDistance azimuthBetween(double, double, double, double, double, double) {
    return {};
}
void FWJ(Session&, double, double, double, double) {}
} // namespace ostrel
