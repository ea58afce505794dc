#include "route/DesignElevation.h"
namespace ostrel {
double WidthAtChainage(Session&, double) {
    return 0;
}
void SQX(Session&, double, double, double, double, double, const Table&, const Table&) {}
} // namespace ostrel
