#include "route/CentreLineRadii.h"

#include "route/ChainageSearch.h"
#include "route/IntersectionCurves.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ostrel {

namespace {

constexpr double kNone = std::numeric_limits<double>::infinity();

// A stretch of chainage [from, to] that a curve of the given radius covers.
struct CurveCover {
    double from = 0.0;
    double to = 0.0;
    double radius = kNone;
};

// The curves of jdCurveTable as the chainages they cover: those with a radius, from the curve start
// to the end of the second spiral (a curve whose end lies before its start covers nothing).
std::vector<CurveCover> intersectionCovers(const Table& jdTable) {
    std::vector<CurveCover> covers;
    for (int n = 1; jdTable.contains(n, jd::Y) && jdTable.at(n, jd::Number).isSet(); ++n) {
        const double R = numberAt(jdTable, n, jd::Radius);
        const double Kb = numberAt(jdTable, n, jd::CurveStart);
        const double Ke =
            Kb + numberAt(jdTable, n, jd::Ls1) + numberAt(jdTable, n, jd::Lc) + numberAt(jdTable, n, jd::Ls2);
        if (R > 0.0 && Kb <= Ke)
            covers.push_back({Kb, Ke, R});
    }
    return covers;
}

// The indexes of `at` by ascending chainage (a chainage that is no number holds no cover and is left
// out).
std::vector<std::size_t> ascendingOrder(const std::vector<double>& at) {
    std::vector<std::size_t> order;
    order.reserve(at.size());
    for (std::size_t k = 0; k < at.size(); ++k) {
        if (!std::isnan(at[k]))
            order.push_back(k);
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return at[a] < at[b]; });
    return order;
}

double elementRadius(const Table& table, int n) {
    if (n == 0 || numberAt(table, n, 2) == 0.0)
        return kNone; // a turn of 0 is a straight
    const double R1 = std::fabs(numberAt(table, n, 4));
    const double R2 = std::fabs(numberAt(table, n, 5));
    return std::min(R1 == 0.0 ? kNone : R1, R2 == 0.0 ? kNone : R2);
}

} // namespace

// One sweep over the chainages in ascending order: the curves that have begun wait in a heap by
// radius, and one that has ended leaves it when it comes to the top (it holds no later chainage).
std::vector<double> intersectionRadiiAt(const Table& jdCurveTable, const std::vector<double>& at) {
    std::vector<CurveCover> covers = intersectionCovers(jdCurveTable);
    std::sort(covers.begin(), covers.end(),
              [](const CurveCover& a, const CurveCover& b) { return a.from < b.from; });
    const auto largerRadius = [](const CurveCover& a, const CurveCover& b) { return a.radius > b.radius; };
    std::vector<CurveCover> begun; // a heap, the smallest radius on top
    std::vector<double> radii(at.size(), kNone);
    std::size_t next = 0;
    for (const std::size_t k : ascendingOrder(at)) {
        const double m = at[k];
        for (; next < covers.size() && covers[next].from <= m; ++next) {
            begun.push_back(covers[next]);
            std::push_heap(begun.begin(), begun.end(), largerRadius);
        }
        while (!begun.empty() && begun.front().to < m) {
            std::pop_heap(begun.begin(), begun.end(), largerRadius);
            begun.pop_back();
        }
        if (!begun.empty())
            radii[k] = begun.front().radius;
    }
    return radii;
}

std::vector<double> elementRadiiAt(const Table& elementTable, const std::vector<double>& at) {
    // The rows with a start chainage, searched for the last that starts at or before a chainage.
    std::vector<int> rows;
    LastStartedBy started;
    for (int n = 1; n <= elementTable.lastRow() && elementTable.contains(n, 9); ++n) {
        if (elementTable.at(n, 6).isSet()) {
            rows.push_back(n);
            started.add(elementTable.at(n, 6).toNumber());
        }
    }
    started.prepare();
    std::vector<double> radii;
    radii.reserve(at.size());
    for (const double m : at) {
        const std::size_t found = started.rowAt(m);
        radii.push_back(elementRadius(elementTable, found == 0 ? 0 : rows[found - 1]));
    }
    return radii;
}

} // namespace ostrel
