#pragma once
// A window's menu bar commands: each one an action named as the code calls it (ji, baocun, ...),
// with its caption, running the window's handler when triggered.

#include "platform/ObjectNames.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>

#include <initializer_list>

namespace ostrel {

template <typename Window> struct MenuCommand {
    QAction** action; // where the window keeps the action
    const char* name;
    const char* caption;
    void (Window::*handler)();
};

// Adds the commands to the window's menu bar in their order.
template <typename Window>
void addMenuCommands(Window* window, std::initializer_list<MenuCommand<Window>> commands) {
    for (const MenuCommand<Window>& command : commands) {
        *command.action =
            named(window->menuBar()->addAction(QString::fromUtf8(command.caption)), command.name);
        QObject::connect(*command.action, &QAction::triggered, window, command.handler);
    }
}

} // namespace ostrel
