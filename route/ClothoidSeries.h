#pragma once
// The clothoid in local coordinates by its series, four terms each (see IntersectionRoutePoints.h
// for the error). l: distance from the spiral's tangent end (infinite radius); R: the radius at its
// other end; L: the spiral length; all in metres. x runs along the tangent at the tangent end, y
// towards the inside of the curve.

namespace ostrel {

struct ClothoidPoint {
    double x = 0.0;
    double y = 0.0;
    double beta = 0.0; // tangent angle at l, radians: l²/(2RL)
};

// `aa` is the shared PI/180 and `pi` the shared PI: the tangent angle is formed as aa·(180·l²/(pi·2RL)).
inline ClothoidPoint clothoidSeries(double l, double R, double L, double pi, double aa) {
    // Powers by multiplication (std::pow costs most of a route point); same terms, same order.
    const double RL = R * L;
    const double l2 = l * l, l3 = l2 * l, l4 = l2 * l2, l5 = l4 * l, l7 = l3 * l4, l9 = l5 * l4;
    const double l11 = l7 * l4, l13 = l9 * l4, l15 = l11 * l4;
    const double RL2 = RL * RL, RL3 = RL2 * RL, RL4 = RL2 * RL2, RL5 = RL4 * RL, RL6 = RL4 * RL2,
                 RL7 = RL6 * RL;
    ClothoidPoint p;
    p.x = l - l5 / (40.0 * RL2) + l9 / (3456.0 * RL4) - l13 / (599040.0 * RL6);
    p.y = l3 / (6.0 * RL) - l7 / (336.0 * RL3) + l11 / (42240.0 * RL5) - l15 / (9676800.0 * RL7);
    p.beta = aa * (180.0 * l * l / (pi * 2.0 * R * L));
    return p;
}

} // namespace ostrel
