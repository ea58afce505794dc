#include "output/PrintedPage.h"

#include <QPrinter>

namespace ostrel {

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kTwipsPerInch = 1440.0;
constexpr double kA4WidthMm = 210.0;
constexpr double kA4HeightMm = 297.0;

} // namespace

PrintedPage printedPageOf(const QPrinter& printer) {
    PrintedPage page;
    page.printableMm = printer.pageRect(QPrinter::Millimeter).size();
    page.printableDots = printer.pageRect(QPrinter::DevicePixel).size();
    page.paperWidthTwips = printer.paperRect(QPrinter::Inch).width() * kTwipsPerInch;
    return page;
}

PrintedPage a4Page(int dotsPerInch) {
    PrintedPage page;
    page.printableMm = {kA4WidthMm, kA4HeightMm};
    page.printableDots = {kA4WidthMm / kMmPerInch * dotsPerInch, kA4HeightMm / kMmPerInch * dotsPerInch};
    page.paperWidthTwips = kA4WidthMm / kMmPerInch * kTwipsPerInch;
    return page;
}

} // namespace ostrel
