#include "route/IntersectionRoutePoints.h"

#include "route/ClothoidSeries.h"
#include "route/IntersectionCurves.h"

#include <cmath>

namespace ostrel {

namespace {

double signOf(double value) {
    return value > 0.0 ? 1.0 : (value < 0.0 ? -1.0 : 0.0);
}

struct PlanePoint {
    double x = 0.0;
    double y = 0.0;
};

// The row whose curve serves chainage P: the last row whose curve begins before P; a curve start of
// 0 (an empty row) ends the search.
int curveRowFor(const Table& table, double P) {
    int n = 1;
    while (table.contains(n + 1, jd::CurveStart)) {
        const double next = table.at(n + 1, jd::CurveStart).toNumber();
        if (next == 0.0 || !(P > next)) {
            break;
        }
        ++n;
    }
    return n;
}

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

} // namespace

std::optional<CentreLinePoint> intersectionCentrePoint(const Table& yaosuJiao, double P, double pi) {
    if (!yaosuJiao.contains(1, jd::Y) || yaosuJiao.at(1, jd::Number).isEmpty()) {
        return std::nullopt;
    }
    const double twoPi = pi + pi;
    const double AA = pi / 180.0;

    const int n = curveRowFor(yaosuJiao, P);
    auto cell = [&](int column) { return yaosuJiao.at(n, column).toNumber(); };
    double C = cell(jd::Deflection);
    const double Ls1 = cell(jd::Ls1);
    const double R2Ls1 = cell(jd::R2Ls1);
    const double Ls2 = cell(jd::Ls2);
    const double R1Ls2 = cell(jd::R1Ls2);
    const double T1 = cell(jd::T1);
    const double T2 = cell(jd::T2);
    const double Lc = cell(jd::Lc);
    const double R = cell(jd::Radius);
    const double Kb = cell(jd::CurveStart);
    const double A1 = cell(jd::Azimuth);
    const PlanePoint JD{cell(jd::X), cell(jd::Y)};
    const double Ke = Kb + Ls1 + Lc + Ls2;

    PlanePoint point;
    double K = 0.0;
    if (P <= Kb) {
        // Straight before the curve: back from the intersection point along the incoming tangent.
        const double d = T1 + (Kb - P);
        const double h = A1 + 180.0 * AA;
        point = {JD.x + d * std::cos(h), JD.y + d * std::sin(h)};
        K = A1;
    } else if (P <= Kb + Ls1) {
        // First spiral, from its tangent end S1.
        double h0 = A1 + pi;
        if (h0 >= twoPi) {
            h0 = h0 - twoPi;
        }
        const PlanePoint S1{JD.x + T1 * std::cos(h0), JD.y + T1 * std::sin(h0)};
        const ClothoidPoint c = clothoidSeries(P - Kb, R2Ls1, Ls1, pi, AA);
        K = h0 + pi + signOf(C) * c.beta;
        point = alongSpiral(S1, h0, signOf(C), c, pi);
    } else if (P <= Kb + Ls1 + Lc) {
        // Circular arc, from the end of the first spiral.
        const double h0 = A1 + pi;
        const PlanePoint S1{JD.x + T1 * std::cos(h0), JD.y + T1 * std::sin(h0)};
        double Ks = A1;
        PlanePoint arcStart = S1;
        if (Ls1 != 0.0) {
            const ClothoidPoint c = clothoidSeries(Ls1, R, Ls1, pi, AA);
            Ks = h0 + pi + signOf(C) * c.beta;
            arcStart = alongSpiral(S1, h0, signOf(C), c, pi);
        }
        const double sArc = P - Kb - Ls1;
        const double g = (sArc * (pi * 0.5) / R) / pi; // half the angle at the centre: s/(2R)
        const double h = Ks + signOf(C) * g;
        const double chord = 2.0 * R * std::sin(g);
        point = {arcStart.x + chord * std::cos(h), arcStart.y + chord * std::sin(h)};
        K = h + signOf(C) * g;
    } else if (P <= Ke) {
        // Second spiral, traced backwards from its tangent end S2.
        double A = A1 + C + pi;
        if (A >= twoPi) {
            A = A - twoPi;
        }
        C = -C;
        double h0 = A + pi;
        if (h0 >= twoPi) {
            h0 = h0 - twoPi;
        }
        const PlanePoint S2{JD.x + T2 * std::cos(h0), JD.y + T2 * std::sin(h0)};
        const double l = std::fabs(P - Ke);
        if (l == 0.0) {
            point = S2;
            K = A - pi;
        } else {
            const ClothoidPoint c = clothoidSeries(l, R1Ls2, Ls2, pi, AA);
            K = h0 + signOf(C) * c.beta;
            point = alongSpiral(S2, h0, signOf(C), c, pi);
        }
    } else {
        // Straight after the curve: along the outgoing tangent.
        const double h = A1 + C + twoPi;
        const double d = T2 + (P - Ke);
        point = {JD.x + d * std::cos(h), JD.y + d * std::sin(h)};
        K = h;
    }

    return CentreLinePoint{point.x, point.y, K};
}

bool ZCXJiao(Session& session, double P, double Dz, double Dy, const Table& yaosuJiao) {
    const double pi = session.state.PI;
    const std::optional<CentreLinePoint> point = intersectionCentrePoint(yaosuJiao, P, pi);
    if (!point) {
        return false;
    }
    storeRoutePoint(session, *point, Dz, Dy, pi * 1.5, pi * 0.5);
    return true;
}

} // namespace ostrel
