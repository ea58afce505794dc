#pragma once
// The printable area of a printer page as the printing of the sheet and the value table lays it out:
// its size in millimetres and in printer dots, and the paper width in twips, which sizes the label
// and axis fonts.

#include <QSizeF>

class QPrinter;

namespace ostrel {

struct PrintedPage {
    QSizeF printableMm;           // W x H, millimetres
    QSizeF printableDots;         // Wp x Hp, printer dots
    double paperWidthTwips = 0.0; // PW, the whole paper's width (1 twip = 1/1440 inch)
};

// The page as the printer reports it in its current layout and resolution.
PrintedPage printedPageOf(const QPrinter& printer);

} // namespace ostrel
