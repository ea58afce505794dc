#include "platform/SaveBeforeClosing.h"

namespace ostrel {

// Turns the three-way save question into whether the editor may close: Yes defers to what `save`
// returns, No closes, and any other answer keeps it open.
bool mayCloseAfterAsking(Prompter& prompter, const QString& question, const QString& title,
                         const std::function<bool()>& save) {
    switch (prompter.message(
        {question, title, MessageIcon::Question, MessageButtons::YesNoCancel, MessageAnswer::Yes})) {
    case MessageAnswer::Yes:
        return save();
    case MessageAnswer::No:
        return true;
    default:
        return false;
    }
}

} // namespace ostrel
