#include "output/PrintJob.h"

#include "output/PrintToFile.h"
#include "state/FaultMessage.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include <exception>

namespace ostrel {

namespace {

// Draws one document (its page, or its pages). Returns the fault, or an empty text when the document was
// ended. A print to a file replaces the chosen file only with the whole document (PrintFileOutput).
QString printOneDocument(QPrinter& printer, const PagePainter& paintPage, bool& aborted) {
    PrintFileOutput file(printer);
    if (!file.error().isEmpty())
        return file.error();
    QPainter painter;
    if (!painter.begin(&printer))
        return QStringLiteral("打印机无法开始打印");
    QString fault;
    try {
        paintPage(painter);
    } catch (const PrintFault& printerFault) {
        fault = printerFault.message();
    } catch (const std::exception& other) {
        fault = faultMessage(other);
    }
    if (!fault.isEmpty()) {
        printer.abort();
        painter.end();
        aborted = true;
        return fault;
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return QStringLiteral("打印机没有接受这一页");
    return file.commit();
}

} // namespace

PrintFault::PrintFault(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

void startNextPage(QPainter& painter) {
    auto* paged = dynamic_cast<QPagedPaintDevice*>(painter.device());
    if (!paged || !paged->newPage())
        throw PrintFault(QStringLiteral("打印机无法开始新的一页"));
}

PrintRun printCopies(QPrinter& printer, int copies, const PagePainter& paintPage,
                     const std::function<void(int document)>& beforeDocument) {
    const int wanted = copies > 0 ? copies : 1;
    // A printer that makes copies itself gets one document and the count.
    const bool printerCopies = wanted > 1 && printer.supportsMultipleCopies();
    printer.setCopyCount(printerCopies ? wanted : 1);
    const int documents = printerCopies ? 1 : wanted;

    PrintRun run;
    for (int document = 1; document <= documents; ++document) {
        if (beforeDocument)
            beforeDocument(document);
        run.fault = printOneDocument(printer, paintPage, run.aborted);
        if (!run.fault.isEmpty())
            break;
        ++run.documentsEnded;
    }
    return run;
}

} // namespace ostrel
