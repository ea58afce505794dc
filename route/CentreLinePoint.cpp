#include "route/CentreLinePoint.h"

#include "route/AngleText.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace ostrel {

void storeRoutePoint(Session& session, const CentreLinePoint& point, double Dz, double Dy, double leftTurn,
                     double rightTurn) {
    // Each offset direction's cosine and sine from one angle, side by side (one sincos call); the
    // location asks for both at one angle (both turns 0), and that angle needs them once.
    const double left = point.K + leftTurn;
    const double right = point.K + rightTurn;
    const double cosLeft = std::cos(left), sinLeft = std::sin(left);
    double cosRight = cosLeft, sinRight = sinLeft;
    if (std::bit_cast<std::uint64_t>(right) != std::bit_cast<std::uint64_t>(left)) {
        cosRight = std::cos(right);
        sinRight = std::sin(right);
    }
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
