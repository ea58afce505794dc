#pragma once
// The clothoid in local coordinates by its series, four terms each (see IntersectionRoutePoints.h
// for the error). l: distance from the spiral's tangent end (infinite radius); R: the radius at its
// other end; L: the spiral length; all in metres. x runs along the tangent at the tangent end, y
// towards the inside of the curve.

#include <cmath>

namespace ostrel {

struct ClothoidPoint {
    double x = 0.0;
    double y = 0.0;
    double beta = 0.0; // tangent angle at l, radians: l²/(2RL)
};

// `aa` is the shared PI/180 and `pi` the shared PI: the tangent angle is formed as aa·(180·l²/(pi·2RL)).
inline ClothoidPoint clothoidSeries(double l, double R, double L, double pi, double aa) {
    const double RL = R * L;
    ClothoidPoint p;
    p.x = l - std::pow(l, 5) / (40.0 * std::pow(RL, 2)) + std::pow(l, 9) / (3456.0 * std::pow(RL, 4)) -
          std::pow(l, 13) / (599040.0 * std::pow(RL, 6));
    p.y = std::pow(l, 3) / (6.0 * RL) - std::pow(l, 7) / (336.0 * std::pow(RL, 3)) +
          std::pow(l, 11) / (42240.0 * std::pow(RL, 5)) - std::pow(l, 15) / (9676800.0 * std::pow(RL, 7));
    p.beta = aa * (180.0 * l * l / (pi * 2.0 * R * L));
    return p;
}

} // namespace ostrel
