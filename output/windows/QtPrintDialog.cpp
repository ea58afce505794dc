#include "output/windows/QtPrintDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace ostrel {

namespace {

// Qt's print dialog lists the printers in a box named "printers", "Print to File (PDF)" last, and
// takes the file in a box named "filename", which is enabled only while that entry is chosen. Qt
// would offer one "print.pdf" for every print; choosing that entry offers the command's own file
// instead. Should a later Qt name its boxes otherwise, the dialog keeps Qt's own proposal.
void offerFileOnPrintToFile(QPrintDialog& dialog, const QString& fileProposal) {
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!printers || !fileName)
        return;
    QObject::connect(printers, &QComboBox::currentIndexChanged, fileName, [printers, fileName, fileProposal] {
        if (printers->currentIndex() == printers->count() - 1)
            fileName->setText(fileProposal);
    });
}

} // namespace

bool QtPrintDialog::choosePrinter(QPrinter& printer, const QString& fileProposal) {
    // Without a printer the dialog can only print to a file: it opens on that, with the proposal.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        printer.setOutputFileName(fileProposal);
    QPrintDialog dialog(&printer, parent_);
    dialog.setWindowTitle(QStringLiteral("打印"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    offerFileOnPrintToFile(dialog, fileProposal);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace ostrel
