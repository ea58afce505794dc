// Locating a measured section (a click on it in the tree): route location, origin positioning, design
// elevation and polar angle per point, the order by angle, the tables, and the file rewritten in that
// order. locateSection is the first click on a section as the import left it (in survey order: the
// file is rewritten); locateOrderedSection a later click (the file already in angle order stays as it
// is). Goals: 5000 points under 8 ms, 100 under 0.3 ms; the largest section (50005 points) well under
// a second.
//
// clickSection is the whole later click as the main window runs it, beside locateOrderedSection on the
// same section: the tree's click handler (design section, route, locating, the point list filled, the
// design section again) and the repaint that follows it (the point list and the sheet), in the real
// window under the offscreen platform. Goal: the click costs at most three times the locating of its
// points, at 5000 points and at 50005.
//
// clickSectionWithHeader is the same later click on a section whose file of 5,000 or 50,005 lines
// starts with a header line (which the locating skips and names, so the file is never rewritten),
// then numeric point lines
// ("1,X,Y,Z") or of the same lines lettered ("P1,X,Y,Z,拱顶测点"). Goal: the lettered section's click
// costs at most 1.25 times the numeric one's (compare instruction counts).

#include "app/MainWindow.h"
#include "platform/ScriptedPrompter.h"
#include "route/RouteFile.h"
#include "section/DesignSectionLoader.h"
#include "section/MeasuredSectionLocator.h"
#include "state/ProgramFolder.h"
#include "state/Session.h"
#include "state/TextFile.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace ostrel;

const QString kSectionName = QStringLiteral("K0+200.000");

// How the measured section's file is written.
enum class PointLines {
    Numeric,             // "1,X,Y,Z"
    NumericUnderHeader,  // a header line, then "1,X,Y,Z"
    LetteredUnderHeader, // a header line, then "P1,X,Y,Z,拱顶测点"
};

// A straight northward route "R" from chainage 100 to 300 and a box section "box" 1.5 m above it; the
// section's points lie on a circle of 3 m around the origin, spread along the route between chainages
// 110 and 290, in survey order. Returns what could not be written, or an empty text.
QString writeBoxSectionProject(const QString& root, int count, PointLines kind = PointLines::Numeric) {
    QDir().mkpath(routeFolder(root));
    QDir().mkpath(measuredFolder(root));
    QString error =
        writeGbkLines(QDir(routeFolder(root)).filePath("R.psc"),
                      {"交点法平曲线参数,100.000", "1,QD,1000.000,2000.000,0,0,0",
                       "2,ZD,1200.000,2000.000,0,0,0", "竖曲线参数", "1,100.000,50.000,0",
                       "2,300.000,50.000,0", "超高参数", "1,100.000,0,0,10", "2,300.000,0,0,10", "END"});
    error += writeGbkLines(QDir(routeFolder(root)).filePath("box.she"),
                           {"设计断面参数", "1,-3,-1.5,3,-1.5,,,", "2,3,-1.5,3,3,,,", "3,3,3,-3,3,,,",
                            "4,-3,3,-3,-1.5,,,", "断面定位参数", "1,100,0,1.5,300,0,1.5,"});
    QStringList points;
    if (kind != PointLines::Numeric)
        points << QStringLiteral("点号,X,Y,Z,备注");
    for (int i = 0; i < count; ++i) {
        const double a = 2 * M_PI * ((i * 7919) % count) / count;
        const QString line = QStringLiteral("%1,%2,%3,%4")
                                 .arg(i + 1)
                                 .arg(1000.0 + 10.0 + 180.0 * i / count, 0, 'f', 4) // X 1000 is chainage 100
                                 .arg(2000.0 + 3 * std::cos(a), 0, 'f', 4)
                                 .arg(51.5 + 3 * std::sin(a), 0, 'f', 4);
        points << (kind == PointLines::LetteredUnderHeader
                       ? QStringLiteral("P") + line + QStringLiteral(",拱顶测点")
                       : line);
    }
    error += writeGbkLines(QDir(measuredFolder(root)).filePath(kSectionName), points);
    return error;
}

// With `ordered` the section file is put in angle order before the runs (by a first locating).
void locateSectionFile(benchmark::State& benchState, bool ordered) {
    const int count = static_cast<int>(benchState.range(0));
    QTemporaryDir dir;
    const QString sectionPath = QDir(measuredFolder(dir.path())).filePath(kSectionName);
    Session session;
    session.tables.sizeStartTables();
    session.state.FilePosition = dir.path();
    session.state.XLming = "R";
    session.state.DMming = "box";
    session.state.shujuF = kSectionName;
    const QString error = writeBoxSectionProject(dir.path(), count);
    const QStringList points = readTextLines(sectionPath).lines;
    ScriptedPrompter prompter;
    if (!error.isEmpty() || points.size() != count || !LoadRouteParameters(session).loaded() ||
        LoadDesignSection(session, prompter, ScaleSetting{}, DesignSectionView{}) !=
            DesignSectionLoad::Loaded) {
        benchState.SkipWithError("fixture could not be written or loaded");
        return;
    }
    if (ordered && !LocateMeasuredPoints(session, prompter, OriginOverride{}).fileRewritten) {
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

// The window needs an application; the offscreen platform needs no display. The font is the
// program's own (main.cpp). The application is never destroyed: it would outlive Qt's own statics
// at exit, and the process ends anyway.
void ensureApplication() {
    static int argc = 1;
    static char name[] = "section_locate_bench";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9));
    }
}

// Clicks a tree node as the tree's click signal does, then lets the window repaint what changed.
void clickNode(form1& window, QTreeWidgetItem* node) {
    window.TV1_NodeClick(node);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// A later click, in a function of its own so that callgrind can count the clicks of the timing loop
// alone (--toggle-collect=*clickAgain*).
[[gnu::noinline]] void clickAgain(form1& window, QTreeWidgetItem* node) {
    clickNode(window, node);
}

void clickSectionOf(benchmark::State& benchState, PointLines kind) {
    ensureApplication();
    // range(0) counts the lines of the file and the list: the header line and the points.
    const bool underHeader = kind != PointLines::Numeric;
    const int lines = static_cast<int>(benchState.range(0));
    const int count = underHeader ? lines - 1 : lines;
    QTemporaryDir dir;
    if (const QString error = writeBoxSectionProject(dir.path(), count, kind); !error.isEmpty()) {
        benchState.SkipWithError("fixture could not be written");
        return;
    }
    Session session;
    ScriptedPrompter prompter;
    form1 window(session, prompter);
    window.startUp(dir.path());
    window.resize(1366, 768);
    window.show();
    QTreeWidgetItem* route = window.findNode(QStringLiteral("xianluR"));
    QTreeWidgetItem* design = window.findNode(QStringLiteral("shejibox"));
    QTreeWidgetItem* section = window.findNode(QStringLiteral("duanmian") + kSectionName);
    if (!route || !design || !section) {
        benchState.SkipWithError("the project tree lacks a node");
        return;
    }
    clickNode(window, route);
    clickNode(window, design);
    clickNode(window, section); // the first click puts the file in angle order
    for (auto _ : benchState)
        clickAgain(window, section);
    // Under a header line each click names the skipped line, and the list shows it with the points.
    if ((prompter.messages.empty() == underHeader) || window.List1->count() != lines) {
        benchState.SkipWithError("a message was (not) shown, or the list does not hold every line");
        return;
    }
    benchState.SetItemsProcessed(benchState.iterations() * count);
}

void clickSection(benchmark::State& benchState) {
    clickSectionOf(benchState, PointLines::Numeric);
}

// range(1): 1 for lettered lines.
void clickSectionWithHeader(benchmark::State& benchState) {
    clickSectionOf(benchState, benchState.range(1) != 0 ? PointLines::LetteredUnderHeader
                                                        : PointLines::NumericUnderHeader);
}

BENCHMARK(locateSection)->Arg(100)->Arg(5000)->Arg(50005)->Unit(benchmark::kMillisecond);
BENCHMARK(locateOrderedSection)->Arg(100)->Arg(5000)->Arg(50005)->Unit(benchmark::kMillisecond);
BENCHMARK(clickSection)->Arg(100)->Arg(5000)->Arg(50005)->Unit(benchmark::kMillisecond);
BENCHMARK(clickSectionWithHeader)
    ->ArgNames({"lines", "lettered"})
    ->ArgsProduct({{5000, 50005}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace
