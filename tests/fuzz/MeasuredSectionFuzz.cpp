// A measured-section file: select it on the harness route and design section, so that every point is
// located, set in the design frame, ordered by angle and the file rewritten.

#include "FuzzProject.h"

#include "section/MeasuredSectionLocator.h"

using namespace ostrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session& session = fuzz::sessionOnRoute(/*withDesign=*/size % 2 == 0);
    fuzz::clearMeasuredSections();
    fuzz::writeInput(QStringLiteral("断面数据/S"), fuzz::inputBytes(data, size));
    session.state.shujuF = QStringLiteral("S");
    fuzz::SilentPrompter prompter;
    LocateMeasuredPoints(session, prompter, OriginOverride{});
    return 0;
}
