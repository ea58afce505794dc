/*
 * Reads the printer's printable rectangle in millimetres and in device pixels, and its paper
 * width.
 */
#include "output/PrintedPage.h"

#include <QPrinter>

namespace ostrel {

namespace {

constexpr double kTwipsPerInch = 1440.0;

} // namespace

PrintedPage printedPageOf(const QPrinter& printer) {
    PrintedPage page;
    page.printableMm = printer.pageRect(QPrinter::Millimeter).size();
    page.printableDots = printer.pageRect(QPrinter::DevicePixel).size();
    // The width in inches times 1440: a paper 8.5 inches wide gives 12240 twips.
    page.paperWidthTwips = printer.paperRect(QPrinter::Inch).width() * kTwipsPerInch;
    return page;
}

} // namespace ostrel
