// Route geometry speed: a forward point (ZCXJiao, ZCXJi), the design elevation (SQX) and the
// location of one point on a route of ten intersection points with spirals, and between the close
// legs of a spiral tunnel.
//
// Build and run:
//   cmake -S . -B build-route -G Ninja -DOSTREL_BENCH=ON
//   cmake --build build-route --target route_bench && build-route/bench/route_bench
// Goals on the reference machine: a forward point well under 100 ns, a location under 1 us.

#include "bench/BenchmarkRoutes.h"
#include "route/DesignElevation.h"
#include "route/ElementRoutePoints.h"
#include "route/IntersectionRoutePoints.h"
#include "route/RouteFile.h"
#include "route/RouteLocation.h"
#include "route/RoutePoint.h"
#include "tests/route/ReturningRoutes.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>

using namespace ostrel;

namespace {

Session& routeSession() {
    static Session session;
    static bool loaded = false;
    if (!loaded) {
        session.state.XLming = QStringLiteral("bench");
        if (!loadRouteFromLines(session, QStringLiteral("bench.psc"), benchmarkroutes::tenPointRoute())
                 .loaded()) {
            std::abort();
        }
        loaded = true;
    }
    return session;
}

// Yardstick: one cosine and one sine of a changing angle. A spiral or arc point needs about six of
// these pairs, an element point eleven.
void BM_CosSinYardstick(benchmark::State& state) {
    double a = 0.1;
    for (auto _ : state) {
        a = a > 6 ? 0.1 : a + 0.013;
        benchmark::DoNotOptimize(std::cos(a) + std::sin(a));
    }
}
BENCHMARK(BM_CosSinYardstick);

void BM_ZCXJiao(benchmark::State& state) {
    Session& s = routeSession();
    double P = 0;
    for (auto _ : state) {
        P = P > 8000 ? 0 : P + 7.3;
        benchmark::DoNotOptimize(ZCXJiao(s, P, 5, 5, s.tables.jdCurveTable));
    }
}
BENCHMARK(BM_ZCXJiao);

void BM_ZCXJi(benchmark::State& state) {
    Session s;
    s.state.XLming = QStringLiteral("e");
    if (!loadRouteFromLines(s, QStringLiteral("e.psc"), benchmarkroutes::twelveSpirals()).loaded()) {
        std::abort();
    }
    double P = 0;
    for (auto _ : state) {
        P = P > 1150 ? 0 : P + 7.3;
        benchmark::DoNotOptimize(ZCXJi(s, P, 5, 5, s.tables.elementTable));
    }
}
BENCHMARK(BM_ZCXJi);

// The forward point along the sample project's route, by intersection points and by elements (the
// same alignment: straights, spirals and arcs; ZCXJi on a straight needs no cos/sin of its own, only
// the offsets' two).
void forwardAlongSampleRoute(benchmark::State& state, const char* routeName) {
    Session s;
    s.state.FilePosition = QStringLiteral(OSTREL_SOURCE_DIR "/sample");
    s.state.XLming = QString::fromUtf8(routeName);
    if (!LoadRouteParameters(s).loaded()) {
        std::abort();
    }
    double P = 12000;
    for (auto _ : state) {
        P = P > 15490 ? 12000 : P + 7.3;
        benchmark::DoNotOptimize(routePointAt(s, P, 5, 5));
    }
}

void BM_ZCXJiaoSampleRoute(benchmark::State& state) {
    forwardAlongSampleRoute(state, "白石岭隧道交点法");
}
BENCHMARK(BM_ZCXJiaoSampleRoute);

void BM_ZCXJiSampleRoute(benchmark::State& state) {
    forwardAlongSampleRoute(state, "白石岭隧道线元法");
}
BENCHMARK(BM_ZCXJiSampleRoute);

void BM_SQX(benchmark::State& state) {
    Session& s = routeSession();
    double P = 0;
    for (auto _ : state) {
        P = P > 8000 ? 0 : P + 7.3;
        SQX(s, P, 3, 3, 5, 5, s.tables.verticalCurveTable, s.tables.superelevationTable);
        benchmark::DoNotOptimize(s.state.z);
    }
}
BENCHMARK(BM_SQX);

void BM_LocateOnRoute(benchmark::State& state) {
    Session& s = routeSession();
    // Points 4 m right of the centre line every 13 m.
    std::vector<std::pair<double, double>> points;
    for (double P = 50; P < 8000; P += 13) {
        ZCXJiao(s, P, 0, 4, s.tables.jdCurveTable);
        points.emplace_back(s.state.Xy.toNumber(), s.state.Yy.toNumber());
    }
    std::size_t k = 0;
    for (auto _ : state) {
        const auto& [x, y] = points[k];
        k = (k + 1) % points.size();
        benchmark::DoNotOptimize(LocateOnRoute(s, x, y));
    }
}
BENCHMARK(BM_LocateOnRoute);

// Locating where two legs of a route lie close: a spiral tunnel in plan (an arc of R 300 m about
// (100, 300) for 330°, then inside it an arc of R 288 m, 4 to 24 m away), points 6 m inside the outer
// arc, between the two or just past the inner one. Both legs are iterated from: the price of the
// nearest foot where it is in doubt.
void BM_LocateBetweenCloseLegs(benchmark::State& state) {
    Session s;
    s.state.XLming = QStringLiteral("spiral");
    if (!loadRouteFromLines(s, QStringLiteral("spiral.psc"), routetest::spiralBackRoute().routeLines())
             .loaded()) {
        std::abort();
    }
    std::vector<std::pair<double, double>> points;
    for (double degrees = 20; degrees <= 260; degrees += 1.5) {
        const double a = -M_PI / 2 + degrees * M_PI / 180; // the outer arc starts at (100, 0)
        points.emplace_back(100 + 294 * std::cos(a), 300 + 294 * std::sin(a));
    }
    std::size_t k = 0;
    for (auto _ : state) {
        const auto& [x, y] = points[k];
        k = (k + 1) % points.size();
        benchmark::DoNotOptimize(LocateOnRoute(s, x, y));
    }
}
BENCHMARK(BM_LocateBetweenCloseLegs);

} // namespace
