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

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <cmath>

namespace {

using namespace ostrel;

const QStringList kHorseshoe = {
    QStringLiteral("设计断面参数"),
    QStringLiteral("1,-5.4000,-2.5000,5.4000,-2.5000,,,"),
    QStringLiteral("2,5.4000,-2.5000,5.4000,0.0000,,,"),
    QStringLiteral("3,5.4000,0.0000,3.8000,2.9394,1.9000,0.0000,"),
    QStringLiteral("4,3.8000,2.9394,-3.8000,2.9394,0.0000,-2.9394,"),
    QStringLiteral("5,-3.8000,2.9394,-5.4000,0.0000,-1.9000,0.0000,"),
    QStringLiteral("6,-5.4000,0.0000,-5.4000,-2.5000,,,"),
    QStringLiteral("断面定位参数"),
    QStringLiteral("1,100,0,1.5,300,0,1.5,"),
};

const QStringList kStraightRoute = {
    QStringLiteral("交点法平曲线参数,100.000"),
    QStringLiteral("1,QD,1000.000,2000.000,0,0,0"),
    QStringLiteral("2,ZD,1200.000,2000.000,0,0,0"),
    QStringLiteral("竖曲线参数"),
    QStringLiteral("1,100.000,50.000,0"),
    QStringLiteral("2,300.000,50.000,0"),
    QStringLiteral("超高参数"),
    QStringLiteral("1,100.000,0,0,10"),
    QStringLiteral("2,300.000,0,0,10"),
    QStringLiteral("END"),
};

// Points on a circle of radius 5.3 about (0, 0.5) in the section frame, at chainage 150.
QStringList measuredLines(int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        const double angle = 2 * M_PI * i / count;
        const double x = 5.3 * std::cos(angle);
        const double y = 0.5 + 5.3 * std::sin(angle);
        lines.append(QStringLiteral("%1,1050.000,%2,%3")
                         .arg(i + 1)
                         .arg(formatPattern(2000.0 + x, u"0.000"))
                         .arg(formatPattern(50.0 + 1.5 + y, u"0.000")));
    }
    return lines;
}

void BM_AnalyseSection(benchmark::State& bench) {
    QTemporaryDir dir;
    const QString root = dir.path();
    QDir().mkpath(routeFolder(root));
    QDir().mkpath(measuredFolder(root));
    QDir().mkpath(tempFolder(root));
    Session session;
    session.state.FilePosition = root;
    ScriptedPrompter prompter;
    if (!writeGbkLines(QDir(routeFolder(root)).filePath("直线.psc"), kStraightRoute).isEmpty() ||
        !writeGbkLines(QDir(routeFolder(root)).filePath("马蹄形.she"), kHorseshoe).isEmpty() ||
        !writeGbkLines(QDir(measuredFolder(root)).filePath("K0+150"), measuredLines(bench.range(0)))
             .isEmpty()) {
        bench.SkipWithError("cannot write the fixture");
        return;
    }
    session.state.XLming = "直线";
    session.state.DMming = "马蹄形";
    session.state.shujuF = "K0+150";
    if (!LoadRouteParameters(session).loaded() ||
        LoadDesignSection(session, prompter, ScaleSetting{}, {}) != DesignSectionLoad::Loaded) {
        bench.SkipWithError("cannot load the route or the design section");
        return;
    }
    for (auto _ : bench) {
        const AnalysisOutcome outcome = fenxiFun(session, prompter, {}, {});
        if (!outcome.analysed() || outcome.points != bench.range(0)) {
            bench.SkipWithError("the section was not analysed");
            return;
        }
        benchmark::DoNotOptimize(outcome.points);
    }
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}
BENCHMARK(BM_AnalyseSection)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_OutlineSearch(benchmark::State& bench) {
    Table designRows("designRows");
    designRows.redim(static_cast<int>(kHorseshoe.size()), 10);
    for (int r = 0; r < kHorseshoe.size(); ++r) {
        const QStringList fields = splitFields(kHorseshoe[r]);
        for (int f = 0; f < fields.size(); ++f)
            designRows.at(r, f) = fields[f];
    }
    const std::vector<OutlineElement> elements = outlineElements(designRows);
    int i = 0;
    for (auto _ : bench) {
        const double angle = 0.01 * (i++ % 628);
        const OutlineSearch s =
            searchOutline(elements, 5.3 * std::cos(angle), 0.5 + 5.3 * std::sin(angle), PI_LITERAL);
        benchmark::DoNotOptimize(s.best.d);
    }
}
BENCHMARK(BM_OutlineSearch);

} // namespace
