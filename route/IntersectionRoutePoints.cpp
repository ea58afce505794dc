#include "route/IntersectionRoutePoints.h"

#include "route/ClothoidSeries.h"
#include "route/IntersectionCurves.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>

namespace ostrel {

namespace {

double signOf(double value) {
    return value > 0.0 ? 1.0 : (value < 0.0 ? -1.0 : 0.0);
}

struct PlanePoint {
    double x = 0.0;
    double y = 0.0;
};

// Point on a spiral traced from `origin`, its tangent end, whose tangent there points along
// `baseAzimuth` + π; the spiral turns to the side `turnSign`.
PlanePoint alongSpiral(PlanePoint origin, double baseAzimuth, double turnSign, const ClothoidPoint& c,
                       double pi) {
    const double chord = std::sqrt(c.x * c.x + c.y * c.y);
    if (c.x == 0.0) {
        return origin; // l = 0: the tangent end itself
    }
    const double direction = baseAzimuth + pi + turnSign * std::atan(c.y / c.x);
    return {origin.x + chord * std::cos(direction), origin.y + chord * std::sin(direction)};
}

// Row n of the table with everything on its curve that does not depend on the chainage.
IntersectionCurvePoints prepareCurve(const Table& yaosuJiao, int n, double pi) {
    const double twoPi = pi + pi;
    const double AA = pi / 180.0;
    auto cell = [&](int column) { return yaosuJiao.at(n, column).toNumber(); };
    IntersectionCurvePoints c;
    c.C = cell(jd::Deflection);
    c.Ls1 = cell(jd::Ls1);
    c.R2Ls1 = cell(jd::R2Ls1);
    c.Ls2 = cell(jd::Ls2);
    c.R1Ls2 = cell(jd::R1Ls2);
    c.T1 = cell(jd::T1);
    c.T2 = cell(jd::T2);
    c.Lc = cell(jd::Lc);
    c.R = cell(jd::Radius);
    c.Kb = cell(jd::CurveStart);
    c.A1 = cell(jd::Azimuth);
    c.JDx = cell(jd::X);
    c.JDy = cell(jd::Y);
    c.spiral1End = c.Kb + c.Ls1;
    c.arcEnd = c.spiral1End + c.Lc;
    c.Ke = c.arcEnd + c.Ls2;
    const PlanePoint JD{c.JDx, c.JDy};

    // Straight before the curve: back from the intersection point along the incoming tangent.
    const double before = c.A1 + 180.0 * AA;
    c.beforeCos = std::cos(before);
    c.beforeSin = std::sin(before);

    // First spiral, from its tangent end S1.
    double h0 = c.A1 + pi;
    if (h0 >= twoPi) {
        h0 = h0 - twoPi;
    }
    c.spiral1Back = h0;
    c.S1x = JD.x + c.T1 * std::cos(h0);
    c.S1y = JD.y + c.T1 * std::sin(h0);

    // Circular arc, from the end of the first spiral (its tangent end found from the unreduced A1 + π).
    const double arcBack = c.A1 + pi;
    const PlanePoint S1{JD.x + c.T1 * std::cos(arcBack), JD.y + c.T1 * std::sin(arcBack)};
    double Ks = c.A1;
    PlanePoint arcStart = S1;
    if (c.Ls1 != 0.0) {
        const ClothoidPoint end = clothoidSeries(c.Ls1, c.R, c.Ls1, pi, AA);
        Ks = arcBack + pi + signOf(c.C) * end.beta;
        arcStart = alongSpiral(S1, arcBack, signOf(c.C), end, pi);
    }
    c.arcStartX = arcStart.x;
    c.arcStartY = arcStart.y;
    c.arcStartAzimuth = Ks;

    // Second spiral, traced backwards from its tangent end S2.
    double A = c.A1 + c.C + pi;
    if (A >= twoPi) {
        A = A - twoPi;
    }
    double back = A + pi;
    if (back >= twoPi) {
        back = back - twoPi;
    }
    c.spiral2A = A;
    c.spiral2Back = back;
    c.S2x = JD.x + c.T2 * std::cos(back);
    c.S2y = JD.y + c.T2 * std::sin(back);
    c.spiral2Sign = signOf(-c.C);

    // Straight after the curve: along the outgoing tangent.
    c.afterAzimuth = c.A1 + c.C + twoPi;
    c.afterCos = std::cos(c.afterAzimuth);
    c.afterSin = std::sin(c.afterAzimuth);
    return c;
}

// The curve that serves chainage P: the last whose curve start lies before P, searched from the
// first; the first curve whose start is not before P ends the search.
const IntersectionCurvePoints& curveFor(const IntersectionRoute& route, double P) {
    const std::vector<IntersectionCurvePoints>& curves = route.curves;
    if (route.startsAscending) {
        // Starts that never fall: P lies after a leading run of them, and that run ends where the
        // search from the first would stop.
        const auto stop = std::partition_point(curves.begin() + 1, curves.end(),
                                               [P](const IntersectionCurvePoints& c) { return P > c.Kb; });
        return *(stop - 1);
    }
    return curves[route.startsOutOfOrder.endAt(P)];
}

// The point at chainage P on curve c and the straights either side of it.
CentreLinePoint pointOnCurve(const IntersectionCurvePoints& c, double P, double pi) {
    const double AA = pi / 180.0;
    const PlanePoint JD{c.JDx, c.JDy};
    PlanePoint point;
    double K = 0.0;
    if (P <= c.Kb) {
        // Straight before the curve: back from the intersection point along the incoming tangent.
        const double d = c.T1 + (c.Kb - P);
        point = {JD.x + d * c.beforeCos, JD.y + d * c.beforeSin};
        K = c.A1;
    } else if (P <= c.spiral1End) {
        // First spiral, from its tangent end S1.
        const ClothoidPoint cl = clothoidSeries(P - c.Kb, c.R2Ls1, c.Ls1, pi, AA);
        K = c.spiral1Back + pi + signOf(c.C) * cl.beta;
        point = alongSpiral({c.S1x, c.S1y}, c.spiral1Back, signOf(c.C), cl, pi);
    } else if (P <= c.arcEnd) {
        // Circular arc, from the end of the first spiral.
        const double sArc = P - c.Kb - c.Ls1;
        const double g = (sArc * (pi * 0.5) / c.R) / pi; // half the angle at the centre: s/(2R)
        const double h = c.arcStartAzimuth + signOf(c.C) * g;
        const double chord = 2.0 * c.R * std::sin(g);
        point = {c.arcStartX + chord * std::cos(h), c.arcStartY + chord * std::sin(h)};
        K = h + signOf(c.C) * g;
    } else if (P <= c.Ke) {
        // Second spiral, traced backwards from its tangent end S2.
        const double l = std::fabs(P - c.Ke);
        if (l == 0.0) {
            point = {c.S2x, c.S2y};
            K = c.spiral2A - pi;
        } else {
            const ClothoidPoint cl = clothoidSeries(l, c.R1Ls2, c.Ls2, pi, AA);
            K = c.spiral2Back + c.spiral2Sign * cl.beta;
            point = alongSpiral({c.S2x, c.S2y}, c.spiral2Back, c.spiral2Sign, cl, pi);
        }
    } else {
        // Straight after the curve: along the outgoing tangent.
        const double d = c.T2 + (P - c.Ke);
        point = {JD.x + d * c.afterCos, JD.y + d * c.afterSin};
        K = c.afterAzimuth;
    }
    return CentreLinePoint{point.x, point.y, K};
}

} // namespace

IntersectionRoute prepareIntersectionRoute(const Table& yaosuJiao, double pi) {
    IntersectionRoute route;
    route.table = &yaosuJiao;
    route.generation = yaosuJiao.generation();
    route.pi = pi;
    for (int n = 1; yaosuJiao.contains(n, jd::Y); ++n) {
        route.rowX.push_back(yaosuJiao.at(n, jd::X).toNumber());
        route.rowY.push_back(yaosuJiao.at(n, jd::Y).toNumber());
    }
    if (!yaosuJiao.contains(1, jd::Y) || yaosuJiao.at(1, jd::Number).isEmpty()) {
        return route;
    }
    // Row 1 always; then the rows up to the first whose curve start is 0 (an empty row).
    route.curves.push_back(prepareCurve(yaosuJiao, 1, pi));
    for (int n = 2; yaosuJiao.contains(n, jd::CurveStart); ++n) {
        if (yaosuJiao.at(n, jd::CurveStart).toNumber() == 0.0) {
            break;
        }
        route.curves.push_back(prepareCurve(yaosuJiao, n, pi));
        const std::size_t last = route.curves.size() - 1;
        if (last >= 2 && !(route.curves[last].Kb >= route.curves[last - 1].Kb)) {
            route.startsAscending = false;
        }
    }
    if (!route.startsAscending) {
        for (const IntersectionCurvePoints& c : route.curves) {
            route.startsOutOfOrder.add(c.Kb);
        }
        route.startsOutOfOrder.prepare();
    }
    return route;
}

const IntersectionRoute* keptIntersectionRoute(Session& session, const Table& yaosuJiao) {
    GlobalTables& tables = session.tables;
    if (&yaosuJiao != &tables.jdCurveTable) {
        return nullptr;
    }
    const double pi = session.state.PI;
    const IntersectionRoute* kept = tables.intersectionRoute.get();
    if (!kept || kept->table != &yaosuJiao || kept->generation != yaosuJiao.generation() ||
        std::bit_cast<std::uint64_t>(kept->pi) != std::bit_cast<std::uint64_t>(pi)) {
        tables.intersectionRoute =
            std::make_shared<const IntersectionRoute>(prepareIntersectionRoute(yaosuJiao, pi));
    }
    return tables.intersectionRoute.get();
}

std::optional<CentreLinePoint> intersectionCentrePoint(const IntersectionRoute& route, double P) {
    if (route.curves.empty()) {
        return std::nullopt;
    }
    return pointOnCurve(curveFor(route, P), P, route.pi);
}

std::optional<CentreLinePoint> intersectionCentrePoint(const Table& yaosuJiao, double P, double pi) {
    return intersectionCentrePoint(prepareIntersectionRoute(yaosuJiao, pi), P);
}

bool ZCXJiao(Session& session, double P, double Dz, double Dy, const Table& yaosuJiao) {
    const double pi = session.state.PI;
    const IntersectionRoute* kept = keptIntersectionRoute(session, yaosuJiao);
    const std::optional<CentreLinePoint> point =
        kept ? intersectionCentrePoint(*kept, P) : intersectionCentrePoint(yaosuJiao, P, pi);
    if (!point) {
        return false;
    }
    storeRoutePoint(session, *point, Dz, Dy, pi * 1.5, pi * 0.5);
    return true;
}

} // namespace ostrel
