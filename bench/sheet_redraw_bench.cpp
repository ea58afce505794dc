// Redrawing the sheet and the value table of an analysed section of 500 points, as the main window's
// huitu does after an analysis, a zoom or a shift: huituValues, then paintSheet and paintValueTable
// with every label, each into an off-screen image of a full-HD screen's size.
// Goal: under 8 ms for the whole redraw.

#include "analysis/SectionAnalysis.h"
#include "analysis/SheetPainter.h"
#include "analysis/SheetRedraw.h"
#include "analysis/ValueTablePainter.h"
#include "platform/ScriptedPrompter.h"
#include "route/RouteFile.h"
#include "section/DesignSectionLoader.h"
#include "section/ScaleSetting.h"
#include "state/NumberText.h"
#include "state/ProgramFolder.h"
#include "state/TextFile.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>

namespace {

using namespace ostrel;

// Text needs a GUI application (its font database); the offscreen platform needs no display.
void ensureGuiApplication() {
    static int argc = 1;
    static char name[] = "sheet_redraw_bench";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication application(argc, argv);
    }
}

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

void BM_RedrawSheetAndValueTable(benchmark::State& bench) {
    ensureGuiApplication();
    QTemporaryDir dir;
    const QString root = dir.path();
    QDir().mkpath(routeFolder(root));
    QDir().mkpath(measuredFolder(root));
    QDir().mkpath(tempFolder(root));
    Session session;
    session.state.FilePosition = root;
    ScriptedPrompter prompter;
    const int points = static_cast<int>(bench.range(0));
    if (!writeGbkLines(QDir(routeFolder(root)).filePath("直线.psc"), kStraightRoute).isEmpty() ||
        !writeGbkLines(QDir(routeFolder(root)).filePath("马蹄形.she"), kHorseshoe).isEmpty() ||
        !writeGbkLines(QDir(measuredFolder(root)).filePath("K0+150"), measuredLines(points)).isEmpty()) {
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
    const AnalysisOutcome outcome = fenxiFun(session, prompter, {}, {});
    if (!outcome.analysed() || outcome.points != points) {
        bench.SkipWithError("the section was not analysed");
        return;
    }
    SheetTexts texts;
    texts.Text10 = QStringLiteral("测量:张三    复核:李四    监理:王五");
    texts.Text11 = QStringLiteral("工程名称:白石岭隧道");
    texts.Text12 = QStringLiteral("建设单位:某建设单位");
    texts.Text13 = QStringLiteral("设计单位:某设计院");
    texts.Text14 = QStringLiteral("施工单位:某工程局");
    texts.Text15 = QStringLiteral("监理单位:某监理公司");
    AnnotationOptions options; // every point labelled, along its normal
    const QSize screen(1920, 1080);
    const double boxWidthTwips = screen.width() * 15.0;
    QImage sheet(screen, QImage::Format_RGB32);
    QImage table(screen, QImage::Format_RGB32);
    for (auto _ : bench) {
        huituValues(session);
        sheet.fill(Qt::white);
        {
            QPainter painter(&sheet);
            paintSheet(painter, screen, boxWidthTwips, session, texts, options);
        }
        table.fill(Qt::white);
        {
            QPainter painter(&table);
            paintValueTable(painter, screen, boxWidthTwips, session, texts);
        }
        benchmark::DoNotOptimize(sheet.constBits());
        benchmark::DoNotOptimize(table.constBits());
    }
}
BENCHMARK(BM_RedrawSheetAndValueTable)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
