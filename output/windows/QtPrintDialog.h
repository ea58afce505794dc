#pragma once
// Qt's print dialog behind the print commands.

#include "output/PrintDialog.h"

class QWidget;

namespace ostrel {

class QtPrintDialog : public PrintDialog {
public:
    explicit QtPrintDialog(QWidget* parent) : parent_(parent) {}
    bool choosePrinter(QPrinter& printer, const QString& fileProposal) override;

private:
    QWidget* parent_;
};

} // namespace ostrel
