#include "route/CentreLinePoint.h"

#include "route/AngleText.h"

#include <cmath>

namespace ostrel {

void storeRoutePoint(Session& session, const CentreLinePoint& point, double Dz, double Dy, double leftTurn,
                     double rightTurn) {
    // Each offset direction's cosine and sine from one angle, side by side (one sincos call).
    const double left = point.K + leftTurn;
    const double right = point.K + rightTurn;
    const double cosLeft = std::cos(left), sinLeft = std::sin(left);
    const double cosRight = std::cos(right), sinRight = std::sin(right);
    SharedState& s = session.state;
    s.X = point.X;
    s.Y = point.Y;
    s.K = point.K;
    s.Xz = point.X + Dz * cosLeft;
    s.Yz = point.Y + Dz * sinLeft;
    s.Xy = point.X + Dy * cosRight;
    s.Yy = point.Y + Dy * sinRight;
    s.QXFWJ = radiansToPackedDms(point.K, s.PI);
}

} // namespace ostrel
