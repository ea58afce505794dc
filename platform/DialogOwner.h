#pragma once
// The window a dialog belongs to: the one the user is in when the dialog opens (the modal dialog open,
// else the active window: a tool window, the section editor, the main window). The dialog shows in
// front of it, and closing the dialog leaves it in front; a dialog of the main window would bring the
// main window up over the tool window the user works in.

class QWidget;

namespace ostrel {

// The window the user is in; `fallback` (the main window) when none of the program's windows is active.
QWidget* dialogOwner(QWidget* fallback);

} // namespace ostrel
