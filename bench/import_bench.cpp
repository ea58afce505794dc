// Importing measured points and sorting a point file by chainage, end to end: 50,000 points on a route
// of ten intersection points (curves with transition spirals), tolerance 2 m, into a fresh program
// folder (the import writes 2,000 section files and flushes them to the disk). Goal: under 100 ms of CPU
// each; the import also shows its user and system CPU time (the kernel's part is creating the files).
//
// fillPointList is the import's list: the lines of a point file shown in the main window's point
// list (under the offscreen platform) as the import shows them, laid out and painted, at 5,000 and
// 50,005 lines, numeric lines ("1,X,Y,Z") against the same lines lettered ("P1,X,Y,Z,拱顶测点"). Goal:
// the lettered list costs at most 1.25 times the numeric one (compare instruction counts).

#include "app/MainWindow.h"
#include "bench/BenchmarkRoutes.h"
#include "platform/ScriptedPrompter.h"
#include "route/RouteFile.h"
#include "route/RoutePoint.h"
#include "section/ChainageSorting.h"
#include "section/PointImport.h"
#include "section/windows/ImportCommand.h"
#include "state/ProgramFolder.h"
#include "state/TextFile.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QListWidget>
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

// The window needs an application; the offscreen platform needs no display. The font is the
// program's own (main.cpp). The application is never destroyed: it would outlive Qt's own statics
// at exit, and the process ends anyway.
void ensureApplication() {
    static int argc = 1;
    static char name[] = "import_bench";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9));
    }
}

// Point lines as a surveyor's file holds them: point number, X, Y, Z; lettered ones with a letter
// before the number and a remark after Z.
QStringList pointFileLines(int count, bool lettered) {
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString numbers = QStringLiteral("%1,%2,%3,%4")
                                    .arg(i + 1)
                                    .arg(3401234.567 + 0.731 * i, 0, 'f', 3)
                                    .arg(512345.678 - 0.377 * i, 0, 'f', 3)
                                    .arg(405.123 + 0.001 * (i % 997), 0, 'f', 3);
        lines << (lettered ? QStringLiteral("P") + numbers + QStringLiteral(",拱顶测点") : numbers);
    }
    return lines;
}

// Shows the lines as the import does and lets the window lay out and paint the list. A function of
// its own, so that callgrind can count its instructions alone (--toggle-collect=*showPointFile*).
[[gnu::noinline]] void showPointFile(const ImportHandlers& handlers, const QStringList& lines) {
    handlers.showPointList(lines);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// range(0): the number of lines; range(1): 1 for lettered lines.
void fillPointList(benchmark::State& benchState) {
    ensureApplication();
    const int count = static_cast<int>(benchState.range(0));
    const QStringList lines = pointFileLines(count, benchState.range(1) != 0);
    Session session;
    ScriptedPrompter prompter;
    form1 window(session, prompter);
    window.resize(1366, 768);
    window.show();
    const ImportHandlers handlers = importDialogHandlers(&window, prompter, window.List1, {});
    handlers.showPointList(lines); // the window shown and painted once, the list's fonts measured
    QCoreApplication::processEvents();
    for (auto _ : benchState)
        showPointFile(handlers, lines);
    if (window.List1->count() != count) {
        benchState.SkipWithError("the list does not hold every line");
        return;
    }
    benchState.SetItemsProcessed(benchState.iterations() * count);
}

BENCHMARK(importPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(sortPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(fillPointList)
    ->ArgNames({"lines", "lettered"})
    ->ArgsProduct({{5000, 50005}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace
