#include "route/IntersectionCurves.h"

#include "route/Azimuth.h"
#include "route/WrittenRounding.h"

#include <algorithm>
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

// A fault of `point`: `text` names it as %1.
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

// Binary noise of tangent lengths and legs of some kilometres (m), far below any written digit: the
// least allowance of the checks that compare with 0.
constexpr double kNoise = 1e-6;

bool rowIsFinite(const IntersectionCurveRow& row) {
    for (double v : {row.deflection, row.ls1, row.radius, row.ls2, row.t1, row.t2, row.lc, row.curveStart,
                     row.incomingAzimuth, row.x, row.y, row.J, row.chainage}) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

// The curve at `point` between the legs from `previous` and to `next`: deflection, incoming azimuth,
// tangent lengths and arc length as the formulas give them (an arc below 0 included). R = 0 is an
// angle point: no tangents, no arc.
struct CurveShape {
    double deflection = 0, incoming = 0, t1 = 0, t2 = 0, lc = 0;
};

CurveShape curveShape(const IntersectionInput& previous, const IntersectionInput& point,
                      const IntersectionInput& next, double pi) {
    CurveShape c;
    deflectionAt(previous, point, next, pi, c.deflection, c.incoming);
    if (point.radius == 0.0)
        return c;
    const double R = point.radius;
    const double absA = std::fabs(c.deflection);
    const double p1 = arcShift(point.ls1, R);
    const double p2 = arcShift(point.ls2, R);
    const double q1 = tangentOffset(point.ls1, R);
    const double q2 = tangentOffset(point.ls2, R);
    const double beta1 = point.ls1 / (2.0 * R);
    const double beta2 = point.ls2 / (2.0 * R);
    c.t1 = (R + p1) * std::tan(absA / 2.0) + (p2 - p1) / std::sin(absA) + q1;
    c.t2 = (R + p2) * std::tan(absA / 2.0) + (p1 - p2) / std::sin(absA) + q2;
    c.lc = R * (absA - beta1 - beta2);
    return c;
}

// How far the two-term series may put a tangent length from the exact clothoid's (the series
// alternate, so each one's error is at most its first omitted term): q by Ls⁵/(34560R⁴), p by
// Ls⁶/(506880R⁵), which enter T through (R + p)·tan(|a|/2) and the cross term (p2 − p1)/sin|a|. For
// T1 when `back`, for T2 otherwise.
double seriesAllowance(const IntersectionInput& point, double deflection, bool back) {
    const double R = point.radius;
    if (R == 0.0)
        return 0.0;
    const double absA = std::fabs(deflection);
    auto dq = [R](double ls) { return std::pow(ls, 5) / (34560.0 * std::pow(R, 4)); };
    auto dp = [R](double ls) { return std::pow(ls, 6) / (506880.0 * std::pow(R, 5)); };
    const double own = back ? point.ls1 : point.ls2;
    return dq(own) + dp(own) * std::tan(absA / 2.0) + (dp(point.ls1) + dp(point.ls2)) / std::sin(absA);
}

// The values of `window` with their half units, where a quantity computed from the window reads them.
std::vector<RoundedValue> roundedValues(std::vector<IntersectionInput>& window) {
    std::vector<RoundedValue> values;
    for (IntersectionInput& p : window) {
        values.push_back({&p.x, p.xHalfUnit});
        values.push_back({&p.y, p.yHalfUnit});
        values.push_back({&p.ls1, p.ls1HalfUnit});
        values.push_back({&p.radius, p.radiusHalfUnit});
        values.push_back({&p.ls2, p.ls2HalfUnit});
    }
    return values;
}

// The points `first` to `last` of `points` (clipped to the route), to be moved by roundingReach.
std::vector<IntersectionInput> windowOf(const std::vector<IntersectionInput>& points, std::ptrdiff_t first,
                                        std::ptrdiff_t last) {
    first = std::max<std::ptrdiff_t>(first, 0);
    last = std::min<std::ptrdiff_t>(last, static_cast<std::ptrdiff_t>(points.size()) - 1);
    return {points.begin() + first, points.begin() + last + 1};
}

// How far rounding may move the arc length of points[i], an intersection point (R·(|a| − β1 − β2)
// holds no series).
double arcAllowance(const std::vector<IntersectionInput>& points, std::size_t i, double pi) {
    std::vector<IntersectionInput> w =
        windowOf(points, static_cast<std::ptrdiff_t>(i) - 1, static_cast<std::ptrdiff_t>(i) + 1);
    const std::vector<RoundedValue> values = roundedValues(w);
    return roundingReach(values, [&] { return curveShape(w[0], w[1], w[2], pi).lc; }) + kNoise;
}

// By how much the tangent ahead of points[k] and the tangent back of points[k + 1] (0 at the start
// and at the end point) exceed the leg between them, and how far rounding and the series may move
// that excess.
struct LegFit {
    double ahead = 0, back = 0, leg = 0;
    double excess() const { return ahead + back - leg; }
    double allowance = 0;
};

LegFit legFit(const std::vector<IntersectionInput>& points, std::size_t k, double pi) {
    const std::size_t last = points.size() - 1;
    const std::ptrdiff_t first = static_cast<std::ptrdiff_t>(k) - 1;
    std::vector<IntersectionInput> w = windowOf(points, first, static_cast<std::ptrdiff_t>(k) + 2);
    const std::size_t at = k - static_cast<std::size_t>(std::max<std::ptrdiff_t>(first, 0)); // points[k] in w
    const bool aheadIsCurve = k > 0;
    const bool backIsCurve = k + 1 < last;
    auto fit = [&] {
        LegFit f;
        if (aheadIsCurve)
            f.ahead = curveShape(w[at - 1], w[at], w[at + 1], pi).t2;
        if (backIsCurve)
            f.back = curveShape(w[at], w[at + 1], w[at + 2], pi).t1;
        f.leg = planeDistance(w[at], w[at + 1]);
        return f;
    };
    LegFit result = fit();
    const std::vector<RoundedValue> values = roundedValues(w);
    result.allowance = roundingReach(values, [&] { return fit().excess(); }) + kNoise;
    if (aheadIsCurve)
        result.allowance +=
            seriesAllowance(w[at], curveShape(w[at - 1], w[at], w[at + 1], pi).deflection, false);
    if (backIsCurve)
        result.allowance +=
            seriesAllowance(w[at + 1], curveShape(w[at], w[at + 1], w[at + 2], pi).deflection, true);
    return result;
}

// The leg from points[k] to points[k + 1] must hold the tangent ahead of the one and the tangent
// back of the other (a start or end point has none): otherwise the two curves overlap, or a curve
// begins before the start point or ends past the end point, and no chainage of the leg is the
// route's. An excess within its allowance is two curves that meet. Named at the point of the longer
// tangent, with the amount.
IntersectionCurves overlappingCurves(const std::vector<IntersectionInput>& points,
                                     const std::vector<IntersectionCurveRow>& rows, double pi) {
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        // Most legs hold a straight between their curves: only an excess needs its allowance.
        // rows[k - 1] belongs to points[k].
        const double ahead = k == 0 ? 0.0 : rows[k - 1].t2;
        const double back = k < rows.size() ? rows[k].t1 : 0.0;
        if (ahead + back - planeDistance(points[k], points[k + 1]) <= kNoise)
            continue;
        const LegFit fit = legFit(points, k, pi);
        if (!(fit.excess() > fit.allowance))
            continue;
        const IntersectionInput& named = fit.back >= fit.ahead ? points[k + 1] : points[k];
        IntersectionCurves result;
        result.error =
            QStringLiteral("“%1”与“%2”之间的曲线重叠%6 m：“%1”的切线长%3 m与“%2”的切线长%4 m之和"
                           "超过两点间的距离%5 m（起点和终点的切线长为0；数值按所写位数取舍和切线长公式的近似"
                           "最多造成%7 m），"
                           "请减小半径或缓和曲线长度")
                .arg(points[k].name, points[k + 1].name)
                .arg(lengthInMessage(fit.ahead), lengthInMessage(fit.back), lengthInMessage(fit.leg),
                     lengthInMessage(fit.excess()), lengthInMessage(fit.allowance));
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
            const CurveShape shape = curveShape(points[i - 1], point, points[i + 1], pi);
            row.t1 = shape.t1;
            row.t2 = shape.t2;
            row.lc = shape.lc;
            if (row.lc < 0.0) {
                // Two spirals that meet without an arc, as written: an arc of length 0. The second
                // spiral is traced back from its own tangent end, so the two spirals then meet within
                // the allowance (millimetres), as the written values place them.
                const double allowance = arcAllowance(points, i, pi);
                if (-row.lc > allowance) {
                    IntersectionCurves fault =
                        failAt(point, QStringLiteral("交点“%1”的缓和曲线过长，圆曲线长度为负"));
                    fault.error += QStringLiteral("（%1 m，数值按所写位数取舍最多造成%2 m）")
                                       .arg(lengthInMessage(row.lc), lengthInMessage(allowance));
                    return fault;
                }
                row.lc = 0.0;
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
    if (IntersectionCurves overlap = overlappingCurves(points, result.rows, pi); !overlap.error.isEmpty())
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
