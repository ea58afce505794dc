// Redrawing the sheet and the value table of an analysed section of 500 points, as the main window's
// huitu does after an analysis, a zoom or a shift: huituValues, then paintSheet and paintValueTable
// with every label, each into an off-screen image of a full-HD screen's size. The section is labelled
// as the annotation command does (every point, along its normal) before the redraws: the analysis
// alone leaves no labels on the sheet.
// Goal: under 8 ms for the whole redraw.

#include "analysis/AnnotationChoice.h"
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

#include "SectionProjectFixture.h"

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

void BM_RedrawSheetAndValueTable(benchmark::State& bench) {
    ensureGuiApplication();
    QTemporaryDir dir;
    Session session;
    ScriptedPrompter prompter;
    const int points = static_cast<int>(bench.range(0));
    const QString failure = benchfixture::loadSectionProject(session, prompter, dir.path(), points);
    if (!failure.isEmpty()) {
        bench.SkipWithError(qPrintable(failure));
        return;
    }
    const AnalysisOutcome outcome = fenxiFun(session, prompter, {}, {});
    if (!outcome.analysed() || outcome.points != points) {
        bench.SkipWithError("the section was not analysed");
        return;
    }
    AnnotationOptions options; // every point labelled, along its normal
    BIAO_Click(session, options, {});
    SheetTexts texts;
    texts.Text10 = QStringLiteral("测量:张三    复核:李四    监理:王五");
    texts.Text11 = QStringLiteral("工程名称:白石岭隧道");
    texts.Text12 = QStringLiteral("建设单位:某建设单位");
    texts.Text13 = QStringLiteral("设计单位:某设计院");
    texts.Text14 = QStringLiteral("施工单位:某工程局");
    texts.Text15 = QStringLiteral("监理单位:某监理公司");
    const QSize screen(1920, 1080);
    const double boxWidthTwips = screen.width() * 15.0;
    QImage sheet(screen, QImage::Format_RGB32);
    QImage table(screen, QImage::Format_RGB32);
    // No fill before each redraw: paintSheet and paintValueTable paint the whole image white first.
    for (auto _ : bench) {
        huituValues(session);
        {
            QPainter painter(&sheet);
            paintSheet(painter, screen, boxWidthTwips, session, texts, options);
        }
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
