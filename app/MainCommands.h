#pragma once
// The main window's commands: the menu bar, the toolbar ToolbarH, the buttons of the three left
// frames, and the commands that live with them (frame switching, the guarded analysis, the section
// editor's guard, the openers of the modeless windows, the initial settings, the drawing scale, help).
//
// A command whose routine belongs to another part of the program is present and disabled until that
// part installs it (installCommand, installWindow, installAnalysis); from then on its menu item,
// toolbar button and frame button run it.

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <map>

class QAction;
class QPushButton;

namespace ostrel {

class DialogBili;
class HelpWindow;
class Prompter;
struct Session;
class dingwei;
class form1;

class MainCommands : public QObject {
    Q_OBJECT
public:
    explicit MainCommands(form1& window);

    // The menu item or frame button by control name ("editXL", "PICT", "zengXL", ...), or null.
    QAction* menuItem(const QString& name) const;
    QPushButton* frameButton(const QString& name) const;
    // The toolbar button by number (1 to 22), or null.
    QAction* toolbarButton(int number) const;

    // Installs the routine of a command by its menu item's (or frame button's) name and enables it.
    void installCommand(const QString& name, std::function<void()> command);
    // Installs a modeless window of another part: `window` makes it on first use (or returns the one
    // made), `clearList` empties its result list. Enables the command that opens it.
    // Names: tongxun, paokong, fangyang, zhengsuan, fansuan, forXiugai.
    void installWindow(const QString& windowName, std::function<QWidget*()> window,
                       std::function<void()> clearList = {});
    // Installs fenxiFun, the analysis of the selected measured section, and enables 分析计算.
    void installAnalysis(std::function<void()> analysis);

    // Runs a command by name when it is installed (or built here); does nothing otherwise.
    void run(const QString& name);

    // The toolbar dispatcher: the command of the clicked button's number; gaps do nothing.
    void ToolbarH_ButtonClick(int number);

    // Commands built here.
    void editXL_Click();
    void editDM_Click();
    void editShice_Click();
    void fenxi_Click();
    void editTu_Click();
    void ding_Click();
    void bili_Click();
    void help_Click();
    void xiazai_Click();
    void kong_Click();
    void fang_Click();
    void PXY_Click();
    void XYP_Click();

    // The dialogs that live for the run, made on first use.
    dingwei& dingweiDialog();
    DialogBili& biliDialog();

    // How help is opened by the desktop; false when the desktop cannot (then the program's own
    // window shows it). Tests replace it.
    std::function<bool(const QUrl&)> openHelp;
    // The program's own help window once it has been needed, else null.
    HelpWindow* helpWindow() const { return helpWindow_; }

private:
    void buildMenus();
    void buildToolbar();
    void nameFrameButtons();
    void connectBuiltCommands();
    void setCommand(const QString& name, std::function<void()> command);
    void enableCommand(const QString& name, bool enabled);
    void showLeftFrame(QWidget* frame);
    QWidget* showWindow(const QString& windowName);
    void clearWindowList(const QString& windowName);
    void applyInitialSettings(); // after 确定 of dingwei

    form1& window_;
    std::map<QString, QAction*> menuItems_;
    std::map<int, QAction*> toolbarButtons_;
    std::map<QString, QPushButton*> frameButtons_;
    std::map<QString, std::function<void()>> commands_;
    std::map<QString, std::function<QWidget*()>> windowMakers_;
    std::map<QString, std::function<void()>> listClearers_;
    std::function<void()> fenxiFun_;
    dingwei* dingwei_ = nullptr;
    DialogBili* bili_ = nullptr;
    HelpWindow* helpWindow_ = nullptr;
};

// False, with a message naming it, while the selected design section was refused and the sheet
// therefore shows no design outline: the guard of every command that prints, saves, exports or edits
// the sheet.
bool sheetDesignSectionUsable(const Session& session, Prompter& prompter);

} // namespace ostrel
