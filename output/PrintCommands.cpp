#include "output/PrintCommands.h"

#include "output/PrintFonts.h"
#include "output/PrintJob.h"
#include "output/PrintedPage.h"
#include "output/SheetPrinting.h"
#include "output/ValueTablePrinting.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace ostrel {

namespace {

void setBusy(const PrintCommandView& view, bool busy) {
    if (view.setWaitCursor)
        view.setWaitCursor(busy);
}

// Asks for the printer, prints the copies and reports a run that did not finish. A cancelled
// dialog prints nothing and says nothing.
void runPrintCommand(PrintDialog& dialog, Prompter& prompter, const PrintCommandView& view,
                     const std::function<void(QPainter&, const PrintedPage&)>& paintPage) {
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    if (!dialog.choosePrinter(printer))
        return;
    printer.setResolution(kPrintResolution);

    // The page prints in any case; only a search of its PDF may miss a character then.
    if (const QString problem = takePrintFontProblem(); !problem.isEmpty())
        prompter.inform(QStringLiteral("%1，打印的PDF文件中个别汉字可能搜索不到。").arg(problem),
                        QStringLiteral("打印"));

    setBusy(view, true);
    const PrintedPage page = printedPageOf(printer);
    std::function<void(int)> beforeDocument;
    if (view.beforeDocument)
        beforeDocument = [&](int document) { view.beforeDocument(printer, document); };
    const PrintRun run = printCopies(
        printer, printer.copyCount(), [&](QPainter& painter) { paintPage(painter, page); }, beforeDocument);
    setBusy(view, false);

    if (run.fault.isEmpty())
        return;
    QString text = QStringLiteral("打印没有完成：") + run.fault;
    if (run.aborted)
        text += QStringLiteral("\n正在打印的这一份已取消。");
    if (run.documentsEnded > 0)
        text += QStringLiteral("\n已打印完 %1 份。").arg(run.documentsEnded);
    prompter.inform(text, QStringLiteral("打印"), MessageIcon::Critical);
}

} // namespace

void preparePrinter(QPrinter& printer) {
    printer.setResolution(kPrintResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
}

void Ptu_Click(Session& session, const SheetTexts& texts, const AnnotationOptions& options,
               PrintDialog& dialog, Prompter& prompter, const PrintCommandView& view) {
    runPrintCommand(dialog, prompter, view, [&](QPainter& painter, const PrintedPage& page) {
        paintPrintedSheet(painter, page, session, texts, options);
    });
}

void Pbiao_Click(Session& session, const SheetTexts& texts, PrintDialog& dialog, Prompter& prompter,
                 const PrintCommandView& view) {
    runPrintCommand(dialog, prompter, view, [&](QPainter& painter, const PrintedPage& page) {
        paintPrintedValueTable(painter, page, session, texts);
    });
}

} // namespace ostrel
