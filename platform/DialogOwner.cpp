#include "platform/DialogOwner.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace ostrel {

namespace {

// The window a modal dialog belongs to: the first window up its parents that is not a modal dialog
// itself (a message box of an import option dialog belongs to the window that opened the import).
QWidget* windowBelow(QWidget* dialog) {
    QWidget* window = dialog;
    while (window && window->isModal())
        window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return window;
}

// Remembers the window of the running command: the owner of its first dialog, or the parent window of
// the first modal dialog it shows. Forgets it when the user clicks or types with no dialog open,
// which starts the next command. Watches the application's events; made with the first prompter.
class CommandWindow : public QObject {
public:
    using QObject::QObject;

    static CommandWindow& instance() {
        static QPointer<CommandWindow> watcher;
        if (!watcher) {
            watcher = new CommandWindow(qApp);
            qApp->installEventFilter(watcher);
        }
        return *watcher;
    }

    // The remembered window while it is open and shown; else nothing.
    QWidget* window() const { return window_ && window_->isVisible() ? window_.data() : nullptr; }
    QWidget* remembered() const { return window_; }

    void remember(QWidget* window) { window_ = window; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride: // a key a shortcut takes comes as no KeyPress
            if (!QApplication::activeModalWidget())
                window_.clear();
            break;
        case QEvent::Show:
            if (!window())
                rememberParentOf(watched);
            break;
        default:
            break;
        }
        return false;
    }

private:
    void rememberParentOf(QObject* shown) {
        auto* dialog = qobject_cast<QWidget*>(shown);
        if (!dialog || !dialog->isWindow() || !dialog->isModal() || !dialog->parentWidget())
            return;
        QWidget* window = windowBelow(dialog->parentWidget()->window());
        if (window && window->isVisible())
            window_ = window;
    }

    QPointer<QWidget> window_;
};

} // namespace

void followCommandWindows() {
    if (qApp)
        CommandWindow::instance();
}

CommandWindowScope::CommandWindowScope(QWidget* window) {
    CommandWindow& command = CommandWindow::instance();
    before_ = command.remembered();
    command.remember(window);
}

CommandWindowScope::~CommandWindowScope() {
    CommandWindow::instance().remember(before_);
}

QWidget* dialogOwner(QWidget* fallback) {
    CommandWindow& command = CommandWindow::instance();
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible())
        return modal;
    if (QWidget* window = command.window())
        return window;
    QWidget* window = QApplication::activeWindow();
    if (!window || !window->isVisible())
        window = fallback;
    command.remember(window);
    return window;
}

} // namespace ostrel
