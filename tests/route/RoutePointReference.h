/*
 * Computes a route centreline point (X, Y and azimuth K in radians) at chainage P from one of two
 * tables. intersectionCentrePoint reads a row of intersection points, each with an entry spiral, a
 * circular arc and an exit spiral between tangents. elementCentrePoint reads a row of elements and
 * integrates its heading by Simpson's rule. storeRoutePoint then offsets the point by Dz and Dy
 * along two turned directions and packs the azimuth into degrees-minutes-seconds. ZCXJiao and
 * ZCXJi chain these steps, and each leaves `out` untouched when it returns false.
 */
#pragma once
// The point routines of the route as they stood before their curves and elements were prepared once
// per route (ZCXJiao, ZCXJi, SQX, each reading its table row by row on every call), kept unchanged
// as the reference that the prepared routines must match bit for bit. Do not "improve" this file:
// its worth is that it is the old computation, operation for operation.

#include "route/ClothoidSeries.h"
#include "route/IntersectionCurves.h"
#include "state/Table.h"

#include <cmath>

namespace routereference {

using ostrel::ClothoidPoint;
using ostrel::clothoidSeries;
using ostrel::Table;
using ostrel::Value;
namespace jd = ostrel::jd;

struct Point {
    double X = 0.0, Y = 0.0, K = 0.0;
};

// What the point routines write into the shared fields.
struct Fields {
    double X = 0, Y = 0, K = 0, Xz = 0, Yz = 0, Xy = 0, Yy = 0, QXFWJ = 0;
};

// A zero deflection gives 0, so every turn term in intersectionCentrePoint vanishes and the curve
// runs straight.
inline double signOf(double value) {
    return value > 0.0 ? 1.0 : (value < 0.0 ? -1.0 : 0.0);
}

struct PlanePoint {
    double x = 0.0;
    double y = 0.0;
};

// Keeps the row before the first later row whose CurveStart is zero or not below P; row 1's own
// start is never read. Example: starts 0, 100 and 250 give row 2 for P=180, and row 1 for P=100,
// since P must exceed the next start.
inline int curveRowFor(const Table& table, double P) {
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

// Moves from origin by the chord of the clothoid point, on baseAzimuth reversed and turned by the
// spiral's chord angle. A zero c.x returns origin unchanged and avoids dividing by zero.
inline PlanePoint alongSpiral(PlanePoint origin, double baseAzimuth, double turnSign, const ClothoidPoint& c,
                              double pi) {
    const double chord = std::sqrt(c.x * c.x + c.y * c.y);
    if (c.x == 0.0) {
        return origin;
    }
    const double direction = baseAzimuth + pi + turnSign * std::atan(c.y / c.x);
    return {origin.x + chord * std::cos(direction), origin.y + chord * std::sin(direction)};
}

// intersectionCentrePoint before the prepared curves; false for no curve row.
inline bool intersectionCentrePoint(const Table& yaosuJiao, double P, double pi, Point& out) {
    // A table without Y in row 1, or with an empty Number in row 1, yields no point.
    if (!yaosuJiao.contains(1, jd::Y) || yaosuJiao.at(1, jd::Number).isEmpty()) {
        return false;
    }
    const double twoPi = pi + pi;
    // AA converts degrees to radians, so 180*AA below equals pi and reverses A1.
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
    // Before the curve the point lies back along the incoming tangent from JD, T1 plus the
    // distance still to go to Kb.
    if (P <= Kb) {
        const double d = T1 + (Kb - P);
        const double h = A1 + 180.0 * AA;
        point = {JD.x + d * std::cos(h), JD.y + d * std::sin(h)};
        K = A1;
    } else if (P <= Kb + Ls1) {
        // h0 is the reversed incoming azimuth, and one subtraction brings it below 2pi. S1, at T1
        // from JD along h0, is where the entry spiral starts.
        double h0 = A1 + pi;
        if (h0 >= twoPi) {
            h0 = h0 - twoPi;
        }
        const PlanePoint S1{JD.x + T1 * std::cos(h0), JD.y + T1 * std::sin(h0)};
        const ClothoidPoint c = clothoidSeries(P - Kb, R2Ls1, Ls1, pi, AA);
        K = h0 + pi + signOf(C) * c.beta;
        point = alongSpiral(S1, h0, signOf(C), c, pi);
    } else if (P <= Kb + Ls1 + Lc) {
        const double h0 = A1 + pi;
        const PlanePoint S1{JD.x + T1 * std::cos(h0), JD.y + T1 * std::sin(h0)};
        // The arc starts at the end of the full entry spiral. With Ls1 zero it starts at S1 with
        // azimuth A1.
        double Ks = A1;
        PlanePoint arcStart = S1;
        if (Ls1 != 0.0) {
            const ClothoidPoint c = clothoidSeries(Ls1, R, Ls1, pi, AA);
            Ks = h0 + pi + signOf(C) * c.beta;
            arcStart = alongSpiral(S1, h0, signOf(C), c, pi);
        }
        const double sArc = P - Kb - Ls1;
        // g is half the central angle, sArc/(2R). Example: R=100 and sArc=50 give g=0.25, a chord
        // of 2·100·sin 0.25 ≈ 49.48 at Ks±0.25, and K turned by a further 0.25.
        const double g = (sArc * (pi * 0.5) / R) / pi;
        const double h = Ks + signOf(C) * g;
        const double chord = 2.0 * R * std::sin(g);
        point = {arcStart.x + chord * std::cos(h), arcStart.y + chord * std::sin(h)};
        K = h + signOf(C) * g;
    } else if (P <= Ke) {
        // The exit spiral is traced backwards from Ke. S2 lies at T2 from JD along the outgoing
        // azimuth A1+C, and C is negated so the turn flips. At l=0 the point is S2 itself.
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
        // After the curve the point runs along the outgoing tangent from JD, at T2 plus the
        // distance past Ke.
        const double h = A1 + C + twoPi;
        const double d = T2 + (P - Ke);
        point = {JD.x + d * std::cos(h), JD.y + d * std::sin(h)};
        K = h;
    }
    out = {point.x, point.y, K};
    return true;
}

constexpr double kOffsetPi = 3.141592654;
constexpr double kStraightRadius = 1E+99;

struct Element {
    double turn = 0.0, length = 0.0, startRadius = 0.0, endRadius = 0.0;
    double startChainage = 0.0, startAzimuth = 0.0, startX = 0.0, startY = 0.0;
};

// Keeps the last row, in table order, whose set start (column 6) is at most P. The scan stops at
// the first row lacking column 9. Columns 4 and 5 are scaled by the turn in column 2.
inline bool elementFor(const Table& table, double P, Element& element) {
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

// elementCentrePoint before the prepared elements; false before the route.
inline bool elementCentrePoint(const Table& yaosuJi, double P, Point& out) {
    Element e;
    // A P before every element, or an element of zero length, gives no point.
    if (!elementFor(yaosuJi, P, e) || e.length == 0.0) {
        return false;
    }
    // A zero radius stands for a straight, so 1/R becomes effectively 0.
    const double R1 = e.startRadius == 0.0 ? kStraightRadius : e.startRadius;
    const double R2 = e.endRadius == 0.0 ? kStraightRadius : e.endRadius;
    // Uses Simpson's rule with 8 steps of h. The heading at step k is startAzimuth + k·h/R1 +
    // k²·h²(1/R2−1/R1)/(2L), so curvature changes linearly, and theta[8] is the azimuth at P.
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
    // The weights run 1,4,2,4,2,4,2,4,1, and the sums are multiplied by h/3 below.
    const double sumCos = c[0] + 4.0 * (c[1] + c[3] + c[5] + c[7]) + 2.0 * (c[2] + c[4] + c[6]) + c[8];
    const double sumSin =
        sn[0] + 4.0 * (sn[1] + sn[3] + sn[5] + sn[7]) + 2.0 * (sn[2] + sn[4] + sn[6]) + sn[8];
    const double K = theta[8];
    const double X = e.startX + (std::fabs(h) / 3.0) * sumCos;
    const double Y = e.startY + (std::fabs(h) / 3.0) * sumSin;
    out = {X, Y, K};
    return true;
}

// Truncation moves negatives toward zero, so they step down once. Example: -2.5 truncates to -2,
// which exceeds -2.5, giving -3.
inline double wholeDown(double value) {
    const double truncated = static_cast<double>(static_cast<long long>(value));
    return truncated > value ? truncated - 1.0 : truncated;
}

inline double radiansToPackedDms(double radians, double pi) {
    const double twoPi = pi + pi;
    double value = radians;
    // At most four turns of 2pi are removed, and only while the value exceeds 2pi.
    for (int turn = 0; turn < 4; ++turn) {
        if (value > twoPi) {
            value -= twoPi;
        }
    }
    const double degreesDecimal = value * 180.0 / pi;
    // The negated test also returns NaN as it is, along with values too large for the long long
    // conversion.
    if (!(std::fabs(degreesDecimal) < 1e9)) {
        return degreesDecimal;
    }
    // Seconds are rounded to a millionth. Example: 30.5° gives 109800 s, 30 degrees, rest 1800, 30
    // minutes and 0 seconds, so the result is 30.30.
    const double totalSeconds = wholeDown(degreesDecimal * 3600.0 * 1e6 + 0.5) / 1e6;
    const double degrees = wholeDown(totalSeconds / 3600.0);
    const double rest = totalSeconds - degrees * 3600.0;
    const double minutes = wholeDown(rest / 60.0);
    const double seconds = rest - minutes * 60.0;
    return degrees + minutes / 100.0 + seconds / 10000.0;
}

// The Dz point lies along K+leftTurn and the Dy point along K+rightTurn. The callers pass turns
// one pi apart, so the two offsets sit on opposite sides, perpendicular to K.
inline Fields storeRoutePoint(const Point& point, double Dz, double Dy, double leftTurn, double rightTurn,
                              double pi) {
    Fields s;
    s.X = point.X;
    s.Y = point.Y;
    s.K = point.K;
    s.Xz = point.X + Dz * std::cos(point.K + leftTurn);
    s.Yz = point.Y + Dz * std::sin(point.K + leftTurn);
    s.Xy = point.X + Dy * std::cos(point.K + rightTurn);
    s.Yy = point.Y + Dy * std::sin(point.K + rightTurn);
    s.QXFWJ = radiansToPackedDms(point.K, pi);
    return s;
}

// ZCXJiao and ZCXJi: the fields they write; false where they write none.
inline bool ZCXJiao(double pi, double P, double Dz, double Dy, const Table& yaosuJiao, Fields& out) {
    Point point;
    if (!intersectionCentrePoint(yaosuJiao, P, pi, point)) {
        return false;
    }
    out = storeRoutePoint(point, Dz, Dy, pi * 1.5, pi * 0.5, pi);
    return true;
}

inline bool ZCXJi(double pi, double P, double Dz, double Dy, const Table& yaosuJi, Fields& out) {
    Point point;
    if (!elementCentrePoint(yaosuJi, P, point)) {
        return false;
    }
    // The offset directions use kOffsetPi, while the azimuth is packed with the caller's pi.
    out = storeRoutePoint(point, Dz, Dy, 3.0 * kOffsetPi / 2.0, kOffsetPi / 2.0, pi);
    return true;
}

} // namespace routereference
