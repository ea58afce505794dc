// The smallest radius at many chainages at once (CentreLineRadii.h) against the scan of every row
// for every chainage, on long generated routes and on tables of hand-made rows: curves that overlap,
// elements stored out of order or starting at the same chainage, rows without a start.

#include "route/CentreLineRadii.h"
#include "bench/BenchmarkRoutes.h"
#include "route/CentreLineIndex.h"
#include "route/IntersectionCurves.h"
#include "route/RouteNames.h"
#include "tests/route/RouteTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace ostrel;

namespace {

constexpr double kNone = std::numeric_limits<double>::infinity();

// Every curve row asked for every chainage.
double scannedIntersectionRadius(const Table& jdTable, double m) {
    double radius = kNone;
    for (int n = 1; jdTable.contains(n, jd::Y) && jdTable.at(n, jd::Number).isSet(); ++n) {
        const double R = numberAt(jdTable, n, jd::Radius);
        const double Kb = numberAt(jdTable, n, jd::CurveStart);
        const double Ke =
            Kb + numberAt(jdTable, n, jd::Ls1) + numberAt(jdTable, n, jd::Lc) + numberAt(jdTable, n, jd::Ls2);
        if (R > 0.0 && m >= Kb && m <= Ke)
            radius = std::min(radius, R);
    }
    return radius;
}

// Every element row asked for every chainage: the last in table order that starts at or before it.
double scannedElementRadius(const Table& table, double m) {
    int found = 0;
    for (int n = 1; n <= table.lastRow() && table.contains(n, 9); ++n)
        if (table.at(n, 6).isSet() && m >= table.at(n, 6).toNumber())
            found = n;
    if (found == 0 || numberAt(table, found, 2) == 0.0)
        return kNone;
    const double R1 = std::fabs(numberAt(table, found, 4));
    const double R2 = std::fabs(numberAt(table, found, 5));
    return std::min(R1 == 0.0 ? kNone : R1, R2 == 0.0 ? kNone : R2);
}

// Chainages from `from` to `to` every `step`, and at and either side of every one of `edges`.
std::vector<double> chainagesAround(double from, double to, double step, const std::vector<double>& edges) {
    std::vector<double> at;
    for (double m = from; m <= to; m += step)
        at.push_back(m);
    for (const double e : edges)
        at.insert(at.end(), {std::nextafter(e, -kNone), e, std::nextafter(e, kNone)});
    return at;
}

void expectSameAsScan(const std::vector<double>& radii, const std::vector<double>& at,
                      double (*scan)(const Table&, double), const Table& table) {
    ASSERT_EQ(radii.size(), at.size());
    for (std::size_t k = 0; k < at.size(); ++k)
        ASSERT_EQ(radii[k], scan(table, at[k])) << "chainage " << at[k];
}

TEST(CentreLineRadii, LongIntersectionRouteAsTheScanOfEveryCurve) {
    const auto session = routetest::sessionWithRoute(benchmarkroutes::longIntersectionRoute(600));
    const Table& jdTable = session->tables.jdCurveTable;
    std::vector<double> edges;
    for (int n = 1; jdTable.contains(n, jd::Y) && jdTable.at(n, jd::Number).isSet(); ++n) {
        const double Kb = numberAt(jdTable, n, jd::CurveStart);
        edges.insert(edges.end(), {Kb, Kb + numberAt(jdTable, n, jd::Ls1),
                                   Kb + numberAt(jdTable, n, jd::Ls1) + numberAt(jdTable, n, jd::Lc) +
                                       numberAt(jdTable, n, jd::Ls2)});
    }
    ASSERT_GT(edges.size(), 1500u);
    // Backwards too: the answers keep the order they were asked in.
    std::vector<double> at = chainagesAround(-100.0, edges.back() + 100.0, 97.0, edges);
    at.insert(at.end(), at.rbegin(), at.rend());
    expectSameAsScan(intersectionRadiiAt(jdTable, at), at, scannedIntersectionRadius, jdTable);
}

TEST(CentreLineRadii, LongElementRouteAsTheScanOfEveryElement) {
    const auto session = routetest::sessionWithRoute(benchmarkroutes::longElementRoute(1500));
    const Table& table = session->tables.elementTable;
    std::vector<double> edges;
    for (int n = 1; table.contains(n, 9) && table.at(n, 6).isSet(); ++n)
        edges.push_back(table.at(n, 6).toNumber());
    ASSERT_EQ(edges.size(), 1500u);
    std::vector<double> at = chainagesAround(-100.0, edges.back() + 200.0, 41.0, edges);
    at.insert(at.end(), at.rbegin(), at.rend());
    expectSameAsScan(elementRadiiAt(table, at), at, scannedElementRadius, table);
}

// Curve rows: curve start, lengths of the first spiral, the arc and the second spiral, radius.
struct CurveRow {
    double Kb, Ls1, Lc, Ls2, R;
};

TEST(CentreLineRadii, CurvesThatOverlapOrStandOutOfOrder) {
    const std::vector<std::vector<CurveRow>> cases = {
        {{100, 50, 200, 50, 800}, {150, 0, 100, 0, 300}, {200, 20, 20, 20, 500}}, // nested
        {{500, 10, 10, 10, 400}, {100, 50, 100, 50, 600}, {90, 0, 20, 0, 200}},   // out of order
        {{100, 0, 0, 0, 600}, {100, 10, 0, 0, 0}, {100, 10, 10, 10, -50}},        // no radius
        {{300, 10, 10, 10, 700}, {320, -100, 0, 0, 100}, {300, 10, 10, 10, 700}}, // end before start
    };
    for (const std::vector<CurveRow>& rows : cases) {
        Table jdTable("jdCurveTable");
        jdTable.redim(static_cast<int>(rows.size()) + 2, kRouteTableLastColumn);
        for (int n = 1; n <= static_cast<int>(rows.size()); ++n) {
            const CurveRow& c = rows[n - 1];
            jdTable.at(n, jd::Number) = n;
            jdTable.at(n, jd::CurveStart) = c.Kb;
            jdTable.at(n, jd::Ls1) = c.Ls1;
            jdTable.at(n, jd::Lc) = c.Lc;
            jdTable.at(n, jd::Ls2) = c.Ls2;
            jdTable.at(n, jd::Radius) = c.R;
        }
        std::vector<double> edges;
        for (const CurveRow& c : rows)
            edges.insert(edges.end(), {c.Kb, c.Kb + c.Ls1 + c.Lc + c.Ls2});
        const std::vector<double> at = chainagesAround(0.0, 700.0, 5.0, edges);
        expectSameAsScan(intersectionRadiiAt(jdTable, at), at, scannedIntersectionRadius, jdTable);
    }
}

// Element rows: turn, start radius, end radius, start chainage (NaN: the cell left empty).
struct ElementRow {
    double turn, R1, R2, start;
};

TEST(CentreLineRadii, ElementsOutOfOrderOrStartingTogether) {
    const double empty = std::nan("");
    const std::vector<std::vector<ElementRow>> cases = {
        {{1, 500, 500, 0}, {0, 0, 0, 100}, {-1, 0, 300, 200}, {1, 300, 1E+99, 300}},
        {{1, 500, 500, 200}, {1, 400, 400, 100}, {1, 300, 300, 150}, {1, 200, 200, 0}}, // out of order
        {{1, 500, 500, 0}, {1, 400, 400, 100}, {1, 300, 300, 100}, {1, 200, 200, 50}},  // same start
        {{1, 500, 500, empty}, {1, 400, 0, 100}, {0, 300, 300, empty}, {1, -250, 900, 300}},
    };
    for (const std::vector<ElementRow>& rows : cases) {
        Table table("elementTable");
        table.redim(static_cast<int>(rows.size()) + 1, kRouteTableLastColumn);
        std::vector<double> edges;
        for (int n = 1; n <= static_cast<int>(rows.size()); ++n) {
            const ElementRow& e = rows[n - 1];
            table.at(n, 1) = n;
            table.at(n, 2) = e.turn;
            table.at(n, 3) = 100;
            table.at(n, 4) = e.R1;
            table.at(n, 5) = e.R2;
            if (!std::isnan(e.start)) {
                table.at(n, 6) = e.start;
                edges.push_back(e.start);
            }
            table.at(n, 9) = 0;
        }
        const std::vector<double> at = chainagesAround(-20.0, 500.0, 5.0, edges);
        expectSameAsScan(elementRadiiAt(table, at), at, scannedElementRadius, table);
    }
}

// The index of a long route reaches its end: every chainage of the route lies between two samples.
TEST(CentreLineRadii, IndexOfLongRouteCoversTheRoute) {
    const auto session = routetest::sessionWithRoute(benchmarkroutes::longElementRoute(3000));
    const CentreLineIndex* index = centreLineIndexOf(*session);
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->start, 0.0);
    EXPECT_EQ(index->end, 300000.0);
    EXPECT_EQ(index->samples.front().P, index->start);
    EXPECT_EQ(index->samples.back().P, index->end);
}

} // namespace
