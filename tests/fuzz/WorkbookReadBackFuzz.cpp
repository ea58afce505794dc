// A workbook as the value table's save reads it back before moving it into place: any bytes as the
// .xlsx file, its zip directory and parts checked whole. The check answers with a text and nothing
// else, whatever the archive states about its sizes, offsets and names.

#include "FuzzProject.h"

#include "output/WorkbookReadBack.h"

using namespace ostrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeInput(QStringLiteral("temp/workbook.xlsx"), fuzz::inputBytes(data, size));
    const QString problem = checkWorkbookParts(fuzz::pathIn(QStringLiteral("temp/workbook.xlsx")));
    (void)problem;
    return 0;
}
