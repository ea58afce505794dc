#pragma once
// The main window's menu bar and toolbar as data: every item with its control name, place, caption,
// shortcut and hover text. The window builds its menus and buttons from these tables, and the
// toolbar dispatcher maps a button number to the command of the same name as the menu item.

#include <QList>
#include <QString>

namespace ostrel {

struct MenuItemSpec {
    QString name;     // control name: "editXL", "xiazai", ...
    QString place;    // "" for the menu bar itself, else the name of the submenu that holds it
    QString caption;  // exact, trailing blanks and full-width brackets included
    QString shortcut; // portable key text ("Ctrl+L") or ""
    bool submenu = false;
};

struct ToolbarButtonSpec {
    int number = 0;  // 1 to 22; the only thing the dispatcher looks at
    QString key;     // "" for a gap
    QString caption; // shown beside the icon ("bmp", "PICTR ") or ""
    QString hover;   // hover text or ""
    QString command; // name of the menu item whose command it runs, or "" (no command)
    enum class Gap { None, NoWidth, Narrow } gap = Gap::None;
};

// The menu bar in order: submenus before their items.
const QList<MenuItemSpec>& menuItems();

// The 22 buttons, in order.
const QList<ToolbarButtonSpec>& toolbarButtons();

// The command a toolbar button runs, or "" when it has none (gaps, 17, numbers outside 1 to 22).
QString toolbarCommand(int number);

} // namespace ostrel
