// A point file through the chainage sorting: placed on the harness route, ordered and written. The
// first byte picks the coordinate order and the file form (numbered point lines or the DAT form).

#include "FuzzProject.h"

#include "section/ChainageSorting.h"

using namespace ostrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session& session = fuzz::sessionOnRoute(/*withDesign=*/false);
    const uint8_t options = size > 0 ? data[0] : 0;
    const QString input =
        (options & 2) ? QStringLiteral("temp/points.dat") : QStringLiteral("temp/points.txt");
    fuzz::writeInput(input, fuzz::inputBytes(data, size));
    fuzz::SilentPrompter prompter;
    prompter.savePath = fuzz::pathIn(QStringLiteral("temp/sorted.txt"));
    sortPointFileByChainage(session, prompter, fuzz::pathIn(input), (options & 1) != 0);
    return 0;
}
