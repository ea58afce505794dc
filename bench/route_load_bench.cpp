// Loading and saving a route of as many lines as a route parameter file may hold (20,000 lines with
// data): the load of an intersection-point route, of an element route and of a route whose vertical
// and superelevation blocks are long, as a click on the route in the project tree runs it; and the
// route editor's save of the long intersection-point route (its checks, the loader's check, the
// file written and the route loaded again), as "保存现有参数" runs it under the offscreen platform,
// and the paste of its rows into the editor (both on a quarter of the route too: their time grows
// as the rows do); and the design elevation and width at one chainage of the long profile.
//
// Build and run:
//   cmake -S . -B build -G Ninja -DOSTREL_BENCH=ON
//   cmake --build build --target route_load_bench && build/bench/route_load_bench
// Goals on the reference machine: each load under 0.3 s, the save under 0.5 s, the design elevation
// on the long profile as fast as on a short one (BM_SQX of route_bench).

#include "bench/BenchmarkRoutes.h"
#include "platform/ScriptedPrompter.h"
#include "route/DesignElevation.h"
#include "route/RouteEditorRows.h"
#include "route/RouteFile.h"
#include "route/RouteNames.h"
#include "route/windows/OpenRouteEditor.h"
#include "route/windows/XLcanshu.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

using namespace ostrel;

namespace {

// Intersection points, elements, and grade and change points that fill a file of 20,000 data lines.
constexpr int kIntersectionPoints = 20000 - 8;
constexpr int kElements = 20000 - 8;
constexpr int kGradePoints = 10000;
constexpr int kChangePoints = 20000 - kGradePoints - 7;

void loadLines(benchmark::State& state, const QStringList& lines) {
    Session session;
    session.state.XLming = QStringLiteral("long");
    for (auto _ : state) {
        const RouteLoadResult result = loadRouteFromLines(session, QStringLiteral("long.psc"), lines);
        if (!result.loaded()) {
            state.SkipWithError(result.error.toStdString().c_str());
            return;
        }
    }
}

void BM_LoadLongIntersectionRoute(benchmark::State& state) {
    loadLines(state, benchmarkroutes::longIntersectionRoute(kIntersectionPoints));
}
BENCHMARK(BM_LoadLongIntersectionRoute)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LoadLongElementRoute(benchmark::State& state) {
    loadLines(state, benchmarkroutes::longElementRoute(kElements));
}
BENCHMARK(BM_LoadLongElementRoute)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LoadLongProfileRoute(benchmark::State& state) {
    loadLines(state, benchmarkroutes::longProfileRoute(kGradePoints, kChangePoints));
}
BENCHMARK(BM_LoadLongProfileRoute)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The design elevation and the width at a chainage on the route with the long profile, at chainages
// that step through it (what each point of a section asks).
void BM_DesignElevationOnLongProfile(benchmark::State& state) {
    Session session;
    session.state.XLming = QStringLiteral("long");
    const QStringList lines = benchmarkroutes::longProfileRoute(kGradePoints, kChangePoints);
    if (!loadRouteFromLines(session, QStringLiteral("long.psc"), lines).loaded()) {
        state.SkipWithError("the route is refused");
        return;
    }
    const GlobalTables& t = session.tables;
    double P = 0;
    for (auto _ : state) {
        P = P > 500000 ? 0 : P + 7.3;
        const double halfWidth = WidthAtChainage(session, P) / 2;
        SQX(session, P, 3, 3, halfWidth, halfWidth, t.verticalCurveTable, t.superelevationTable);
        benchmark::DoNotOptimize(session.state.z);
    }
}
BENCHMARK(BM_DesignElevationOnLongProfile);

// The editor's runs: on a quarter of the long intersection-point route and on the whole of it.
void onAQuarterAndTheWholeRoute(benchmark::internal::Benchmark* run) {
    run->Arg(kIntersectionPoints / 4)->Arg(kIntersectionPoints)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}

// The editor needs an application; the offscreen platform needs no display. The application is
// never destroyed: it would outlive Qt's own statics at exit, and the process ends anyway.
void ensureApplication() {
    static int argc = 1;
    static char name[] = "route_load_bench";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

// The editor's save of the long intersection-point route over its own file: the editor is filled as
// "编辑线路参数" fills it, then each iteration saves, answering yes to the overwrite question.
void BM_EditorSaveLongRoute(benchmark::State& state) {
    ensureApplication();
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("线路参数"));
    Session session;
    session.state.FilePosition = folder.path();
    session.state.XLming = QStringLiteral("long");
    const QStringList lines = benchmarkroutes::longIntersectionRoute(static_cast<int>(state.range(0)));
    session.state.Fangfa = intersectionMethodTitle();
    ScriptedPrompter prompter;
    XLcanshu editor(session, prompter);
    fillRouteEditor(editor, routeEditorRowsOfLines(lines));
    for (auto _ : state) {
        prompter.messageAnswers = {MessageAnswer::Yes};
        prompter.messages.clear();
        editor.baocun_Click();
        // The overwrite question is the only message a good save shows.
        const bool onlyTheQuestion =
            prompter.messages.size() <= 1 &&
            (prompter.messages.empty() || prompter.messages.front().buttons != MessageButtons::Ok);
        if (!onlyTheQuestion || !routeIsLoaded(session)) {
            state.SkipWithError(prompter.messageTexts().join(u'\n').toStdString().c_str());
            return;
        }
    }
}
BENCHMARK(BM_EditorSaveLongRoute)->Apply(onAQuarterAndTheWholeRoute);

// The editor filled with the long route as "编辑线路参数" fills it from the route's file rows.
void BM_EditorFillLongRoute(benchmark::State& state) {
    ensureApplication();
    const RouteEditorRows rows =
        routeEditorRowsOfLines(benchmarkroutes::longIntersectionRoute(static_cast<int>(state.range(0))));
    Session session;
    session.state.XLming = QStringLiteral("long");
    session.state.Fangfa = intersectionMethodTitle();
    ScriptedPrompter prompter;
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<XLcanshu>(session, prompter);
        state.ResumeTiming();
        fillRouteEditor(*editor, rows);
        state.PauseTiming();
        editor.reset(); // the editor closes untimed
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditorFillLongRoute)->Apply(onAQuarterAndTheWholeRoute);

// The paste of the long route's intersection points, copied from a spreadsheet (cells separated by
// tabs), on 交点名 of row 1 of an empty editor.
void BM_EditorPasteLongRoute(benchmark::State& state) {
    ensureApplication();
    const GridTexts rows =
        routeEditorRowsOfLines(benchmarkroutes::longIntersectionRoute(static_cast<int>(state.range(0))))
            .horizontal;
    QString block;
    for (const QStringList& row : rows)
        block += row.mid(1).join(u'\t') + u'\n';
    Session session;
    session.state.XLming = QStringLiteral("long");
    session.state.Fangfa = intersectionMethodTitle();
    ScriptedPrompter prompter;
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<XLcanshu>(session, prompter);
        editor->GridJiao->setCurrentCell(1, 1);
        editor->txtjiao->open();
        state.ResumeTiming();
        editor->txtjiao->paste(block);
        state.PauseTiming();
        const bool pasted = editor->GridJiao->Rows() == static_cast<int>(rows.size()) + 2;
        editor.reset(); // the editor closes untimed
        state.ResumeTiming();
        if (!pasted) {
            state.SkipWithError(prompter.messageTexts().join(u'\n').toStdString().c_str());
            return;
        }
    }
}
BENCHMARK(BM_EditorPasteLongRoute)->Apply(onAQuarterAndTheWholeRoute);

} // namespace
