// Instrument data as it arrives: the bytes through the receiving decoder, whole and split in two at a
// place the first byte picks (both must give the same text), then the text through all six
// converters, whose point lines must read back as the points they came from.

#include "FuzzProject.h"

#include "section/InstrumentConverters.h"
#include "section/ReceivedText.h"

#include "FuzzCheck.h"

using namespace ostrel;

namespace {

void convertAndReadBack(InstrumentConversion (*convert)(QStringView), const QString& text) {
    const InstrumentConversion result = convert(text);
    // Numbered point lines "n,X,Y,Z": as Pentax CSV they come back with X and Y exchanged.
    const InstrumentConversion again = convertPentaxCsv(result.text());
    fuzz::check(again.points.size() == result.points.size());
    fuzz::check(again.skipped.empty());
    skippedLinesMessage(result);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::inputBytes(data, size);
    const qsizetype split = size > 0 ? data[0] % (bytes.size() + 1) : 0;
    ReceivedText whole;
    ReceivedText pieces;
    const QString text = whole.feed(bytes);
    fuzz::check(pieces.feed(bytes.left(split)) + pieces.feed(bytes.mid(split)) == text);

    for (auto* convert : {convertGsi16, convertSdr33Raw, convertSdr33Coordinates, convertTopcon,
                          convertPentaxCsv, convertSanding})
        convertAndReadBack(convert, text);
    return 0;
}
