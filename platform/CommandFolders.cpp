/*
 * remember fills a per-command map and one shared latest folder, and folderFor reads them in that
 * order before falling back to the start folder.
 */
#include "platform/CommandFolders.h"

#include <QFileInfo>

namespace ostrel {

QString CommandFolders::folderFor(const QString& command) const {
    const auto own = byCommand_.find(command);
    if (own != byCommand_.end())
        return own->second;
    return latest_.isEmpty() ? start_ : latest_;
}

void CommandFolders::remember(const QString& command, const QString& chosenPath) {
    // An empty path leaves both remembered folders unchanged.
    if (chosenPath.isEmpty())
        return;
    const QString folder = QFileInfo(chosenPath).absolutePath();
    byCommand_[command] = folder;
    latest_ = folder;
}

} // namespace ostrel
