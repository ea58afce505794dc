#pragma once
// Every message box, question, file dialog and simple input of the program goes through a Prompter,
// so that a test can answer them (ScriptedPrompter) where the program shows them (QtPrompter).

#include "platform/CommandFolders.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel {

enum class MessageIcon { None, Critical, Question, Exclamation, Information };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No, Retry };

struct MessageRequest {
    QString text;
    QString title;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    // The button that Enter presses; empty: the first button.
    std::optional<MessageAnswer> defaultButton;
};

// A file dialog. `filter` is written "描述|*.x|描述2|*.y;*.z"; patterns match regardless of case.
// `command` names the command that asks ("zhengsuan.baocun"): a dialog without a `folder` of its own
// opens in the folder that command used last in the run (see CommandFolders).
struct FileRequest {
    QString title;
    QString filter;
    QString folder;   // folder to start in; empty: the one the command used last
    QString fileName; // name proposed in the dialog
    QString command;  // the command that asks
};

// What a save dialog returned: the path and the filter entry selected when it closed (from 1).
struct FileChoice {
    QString path;
    int filterIndex = 1;
};

class Prompter {
public:
    virtual ~Prompter() = default;

    virtual MessageAnswer message(const MessageRequest& request) = 0;
    // The path chosen, or nothing when the user cancelled.
    virtual std::optional<QString> openFile(const FileRequest& request) = 0;
    virtual std::optional<QString> saveFile(const FileRequest& request) = 0;
    // A save dialog that opens with filter entry `filterIndex` (from 1) selected, adds
    // `defaultExtension` to a name typed without one (none when empty), and reports the entry the user
    // left selected. This default reports the entry the dialog opened with.
    virtual std::optional<FileChoice> saveFileChoice(const FileRequest& request, int filterIndex,
                                                     const QString& defaultExtension);
    // The text typed, or nothing when the user cancelled.
    virtual std::optional<QString> input(const QString& prompt, const QString& title,
                                         const QString& initial) = 0;

    // The folders each command chose its files in during this run. The file dialogs start there and
    // keep them up to date; commands with dialogs of their own (printing to a file) use them too.
    CommandFolders& folders() { return folders_; }

    // Shorthands for the two kinds the program uses most.
    void inform(const QString& text, const QString& title, MessageIcon icon = MessageIcon::Exclamation) {
        message({text, title, icon, MessageButtons::Ok, std::nullopt});
    }
    // A question before a step that destroys data: Yes / No, warning icon, No as the default.
    bool confirmDestructive(const QString& text, const QString& title) {
        return message({text, title, MessageIcon::Exclamation, MessageButtons::YesNo, MessageAnswer::No}) ==
               MessageAnswer::Yes;
    }

private:
    CommandFolders folders_;
};

} // namespace ostrel
