// An instrument buffer file as the instrument link window's "打开" reads it: the file into buffer text,
// then that text saved as "保存" writes it (GBK, one CR LF more) and opened again, which must give the
// same text wherever every character has a GBK form, and the text through all six converters.

#include "FuzzProject.h"

#include "section/InstrumentBufferFile.h"
#include "section/InstrumentConverters.h"

#include <QStringEncoder>

#include <cstdlib>

using namespace ostrel;

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeInput(QStringLiteral("temp/buffer.txt"), fuzz::inputBytes(data, size));
    const InstrumentBufferRead read =
        readInstrumentBufferFile(fuzz::pathIn(QStringLiteral("temp/buffer.txt")));
    check(read.ok());
    check(read.text.isEmpty() || read.text.endsWith(QStringLiteral("\r\n")));

    QStringEncoder encoder("GBK");
    const QByteArray saved = encoder.encode(read.text + QStringLiteral("\r\n"));
    if (!encoder.hasError()) {
        fuzz::writeInput(QStringLiteral("temp/saved.txt"), saved);
        const InstrumentBufferRead again =
            readInstrumentBufferFile(fuzz::pathIn(QStringLiteral("temp/saved.txt")));
        check(again.ok() && again.text == read.text);
    }

    for (auto* convert : {convertGsi16, convertSdr33Raw, convertSdr33Coordinates, convertTopcon,
                          convertPentaxCsv, convertSanding}) {
        const InstrumentConversion result = convert(read.text);
        check(result.refusal.isEmpty() || result.points.empty());
        skippedLinesMessage(result);
    }
    return 0;
}
