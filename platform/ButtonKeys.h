#pragma once
// Enter on a focused push button presses it, in every window of the program, as Space does: the
// Enter chains of the computation windows and of the initial settings end on a button, and the last
// Enter runs it. Qt itself presses a focused button on Enter only in a dialog and only when the
// button is an "auto default" one; this rule makes it the same everywhere. Held down, Enter presses
// the button once, not again with every repeat of the key.

class QCoreApplication;

namespace ostrel {

// Installs the rule for the whole application; it lives as long as `application`.
void pressFocusedButtonsOnEnter(QCoreApplication& application);

} // namespace ostrel
