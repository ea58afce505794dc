#pragma once
// Tab in the order a window is laid out: its layouts are walked as they place their widgets (a grid
// row by row and left to right in each row, a box from its first item to its last, a group box's
// own layout where it stands), and Tab follows that walk. Qt's own order is the order the widgets
// were created in, which in a window built frame by frame jumps between frames.

#include <QList>

class QWidget;

namespace ostrel {

// The widgets that take the focus by Tab, in the order the layouts of `window` place them (for a
// main window, those of its central widget).
QList<QWidget*> widgetsInLayoutOrder(QWidget* window);

// Makes Tab and Shift+Tab follow widgetsInLayoutOrder(window). Call it once the window's controls
// and layouts are built.
void tabInLayoutOrder(QWidget* window);

} // namespace ostrel
