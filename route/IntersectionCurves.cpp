#include "route/IntersectionCurves.h"
namespace ostrel {
IntersectionCurves computeIntersectionCurves(const std::vector<IntersectionInput>&, double, double) {
    return {};
}
void fillJdCurveTable(Table&, const std::vector<IntersectionCurveRow>&) {}
} // namespace ostrel
