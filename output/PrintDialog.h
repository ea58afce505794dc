#pragma once
// The print dialog, as the print commands use it: the user chooses a printer and the number of
// copies, or cancels. The program shows Qt's print dialog; a test chooses a PDF file instead.

#include <QString>

class QPrinter;

namespace ostrel {

class PrintDialog {
public:
    virtual ~PrintDialog() = default;
    // Shows the dialog on the printer's settings; false when the user cancelled. `fileProposal` is
    // the full path the dialog offers when the user prints to a file.
    virtual bool choosePrinter(QPrinter& printer, const QString& fileProposal) = 0;
};

} // namespace ostrel
