#include "route/AngleText.h"
namespace ostrel {
std::optional<double> dmsToRadians(double, double) {
    return std::nullopt;
}
double radiansToPackedDms(double, double) {
    return 0;
}
} // namespace ostrel
