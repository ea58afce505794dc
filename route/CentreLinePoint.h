#pragma once
// A point on the centre line with its tangent azimuth, and how the point routines hand it back
// through the shared fields.

#include "state/Session.h"

namespace ostrel {

struct CentreLinePoint {
    double X = 0.0; // m, northing
    double Y = 0.0; // m, easting
    double K = 0.0; // tangent azimuth, radians from +X towards +Y, not reduced
};

// Sets X, Y, K, the offset points Xz, Yz (Dz along K + leftTurn) and Xy, Yy (Dy along K + rightTurn),
// and QXFWJ (K as d.mmss with the shared PI). Each point routine forms its own 3π/2 and π/2.
void storeRoutePoint(Session& session, const CentreLinePoint& point, double Dz, double Dy, double leftTurn,
                     double rightTurn);

} // namespace ostrel
