// Locating a measured section (a click on it in the tree): route location, origin positioning, design
// elevation and polar angle per point, the order by angle, the tables, and the file rewritten in that
// order. locateSection is the first click on a section as the import left it (in survey order: the
// file is rewritten); locateOrderedSection a later click (the file already in angle order stays as it
// is). Goals: 5000 points under 8 ms, 100 under 0.3 ms; the largest section (50005 points) well under
// a second.

#include "platform/ScriptedPrompter.h"
#include "route/RouteFile.h"
#include "section/DesignSectionLoader.h"
#include "section/MeasuredSectionLocator.h"
#include "state/ProgramFolder.h"
#include "state/TextFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace ostrel;

// A straight northward route from chainage 100 to 300 and a box section 1.5 m above it; the points
// lie on a circle of 3 m around the origin, spread along the route between chainages 110 and 290.
// With `ordered` the section file is put in angle order before the runs (by a first locating).
void locateSectionFile(benchmark::State& benchState, bool ordered) {
    const int count = static_cast<int>(benchState.range(0));
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(routeFolder(dir.path()));
    QDir(dir.path()).mkpath(measuredFolder(dir.path()));
    Session session;
    session.tables.sizeStartTables();
    session.state.FilePosition = dir.path();
    session.state.XLming = "R";
    session.state.DMming = "box";
    session.state.shujuF = "K0+200.000";
    QString error =
        writeGbkLines(QDir(routeFolder(dir.path())).filePath("R.psc"),
                      {"交点法平曲线参数,100.000", "1,QD,1000.000,2000.000,0,0,0",
                       "2,ZD,1200.000,2000.000,0,0,0", "竖曲线参数", "1,100.000,50.000,0",
                       "2,300.000,50.000,0", "超高参数", "1,100.000,0,0,10", "2,300.000,0,0,10", "END"});
    error += writeGbkLines(QDir(routeFolder(dir.path())).filePath("box.she"),
                           {"设计断面参数", "1,-3,-1.5,3,-1.5,,,", "2,3,-1.5,3,3,,,", "3,3,3,-3,3,,,",
                            "4,-3,3,-3,-1.5,,,", "断面定位参数", "1,100,0,1.5,300,0,1.5,"});
    QStringList points;
    for (int i = 0; i < count; ++i) {
        const double a = 2 * M_PI * ((i * 7919) % count) / count;
        points << QStringLiteral("%1,%2,%3,%4")
                      .arg(i + 1)
                      .arg(1000.0 + 10.0 + 180.0 * i / count, 0, 'f', 4) // X 1000 is chainage 100
                      .arg(2000.0 + 3 * std::cos(a), 0, 'f', 4)
                      .arg(51.5 + 3 * std::sin(a), 0, 'f', 4);
    }
    const QString sectionPath = QDir(measuredFolder(dir.path())).filePath("K0+200.000");
    ScriptedPrompter prompter;
    if (!error.isEmpty() || !LoadRouteParameters(session).loaded() ||
        LoadDesignSection(session, prompter, ScaleSetting{}, DesignSectionView{}) !=
            DesignSectionLoad::Loaded) {
        benchState.SkipWithError("fixture could not be written or loaded");
        return;
    }
    if (ordered && (!writeGbkLines(sectionPath, points).isEmpty() ||
                    !LocateMeasuredPoints(session, prompter, OriginOverride{}).fileRewritten)) {
        benchState.SkipWithError("section file could not be put in angle order");
        return;
    }
    for (auto _ : benchState) {
        if (!ordered) {
            benchState.PauseTiming();
            if (!writeGbkLines(sectionPath, points).isEmpty()) {
                benchState.SkipWithError("section file could not be written");
                return;
            }
            benchState.ResumeTiming();
        }
        const MeasuredSectionListing listing = LocateMeasuredPoints(session, prompter, OriginOverride{});
        if (listing.status != MeasuredSectionListing::Status::Located || listing.located != count ||
            listing.fileRewritten == ordered) {
            benchState.SkipWithError("not every point was located, or the file not rewritten as expected");
            return;
        }
    }
    benchState.SetItemsProcessed(benchState.iterations() * count);
}

void locateSection(benchmark::State& benchState) {
    locateSectionFile(benchState, false);
}

void locateOrderedSection(benchmark::State& benchState) {
    locateSectionFile(benchState, true);
}

BENCHMARK(locateSection)->Arg(100)->Arg(5000)->Arg(50005)->Unit(benchmark::kMillisecond);
BENCHMARK(locateOrderedSection)->Arg(100)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
