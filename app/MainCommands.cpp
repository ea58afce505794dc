/*
 * Builds the main window's menus, horizontal toolbar and left-frame buttons from spec tables, and
 * sends every click through run(name) to the command registered under that name. A control stays
 * disabled until setCommand stores a command for its name; enableCommand then switches every menu
 * item, toolbar button and frame button bound to it. Tool windows are made on demand by makers
 * that installWindow registers, and the *_Click openers show them. The settings and scale dialogs
 * are made on first use and kept. run reports any exception from a command through the prompter.
 */
#include "app/MainCommands.h"

#include "app/CommandTables.h"
#include "app/HelpFile.h"
#include "app/HelpWindow.h"
#include "app/InitialSettingsApply.h"
#include "app/MainLayout.h"
#include "app/MainWindow.h"
#include "app/ProjectItems.h"
#include "app/ProjectSettingsFile.h"
#include "app/SettingsValues.h"
#include "app/dialogs/DialogBili.h"
#include "app/dialogs/dingwei.h"
#include "platform/Prompter.h"
#include "section/DesignSectionLoader.h"
#include "state/FaultMessage.h"
#include "state/Session.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

#include <exception>

namespace ostrel {

namespace {

// The left frames' place in the strip: top 285 twips, height 5595 twips, at 15 twips a pixel.
constexpr int kFrameTop = 19;
// 5595 / 15 = 373 pixels, just as the top is 285 / 15 = 19.
constexpr int kFrameHeight = 373;
// Narrow spacer between toolbar groups, pixels.
constexpr int kSpacerWidth = 6;

// The window each opener shows, and the command that opens it.
const std::map<QString, QString>& commandOfWindow() {
    // The map is built once, on first call. installWindow ignores any window name not listed here,
    // so a window needs an entry before its maker can be installed.
    static const std::map<QString, QString> map{
        {QStringLiteral("tongxun"), QStringLiteral("xiazai")},
        {QStringLiteral("paokong"), QStringLiteral("kong")},
        {QStringLiteral("fangyang"), QStringLiteral("fang")},
        {QStringLiteral("zhengsuan"), QStringLiteral("PXY")},
        {QStringLiteral("fansuan"), QStringLiteral("XYP")},
        {QStringLiteral("forXiugai"), QStringLiteral("editTu")},
    };
    return map;
}

// A toolbar icon: the button's key written small on a light tile.
QIcon keyIcon(const QString& key) {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(90, 90, 120));
    p.setBrush(QColor(235, 240, 255));
    p.drawRoundedRect(1, 1, 22, 22, 3, 3);
    QFont font = p.font();
    // Keys longer than two characters get an 8-pixel font instead of 10, so they fit the 22-pixel
    // tile. For example, "bmp" is drawn at 8 pixels and a two-letter key at 10.
    font.setPixelSize(key.size() > 2 ? 8 : 10);
    p.setFont(font);
    p.setPen(QColor(20, 40, 120));
    p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, key);
    return QIcon(pixmap);
}

// Keeps a toolbar button without a hover text of its own from showing one: Qt would show its
// caption ("bmp", "PICTR ") instead.
class NoHoverText : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning true for a ToolTip event swallows it, so no tip appears. All other events pass
        // on to the base filter.
        return event->type() == QEvent::ToolTip || QObject::eventFilter(watched, event);
    }
};

// Where the section editor opens on the screen, pixels.
constexpr int kSectionEditorLeft = 390;
constexpr int kSectionEditorTop = 430;

bool cellIsEmpty(const Table& table, int row, int column) {
    // A cell outside the table counts as empty, so at() is only reached for a cell the table
    // contains.
    return !table.contains(row, column) || table.at(row, column).isEmpty();
}

} // namespace

// The order matters: the menus and toolbar must exist before nameFrameButtons and
// connectBuiltCommands, because setCommand enables controls it looks up in menuItems_,
// toolbarButtons_ and frameButtons_.
MainCommands::MainCommands(form1& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("MainCommands"));
    // openHelp asks desktopOpensHtml first. On a desktop without an HTML handler it returns false,
    // and help_Click falls back to its own window.
    openHelp = [](const QUrl& url) { return desktopOpensHtml() && QDesktopServices::openUrl(url); };
    buildMenus();
    buildToolbar();
    nameFrameButtons();
    connectBuiltCommands();
}

void MainCommands::buildMenus() {
    QMenuBar* bar = window_.menuBar();
    std::map<QString, QMenu*> submenus;
    for (const MenuItemSpec& spec : menuItems()) {
        QAction* action = nullptr;
        // A submenu spec adds a top-level menu and remembers it by name. Items whose place names
        // that submenu must come after it in menuItems(), since submenus.at throws for a name not
        // yet seen.
        if (spec.submenu) {
            QMenu* menu = bar->addMenu(spec.caption);
            menu->setObjectName(spec.name);
            submenus[spec.name] = menu;
            action = menu->menuAction();
        } else {
            QWidget* place = spec.place.isEmpty() ? static_cast<QWidget*>(bar) : submenus.at(spec.place);
            action = new QAction(spec.caption, place);
            place->addAction(action);
            if (!spec.shortcut.isEmpty())
                action->setShortcut(QKeySequence(spec.shortcut, QKeySequence::PortableText));
            // Items start disabled; setCommand enables them once a command exists for their name.
            action->setEnabled(false);
            // The name is captured by value, so a click runs whatever command is registered under
            // that name at the time of the click.
            connect(action, &QAction::triggered, this, [this, name = spec.name] { run(name); });
        }
        action->setObjectName(spec.name);
        menuItems_[spec.name] = action;
    }
    // 图片 is kept in the menu but can never be reached.
    menuItems_.at(QStringLiteral("PICT"))->setVisible(false);
}

void MainCommands::buildToolbar() {
    QToolBar* bar = window_.ToolbarH;
    for (const ToolbarButtonSpec& spec : toolbarButtons()) {
        QAction* action = nullptr;
        // Narrow gaps become fixed-width spacer widgets, and NoWidth gaps become hidden actions.
        // Either way every spec number still gets an action in toolbarButtons_.
        if (spec.gap == ToolbarButtonSpec::Gap::Narrow) {
            auto* spacer = new QWidget(bar);
            spacer->setFixedWidth(kSpacerWidth);
            action = bar->addWidget(spacer);
        } else if (spec.gap == ToolbarButtonSpec::Gap::NoWidth) {
            action = bar->addAction(QString());
            action->setVisible(false);
        } else {
            action = bar->addAction(keyIcon(spec.key), spec.caption);
            action->setToolTip(spec.hover);
            action->setProperty("key", spec.key);
            action->setEnabled(false);
            // widgetForAction gives the tool button Qt made for the action. The null checks skip
            // styling and filtering when there is none.
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            if (button && !spec.caption.isEmpty())
                button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            if (button && spec.hover.isEmpty())
                button->installEventFilter(new NoHoverText(button));
            // A click passes the spec number, not a command name. ToolbarH_ButtonClick then looks
            // the command up through toolbarCommand.
            connect(action, &QAction::triggered, this,
                    [this, number = spec.number] { ToolbarH_ButtonClick(number); });
        }
        action->setObjectName(QStringLiteral("ToolbarH%1").arg(spec.number));
        // Every action, spacer and hidden slot included, carries its number both in its data and
        // in its object name.
        action->setData(spec.number);
        toolbarButtons_[spec.number] = action;
    }
}

void MainCommands::nameFrameButtons() {
    const std::pair<QWidget*, QStringList> frames[] = {
        {window_.FrameXL, {QStringLiteral("zengXL"), QStringLiteral("shanXL"), QStringLiteral("bianXL")}},
        {window_.FrameDM, {QStringLiteral("zengDM"), QStringLiteral("shanDM"), QStringLiteral("bianDM")}},
        {window_.FrameShice,
         {QStringLiteral("CommandDaoru"), QStringLiteral("CommandMove"), QStringLiteral("CommandMoveAll")}},
    };
    for (const auto& [frame, names] : frames) {
        // Buttons are paired with names by their order among the frame's direct children. Buttons
        // or names beyond the shorter of the two lists are left out.
        const QList<QPushButton*> buttons = frame->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
        for (int i = 0; i < buttons.size() && i < names.size(); ++i) {
            buttons[i]->setObjectName(names[i]);
            frameButtons_[names[i]] = buttons[i];
            // The import button runs the import command.
            const QString command =
                names[i] == QStringLiteral("CommandDaoru") ? QStringLiteral("daoru") : names[i];
            connect(buttons[i], &QPushButton::clicked, this, [this, command] { run(command); });
        }
    }
}

void MainCommands::connectBuiltCommands() {
    // These commands are built in. Others arrive later through installCommand, installWindow and
    // installAnalysis.
    ProjectItems& items = *window_.items;
    setCommand(QStringLiteral("editXL"), [this] { editXL_Click(); });
    setCommand(QStringLiteral("editDM"), [this] { editDM_Click(); });
    setCommand(QStringLiteral("editShice"), [this] { editShice_Click(); });
    setCommand(QStringLiteral("ding"), [this] { ding_Click(); });
    setCommand(QStringLiteral("bili"), [this] { bili_Click(); });
    setCommand(QStringLiteral("kantu"), [this] { window_.kantu_Click(); });
    setCommand(QStringLiteral("kanbiao"), [this] { window_.kanbiao_Click(); });
    setCommand(QStringLiteral("help"), [this] { help_Click(); });
    // These lambdas hold the ProjectItems object by reference, so it must outlive this object.
    setCommand(QStringLiteral("zengXL"), [&items] { items.zengXL_Click(); });
    setCommand(QStringLiteral("shanXL"), [&items] { items.shanXL_Click(); });
    setCommand(QStringLiteral("zengDM"), [&items] { items.zengDM_Click(); });
    setCommand(QStringLiteral("shanDM"), [&items] { items.shanDM_Click(); });
    setCommand(QStringLiteral("CommandMove"), [&items] { items.CommandMove_Click(); });
    setCommand(QStringLiteral("CommandMoveAll"), [&items] { items.CommandMoveAll_Click(); });
}

QAction* MainCommands::menuItem(const QString& name) const {
    const auto it = menuItems_.find(name);
    // A null for an unknown name lets enableCommand skip controls that do not exist.
    return it == menuItems_.end() ? nullptr : it->second;
}

QPushButton* MainCommands::frameButton(const QString& name) const {
    const auto it = frameButtons_.find(name);
    return it == frameButtons_.end() ? nullptr : it->second;
}

QAction* MainCommands::toolbarButton(int number) const {
    const auto it = toolbarButtons_.find(number);
    return it == toolbarButtons_.end() ? nullptr : it->second;
}

void MainCommands::setCommand(const QString& name, std::function<void()> command) {
    // Setting a name a second time replaces the earlier command.
    commands_[name] = std::move(command);
    enableCommand(name, true);
}

void MainCommands::enableCommand(const QString& name, bool enabled) {
    // PICT is never enabled here, so its hidden menu item stays inert even after a command is set
    // for it.
    if (QAction* item = menuItem(name); item && name != QStringLiteral("PICT"))
        item->setEnabled(enabled);
    // One command can be bound to several toolbar buttons, and each button whose spec names it is
    // switched.
    for (const ToolbarButtonSpec& spec : toolbarButtons())
        if (spec.command == name)
            toolbarButton(spec.number)->setEnabled(enabled);
    if (QPushButton* button = frameButton(name))
        button->setEnabled(enabled);
    // The import command is named daoru, but its frame button is named CommandDaoru, so that
    // button has to be switched here explicitly.
    if (name == QStringLiteral("daoru"))
        frameButton(QStringLiteral("CommandDaoru"))->setEnabled(enabled);
}

void MainCommands::installCommand(const QString& name, std::function<void()> command) {
    setCommand(name, std::move(command));
}

void MainCommands::installWindow(const QString& windowName, std::function<QWidget*()> window,
                                 std::function<void()> clearList) {
    // An unknown window name returns before anything is stored, leaving its command unset and its
    // controls disabled.
    const auto command = commandOfWindow().find(windowName);
    if (command == commandOfWindow().end())
        return;
    windowMakers_[windowName] = std::move(window);
    listClearers_[windowName] = std::move(clearList);
    // Every command in commandOfWindow needs an entry here, because openers.at throws for a
    // missing one.
    const std::map<QString, std::function<void()>> openers{
        {QStringLiteral("xiazai"), [this] { xiazai_Click(); }},
        {QStringLiteral("kong"), [this] { kong_Click(); }},
        {QStringLiteral("fang"), [this] { fang_Click(); }},
        {QStringLiteral("PXY"), [this] { PXY_Click(); }},
        {QStringLiteral("XYP"), [this] { XYP_Click(); }},
        {QStringLiteral("editTu"), [this] { editTu_Click(); }},
    };
    setCommand(command->second, openers.at(command->second));
}

void MainCommands::installAnalysis(std::function<void()> analysis) {
    // The analysis is kept apart from the fenxi command. That lets fenxi_Click check the
    // selections first, and lets ding_Click call the analysis directly.
    fenxiFun_ = std::move(analysis);
    setCommand(QStringLiteral("fenxi"), [this] { fenxi_Click(); });
}

void MainCommands::run(const QString& name) {
    const auto it = commands_.find(name);
    // An unknown name or an empty function does nothing.
    if (it == commands_.end() || !it->second)
        return;
    // A fault in a command ends that command with a message, never the program.
    try {
        it->second();
    } catch (const std::exception& fault) {
        // The command may have set the wait cursor; the normal one comes back with the message.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        window_.prompter().inform(faultMessage(fault), QStringLiteral("错误"));
    }
}

void MainCommands::ToolbarH_ButtonClick(int number) {
    // A toolbar number without a command gives an empty name and is ignored.
    const QString command = toolbarCommand(number);
    if (!command.isEmpty())
        run(command);
}

void MainCommands::showLeftFrame(QWidget* frame) {
    // Afterwards exactly one of the three left frames is visible, the one passed in.
    for (QWidget* each : {window_.FrameXL, window_.FrameDM, window_.FrameShice})
        each->setVisible(each == frame);
    // The frame takes the vertical toolbar's width, and the fixed top of 19 and height of 373
    // pixels.
    frame->setGeometry(0, kFrameTop, window_.ToolbarV->width(), kFrameHeight);
}

void MainCommands::editXL_Click() {
    showLeftFrame(window_.FrameXL);
}

void MainCommands::editDM_Click() {
    showLeftFrame(window_.FrameDM);
}

void MainCommands::editShice_Click() {
    showLeftFrame(window_.FrameShice);
}

void MainCommands::fenxi_Click() {
    // The checks run in the order route, design section, measured section, so only the first
    // missing selection is reported.
    const SharedState& state = window_.session().state;
    Prompter& prompter = window_.prompter();
    if (state.XLming.isEmpty()) {
        prompter.inform(QStringLiteral("请选择线路"), QStringLiteral("线路未选择"));
        return;
    }
    if (state.DMming.isEmpty()) {
        prompter.inform(QStringLiteral("请选择设计断面"), QStringLiteral("设计断面未选择"));
        return;
    }
    if (state.shujuF.isEmpty()) {
        prompter.inform(QStringLiteral("请选择实测断面"), QStringLiteral("实测断面未选择"));
        return;
    }
    // Without an installed analysis the checks still run, but nothing follows them.
    if (fenxiFun_)
        fenxiFun_();
}

void MainCommands::editTu_Click() {
    const GlobalTables& tables = window_.session().tables;
    Prompter& prompter = window_.prompter();
    if (!sheetDesignSectionUsable(window_.session(), prompter))
        return;
    // A table without analysis and an empty result cell (1, 1) give the same message. The result
    // table's first data cell serves as the sign that results exist.
    if (!tables.holdsAnalysis() || cellIsEmpty(tables.resultTable, 1, 1)) {
        prompter.inform(QStringLiteral("无断面数据,请先计算并标注!"), QStringLiteral("数据错误"));
        return;
    }
    if (cellIsEmpty(tables.shownAnnotations, 1, 1)) {
        prompter.inform(QStringLiteral("无标注数据,请先标注!"), QStringLiteral("数据错误"));
        return;
    }
    // The section editor, owned by the main window, opens at its place on the screen (390, 430), in
    // its own size; on a screen too small for it there (1366 x 768) it moves up just enough to be whole.
    if (QWidget* editor = showWindow(QStringLiteral("forXiugai"))) {
        // A frame the desktop has not reported yet is allowed for as the usual desktops draw it.
        QSize outer = editor->frameGeometry().size();
        if (outer == editor->size()) {
            const WindowFrame frame;
            outer += QSize(frame.left + frame.right, frame.top + frame.bottom);
        }
        const QRect area = editor->screen()->availableGeometry();
        const PixelRect place =
            keepInsideArea({kSectionEditorLeft, kSectionEditorTop, outer.width(), outer.height()},
                           {area.x(), area.y(), area.width(), area.height()});
        // move places the frame's top-left corner, which matches the outer size used for the fit.
        editor->move(place.x, place.y);
        editor->show();
        editor->raise();
    }
}

QWidget* MainCommands::showWindow(const QString& windowName) {
    const auto maker = windowMakers_.find(windowName);
    // A missing or empty maker gives null, so openers for windows never installed do nothing.
    if (maker == windowMakers_.end() || !maker->second)
        return nullptr;
    QWidget* window = maker->second();
    // A maker may return null; the caller then gets null and nothing is shown.
    if (!window)
        return nullptr;
    window_.windows().add(windowName, window);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void MainCommands::clearWindowList(const QString& windowName) {
    const auto clearer = listClearers_.find(windowName);
    if (clearer != listClearers_.end() && clearer->second)
        clearer->second();
}

void MainCommands::xiazai_Click() {
    showWindow(QStringLiteral("tongxun"));
}

void MainCommands::kong_Click() {
    showWindow(QStringLiteral("paokong"));
}

void MainCommands::fang_Click() {
    // fang clears before showing, while PXY and XYP clear after. The clearers do nothing while the
    // window has not been made, so on its first opening fang's clear is skipped.
    clearWindowList(QStringLiteral("fangyang"));
    showWindow(QStringLiteral("fangyang"));
}

void MainCommands::PXY_Click() {
    showWindow(QStringLiteral("zhengsuan"));
    // The window is shown first, so it exists when its list is cleared. pointStore is emptied on
    // every opening.
    window_.session().tables.pointStore.clear();
    clearWindowList(QStringLiteral("zhengsuan"));
}

void MainCommands::XYP_Click() {
    showWindow(QStringLiteral("fansuan"));
    window_.session().tables.pointStore.clear();
    clearWindowList(QStringLiteral("fansuan"));
}

void MainCommands::help_Click() {
    // The folder in FilePosition is tried first, then the executable's folder.
    const QStringList candidates = helpFileCandidates(window_.session().state.FilePosition.toText(),
                                                      QCoreApplication::applicationDirPath());
    const QString path = findHelpFile(candidates);
    const QString title = QStringLiteral("帮助");
    if (path.isEmpty()) {
        window_.prompter().inform(missingHelpMessage(candidates), title);
        return;
    }
    // openHelp is false when the desktop has no HTML handler or fails to open the URL; in either
    // case the program's own window takes over.
    if (openHelp(QUrl::fromLocalFile(path)))
        return;
    // The desktop cannot show it: the program's own window does.
    if (!helpWindow_)
        helpWindow_ = new HelpWindow(&window_);
    if (!helpWindow_->showHelp(path))
        window_.prompter().inform(QStringLiteral("无法读取帮助文件 %1。").arg(QDir::toNativeSeparators(path)),
                                  title);
}

dingwei& MainCommands::dingweiDialog() {
    // The dialog is made once and kept, so ding_Click starts from the boxes as they were last
    // typed.
    if (!dingwei_) {
        dingwei_ = new dingwei(window_.prompter(), &window_);
        window_.windows().add(QStringLiteral("dingwei"), dingwei_);
    }
    return *dingwei_;
}

DialogBili& MainCommands::biliDialog() {
    if (!bili_) {
        bili_ = new DialogBili(window_.prompter(), &window_);
        window_.windows().add(QStringLiteral("DialogBili"), bili_);
    }
    return *bili_;
}

void MainCommands::ding_Click() {
    Session& session = window_.session();
    SharedState& state = session.state;
    dingwei& dialog = dingweiDialog();

    const ProjectSettingsRead file = readProjectSettings(state.FilePosition.toText());
    // A read error is shown but does not stop the command; the lines that came back are still
    // used.
    if (!file.error.isEmpty())
        window_.prompter().inform(file.error, dialog.windowTitle());
    state.Cs1 = file.lines[0];
    state.Cs2 = file.lines[1];
    state.Cs3 = file.lines[2];
    // The boxes start from what the dialog last held and are then filled from the file's lines.
    InitialSettings boxes = dialog.typedSettings();
    fillFromProjectSettings(boxes, file.lines);
    dialog.showSettings(boxes);
    // A chainage already in the state takes precedence over the file for Text6.
    if (state.DMhao.isSet())
        dialog.Text6->setText(state.DMhao.toText());

    // Only an accepted dialog takes the boxes over. A cancelled one still goes on to the draw-list
    // update and redraw below, with the state as it was.
    if (dialog.exec() == QDialog::Accepted)
        applyInitialSettings();

    writeTitleValuesIntoDrawList(state, session.tables.drawList);
    // The analysis needs a route, a design section and a measured section; without them the sheet
    // is only redrawn.
    if (fenxiFun_ && state.XLming.isSet() && state.DMming.isSet() && state.shujuF.isSet())
        fenxiFun_();
    window_.huitu();
}

void MainCommands::applyInitialSettings() {
    SharedState& state = window_.session().state;
    const dingwei& dialog = dingweiDialog();
    const InitialSettings typed = dialog.typedSettings();
    const OriginOverride origin = dialog.typedOriginOverride();

    // A write error is shown, but the settings are still taken over into the window and the state.
    const QString error = writeProjectSettings(state.FilePosition.toText(), typed);
    if (!error.isEmpty())
        window_.prompter().inform(error, dialog.windowTitle());

    const TitleBlock block = titleBlockFromInitialSettings(typed);
    TitleBlock& shown = window_.titleBlock;
    // Only Text11 to Text15 are copied, so any other field of the shown title block keeps its
    // value.
    shown.Text11 = block.Text11;
    shown.Text12 = block.Text12;
    shown.Text13 = block.Text13;
    shown.Text14 = block.Text14;
    shown.Text15 = block.Text15;

    window_.initialSettings = typed;
    window_.originOverride = origin;
    // The qualified name calls the free function from InitialSettingsApply, not this member.
    ostrel::applyInitialSettings(state, typed, origin);
    window_.panel(4)->setText(sectionProjectStatus(state));
}

void MainCommands::bili_Click() {
    window_.Picture2->show();
    // ask starts from the current scale text and returns nothing on cancel.
    const std::optional<QString> scale = biliDialog().ask(window_.scaleSetting.Text1);
    if (!scale)
        return; // 取消: the scale in force stays
    window_.scaleSetting.Text1 = *scale;
    // A text that scaleFromText cannot read still becomes Text1, but BL is set to 100.
    window_.session().state.BL = scaleFromText(*scale).value_or(100.0);
    window_.huitu();
}

// Reports the refusal through the prompter and returns false, so the caller can stop.
bool sheetDesignSectionUsable(const Session& session, Prompter& prompter) {
    if (!designSectionRefused(session))
        return true;
    prompter.inform(designSectionRefusedMessage(session.state.DMming.toText()), designSectionMessageTitle());
    return false;
}

} // namespace ostrel
