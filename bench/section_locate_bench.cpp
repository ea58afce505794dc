// Locating a measured section: route location, origin positioning, design elevation and polar angle
// per point, then the order by angle. Goal: the largest section (50005 points) well under a second.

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
void locateSection(benchmark::State& benchState) {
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
    for (auto _ : benchState) {
        benchState.PauseTiming();
        if (!writeGbkLines(sectionPath, points).isEmpty()) {
            benchState.SkipWithError("section file could not be written");
            return;
        }
        benchState.ResumeTiming();
        const MeasuredSectionListing listing = LocateMeasuredPoints(session, prompter, OriginOverride{});
        if (listing.status != MeasuredSectionListing::Status::Located || listing.located != count) {
            benchState.SkipWithError("not every point was located");
            return;
        }
    }
    benchState.SetItemsProcessed(benchState.iterations() * count);
}

BENCHMARK(locateSection)->Arg(100)->Arg(5000)->Arg(50005)->Unit(benchmark::kMillisecond);

} // namespace
