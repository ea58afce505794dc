// The searches for the row that serves a chainage (ChainageSearch.h) against the scans they stand
// for, on rows in order, out of order, with equal chainages and chainages that are no number; and
// the intersection-point route whose curve starts fall, against the earlier point routine.

#include "RouteTestSupport.h"

#include "route/ChainageSearch.h"
#include "route/IntersectionCurves.h"
#include "route/IntersectionRoutePoints.h"
#include "tests/route/RoutePointReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace ostrel;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

// The last row (1-based) whose start is at or before P; 0 for none.
std::size_t scannedLastStarted(const std::vector<double>& starts, double P) {
    std::size_t found = 0;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        if (P >= starts[k])
            found = k + 1;
    }
    return found;
}

// Where the search from the first row ends: it passes on while P lies after the next chainage.
std::size_t scannedLeadingRun(const std::vector<double>& chainages, double P) {
    std::size_t n = 0;
    while (n + 1 < chainages.size() && P > chainages[n + 1])
        ++n;
    return n;
}

const std::vector<std::vector<double>> kRows = {
    {100},
    {0, 100, 200, 300, 400},
    {0, 100, 100, 100, 400},         // equal chainages
    {400, 300, 200, 100, 0},         // falling
    {0, 300, 100, 400, 200, 500},    // out of order
    {0, 100, kNaN, 300, 50, 400},    // no number among them
    {-0.0, 0.0, -kInf, kInf, 0, 10}, // signed zeros and infinities
};

std::vector<double> chainagesAround(const std::vector<double>& rows) {
    std::vector<double> at = {kNaN, -kInf, kInf, -0.0, 0.0};
    for (double P = -50; P <= 550; P += 12.5)
        at.push_back(P);
    for (const double r : rows)
        at.insert(at.end(), {std::nextafter(r, -kInf), r, std::nextafter(r, kInf)});
    return at;
}

TEST(ChainageSearch, LastStartedAsTheScan) {
    for (const std::vector<double>& rows : kRows) {
        LastStartedBy search;
        for (const double r : rows)
            search.add(r);
        search.prepare();
        for (const double P : chainagesAround(rows))
            ASSERT_EQ(search.rowAt(P), scannedLastStarted(rows, P)) << "P " << P << " rows " << rows.size();
    }
}

TEST(ChainageSearch, LeadingRunAsTheScan) {
    for (const std::vector<double>& rows : kRows) {
        LeadingRunBefore search;
        for (const double r : rows)
            search.add(r);
        search.prepare();
        for (const double P : chainagesAround(rows))
            ASSERT_EQ(search.endAt(P), scannedLeadingRun(rows, P)) << "P " << P << " rows " << rows.size();
    }
}

// A route whose third curve is recorded as starting before the second: the curve of every chainage
// is the one the earlier routine's search from the first curve finds, and so is the point.
TEST(ChainageSearch, IntersectionCurvesOutOfOrderGiveTheEarlierPoints) {
    const auto session = routetest::sessionWithRoute(
        {QStringLiteral("交点法平曲线参数,0"), QStringLiteral("1,QD,0,0,0,0,0"),
         QStringLiteral("2,JD1,800,250,60,600,60"), QStringLiteral("3,JD2,1600,-250,60,600,60"),
         QStringLiteral("4,JD3,2400,250,60,600,60"), QStringLiteral("5,JD4,3200,-250,60,600,60"),
         QStringLiteral("6,ZD,4000,0,0,0,0"), QStringLiteral("竖曲线参数"), QStringLiteral("超高参数"),
         QStringLiteral("END")});
    Table table = session->tables.jdCurveTable;
    const double second = table.at(2, jd::CurveStart).toNumber();
    table.at(4, jd::CurveStart) = second - 200.0;
    const double pi = session->state.PI;
    const IntersectionRoute route = prepareIntersectionRoute(table, pi);
    ASSERT_FALSE(route.startsAscending);
    for (double P = -100; P <= 5000; P += 3.7) {
        routereference::Point want;
        ASSERT_TRUE(routereference::intersectionCentrePoint(table, P, pi, want));
        const std::optional<CentreLinePoint> got = intersectionCentrePoint(route, P);
        ASSERT_TRUE(got.has_value());
        ASSERT_EQ(got->X, want.X) << "P " << P;
        ASSERT_EQ(got->Y, want.Y) << "P " << P;
        ASSERT_EQ(got->K, want.K) << "P " << P;
    }
}

} // namespace
