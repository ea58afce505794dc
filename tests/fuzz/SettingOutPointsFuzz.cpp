// A point file through the setting-out's "读入坐标": every point placed on the harness route and
// compared with the harness design outline, a result line listed for each, and the one message of
// what was left out made. The first byte picks a pointStore of a few rows, so that small inputs reach
// its limit too.

#include "FuzzProject.h"

#include "tools/SettingOut.h"

using namespace ostrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session& session = fuzz::sessionOnRoute(/*withDesign=*/true);
    const bool fewRows = size > 0 && (data[0] & 1) != 0;
    session.tables.pointStore.redim(fewRows ? 8 : GlobalTables::kPointStoreLastRow,
                                    GlobalTables::kPointStoreLastColumn);
    const QString path = fuzz::pathIn(QStringLiteral("temp/points.txt"));
    fuzz::writeInput(QStringLiteral("temp/points.txt"), fuzz::inputBytes(data, size));
    SettingOutTables tables;
    const SettingOutRun run = settingOutFromPointFile(session, tables, OriginOverride{}, path);
    settingOutFileMessage(session, path, run);
    return 0;
}
