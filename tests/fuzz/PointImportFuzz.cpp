// A point file through the import: every point placed on the harness route, grouped into sections
// and written as measured-section files. The first byte picks the coordinate order and the tolerance.

#include "FuzzProject.h"

#include "section/PointImport.h"

using namespace ostrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session& session = fuzz::sessionOnRoute(/*withDesign=*/true);
    fuzz::clearMeasuredSections();
    const uint8_t options = size > 0 ? data[0] : 0;
    fuzz::writeInput(QStringLiteral("points.txt"), fuzz::inputBytes(data, size));
    session.state.YXZ = (options & 1) != 0;
    session.state.xiancha = (options >> 1) % 8 * 0.5;
    fuzz::SilentPrompter prompter;
    daoruF(session, prompter, OriginOverride{}, fuzz::pathIn(QStringLiteral("points.txt")), ImportHandlers{});
    return 0;
}
