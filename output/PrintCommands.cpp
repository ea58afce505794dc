#include "output/PrintCommands.h"

#include "output/PrintFonts.h"
#include "output/PrintJob.h"
#include "output/PrintedPage.h"
#include "output/SheetPrinting.h"
#include "output/ValueTablePrinting.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>

namespace ostrel {

namespace {

void setBusy(const PrintCommandView& view, bool busy) {
    if (view.setWaitCursor)
        view.setWaitCursor(busy);
}

// What tells one print command from the other: its key among the commands' folders and its name
// in the files it prints to.
struct PrintCommandName {
    QString command;
    QString caption;
};

// The section of the sheet, for the name of a printed file: its chainage label, else its file.
QString printedSection(const SharedState& s) {
    return s.Khao.toText().trimmed().isEmpty() ? s.shujuF.toText().trimmed() : s.Khao.toText().trimmed();
}

// Asks for the printer, prints the copies and reports a run that did not finish. A cancelled
// dialog prints nothing and says nothing. A print to a file is offered in the folder the command
// printed to last (see CommandFolders), and the folder chosen is remembered.
void runPrintCommand(const PrintCommandName& name, const Session& session, PrintDialog& dialog,
                     Prompter& prompter, const PrintCommandView& view,
                     const std::function<void(QPainter&, const PrintedPage&)>& paintPage) {
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    QString folder = prompter.folders().folderFor(name.command);
    if (folder.isEmpty())
        folder = QDir::homePath();
    if (!dialog.choosePrinter(printer,
                              printFileProposal(folder, name.caption, printedSection(session.state))))
        return;
    printer.setResolution(kPrintResolution);
    if (printer.outputFormat() == QPrinter::PdfFormat)
        prompter.folders().remember(name.command, printer.outputFileName());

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

QString printFileProposal(const QString& folder, const QString& commandName, const QString& section) {
    QString name = section.isEmpty() ? commandName : commandName + u' ' + section;
    static const QRegularExpression notInFileNames(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    name.replace(notInFileNames, QStringLiteral("_"));
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

void Ptu_Click(Session& session, const SheetTexts& texts, const AnnotationOptions& options,
               PrintDialog& dialog, Prompter& prompter, const PrintCommandView& view) {
    const PrintCommandName name{QStringLiteral("Ptu"), QStringLiteral("断面图")};
    runPrintCommand(name, session, dialog, prompter, view, [&](QPainter& painter, const PrintedPage& page) {
        paintPrintedSheet(painter, page, session, texts, options);
    });
}

void Pbiao_Click(Session& session, const SheetTexts& texts, PrintDialog& dialog, Prompter& prompter,
                 const PrintCommandView& view) {
    const PrintCommandName name{QStringLiteral("Pbiao"), QStringLiteral("超欠挖数据表")};
    runPrintCommand(name, session, dialog, prompter, view, [&](QPainter& painter, const PrintedPage& page) {
        paintPrintedValueTable(painter, page, session, texts);
    });
}

} // namespace ostrel
