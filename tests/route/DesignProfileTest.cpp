// The design elevation and the width at a chainage, whose rows are found by bisection in the
// prepared profile (DesignProfile.h), against the scan of every row for every chainage: on a long
// generated profile and on tables of hand-made rows (grade points and stretches out of order,
// stretches of no length, rows without a number).

#include "RouteTestSupport.h"

#include "bench/BenchmarkRoutes.h"
#include "route/DesignElevation.h"
#include "route/RouteNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace ostrel;

namespace {

bool isRow(const Table& table, int row, int lastColumnRead) {
    return table.contains(row, lastColumnRead) && table.at(row, 1).isSet();
}

double cell(const Table& table, int row, int column) {
    return table.at(row, column).toNumber();
}

// The centre elevation with the grade point found by scanning from the first.
double scannedCentre(const Table& v, double P) {
    if (!isRow(v, 1, 8))
        return 0.0;
    int n = 1;
    while (isRow(v, n + 1, 8) && P > cell(v, n + 1, 2) - cell(v, n + 1, 5))
        ++n;
    const double x = P - cell(v, n, 2), T = cell(v, n, 5), Rv = cell(v, n, 4);
    double w = std::fabs(x) < T && Rv != 0.0 ? std::pow(T - std::fabs(x), 2) / 2.0 / Rv : 0.0;
    if (cell(v, n, 8) < cell(v, n, 7))
        w = -w;
    return x <= 0.0 ? cell(v, n, 3) + x * cell(v, n, 7) / 100.0 + w
                    : cell(v, n, 3) + x * cell(v, n, 8) / 100.0 + w;
}

// The crossfall of one side with the stretch found by scanning every stretch.
double scannedCrossfall(const Table& c, double P, int k1, int c1, int k2, int c2) {
    int chosen = 0;
    for (int n = 1; isRow(c, n, 10); ++n) {
        if (cell(c, n, k2) - cell(c, n, k1) == 0.0)
            continue;
        if (chosen == 0)
            chosen = n;
        else if (P > cell(c, n, k1))
            chosen = n;
        else
            break;
    }
    if (chosen == 0)
        return 0.0;
    const double a = cell(c, chosen, k1), b = cell(c, chosen, k2);
    return cell(c, chosen, c1) / 100.0 +
           ((cell(c, chosen, c2) - cell(c, chosen, c1)) * (P - a) / 100.0) / (b - a);
}

// The width of the last stretch in table order that starts at or before P, or of the first.
double scannedWidth(const Table& c, double P) {
    double width = 0.0;
    bool first = true;
    for (int n = 1; n <= c.lastRow() && c.contains(n, 10); ++n) {
        if (c.at(n, 1).isEmpty())
            continue;
        if (first || c.at(n, 2).toNumber() <= P)
            width = c.at(n, 10).toNumber();
        first = false;
    }
    return width;
}

// SQX and WidthAtChainage at each chainage give the doubles of the scans.
void expectSameAsScan(Session& s, const std::vector<double>& at) {
    const Table& v = s.tables.verticalCurveTable;
    const Table& c = s.tables.superelevationTable;
    for (const double P : at) {
        const double width = WidthAtChainage(s, P);
        ASSERT_EQ(width, scannedWidth(c, P)) << "P " << P;
        ASSERT_EQ(routetest::num(s.state.DMfen), width) << "P " << P;
        SQX(s, P, 4.0, -3.0, width / 2, width / 2, v, c);
        const double z = scannedCentre(v, P);
        ASSERT_EQ(routetest::num(s.state.z), z) << "P " << P;
        ASSERT_EQ(routetest::num(s.state.Zz), z + (4.0 - width / 2) * scannedCrossfall(c, P, 2, 3, 4, 5))
            << "P " << P;
        ASSERT_EQ(routetest::num(s.state.Zy), z + (-3.0 - width / 2) * scannedCrossfall(c, P, 6, 7, 8, 9))
            << "P " << P;
    }
}

// Chainages every `step` from `from` to `to`, and at and either side of every one of `edges`.
std::vector<double> chainagesAround(double from, double to, double step, const std::vector<double>& edges) {
    std::vector<double> at;
    for (double m = from; m <= to; m += step)
        at.push_back(m);
    for (const double e : edges)
        at.insert(at.end(), {std::nextafter(e, -INFINITY), e, std::nextafter(e, INFINITY)});
    return at;
}

TEST(DesignProfile, LongProfileAsTheScanOfEveryRow) {
    auto s = routetest::sessionWithRoute(benchmarkroutes::longProfileRoute(2000, 1500));
    const Table& v = s->tables.verticalCurveTable;
    std::vector<double> edges;
    for (int n = 1; isRow(v, n, 8); ++n)
        edges.insert(edges.end(), {cell(v, n, 2) - cell(v, n, 5), cell(v, n, 2)});
    ASSERT_GT(edges.size(), 3900u);
    std::vector<double> at = chainagesAround(-60.0, 100100.0, 13.7, edges);
    at.insert(at.end(), at.rbegin(), at.rend()); // backwards too: nothing depends on the last call
    expectSameAsScan(*s, at);
}

// Grade points: chainage, elevation, Rv, T, grade before, grade after (NaN chainage: the row ends
// the table's rows with a number).
struct GradePoint {
    double K, H, Rv, T, i1, i2;
};

// Stretches: start chainage, left crossfall there, end chainage, left crossfall there, the same on
// the right, width; `numbered` false leaves column 1 empty.
struct Stretch {
    double k1, c1, k2, c2, k1r, c1r, k2r, c2r, width;
    bool numbered = true;
};

void fill(Session& s, const std::vector<GradePoint>& grades, const std::vector<Stretch>& stretches) {
    Table& v = s.tables.verticalCurveTable;
    v.redim(static_cast<int>(grades.size()) + 2, kRouteTableLastColumn);
    for (int n = 1; n <= static_cast<int>(grades.size()); ++n) {
        const GradePoint& g = grades[n - 1];
        const double values[] = {double(n), g.K, g.H, g.Rv, g.T, g.T, g.i1, g.i2};
        for (int c = 1; c <= 8; ++c)
            v.at(n, c) = values[c - 1];
    }
    Table& c = s.tables.superelevationTable;
    c.redim(static_cast<int>(stretches.size()) + 2, kRouteTableLastColumn);
    for (int n = 1; n <= static_cast<int>(stretches.size()); ++n) {
        const Stretch& t = stretches[n - 1];
        const double values[] = {double(n), t.k1, t.c1, t.k2, t.c2, t.k1r, t.c1r, t.k2r, t.c2r, t.width};
        for (int col = t.numbered ? 1 : 2; col <= 10; ++col)
            c.at(n, col) = values[col - 1];
    }
}

TEST(DesignProfile, RowsOutOfOrderOrWithoutLengthAsTheScan) {
    struct Case {
        std::vector<GradePoint> grades;
        std::vector<Stretch> stretches;
    };
    const std::vector<Case> cases = {
        // In order, with a stretch of no length on the left only.
        {{{0, 100, 0, 0, 1, 1}, {200, 102, 3000, 30, 1, -1}, {400, 100, 0, 0, -1, -1}},
         {{0, 2, 100, 2, 0, 2, 100, 2, 10},
          {100, 2, 100, -2, 100, 2, 200, -2, 11},
          {200, -2, 400, -2, 200, -2, 400, -2, 12}}},
        // Grade points and stretches out of order.
        {{{0, 100, 0, 0, 1, 1},
          {300, 103, 2000, 20, 1, -2},
          {150, 101, 2000, 40, 2, 0},
          {500, 99, 0, 0, 0, 0}},
         {{0, 1, 300, 3, 0, 1, 300, 3, 9},
          {250, 3, 120, -1, 250, 3, 120, -1, 8},
          {100, 0, 200, 2, 100, 0, 200, 2, 7}}},
        // Rows without a number among the stretches: the width passes over them, the crossfall stops.
        {{{0, 100, 0, 0, 0, 0}},
         {{0, 1, 100, 1, 0, 1, 100, 1, 6},
          {100, 1, 200, 2, 100, 1, 200, 2, 5, false},
          {200, 2, 300, 2, 200, 2, 300, 2, 4},
          {50, 0, 60, 0, 50, 0, 60, 0, 3}}},
        // No grade point, every stretch of no length.
        {{}, {{100, 1, 100, 1, 100, 1, 100, 1, 2}, {100, 2, 100, 2, 100, 2, 100, 2, 3}}},
    };
    for (const Case& c : cases) {
        Session s;
        fill(s, c.grades, c.stretches);
        std::vector<double> edges;
        for (const GradePoint& g : c.grades)
            edges.insert(edges.end(), {g.K - g.T, g.K});
        for (const Stretch& t : c.stretches)
            edges.insert(edges.end(), {t.k1, t.k2});
        expectSameAsScan(s, chainagesAround(-50.0, 600.0, 3.0, edges));
    }
}

} // namespace
