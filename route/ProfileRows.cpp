#include "route/ProfileRows.h"

#include "route/WrittenRounding.h"

#include <cmath>

namespace ostrel {

namespace {

// Binary noise of tangent lengths and distances of some kilometres (m): the least allowance.
constexpr double kNoise = 1e-6;

double grade(const GradePoint& from, const GradePoint& to) {
    return (to.H - from.H) / (to.K - from.K) * 100.0;
}

// Point `p` (a grade or change point) after `previous` by falling chainage, named with both lines;
// `noun` names the points ("变坡点").
template <typename Point>
std::optional<RowFault> chainageOrderFault(const Point& p, const Point& previous, const QString& noun) {
    if (!(p.K < previous.K)) {
        return std::nullopt;
    }
    return RowFault{p.line, QStringLiteral("%1桩号%2小于前一%1（第%3行）的桩号%4：%1须按桩号由小到大排列")
                                .arg(noun)
                                .arg(p.K, 0, 'f', 3)
                                .arg(previous.line)
                                .arg(previous.K, 0, 'f', 3)};
}

// The tangent length of grade point k's vertical curve; 0 at the first and the last point.
double tangentAt(const std::vector<GradePoint>& points, std::size_t k) {
    return k == 0 || k + 1 == points.size() ? 0.0 : gradesAt(points, k).T;
}

} // namespace

GradesAt gradesAt(const std::vector<GradePoint>& points, std::size_t k) {
    GradesAt g;
    g.i1 = grade(points[k - 1], points[k]);
    g.i2 = k + 1 < points.size() ? grade(points[k], points[k + 1]) : g.i1;
    g.T = std::fabs(points[k].Rv * (g.i1 - g.i2) / 100.0 / 2.0);
    return g;
}

std::optional<RowFault> gradePointFault(const std::vector<GradePoint>& points, const QString& block) {
    if (points.size() == 1) {
        return RowFault{points[0].line,
                        QStringLiteral("“%1”只有一个变坡点：竖曲线须有起点和终点两个以上的变坡点"
                                       "（只有一个变坡点无法求坡度），或者一个也不填")
                            .arg(block)};
    }
    for (std::size_t k = 0; k < points.size(); ++k) {
        const GradePoint& p = points[k];
        if (p.Rv < 0.0) {
            return RowFault{p.line,
                            QStringLiteral("竖曲线半径为负：半径不能为负（凸形或凹形由前后坡度决定）")};
        }
        if (k == 0) {
            continue;
        }
        const GradePoint& previous = points[k - 1];
        if (p.K == previous.K) {
            return RowFault{p.line, QStringLiteral("变坡点桩号与前一变坡点相同")};
        }
        if (auto fault = chainageOrderFault(p, previous, QStringLiteral("变坡点"))) {
            return fault;
        }
    }
    return std::nullopt;
}

std::optional<RowFault> verticalCurveOverlap(const std::vector<GradePoint>& points) {
    if (points.size() < 2) {
        return std::nullopt;
    }
    const std::size_t last = points.size() - 1;
    for (std::size_t k = 0; k < last; ++k) {
        // Most grade points hold a grade between their curves: only an excess needs its allowance.
        if (tangentAt(points, k) + tangentAt(points, k + 1) - (points[k + 1].K - points[k].K) <= kNoise)
            continue;
        // The grade points the two tangents and the distance are computed from: k - 1 to k + 2.
        const std::size_t first = k == 0 ? 0 : k - 1;
        std::vector<GradePoint> w(points.begin() + static_cast<std::ptrdiff_t>(first),
                                  points.begin() + static_cast<std::ptrdiff_t>(std::min(k + 2, last)) + 1);
        // The window keeps the first and last point of the profile where they are: a tangent of the
        // profile's first or last point is 0 whatever window it is computed in.
        const std::size_t at = k - first;
        auto ahead = [&] { return k == 0 ? 0.0 : gradesAt(w, at).T; };
        auto back = [&] { return k + 1 == last ? 0.0 : gradesAt(w, at + 1).T; };
        auto excess = [&] { return ahead() + back() - (w[at + 1].K - w[at].K); };
        std::vector<RoundedValue> values;
        for (GradePoint& p : w) {
            values.push_back({&p.K, p.KHalfUnit});
            values.push_back({&p.H, p.HHalfUnit});
            values.push_back({&p.Rv, p.RvHalfUnit});
        }
        const double amount = excess();
        const double allowance = roundingReach(values, excess) + kNoise;
        if (!(amount > allowance)) {
            continue;
        }
        const double a = tangentAt(points, k);
        const double b = tangentAt(points, k + 1);
        const double distance = points[k + 1].K - points[k].K;
        const int line = b >= a ? points[k + 1].line : points[k].line;
        QString where = QStringLiteral("竖曲线重叠");
        if (k == 0) {
            where = QStringLiteral("竖曲线超出第一个变坡点");
        } else if (k + 1 == last) {
            where = QStringLiteral("竖曲线超出最后一个变坡点");
        }
        return RowFault{line,
                        QStringLiteral("%1%2 m：第%3行与第%4行的变坡点相距%5 m，其竖曲线切线长%6 m与%7 m"
                                       "之和超过这一距离（第一个和最后一个变坡点的切线长为0；数值按所写"
                                       "位数取舍最多造成%8 m），请减小竖曲线半径")
                            .arg(where, lengthInMessage(amount))
                            .arg(points[k].line)
                            .arg(points[k + 1].line)
                            .arg(lengthInMessage(distance), lengthInMessage(a), lengthInMessage(b),
                                 lengthInMessage(allowance))};
    }
    return std::nullopt;
}

std::optional<RowFault> changePointFault(const std::vector<ChangePoint>& points, const QString& block,
                                         const QString& widthTitle) {
    if (points.size() == 1) {
        return RowFault{points[0].line,
                        QStringLiteral("“%1”只有一个变化点：超高须有两个以上的变化点（只有一个变化点构不成"
                                       "超高段，其横坡和宽度不起作用），或者一个也不填")
                            .arg(block)};
    }
    for (std::size_t k = 0; k < points.size(); ++k) {
        const ChangePoint& p = points[k];
        if (p.width < 0.0) {
            return RowFault{p.line, QStringLiteral("第5个字段（%1）为负：宽度不能为负").arg(widthTitle)};
        }
        if (k == 0) {
            continue;
        }
        if (auto fault = chainageOrderFault(p, points[k - 1], QStringLiteral("变化点"))) {
            return fault;
        }
    }
    return std::nullopt;
}

} // namespace ostrel
