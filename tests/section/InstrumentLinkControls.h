#pragma once
// The instrument link window's menu items and status bar panels, found by their control names as
// the window names them.

#include "section/windows/InstrumentLinkWindow.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>

namespace ostrel::test {

// Menu items: new, open, save, down, leica, ad, XYZ, topcon, nikon, pentax, sanding, DaoR, OUTPUT, stop.
inline QAction* linkMenuItem(const tongxun& window, const QString& name) {
    return window.findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

// Status bar panels 1 and 2.
inline QLabel* linkPanel(const tongxun& window, int number) {
    return window.statusBar()->findChild<QLabel*>(QStringLiteral("Panel%1").arg(number));
}

} // namespace ostrel::test
