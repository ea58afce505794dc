#pragma once
// Closing an editor by its frame (or by the program's shutdown) after a change: the question whether
// to save first, 是 / 否 / 取消. Its menu's own "close without saving" stays the explicit discard and
// asks nothing.

#include "platform/Prompter.h"

#include <functional>

namespace ostrel {

// Asks `question` (question icon, 是 as the default button). 是 runs `save`: the editor may close only
// when it saved (a save refused or declined keeps it open, with what was typed). 否 closes without
// saving. 取消, or the question closed, keeps the editor open.
bool mayCloseAfterAsking(Prompter& prompter, const QString& question, const QString& title,
                         const std::function<bool()>& save);

} // namespace ostrel
