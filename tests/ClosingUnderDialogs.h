#pragma once
// A window that closes while one of its dialogs is open, as shutdown closes every window and the
// hand-off of a graph data file closes the section editor: the dialog's own event loop runs (a real
// message box runs one), the window closes in it (a window deleted on close is deleted there), and
// only then is the dialog answered. The command that opened the dialog must then touch nothing of the
// window.

#include "platform/ScriptedPrompter.h"

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

namespace ostrel::test {

// A dialog's event loop in which `closeWindow` runs.
inline void closeInDialogLoop(const std::function<void()>& closeWindow) {
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&loop, &closeWindow] {
        closeWindow();
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
    });
    loop.exec();
}

// The next request `prompter` gets runs `closeWindow` in the dialog's event loop, once.
inline void closeUnderNextDialog(ScriptedPrompter& prompter, const std::function<void()>& closeWindow) {
    prompter.whileOpen = [&prompter, closeWindow] {
        prompter.whileOpen = nullptr;
        closeInDialogLoop(closeWindow);
    };
}

} // namespace ostrel::test

namespace ostrel::test {

// How many requests `prompter` has had: messages, file dialogs and inputs.
inline size_t requestCount(const ScriptedPrompter& prompter) {
    return prompter.messages.size() + prompter.openRequests.size() + prompter.saveRequests.size() +
           prompter.inputPrompts.size();
}

// A command of a window that opens a dialog: the texts typed into the window's boxes first, then the
// command as the user gives it.
template <class Window> struct ClosingCase {
    const char* path;
    std::vector<std::pair<QLineEdit * Window::*, QString>> typed;
    std::function<void(Window&)> act;
};

// Each case on a new window from `make`, shown: `close` closes it (by default its own close, deleting
// a window deleted on close) while the command's first dialog is open, and it is gone afterwards.
template <class Window>
void verifyClosingUnderDialogs(
    ScriptedPrompter& prompter, const std::function<Window*()>& make,
    const std::vector<ClosingCase<Window>>& cases,
    const std::function<void(Window&)>& close = [](Window& w) { w.close(); }) {
    for (const ClosingCase<Window>& c : cases) {
        QPointer<Window> window = make();
        window->show();
        QApplication::setActiveWindow(window);
        for (const auto& [box, text] : c.typed) {
            (window.data()->*box)->clear();
            QTest::keyClicks(window.data()->*box, text);
        }
        const size_t before = requestCount(prompter);
        closeUnderNextDialog(prompter, [&window, &close] { close(*window); });
        c.act(*window);
        prompter.whileOpen = nullptr;
        QVERIFY2(requestCount(prompter) > before, c.path); // the command opened a dialog
        QVERIFY2(window.isNull(), c.path);
    }
}

} // namespace ostrel::test
