// Forward computation speed: a batch near the most the station table holds (50001 stations with a left
// and a right offset on the sample's element route) with its grouped listing of 150003 lines, and
// the result list file of that listing.
//
// Build and run:
//   cmake -S . -B build -G Ninja -DOSTREL_BENCH=ON
//   cmake --build build --target forward_bench && build/bench/forward_bench
// Goals: the whole batch with its listing in about a second (1.1 s measured on the build machine,
// most of it writing the number texts), the file under 0.5 s (80 ms measured).

#include "platform/ScriptedPrompter.h"
#include "route/RouteFile.h"
#include "state/TextFile.h"
#include "tools/BatchStations.h"
#include "tools/ResultListFile.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace ostrel;

namespace {

void loadSampleElementRoute(Session& session) {
    session.state.FilePosition = QStringLiteral(OSTREL_SOURCE_DIR "/sample");
    session.state.XLming = QStringLiteral("白石岭隧道线元法");
    if (!LoadRouteParameters(session).loaded())
        std::abort();
}

QStringList fullBatch(Session& session) {
    ScriptedPrompter prompter;
    // 12000 to 15000 every 0.06 m: 50001 stations.
    BatchBoxes boxes{"12000", "15000", "0.06", "5.5", "5.5"};
    return batchStations(session, prompter, boxes, true, {}).List1;
}

void BM_FullBatchWithListing(benchmark::State& state) {
    Session session;
    loadSampleElementRoute(session);
    for (auto _ : state)
        benchmark::DoNotOptimize(fullBatch(session));
}
BENCHMARK(BM_FullBatchWithListing)->Unit(benchmark::kMillisecond);

void BM_ResultListFileOfTheFullBatch(benchmark::State& state) {
    Session session;
    loadSampleElementRoute(session);
    const QStringList lines = fullBatch(session);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("batch.txt"));
    for (auto _ : state)
        benchmark::DoNotOptimize(writeResultListFile(path, lines));
}
BENCHMARK(BM_ResultListFileOfTheFullBatch)->Unit(benchmark::kMillisecond);

} // namespace
