#pragma once
// The print dialog of a test: a PDF file on an A4 page without margins, so the page frame is the
// paper, and the copies asked for. Each document goes to a file of its own (doc<n>.pdf) in a folder.

#include "output/PrintCommands.h"
#include "output/PrintDialog.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <QString>
#include <QStringList>

namespace ostrel::test {

class PdfPrintDialog : public PrintDialog {
public:
    explicit PdfPrintDialog(QString folder, int copies = 1, bool accept = true)
        : folder_(std::move(folder)), copies_(copies), accept_(accept) {}

    bool choosePrinter(QPrinter& printer, const QString& fileProposal) override {
        ++shown;
        proposals << fileProposal;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(documentPath(1));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        printer.setCopyCount(copies_);
        return accept_;
    }

    QString documentPath(int n) const { return folder_ + QStringLiteral("/doc%1.pdf").arg(n); }

    PrintCommandView view() const {
        PrintCommandView v;
        v.beforeDocument = [this](QPrinter& printer, int n) { printer.setOutputFileName(documentPath(n)); };
        return v;
    }

    int shown = 0;
    QStringList proposals; // the files offered for printing to a file, one a dialog

private:
    QString folder_;
    int copies_;
    bool accept_;
};

} // namespace ostrel::test
