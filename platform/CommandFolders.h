#pragma once
// The folder each command last chose a file in, for the run: a command's file dialog opens where the
// same command left off ("保存计算成果" where the last result list went, "导入" where the last point
// file came from), not where some other command was. A command that has not chosen a file yet starts
// in the folder chosen last by any command, and before any choice of the run in the start folder (the
// program folder, where the project is), not in the folder the program happened to be started from.

#include <QString>

#include <map>

namespace ostrel {

class CommandFolders {
public:
    // Where `command`'s dialog starts: its own last folder, else the last folder of any command, else
    // the start folder (empty when none was set: the dialog's own default).
    QString folderFor(const QString& command) const;

    // The folder of a run's first dialog.
    void setStartFolder(const QString& folder) { start_ = folder; }

    // Remembers the folder of `chosenPath` (a file) for `command` and as the last folder of all.
    void remember(const QString& command, const QString& chosenPath);

private:
    std::map<QString, QString> byCommand_;
    QString latest_;
    QString start_;
};

} // namespace ostrel
