#include "output/windows/QtPrintDialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace ostrel {

bool QtPrintDialog::choosePrinter(QPrinter& printer) {
    QPrintDialog dialog(&printer, parent_);
    dialog.setWindowTitle(QStringLiteral("打印"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace ostrel
