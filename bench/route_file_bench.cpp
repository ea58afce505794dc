// Reading a route parameter file: the split of its lines and the checks of every field (block
// columns, required values, the number rule), without the route's geometry, on a long railway's file
// of 1000 elements, 1000 grade points and 1000 change points.
//
// Build and run:
//   cmake --build build --target route_file_bench && build/bench/route_file_bench

#include "route/RouteFile.h"
#include "route/RouteNames.h"
#include "state/NumberText.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

using namespace ostrel;

namespace {

// A straight route of `count` elements of 100 m heading north-east, and as many grade and change
// points: every field holds a number as the editor writes it.
QStringList longRouteFile(int count) {
    QStringList lines{elementMethodTitle() + QStringLiteral(",10000.000,45.0000,3400000.0000,500000.0000")};
    for (int i = 0; i < count; ++i) {
        const double along = 100.0 * i / std::sqrt(2.0);
        lines << QStringLiteral("%1,0,100.0000,0,0,%2,45.0000,%3,%4")
                     .arg(i + 1)
                     .arg(10000.0 + 100.0 * i, 0, 'f', 4)
                     .arg(3400000.0 + along, 0, 'f', 4)
                     .arg(500000.0 + along, 0, 'f', 4);
    }
    lines << verticalCurveMarker();
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("%1,%2,%3,%4")
                     .arg(i + 1)
                     .arg(10000.0 + 100.0 * i, 0, 'f', 3)
                     .arg(400.0 + (i % 2 == 0 ? 0.0 : 0.5), 0, 'f', 3)
                     .arg(i % 2 == 0 ? 0 : 12000);
    lines << superelevationMarker();
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("%1,%2,-2,-2,0").arg(i + 1).arg(10000.0 + 100.0 * i, 0, 'f', 3);
    lines << routeEndMarker();
    return lines;
}

// The loader's check of the file as the editor's save runs it: every line split and checked, the
// route's tables built (the centre-line index aside).
void BM_RouteLinesCheck(benchmark::State& state) {
    const QStringList lines = longRouteFile(1000);
    if (!routeLinesError(lines, QStringLiteral("bench.psc"), PI_LITERAL).isEmpty())
        std::abort();
    for (auto _ : state)
        benchmark::DoNotOptimize(routeLinesError(lines, QStringLiteral("bench.psc"), PI_LITERAL));
}
BENCHMARK(BM_RouteLinesCheck)->Unit(benchmark::kMillisecond);

} // namespace
