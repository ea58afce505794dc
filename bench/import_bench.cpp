// Importing measured points and sorting a point file by chainage, end to end: 50,000 points on a route
// of ten intersection points (curves with transition spirals), tolerance 2 m, into a fresh program
// folder (the import writes 2,000 section files and flushes them to the disk). Goal: under 100 ms of CPU
// each; the import also shows its user and system CPU time (the kernel's part is creating the files).

#include "bench/BenchmarkRoutes.h"
#include "platform/ScriptedPrompter.h"
#include "route/RouteFile.h"
#include "route/RoutePoint.h"
#include "section/ChainageSorting.h"
#include "section/PointImport.h"
#include "state/ProgramFolder.h"
#include "state/TextFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

using namespace ostrel;

constexpr int kPoints = 50000;
constexpr int kPointsPerSection = 25;
constexpr double kSectionSpacing = 4.0; // m

// The process's user and system CPU time so far, in ms: the import's CPU time splits into its own
// work and the kernel's (creating and flushing the section files).
struct CpuTimes {
    double user = 0, system = 0;
};

CpuTimes cpuTimesNow() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec * 1e-3; };
    return {ms(usage.ru_utime), ms(usage.ru_stime)};
}

struct Project {
    QTemporaryDir dir;
    Session session;
    QString pointFile;
    bool ready = false;

    Project() {
        QDir(dir.path()).mkpath(routeFolder(dir.path()));
        QDir(dir.path()).mkpath(measuredFolder(dir.path()));
        QDir(dir.path()).mkpath(tempFolder(dir.path()));
        session.tables.sizeStartTables();
        session.state.FilePosition = dir.path();
        session.state.XLming = "R";
        if (!writeGbkLines(QDir(routeFolder(dir.path())).filePath("R.psc"), benchmarkroutes::importRoute())
                 .isEmpty() ||
            !LoadRouteParameters(session).loaded())
            return;
        // Sections every 4 m from chainage 100, each a fan of points 6 m either side of the centre
        // line, measured in order along the route.
        QStringList points;
        for (int i = 0; i < kPoints; ++i) {
            const int section = i / kPointsPerSection;
            const int k = i % kPointsPerSection;
            const double chainage = 100.0 + kSectionSpacing * section + 0.01 * (k % 3);
            const double offset = -6.0 + 12.0 * k / (kPointsPerSection - 1);
            if (routePointAt(session, chainage, offset < 0 ? -offset : 0.0, offset > 0 ? offset : 0.0) !=
                RoutePointStatus::Computed)
                return;
            const SharedState& s = session.state;
            const double X = offset < 0 ? s.Xz.toNumber() : offset > 0 ? s.Xy.toNumber() : s.X.toNumber();
            const double Y = offset < 0 ? s.Yz.toNumber() : offset > 0 ? s.Yy.toNumber() : s.Y.toNumber();
            points << QStringLiteral("%1,%2,%3,%4")
                          .arg(i + 1)
                          .arg(X, 0, 'f', 3)
                          .arg(Y, 0, 'f', 3)
                          .arg(405.0 + 0.1 * k, 0, 'f', 3);
        }
        pointFile = QDir(dir.path()).filePath("points.txt");
        ready = writeGbkLines(pointFile, points).isEmpty();
    }

    void emptyMeasuredFolder() {
        QDir folder(measuredFolder(dir.path()));
        folder.removeRecursively();
        QDir(dir.path()).mkpath(measuredFolder(dir.path()));
    }
};

void importPoints(benchmark::State& benchState) {
    Project project;
    if (!project.ready) {
        benchState.SkipWithError("route or point file could not be made");
        return;
    }
    ScriptedPrompter prompter;
    ImportHandlers handlers;
    handlers.askOptions = [](const ImportOptions& current) {
        ImportOptions options = current;
        options.xiancha = 2.0;
        return std::optional<ImportOptions>(options);
    };
    int sections = 0;
    CpuTimes spent;
    for (auto _ : benchState) {
        benchState.PauseTiming();
        project.emptyMeasuredFolder();
        benchState.ResumeTiming();
        const CpuTimes before = cpuTimesNow();
        const PointImportResult result =
            daoruF(project.session, prompter, OriginOverride{}, project.pointFile, handlers);
        const CpuTimes after = cpuTimesNow();
        spent.user += after.user - before.user;
        spent.system += after.system - before.system;
        if (result.status != PointImportResult::Status::Completed || result.pointsImported != kPoints) {
            benchState.SkipWithError("import did not complete");
            return;
        }
        sections = static_cast<int>(result.sectionNames.size());
    }
    benchState.counters["sections"] = sections;
    benchState.counters["user_ms"] = spent.user / static_cast<double>(benchState.iterations());
    benchState.counters["system_ms"] = spent.system / static_cast<double>(benchState.iterations());
    benchState.SetItemsProcessed(benchState.iterations() * kPoints);
}

void sortPoints(benchmark::State& benchState) {
    Project project;
    if (!project.ready) {
        benchState.SkipWithError("route or point file could not be made");
        return;
    }
    ScriptedPrompter prompter;
    const QString output = QDir(project.dir.path()).filePath("sorted.txt");
    for (auto _ : benchState) {
        prompter.saveAnswers.push_back(output);
        prompter.messageAnswers.push_back(MessageAnswer::Yes); // replace the last run's file
        const ChainageSortResult result =
            sortPointFileByChainage(project.session, prompter, project.pointFile, false);
        if (result.status != ChainageSortResult::Status::Written || result.points != kPoints) {
            benchState.SkipWithError("sorting did not write the file");
            return;
        }
    }
    benchState.SetItemsProcessed(benchState.iterations() * kPoints);
}

BENCHMARK(importPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(sortPoints)->Unit(benchmark::kMillisecond);

} // namespace
