#include "route/ElementRoutePoints.h"

#include <cmath>

namespace ostrel {

namespace {

// The π of the offset directions on element routes.
constexpr double kOffsetPi = 3.141592654;
// Radius that stands for a straight end.
constexpr double kStraightRadius = 1E+99;

struct Element {
    double turn = 0.0, length = 0.0, startRadius = 0.0, endRadius = 0.0;
    double startChainage = 0.0, startAzimuth = 0.0, startX = 0.0, startY = 0.0;
};

// The last element whose start chainage is at or before P (elements are stored by chainage; one
// stored out of order takes over every chainage from its start). Rows with an empty start chainage
// are no elements.
bool elementFor(const Table& table, double P, Element& element) {
    int found = 0;
    for (int n = 1; n <= table.lastRow() && table.contains(n, 9); ++n) {
        const Value& start = table.at(n, 6);
        if (start.isSet() && P >= start.toNumber()) {
            found = n;
        }
    }
    if (found == 0) {
        return false;
    }
    const double turn = table.at(found, 2).toNumber();
    element = {turn,
               table.at(found, 3).toNumber(),
               turn * table.at(found, 4).toNumber(),
               turn * table.at(found, 5).toNumber(),
               table.at(found, 6).toNumber(),
               table.at(found, 7).toNumber(),
               table.at(found, 8).toNumber(),
               table.at(found, 9).toNumber()};
    return true;
}

} // namespace

std::optional<CentreLinePoint> elementCentrePoint(const Table& yaosuJi, double P) {
    Element e;
    if (!elementFor(yaosuJi, P, e) || e.length == 0.0) {
        return std::nullopt;
    }
    // Signed radii: positive curvature turns right (azimuth increasing); 0 stands for a straight.
    const double R1 = e.startRadius == 0.0 ? kStraightRadius : e.startRadius;
    const double R2 = e.endRadius == 0.0 ? kStraightRadius : e.endRadius;

    // θ(k·h) = θ0 + k·d + k²·u for the 8 Simpson nodes over [0, P - Ks].
    const double h = (P - e.startChainage) / 8.0;
    const double d = h / R1;
    const double u = (1.0 / R2 - 1.0 / R1) * h * h / e.length / 2.0;
    double c[9];
    double sn[9];
    double theta[9];
    for (int k = 0; k <= 8; ++k) {
        theta[k] = e.startAzimuth + k * d + static_cast<double>(k * k) * u;
        c[k] = std::cos(theta[k]);
        sn[k] = std::sin(theta[k]);
    }
    const double sumCos = c[0] + 4.0 * (c[1] + c[3] + c[5] + c[7]) + 2.0 * (c[2] + c[4] + c[6]) + c[8];
    const double sumSin =
        sn[0] + 4.0 * (sn[1] + sn[3] + sn[5] + sn[7]) + 2.0 * (sn[2] + sn[4] + sn[6]) + sn[8];
    const double K = theta[8];
    const double X = e.startX + (std::fabs(h) / 3.0) * sumCos;
    const double Y = e.startY + (std::fabs(h) / 3.0) * sumSin;

    return CentreLinePoint{X, Y, K};
}

bool ZCXJi(Session& session, double P, double Dz, double Dy, const Table& yaosuJi) {
    const std::optional<CentreLinePoint> point = elementCentrePoint(yaosuJi, P);
    if (!point) {
        return false;
    }
    storeRoutePoint(session, *point, Dz, Dy, 3.0 * kOffsetPi / 2.0, kOffsetPi / 2.0);
    return true;
}

} // namespace ostrel
