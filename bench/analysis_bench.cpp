// The over/under-excavation analysis of a measured section of a few hundred points: locating on a
// straight route, the outline distance search against a horseshoe outline, and the tables.

#include "analysis/OutlineDistance.h"
#include "analysis/SectionAnalysis.h"
#include "platform/ScriptedPrompter.h"
#include "route/RouteFile.h"
#include "section/DesignSectionLoader.h"
#include "section/ScaleSetting.h"
#include "state/NumberText.h"
#include "state/ProgramFolder.h"
#include "state/TextFile.h"

#include "SectionProjectFixture.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <cmath>

namespace {

using namespace ostrel;

using benchfixture::kHorseshoe;

// The project is written and loaded once, outside the timed loop; each iteration then reruns the
// whole analysis on the same session, with range(0) (300) measured points.
void BM_AnalyseSection(benchmark::State& bench) {
    QTemporaryDir dir;
    Session session;
    ScriptedPrompter prompter;
    const QString failure =
        benchfixture::loadSectionProject(session, prompter, dir.path(), static_cast<int>(bench.range(0)));
    if (!failure.isEmpty()) {
        bench.SkipWithError(qPrintable(failure));
        return;
    }
    for (auto _ : bench) {
        const AnalysisOutcome outcome = fenxiFun(session, prompter, {}, {});
        // A run counts only if every measured point was analysed; otherwise the benchmark stops
        // with an error instead of timing a partial result.
        if (!outcome.analysed() || outcome.points != bench.range(0)) {
            bench.SkipWithError("the section was not analysed");
            return;
        }
        benchmark::DoNotOptimize(outcome.points);
    }
    // Items are points, so the reported rate is analysed points per second.
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}
BENCHMARK(BM_AnalyseSection)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_OutlineSearch(benchmark::State& bench) {
    Table designRows("designRows");
    // One table row per line of the horseshoe text, header lines included, and 10 columns for the
    // split fields.
    designRows.redim(static_cast<int>(kHorseshoe.size()), 10);
    for (int r = 0; r < kHorseshoe.size(); ++r) {
        const QStringList fields = splitFields(kHorseshoe[r]);
        for (int f = 0; f < fields.size(); ++f)
            designRows.at(r, f) = fields[f];
    }
    const std::vector<OutlineElement> elements = outlineElements(designRows);
    int i = 0;
    for (auto _ : bench) {
        // The angle steps 0.01 rad through 628 values (0 to 6.27), nearly one full turn, then
        // repeats: at i = 628 it is 0 again.
        const double angle = 0.01 * (i++ % 628);
        const OutlineSearch s =
            searchOutline(elements, 5.3 * std::cos(angle), 0.5 + 5.3 * std::sin(angle), PI_LITERAL);
        benchmark::DoNotOptimize(s.best.d);
    }
}
BENCHMARK(BM_OutlineSearch);

} // namespace
