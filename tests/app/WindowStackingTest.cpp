// The windows' stacking under a real window manager, as on a desktop: openbox on a display of its
// own (tests/under-window-manager.sh starts both), Ostrel on the bundled sample project with the
// message boxes and file dialogs it shows to a user. The stacking is read back from the window
// manager (_NET_CLIENT_LIST_STACKING, bottom to top, and _NET_ACTIVE_WINDOW of the root window).
//
// - Every tool window: a dialog it opens shows in front of it, and once the dialog is closed the tool
//   window is in front and active, not the main window.
// - A command's second dialog, which opens just after its first closed (no window is active then):
//   the overwrite question after a save dialog, the message on a file read, the import a tool window
//   hands over, each transient for the command's window, which is in front and active at the end.
// - The section editor stays above the main window while the user works there; the dialogs opened over
//   it (标注 from the main window, its own 保存坐标 and refusals) show in front of it.

#include "SampleProject.h"

#include "analysis/windows/DialogBiao.h"
#include "analysis/windows/forXiugai.h"
#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "platform/QtPrompter.h"
#include "state/Session.h"
#include "tools/windows/paokong.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <memory>

using namespace ostrel;

namespace {

// How long the window manager may take to map, stack or activate a window on a busy machine.
constexpr int kWaitMs = 15000;

// The window ids of a property of the window `of` (the root window when 0), as xprop prints them
// ("window id # 0x400006, 0x400010"); none when it cannot be read.
QList<WId> windowIds(const QString& property, WId of = 0) {
    QProcess xprop;
    const QStringList window =
        of ? QStringList{QStringLiteral("-id"), QString::number(of)} : QStringList{QStringLiteral("-root")};
    xprop.start(QStringLiteral("xprop"), window + QStringList{QStringLiteral("-notype"), property});
    if (!xprop.waitForFinished(kWaitMs) || xprop.exitStatus() != QProcess::NormalExit ||
        xprop.exitCode() != 0)
        return {};
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    QList<WId> ids;
    const QString printed = QString::fromLatin1(xprop.readAllStandardOutput());
    for (auto match = hex.globalMatch(printed); match.hasNext();)
        ids.append(match.next().captured().toULongLong(nullptr, 16));
    return ids;
}

// The managed windows from the bottom to the top.
QList<WId> stacking() {
    return windowIds(QStringLiteral("_NET_CLIENT_LIST_STACKING"));
}

WId activeWindow() {
    const QList<WId> ids = windowIds(QStringLiteral("_NET_ACTIVE_WINDOW"));
    return ids.isEmpty() ? 0 : ids.first();
}

// The stacking by the windows' titles, for a failure message.
QString titleOf(WId id) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->internalWinId() == id)
            return QStringLiteral("\"%1\"").arg(window->windowTitle());
    return QStringLiteral("0x%1").arg(id, 0, 16);
}

QString described(const QList<WId>& ids) {
    QStringList titles;
    for (const WId id : ids)
        titles.append(titleOf(id));
    const QWidget* programActive = QApplication::activeWindow();
    return titles.join(QStringLiteral(" < ")) +
           QStringLiteral(", active: %1 (for the program: %2)")
               .arg(titleOf(activeWindow()))
               .arg(programActive ? programActive->windowTitle() : QStringLiteral("none"));
}

// Whether `window` is the top of the stacking and the active window, for the window manager and for
// the program.
bool inFront(QWidget* window) {
    const QList<WId> ids = stacking();
    return !ids.isEmpty() && ids.last() == window->winId() && activeWindow() == window->winId() &&
           QApplication::activeWindow() == window;
}

// Polls until `condition` holds, at most kWaitMs.
bool waitUntil(const std::function<bool()>& condition) {
    const QDeadlineTimer deadline(kWaitMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

// What the window manager showed while the first modal dialog of a click was open.
struct DialogSeen {
    QString title; // empty: no dialog came
    QString kind;  // "QMessageBox", "ostrel::DialogBiao", ...
    WId dialog = 0;
    QList<WId> stackingOpen; // once the dialog was mapped and active
    WId transientFor = 0;    // the window the window manager keeps it in front of
};

// What the user does in a dialog once it shows.
using Answer = std::function<void(QWidget& dialog)>;

// Presses `key` in the dialog: Escape cancels, Return presses the default button.
Answer pressing(Qt::Key key) {
    return [key](QWidget& dialog) { QTest::keyClick(&dialog, key); };
}

// Pastes `path` as the file name of a file dialog and clicks its 打开 or 保存 (typed letter by letter,
// the list of completions that opens while the name is typed would take some of the keys).
Answer typingFileName(const QString& path) {
    return [path](QWidget& dialog) {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QPushButton* accept = nullptr;
        for (QAbstractButton* button : buttons ? buttons->buttons() : QList<QAbstractButton*>())
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                accept = qobject_cast<QPushButton*>(button);
        if (!name || !accept) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            return;
        }
        QApplication::clipboard()->setText(path);
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        // The list of completions that opens over the name takes the next click; closed as a user does.
        if (QWidget* completions = QApplication::activePopupWidget())
            QTest::keyClick(completions, Qt::Key_Escape);
        QTest::mouseClick(accept, Qt::LeftButton);
    };
}

// Runs `click`, which opens dialogs in event loops of their own, and answers each dialog it opens once
// the window manager has mapped and activated it (or after kWaitMs, so that no dialog waits for
// ever): the first with answers[0], the second with answers[1] and so on, every further one with
// Escape, as a user would. Returns what each dialog saw, in the order they opened.
QList<DialogSeen> answeringDialogs(const std::function<void()>& click, const QList<Answer>& answers) {
    QList<DialogSeen> seen;
    QPointer<QWidget> waitingFor;
    QPointer<QWidget> answered;
    QDeadlineTimer deadline;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible())
            return;
        if (dialog != waitingFor) {
            waitingFor = dialog;
            deadline.setRemainingTime(kWaitMs);
        }
        if (dialog == answered) {
            // An answer that did not close it: closed as cancelled once the wait is over.
            if (deadline.hasExpired())
                QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        if (activeWindow() != dialog->winId() && !deadline.hasExpired())
            return;
        seen.append({dialog->windowTitle(), QString::fromLatin1(dialog->metaObject()->className()),
                     dialog->winId(), stacking(),
                     windowIds(QStringLiteral("WM_TRANSIENT_FOR"), dialog->winId()).value(0)});
        answered = dialog;
        deadline.setRemainingTime(kWaitMs);
        const qsizetype index = seen.size() - 1;
        if (index < answers.size())
            answers.at(index)(*dialog);
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
    timer.start(20);
    click();
    return seen;
}

// Runs `click` and closes each dialog it opens with Escape. Returns what the first dialog saw.
DialogSeen closingEachDialog(const std::function<void()>& click) {
    const QList<DialogSeen> seen = answeringDialogs(click, {});
    return seen.isEmpty() ? DialogSeen{} : seen.first();
}

// The index of `id` in the stacking, -1 when it is not there.
int levelOf(const QList<WId>& ids, WId id) {
    return static_cast<int>(ids.indexOf(id));
}

void clickMenuBarItem(QMainWindow& window, const char* actionName) {
    auto* action = window.findChild<QAction*>(QString::fromLatin1(actionName));
    QVERIFY2(action, actionName);
    QMenuBar* bar = window.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
}

void clickButton(QWidget& window, const char* buttonName) {
    auto* button = window.findChild<QPushButton*>(QString::fromLatin1(buttonName));
    QVERIFY2(button, buttonName);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class WindowStackingTest : public QObject {
    Q_OBJECT

    SampleProject project_;
    QTemporaryDir scratch_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<QtPrompter> prompter_;
    std::unique_ptr<form1> main_;

    // Clicks the main window's toolbar button and returns the window its command showed.
    QWidget* openFromToolbar(int button, const char* windowName) {
        QAction* action = main_->commands->toolbarButton(button);
        QWidget* widget = action ? main_->ToolbarH->widgetForAction(action) : nullptr;
        if (!widget)
            return nullptr;
        QTest::mouseClick(widget, Qt::LeftButton);
        return main_->windows().find(QString::fromLatin1(windowName));
    }

    // Brings `window` to the front as the user does, through the window manager (a program's own
    // request may be refused as focus stealing).
    bool activate(QWidget* window) {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                                                  QString::number(window->winId())});
        if (!xdotool.waitForFinished(kWaitMs) || xdotool.exitCode() != 0)
            return false;
        return waitUntil([window] { return activeWindow() == window->winId(); }) &&
               waitUntil([window] { return QApplication::activeWindow() == window; });
    }

    // Runs `open` (a click that opens a dialog of `owner`, titled `title` when one is given), and
    // checks that the dialog showed in front of `owner` and that closing it left `owner` in front.
    void checkDialogOf(QWidget* owner, const QString& what, const std::function<void()>& open,
                       const QString& title = {}) {
        checkDialogsOf(owner, what, open, {}, title.isEmpty() ? QStringList() : QStringList{title});
    }

    // Runs `open` (a click whose command opens dialogs one after the other), answers them with
    // `answers` (Escape where none is given) and checks that the command opened at least as many
    // dialogs as `titles` names, with those titles (an empty one: any), that each showed in front of
    // `owner`, and that `owner` is in front and active once the last one is closed.
    void checkDialogsOf(QWidget* owner, const QString& what, const std::function<void()>& open,
                        const QList<Answer>& answers, const QStringList& titles) {
        const QList<DialogSeen> seen = answeringDialogs(open, answers);
        QStringList seenTitles;
        for (const DialogSeen& dialog : seen)
            seenTitles.append(dialog.title + QStringLiteral(" 0x%1").arg(dialog.dialog, 0, 16));
        const QString opened = what + QStringLiteral(": ") + seenTitles.join(QStringLiteral(", "));
        QVERIFY2(!seen.isEmpty(), qPrintable(what + QStringLiteral(": no dialog opened")));
        QVERIFY2(seen.size() >= titles.size(), qPrintable(opened));
        for (qsizetype i = 0; i < titles.size(); ++i)
            if (!titles.at(i).isEmpty())
                QVERIFY2(seen.at(i).title == titles.at(i), qPrintable(opened));
        for (const DialogSeen& dialog : seen) {
            const QString whileOpen = what + QStringLiteral(" (") + dialog.title +
                                      QStringLiteral("), open: ") + described(dialog.stackingOpen);
            QVERIFY2(!dialog.stackingOpen.isEmpty() && dialog.stackingOpen.last() == dialog.dialog,
                     qPrintable(whileOpen));
            QVERIFY2(levelOf(dialog.stackingOpen, owner->winId()) == dialog.stackingOpen.size() - 2,
                     qPrintable(whileOpen));
            QVERIFY2(dialog.transientFor == owner->winId(),
                     qPrintable(whileOpen +
                                QStringLiteral(", transient for 0x%1").arg(dialog.transientFor, 0, 16)));
        }
        const bool ownerInFront = waitUntil([owner] { return inFront(owner); });
        QVERIFY2(ownerInFront, qPrintable(opened + QStringLiteral(", closed: ") + described(stacking())));
    }

    // A file in the scratch folder with `bytes`, its path.
    QString scratchFile(const QString& name, const QByteArray& bytes) {
        const QString path = scratch_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return {};
        return path;
    }

    // Opens the tool window of the toolbar button and waits until it is in front.
    QMainWindow* openToolWindow(int toolbarButton, const char* windowName) {
        auto* tool = qobject_cast<QMainWindow*>(openFromToolbar(toolbarButton, windowName));
        if (!tool || !waitUntil([tool] { return inFront(tool); }))
            return nullptr;
        return tool;
    }

private slots:
    void initTestCase() {
        QCOMPARE(QApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY2(!windowIds(QStringLiteral("_NET_SUPPORTING_WM_CHECK")).isEmpty(),
                 "no window manager on the display");
        QVERIFY(project_.copy());
        QVERIFY(scratch_.isValid());
        // The instrument link's port: a device that is not there, so that 下载 says so.
        qputenv("OSTREL_COM1", scratch_.filePath(QStringLiteral("no-such-port")).toLocal8Bit());
        session_ = std::make_unique<Session>();
        prompter_ = std::make_unique<QtPrompter>();
        main_ = std::make_unique<form1>(*session_, *prompter_);
        prompter_->setParent(main_.get());
        QVERIFY(showSample(*main_, project_));
        QVERIFY(waitUntil([this] { return inFront(main_.get()); }));
        clickNode(*main_, kSampleRoute);
        clickNode(*main_, kSampleDesign);
    }

    void cleanupTestCase() {
        main_.reset();
        qunsetenv("OSTREL_COM1");
    }

    void toolWindowsStayInFrontOfTheMainWindowAfterTheirDialogs() {
        // Each tool window opened from the toolbar, then one of its message boxes and one of its file
        // dialogs, opened as the user opens them (the boxes left empty).
        const struct {
            int toolbarButton;
            const char* window;
            std::function<void(QMainWindow&)> message;
            std::function<void(QMainWindow&)> fileDialog;
        } cases[] = {
            {2, "tongxun", [](QMainWindow& w) { clickMenuBarItem(w, "down"); },
             [](QMainWindow& w) { QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier); }},
            {19, "zhengsuan", [](QMainWindow& w) { clickButton(w, "Command1"); },
             [](QMainWindow& w) { clickButton(w, "Command3"); }},
            {20, "fansuan", [](QMainWindow& w) { clickButton(w, "Command2"); },
             [](QMainWindow& w) { clickButton(w, "Command1"); }},
            {22, "fangyang", [](QMainWindow& w) { clickButton(w, "OKButton"); },
             [](QMainWindow& w) { clickMenuBarItem(w, "duru"); }},
            {21, "paokong", [](QMainWindow& w) { clickButton(w, "OKButton"); },
             [](QMainWindow& w) { clickButton(w, "SaveButton"); }},
        };
        for (const auto& c : cases) {
            const QString name = QString::fromLatin1(c.window);
            auto* tool = qobject_cast<QMainWindow*>(openFromToolbar(c.toolbarButton, c.window));
            QVERIFY2(tool, c.window);
            QVERIFY2(waitUntil([tool] { return inFront(tool); }), qPrintable(name + described(stacking())));
            QVERIFY2(waitUntil([tool] { return QApplication::activeWindow() == tool; }), c.window);
            checkDialogOf(tool, name + QStringLiteral(" message"), [&] { c.message(*tool); });
            if (QTest::currentTestFailed())
                return;
            checkDialogOf(tool, name + QStringLiteral(" file dialog"), [&] { c.fileDialog(*tool); });
            if (QTest::currentTestFailed())
                return;
        }
    }

    void theSecondDialogOfAToolWindowsCommandShowsInFrontOfIt() {
        // A command whose second dialog opens just after its first closed, when no window is active
        // yet: both in front of the tool window, and the tool window in front once they are closed.
        const QString existing = scratchFile(QStringLiteral("existing.txt"), "1,2\r\n");
        const QString cutOff = scratchFile(QStringLiteral("cut-off.txt"), "\xEF\xBB\xBF"
                                                                          "1,\xE4\xB8");
        const QString badChainage = scratchFile(QStringLiteral("bad-chainage.txt"), "K12+100,5\r\n");
        const QString outsideRoute = scratchFile(QStringLiteral("outside-route.txt"), "1,0\r\n");
        const QString badPoint =
            scratchFile(QStringLiteral("bad-point.txt"), "1,3401468.239,499027.257,417.142\r\n2,3401468\r\n");
        QVERIFY(!existing.isEmpty() && !cutOff.isEmpty() && !badChainage.isEmpty() &&
                !outsideRoute.isEmpty() && !badPoint.isEmpty());
        const auto key = [](Qt::Key k) {
            return [k](QMainWindow& w) { QTest::keyClick(&w, k, Qt::ControlModifier); };
        };
        const auto button = [](const char* name) { return [name](QMainWindow& w) { clickButton(w, name); }; };
        const auto menu = [](const char* name) {
            return [name](QMainWindow& w) { clickMenuBarItem(w, name); };
        };
        const struct {
            int toolbarButton;
            const char* window;
            const char* command;
            std::function<void(QMainWindow&)> click;
            QString file;
            QString secondTitle;
        } cases[] = {
            {2, "tongxun", "保存", key(Qt::Key_S), existing, QStringLiteral("保存数据")},
            {2, "tongxun", "打开", key(Qt::Key_O), cutOff, QStringLiteral("打开文件")},
            {19, "zhengsuan", "从文件读取 bad line", button("Command3"), badChainage,
             QStringLiteral("部分桩号未计算")},
            {19, "zhengsuan", "从文件读取 outside", button("Command3"), outsideRoute, QStringLiteral("错误")},
            {19, "zhengsuan", "保存计算成果", menu("baocun"), existing, QStringLiteral("保存据数")},
            {20, "fansuan", "读入坐标", button("Command1"), badPoint, QStringLiteral("部分测点未计算")},
            {20, "fansuan", "保存成果", menu("baocun"), existing, QStringLiteral("保存数据")},
            {22, "fangyang", "读入坐标", menu("duru"), badPoint, QStringLiteral("部分测点未计算")},
            {22, "fangyang", "保存成果", menu("baocun"), existing, QStringLiteral("保存数据")},
            {21, "paokong", "保存", button("SaveButton"), existing, QStringLiteral("保存断面数据文件")},
        };
        for (const auto& c : cases) {
            const QString what = QString::fromLatin1(c.window) + u' ' + QString::fromUtf8(c.command);
            QMainWindow* tool = openToolWindow(c.toolbarButton, c.window);
            QVERIFY2(tool, qPrintable(what + described(stacking())));
            checkDialogsOf(tool, what, [&] { c.click(*tool); }, {typingFileName(c.file)},
                           {QString(), c.secondTitle});
            if (QTest::currentTestFailed())
                return;
        }
    }

    void theImportOfAToolWindowShowsInFrontOfIt() {
        // The blast holes of a face handed over to the import: its options in front of the window.
        auto* holes = qobject_cast<paokong*>(openFromToolbar(21, "paokong"));
        QVERIFY(holes);
        QVERIFY2(waitUntil([holes] { return inFront(holes); }), qPrintable(described(stacking())));
        QTest::keyClicks(holes->Text1, QStringLiteral("12345"));
        const DialogSeen laidOut = closingEachDialog([holes] { clickButton(*holes, "OKButton"); });
        QVERIFY2(!laidOut.dialog, qPrintable(laidOut.title));
        QVERIFY(holes->List1->count() > 0);
        checkDialogOf(
            holes, QStringLiteral("paokong 导入断面"), [holes] { clickMenuBarItem(*holes, "dao"); },
            QStringLiteral("导入设置"));
    }

    void theImportAToolWindowHandsOverShowsItsDialogsInFrontOfIt() {
        // The sample's profile points, three of whose sections are in the project already: the import
        // asks for its options, then for another name, and cancelled there names what it left out.
        const QString points = project_.filePath(QStringLiteral("points/profile-points.txt"));
        QVERIFY(QFile::exists(points));
        const QStringList titles{QStringLiteral("导入设置"), QStringLiteral("重命名断面"),
                                 QStringLiteral("导入取消")};
        const QList<Answer> answers{pressing(Qt::Key_Return), pressing(Qt::Key_Escape)};
        const struct {
            int toolbarButton;
            const char* window;
            std::function<void(QMainWindow&)> points; // gives the window the points to hand over
            const char* handOver;
        } cases[] = {
            {21, "paokong",
             [](QMainWindow& w) {
                 auto& holes = static_cast<paokong&>(w);
                 QTest::keyClick(holes.Text1, Qt::Key_A, Qt::ControlModifier);
                 QTest::keyClicks(holes.Text1, QStringLiteral("12345"));
                 clickButton(w, "OKButton");
             },
             "dao"},
            {2, "tongxun", [&](QMainWindow& w) { QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier); },
             "DaoR"},
            {22, "fangyang", [](QMainWindow& w) { clickMenuBarItem(w, "duru"); }, "daotu"},
        };
        for (const auto& c : cases) {
            const QString what = QString::fromLatin1(c.window) + QStringLiteral(" 导入");
            QMainWindow* tool = openToolWindow(c.toolbarButton, c.window);
            QVERIFY2(tool, qPrintable(what + described(stacking())));
            answeringDialogs([&] { c.points(*tool); }, {typingFileName(points)});
            QVERIFY2(waitUntil([tool] { return inFront(tool); }), qPrintable(what + described(stacking())));
            checkDialogsOf(
                tool, what, [&] { clickMenuBarItem(*tool, c.handOver); }, answers, titles);
            if (QTest::currentTestFailed())
                return;
        }
    }

    void dialogsShowInFrontOfTheSectionEditor() {
        selectSampleSection(*main_, QStringLiteral("K12+345.000"));
        analyse(*main_);
        labelPoints(*main_);
        auto* editor = qobject_cast<forXiugai*>(openFromToolbar(8, "forXiugai"));
        QVERIFY(editor);
        QVERIFY2(waitUntil([editor] { return inFront(editor); }), qPrintable(described(stacking())));

        // Back in the main window, the editor stays above it.
        QVERIFY(activate(main_.get()));
        QList<WId> ids = stacking();
        QVERIFY2(levelOf(ids, editor->winId()) > levelOf(ids, main_->winId()), qPrintable(described(ids)));

        // 标注 from the main window: the dialog with its interval choices in front of the editor.
        const DialogSeen seen = closingEachDialog([this] {
            QTest::mouseClick(main_->ToolbarH->widgetForAction(main_->commands->toolbarButton(7)),
                              Qt::LeftButton);
        });
        QCOMPARE(seen.kind, QStringLiteral("ostrel::DialogBiao"));
        QVERIFY2(seen.stackingOpen.last() == seen.dialog, qPrintable(described(seen.stackingOpen)));
        QVERIFY2(levelOf(seen.stackingOpen, editor->winId()) < seen.stackingOpen.size() - 1,
                 qPrintable(described(seen.stackingOpen)));
        QVERIFY2(waitUntil([this] { return activeWindow() == main_->winId(); }),
                 qPrintable(described(stacking())));
        ids = stacking();
        QVERIFY2(levelOf(ids, editor->winId()) > levelOf(ids, main_->winId()), qPrintable(described(ids)));

        // The editor's own dialogs: 保存坐标's save dialog, and a refusal (no point 999).
        QVERIFY(activate(editor));
        checkDialogOf(editor, QStringLiteral("保存坐标"), [&] { clickMenuBarItem(*editor, "baocunXYZ"); });
        // Its second dialog: the question before a file is replaced, and a folder it cannot write in.
        const QString existing = scratchFile(QStringLiteral("coordinates.txt"), "1,2,3\r\n");
        QVERIFY(!existing.isEmpty());
        const QString saveTitle = QStringLiteral("保存坐标文件");
        checkDialogsOf(editor, QStringLiteral("保存坐标 over a file"),
                       [&] { clickMenuBarItem(*editor, "baocunXYZ"); }, {typingFileName(existing)},
                       {QString(), saveTitle});
        checkDialogsOf(
            editor, QStringLiteral("保存坐标 into /proc"), [&] { clickMenuBarItem(*editor, "baocunXYZ"); },
            {typingFileName(QStringLiteral("/proc/ostrel-coordinates.txt"))}, {QString(), saveTitle});
        QTest::keyClicks(editor->Text1, QStringLiteral("999"));
        QTest::keyClicks(editor->Text2, QStringLiteral("0.1"));
        checkDialogOf(editor, QStringLiteral("修改标注"),
                      [&] { QTest::mouseClick(editor->CommandXiu, Qt::LeftButton); });
        editor->close();
    }
};

QTEST_MAIN(WindowStackingTest)
#include "WindowStackingTest.moc"
