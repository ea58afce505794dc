#include "route/CentreLinePoint.h"

#include "route/AngleText.h"

#include <cmath>

namespace ostrel {

void storeRoutePoint(Session& session, const CentreLinePoint& point, double Dz, double Dy, double leftTurn,
                     double rightTurn) {
    SharedState& s = session.state;
    s.X = point.X;
    s.Y = point.Y;
    s.K = point.K;
    s.Xz = point.X + Dz * std::cos(point.K + leftTurn);
    s.Yz = point.Y + Dz * std::sin(point.K + leftTurn);
    s.Xy = point.X + Dy * std::cos(point.K + rightTurn);
    s.Yy = point.Y + Dy * std::sin(point.K + rightTurn);
    s.QXFWJ = radiansToPackedDms(point.K, s.PI);
}

} // namespace ostrel
