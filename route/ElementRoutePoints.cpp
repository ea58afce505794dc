#include "route/ElementRoutePoints.h"

#include "route/ChainageRange.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>

namespace ostrel {

namespace {

// The π of the offset directions on element routes.
constexpr double kOffsetPi = 3.141592654;
// Radius that stands for a straight end.
constexpr double kStraightRadius = 1E+99;

// The element that contains P: the last whose start chainage is at or before P (elements are
// stored by chainage; one stored out of order takes over every chainage from its start).
const ElementPoints* elementFor(const ElementRoute& route, double P) {
    const std::vector<double>& starts = route.starts;
    std::size_t found = 0; // elements up to and including the one found
    if (route.startsAscending) {
        found = static_cast<std::size_t>(
            std::partition_point(starts.begin(), starts.end(), [P](double start) { return P >= start; }) -
            starts.begin());
    } else {
        found = route.startsOutOfOrder.rowAt(P);
    }
    return found == 0 ? nullptr : &route.elements[found - 1];
}

// Cosine and sine of a node's angle; the element's start azimuth (bit for bit: sin(-0) is -0) takes
// the element's own.
void cosSinAt(const ElementPoints& e, double theta, double& c, double& s) {
    if (std::bit_cast<std::uint64_t>(theta) == std::bit_cast<std::uint64_t>(e.startAzimuth)) {
        c = e.startCos;
        s = e.startSin;
    } else {
        c = std::cos(theta);
        s = std::sin(theta);
    }
}

} // namespace

ElementPoints elementPoints(double turn, double length, double startRadius, double endRadius,
                            double startChainage, double startAzimuth, double startX, double startY) {
    ElementPoints e;
    e.length = length;
    e.startChainage = startChainage;
    e.startAzimuth = startAzimuth;
    e.startX = startX;
    e.startY = startY;
    // Signed radii: positive curvature turns right (azimuth increasing); 0 stands for a straight.
    const double R1 = turn * startRadius;
    const double R2 = turn * endRadius;
    e.R1 = R1 == 0.0 ? kStraightRadius : R1;
    e.R2 = R2 == 0.0 ? kStraightRadius : R2;
    e.curvatureChange = 1.0 / e.R2 - 1.0 / e.R1;
    e.startCos = std::cos(e.startAzimuth);
    e.startSin = std::sin(e.startAzimuth);
    return e;
}

CentreLinePoint pointOnElement(const ElementPoints& e, double P) {
    // θ(k·h) = θ0 + k·d + k²·u for the 8 Simpson nodes over [0, P - Ks].
    const double h = (P - e.startChainage) / 8.0;
    const double d = h / e.R1;
    const double u = e.curvatureChange * h * h / e.length / 2.0;
    double c[9];
    double sn[9];
    double theta[9];
    for (int k = 0; k <= 8; ++k) {
        theta[k] = e.startAzimuth + k * d + static_cast<double>(k * k) * u;
        cosSinAt(e, theta[k], c[k], sn[k]);
    }
    const double sumCos = c[0] + 4.0 * (c[1] + c[3] + c[5] + c[7]) + 2.0 * (c[2] + c[4] + c[6]) + c[8];
    const double sumSin =
        sn[0] + 4.0 * (sn[1] + sn[3] + sn[5] + sn[7]) + 2.0 * (sn[2] + sn[4] + sn[6]) + sn[8];
    const double K = theta[8];
    const double X = e.startX + (std::fabs(h) / 3.0) * sumCos;
    const double Y = e.startY + (std::fabs(h) / 3.0) * sumSin;
    return CentreLinePoint{X, Y, K};
}

ElementRoute prepareElementRoute(const Table& yaosuJi) {
    ElementRoute route;
    route.table = &yaosuJi;
    route.generation = yaosuJi.generation();
    for (int n = 1; yaosuJi.contains(n, 9); ++n) {
        route.rowX.push_back(yaosuJi.at(n, 8).toNumber());
        route.rowY.push_back(yaosuJi.at(n, 9).toNumber());
    }
    // Rows with an empty start chainage are no elements.
    for (int n = 1; n <= yaosuJi.lastRow() && yaosuJi.contains(n, 9); ++n) {
        const Value& start = yaosuJi.at(n, 6);
        if (!start.isSet()) {
            continue;
        }
        auto cell = [&](int column) { return yaosuJi.at(n, column).toNumber(); };
        const ElementPoints e =
            elementPoints(cell(2), cell(3), cell(4), cell(5), cell(6), cell(7), cell(8), cell(9));
        if (!route.starts.empty() && !(start.toNumber() >= route.starts.back())) {
            route.startsAscending = false;
        }
        route.starts.push_back(start.toNumber());
        route.elements.push_back(e);
    }
    if (!route.startsAscending) {
        for (const double start : route.starts) {
            route.startsOutOfOrder.add(start);
        }
        route.startsOutOfOrder.prepare();
    }
    return route;
}

const ElementRoute* keptElementRoute(Session& session, const Table& yaosuJi) {
    GlobalTables& tables = session.tables;
    if (&yaosuJi != &tables.elementTable) {
        return nullptr;
    }
    const ElementRoute* kept = tables.elementRoute.get();
    if (!kept || kept->table != &yaosuJi || kept->generation != yaosuJi.generation()) {
        tables.elementRoute = std::make_shared<const ElementRoute>(prepareElementRoute(yaosuJi));
    }
    return tables.elementRoute.get();
}

std::optional<CentreLinePoint> elementCentrePoint(const ElementRoute& route, double P) {
    const ElementPoints* found = elementFor(route, P);
    if (!found || found->length == 0.0) {
        return std::nullopt;
    }
    return pointOnElement(*found, P);
}

std::optional<ElementGap> elementGapAt(const ElementRoute& route, double P) {
    // Past the end as the range rule counts it: a chainage taken as the end is on the element.
    constexpr double kPastEnd = ChainageRange::kTakenAsEnd + ChainageRange::kNoise;
    const ElementPoints* found = elementFor(route, P);
    if (!found) {
        return std::nullopt;
    }
    const std::size_t index = static_cast<std::size_t>(found - route.elements.data());
    const double end = found->startChainage + found->length;
    if (index + 1 >= route.elements.size() || !(P > end + kPastEnd)) {
        return std::nullopt;
    }
    // Elements stored out of chainage order have no gap between them: the one found takes over.
    const double nextStart = route.elements[index + 1].startChainage;
    if (!(nextStart > P)) {
        return std::nullopt;
    }
    // Elements that meet, their start chainages and lengths written to the millimetre, may leave up to
    // three half millimetres between the one's start plus length and the next one's start (the loader
    // takes the next as continuing within what that rounding makes, ElementSequence.h): no gap, the
    // element before continued by at most that much.
    constexpr double kRoundedJoin = 3 * 0.0005 + ChainageRange::kNoise;
    if (nextStart - end <= kRoundedJoin) {
        return std::nullopt;
    }
    return ElementGap{static_cast<int>(index) + 1, end, nextStart};
}

std::optional<CentreLinePoint> elementCentrePoint(const Table& yaosuJi, double P) {
    return elementCentrePoint(prepareElementRoute(yaosuJi), P);
}

bool ZCXJi(Session& session, double P, double Dz, double Dy, const Table& yaosuJi) {
    const ElementRoute* kept = keptElementRoute(session, yaosuJi);
    const std::optional<CentreLinePoint> point =
        kept ? elementCentrePoint(*kept, P) : elementCentrePoint(yaosuJi, P);
    if (!point) {
        return false;
    }
    storeRoutePoint(session, *point, Dz, Dy, 3.0 * kOffsetPi / 2.0, kOffsetPi / 2.0);
    return true;
}

} // namespace ostrel
