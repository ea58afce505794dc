// The project settings file temp/shezhi.txt: read at start-up into the title block, taken into the
// initial-settings dialog, and written back as that dialog saves it.

#include "FuzzProject.h"

#include "app/ProjectSettingsFile.h"
#include "app/TitleBlock.h"

using namespace ostrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeInput(QStringLiteral("temp/shezhi.txt"), fuzz::inputBytes(data, size));
    const ProjectSettingsRead read = readProjectSettings(fuzz::programFolder());
    const TitleBlock block = titleBlockFromSettings(read.lines);
    (void)block;
    InitialSettings settings;
    fillFromProjectSettings(settings, read.lines);
    writeProjectSettings(fuzz::programFolder(), settings);
    return 0;
}
