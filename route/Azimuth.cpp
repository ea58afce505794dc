#include "route/Azimuth.h"

#include <cmath>

namespace ostrel {

AzimuthDistance azimuthBetween(double X2, double Y2, double X1, double Y1, double pi,
                               double previousAzimuth) {
    const double dX = X2 - X1;
    const double dY = Y2 - Y1;
    const double twoPi = pi + pi;
    double h = previousAzimuth;
    // Each axis case stands on its own; exact comparisons, no tolerance.
    if (dX != 0.0) {
        h = std::atan(dY / dX);
    }
    if (dY == 0.0 && X2 > X1) {
        h = 0.0;
    }
    if (dY == 0.0 && X2 < X1) {
        h = pi;
    }
    if (dX == 0.0 && Y2 > Y1) {
        h = pi / 2.0;
    }
    if (dX == 0.0 && Y2 < Y1) {
        h = pi / 2.0 + pi;
    }
    // Quadrant of the principal arctangent; points on an axis match none of these.
    if (X2 > X1 && Y2 > Y1) {
        // first quadrant: unchanged
    } else if (X2 < X1 && Y2 > Y1) {
        h = h + pi;
    } else if (X2 < X1 && Y2 < Y1) {
        h = h + pi;
    } else if (X2 > X1 && Y2 < Y1) {
        h = h + twoPi;
    }
    for (int k = 0; k < 10; ++k) {
        if (h >= twoPi) {
            h = h - twoPi;
        }
    }
    for (int k = 0; k < 10; ++k) {
        if (h < 0.0) {
            h = h + twoPi;
        }
    }
    return {h, std::sqrt(dX * dX + dY * dY)};
}

void FWJ(Session& session, double X2, double Y2, double X1, double Y1) {
    SharedState& s = session.state;
    const AzimuthDistance r = azimuthBetween(X2, Y2, X1, Y1, s.PI, s.H.toNumber());
    s.H = r.azimuth;
    s.S = r.distance;
}

} // namespace ostrel
