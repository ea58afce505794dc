// The point plot of a forward result list: 30,003 result lines (10,001 stations, each on the centre
// line and 5.5 m either side, as the forward window lists them) read into the point tables and drawn
// into a drawing in memory with points, polyline and every label. Each point's X and Y go through
// the number rule of a data file once (compare instruction counts with valgrind --tool=callgrind).

#include "platform/CadDrawing.h"
#include "tools/PointPlot.h"

#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

using namespace ostrel;

// Result lines "n,X,Y,Z,chainage,offset" of `count` points along a straight line.
QStringList resultLines(int count) {
    QStringList lines;
    lines.reserve(count + 1);
    for (int i = 0; i < count; ++i) {
        const int station = i / 3;
        const double offset = (i % 3 - 1) * 5.5;
        lines << QStringLiteral("%1,%2,%3,%4,%5,%6")
                     .arg(i + 1)
                     .arg(3401234.567 + 0.3 * station, 0, 'f', 3)
                     .arg(512345.678 + offset, 0, 'f', 3)
                     .arg(405.123 + 0.001 * station, 0, 'f', 3)
                     .arg(12000.0 + 0.3 * station, 0, 'f', 3)
                     .arg(offset, 0, 'f', 3);
    }
    lines << QString(); // a saved result list ends with an empty line
    return lines;
}

// The plot as the dialog makes it; a function of its own so that callgrind can count it alone
// (--toggle-collect=*plotInto*). Returns the number of points plotted.
[[gnu::noinline]] int plotInto(CadDrawing& drawing, GlobalTables& tables, const QStringList& lines,
                               const PointPlotOptions& options) {
    const int plotted = fillPointTables(tables, lines);
    CADtu(tables.cadPointTable, plotted, drawing, options);
    return plotted;
}

void plotResultList(benchmark::State& benchState) {
    const QStringList lines = resultLines(30003);
    GlobalTables tables;
    PointPlotOptions options;
    options.coordinates = options.elevation = true;
    for (auto _ : benchState) {
        CadDrawing drawing;
        const int plotted = plotInto(drawing, tables, lines, options);
        benchmark::DoNotOptimize(drawing);
        if (plotted != 30003) {
            benchState.SkipWithError("not every point was plotted");
            return;
        }
    }
    benchState.SetItemsProcessed(benchState.iterations() * 30003);
}

BENCHMARK(plotResultList)->Unit(benchmark::kMillisecond);

} // namespace
