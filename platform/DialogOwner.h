#pragma once
// The window a dialog belongs to: the window whose command opens it, for as long as that command runs.
// The dialog shows in front of it, and closing the dialog leaves it in front.
//
// A command's first dialog belongs to the window the user is in when it opens (the modal dialog open,
// else the active window: a tool window, the section editor, the main window); a dialog a window opens
// with itself as parent names its window too. The command's later dialogs belong to that same window
// while it is still open, whichever window is active when they open: in the moment after a dialog
// closed no window is active (the window manager has not yet given the focus back), and a dialog of
// the main window would then bring the main window up over the tool window the user works in, and
// leave it there. A command ends with the next click or key the user gives with no dialog open.

#include <QPointer>
#include <QWidget>

namespace ostrel {

// The modal dialog open; else the window of the running command; else the active window; `fallback`
// (the main window) when none of the program's windows is active.
QWidget* dialogOwner(QWidget* fallback);

// Starts following the commands' windows (installed with the first QtPrompter; needs the application).
void followCommandWindows();

// For a command that no click or key starts (a port that fails during a download, a command line a
// second start hands over): while the scope lasts, its dialogs belong to `window` (while it is open);
// then the command before's window again.
class CommandWindowScope {
public:
    explicit CommandWindowScope(QWidget* window);
    ~CommandWindowScope();
    CommandWindowScope(const CommandWindowScope&) = delete;
    CommandWindowScope& operator=(const CommandWindowScope&) = delete;

private:
    QPointer<QWidget> before_;
};

} // namespace ostrel
