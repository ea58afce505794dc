#pragma once
// Azimuth and distance between two points.

#include "state/Session.h"

namespace ostrel {

struct AzimuthDistance {
    double azimuth = 0.0;  // radians from +X towards +Y, in [0, 2*PI)
    double distance = 0.0; // metres, never negative
};

// The direction from station (X1, Y1) to target (X2, Y2). Multiples of pi are formed from `pi`
// (the shared PI = 3.1415926535898), 2*pi as pi + pi. For coincident points the azimuth is
// `previousAzimuth` brought into range by at most ten subtractions and ten additions of 2*pi.
AzimuthDistance azimuthBetween(double X2, double Y2, double X1, double Y1, double pi, double previousAzimuth);

// FWJ: the same, target first; sets H (azimuth, radians) and S (distance, m) of the shared state.
// For coincident points H keeps its value (brought into range as above) and S = 0.
void FWJ(Session& session, double X2, double Y2, double X1, double Y1);

} // namespace ostrel
