// An instrument buffer file as the instrument link window's "打开" reads it: the file into buffer text,
// then that text saved as "保存" writes it and opened again, which must give the same text, and the
// text through all six converters.

#include "FuzzProject.h"

#include "section/InstrumentBufferFile.h"
#include "section/InstrumentConverters.h"

#include "FuzzCheck.h"

using namespace ostrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeInput(QStringLiteral("temp/buffer.txt"), fuzz::inputBytes(data, size));
    const InstrumentBufferRead read =
        readInstrumentBufferFile(fuzz::pathIn(QStringLiteral("temp/buffer.txt")));
    // The only files refused within 64 KB: Unicode cut in the middle of a character (an odd number of
    // UTF-16 bytes). The window shows the message and keeps its buffer.
    if (!read.ok())
        return 0;
    fuzz::check(read.text.isEmpty() || read.text.endsWith(QStringLiteral("\r\n")));

    // Saved and opened again, the text is the same.
    fuzz::writeInput(QStringLiteral("temp/saved.txt"), instrumentBufferFileBytes(read.text));
    const InstrumentBufferRead again =
        readInstrumentBufferFile(fuzz::pathIn(QStringLiteral("temp/saved.txt")));
    fuzz::check(again.ok() && again.text == read.text);

    for (auto* convert : {convertGsi16, convertSdr33Raw, convertSdr33Coordinates, convertTopcon,
                          convertPentaxCsv, convertSanding}) {
        const InstrumentConversion result = convert(read.text);
        fuzz::check(result.refusal.isEmpty() || result.points.empty());
        skippedLinesMessage(result);
    }
    return 0;
}
