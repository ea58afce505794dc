#include "route/IntersectionCurves.h"

#include "route/Azimuth.h"

#include <cmath>

namespace ostrel {

namespace {

// Shift of the circular arc towards the inside caused by a spiral of length ls: two terms.
double arcShift(double ls, double radius) {
    return std::pow(ls, 2) / (24.0 * radius) - std::pow(ls, 4) / (2688.0 * std::pow(radius, 3));
}

// Distance along the tangent from the spiral's start to the foot of the shifted arc centre: two terms.
double tangentOffset(double ls, double radius) {
    return ls / 2.0 - std::pow(ls, 3) / (240.0 * std::pow(radius, 2));
}

double planeDistance(const IntersectionInput& a, const IntersectionInput& b) {
    return std::sqrt(std::pow(b.x - a.x, 2) + std::pow(b.y - a.y, 2));
}

IntersectionCurves failAt(const IntersectionInput& point, const QString& text) {
    IntersectionCurves result;
    result.error = text.arg(point.name);
    result.errorLine = point.fileLine;
    return result;
}

// Deflection a (A2 - A1 brought into [-π, π]) and the incoming azimuth A1 as the table keeps it.
void deflectionAt(const IntersectionInput& previous, const IntersectionInput& point,
                  const IntersectionInput& next, double pi, double& deflection, double& incoming) {
    const double twoPi = pi + pi;
    double a2 = azimuthBetween(next.x, next.y, point.x, point.y, pi, 0.0).azimuth;
    double a1 = azimuthBetween(point.x, point.y, previous.x, previous.y, pi, 0.0).azimuth;
    if (a1 == 0.0 && a2 > pi) {
        a1 = a1 + twoPi;
    }
    if (a2 == 0.0 && a1 > pi) {
        a2 = a2 + twoPi;
    }
    double a = a2 - a1;
    if (a > pi) {
        a = a - twoPi;
    }
    if (a < -pi) {
        a = a + twoPi;
    }
    deflection = a;
    incoming = a1;
}

// Deflections closer to ±180° than this (radians, about 0.2") count as a full turn back.
constexpr double kHalfTurnTolerance = 1e-6;

// Tangent lengths that exceed a leg by no more than this (m) still fit: two curves that meet on the
// leg, written with the file's decimals.
constexpr double kTangentFit = 1e-6;

bool rowIsFinite(const IntersectionCurveRow& row) {
    for (double v : {row.deflection, row.ls1, row.radius, row.ls2, row.t1, row.t2, row.lc, row.curveStart,
                     row.incomingAzimuth, row.x, row.y, row.J, row.chainage}) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

// The leg from points[k] to points[k + 1] must hold the tangent ahead of the one and the tangent
// back of the other (a start or end point has none): otherwise the two curves overlap, or a curve
// begins before the start point or ends past the end point, and no chainage of the leg is the
// route's. rows[k - 1] belongs to points[k]. Named at the point of the longer tangent.
IntersectionCurves overlappingCurves(const std::vector<IntersectionInput>& points,
                                     const std::vector<IntersectionCurveRow>& rows) {
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const double ahead = k == 0 ? 0.0 : rows[k - 1].t2;
        const double back = k < rows.size() ? rows[k].t1 : 0.0;
        const double leg = planeDistance(points[k], points[k + 1]);
        if (ahead + back <= leg + kTangentFit)
            continue;
        const IntersectionInput& named = back >= ahead ? points[k + 1] : points[k];
        IntersectionCurves result;
        result.error =
            QStringLiteral("“%1”与“%2”之间的曲线重叠：“%1”的切线长%3 m与“%2”的切线长%4 m之和"
                           "超过两点间的距离%5 m（起点和终点的切线长为0），请减小半径或缓和曲线长度")
                .arg(points[k].name, points[k + 1].name)
                .arg(ahead, 0, 'f', 3)
                .arg(back, 0, 'f', 3)
                .arg(leg, 0, 'f', 3);
        result.errorLine = named.fileLine;
        return result;
    }
    return {};
}

} // namespace

IntersectionCurves computeIntersectionCurves(const std::vector<IntersectionInput>& points,
                                             double startChainage, double pi) {
    IntersectionCurves result;
    if (points.size() < 2) {
        return result;
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (points[i].x == points[i - 1].x && points[i].y == points[i - 1].y) {
            return failAt(points[i], QStringLiteral("交点“%1”与前一点坐标相同"));
        }
    }

    if (points.size() == 2) {
        // Only a start and an end point: the straight between them, as an angle point without
        // deflection at the end point.
        IntersectionCurveRow row;
        row.incomingAzimuth =
            azimuthBetween(points[1].x, points[1].y, points[0].x, points[0].y, pi, 0.0).azimuth;
        row.x = points[1].x;
        row.y = points[1].y;
        row.chainage = startChainage + planeDistance(points[0], points[1]);
        row.curveStart = row.chainage;
        if (!rowIsFinite(row)) {
            return failAt(points[1], QStringLiteral("终点“%1”的坐标或桩号超出可计算的范围"));
        }
        result.rows.push_back(row);
        return result;
    }

    double previousChainage = startChainage;
    double previousJ = 0.0;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const IntersectionInput& point = points[i];
        IntersectionCurveRow row;
        deflectionAt(points[i - 1], point, points[i + 1], pi, row.deflection, row.incomingAzimuth);
        row.ls1 = point.ls1;
        row.radius = point.radius;
        row.ls2 = point.ls2;
        row.x = point.x;
        row.y = point.y;
        if (point.radius < 0.0 || point.ls1 < 0.0 || point.ls2 < 0.0) {
            return failAt(point, QStringLiteral("交点“%1”的半径或缓和曲线长度为负"));
        }
        if (point.radius == 0.0) {
            if (point.ls1 != 0.0 || point.ls2 != 0.0) {
                return failAt(point, QStringLiteral("交点“%1”的半径为0，不能设缓和曲线"));
            }
            // An angle point: the two tangents meet at the point, no curve.
        } else {
            if (row.deflection == 0.0) {
                return failAt(point, QStringLiteral("交点“%1”的转角为0，不能设曲线"));
            }
            // A turn of 180° sends the route straight back: no curve of any radius fits between the
            // two tangents (the tangent length grows without bound).
            if (std::fabs(std::fabs(row.deflection) - pi) < kHalfTurnTolerance) {
                return failAt(point, QStringLiteral("交点“%1”的转角为180°，不能设曲线"));
            }
            const double R = point.radius;
            const double absA = std::fabs(row.deflection);
            const double p1 = arcShift(point.ls1, R);
            const double p2 = arcShift(point.ls2, R);
            const double q1 = tangentOffset(point.ls1, R);
            const double q2 = tangentOffset(point.ls2, R);
            const double beta1 = point.ls1 / (2.0 * R);
            const double beta2 = point.ls2 / (2.0 * R);
            row.t1 = (R + p1) * std::tan(absA / 2.0) + (p2 - p1) / std::sin(absA) + q1;
            row.t2 = (R + p2) * std::tan(absA / 2.0) + (p1 - p2) / std::sin(absA) + q2;
            row.lc = R * (absA - beta1 - beta2);
            if (row.lc < 0.0) {
                return failAt(point, QStringLiteral("交点“%1”的缓和曲线过长，圆曲线长度为负"));
            }
        }
        row.J = row.t1 + row.t2 - (row.ls1 + row.lc + row.ls2);
        row.chainage = previousChainage + planeDistance(points[i - 1], point) - previousJ;
        row.curveStart = row.chainage - row.t1;
        if (!rowIsFinite(row)) {
            return failAt(point,
                          QStringLiteral("交点“%1”的曲线要素超出可计算的范围（半径、缓和曲线长度或坐标）"));
        }
        previousChainage = row.chainage;
        previousJ = row.J;
        result.rows.push_back(row);
    }
    if (IntersectionCurves overlap = overlappingCurves(points, result.rows); !overlap.error.isEmpty())
        return overlap;
    return result;
}

void fillJdCurveTable(Table& jdCurveTable, const std::vector<IntersectionCurveRow>& rows) {
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int r = static_cast<int>(k) + 1;
        const IntersectionCurveRow& row = rows[k];
        jdCurveTable.at(r, jd::Number) = r;
        jdCurveTable.at(r, jd::Deflection) = row.deflection;
        jdCurveTable.at(r, jd::Ls1) = row.ls1;
        jdCurveTable.at(r, jd::R1Ls1) = 0;
        jdCurveTable.at(r, jd::R2Ls1) = row.radius;
        jdCurveTable.at(r, jd::Ls2) = row.ls2;
        jdCurveTable.at(r, jd::R1Ls2) = row.radius;
        jdCurveTable.at(r, jd::R2Ls2) = 0;
        jdCurveTable.at(r, jd::T1) = row.t1;
        jdCurveTable.at(r, jd::T2) = row.t2;
        jdCurveTable.at(r, jd::Lc) = row.lc;
        jdCurveTable.at(r, jd::Radius) = row.radius;
        jdCurveTable.at(r, jd::CurveStart) = row.curveStart;
        jdCurveTable.at(r, jd::Azimuth) = row.incomingAzimuth;
        jdCurveTable.at(r, jd::X) = row.x;
        jdCurveTable.at(r, jd::Y) = row.y;
    }
}

} // namespace ostrel
