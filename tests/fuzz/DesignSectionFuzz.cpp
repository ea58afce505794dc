// The design-section file: load it as the tree does, then place its origin along the route.

#include "FuzzCheck.h"
#include "FuzzProject.h"

#include "section/DesignSectionLoader.h"
#include "section/DesignSectionPositioning.h"

using namespace ostrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session& session = fuzz::freshSession();
    fuzz::writeInput(QStringLiteral("线路参数/F.she"), fuzz::inputBytes(data, size));
    session.state.DMming = QStringLiteral("F");
    fuzz::SilentPrompter prompter;
    const DesignSectionView view{[] {}, [](const QString&) {}};
    if (LoadDesignSection(session, prompter, ScaleSetting{}, view) != DesignSectionLoad::Loaded)
        return 0;
    const Table& rows = session.tables.sectionPositionRows;
    for (int r = 0; r <= rows.lastRow(); ++r) {
        for (const int column : {1, 4}) {
            const SectionPlacement placement =
                DMdw(session, OriginOverride{}, rows.at(r, column).toNumber() + 0.25);
            fuzz::check(placement.placed() == placement.refusal.isEmpty()); // a refusal says why
        }
    }
    return 0;
}
