// The real prompter's dialogs under the offscreen platform: each belongs to the window the user is in
// (a tool window, not the main window the prompter was given), a command's later dialogs to the
// window of its first, and one whose window closes while it is open counts as cancelled instead of
// taking the program down.

#include "platform/QtPrompter.h"
#include "platform/DialogOwner.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

using namespace ostrel;

namespace {

// Each kind of dialog the prompter shows, asked for with nothing chosen; true when the answer is
// "nothing chosen" (cancel, no, no file, no text).
const std::pair<const char*, std::function<bool(Prompter&)>> kDialogs[] = {
    {"message",
     [](Prompter& p) {
         return p.message({QStringLiteral("继续?"), QStringLiteral("问题"), MessageIcon::Question,
                           MessageButtons::YesNo, std::nullopt}) == MessageAnswer::No;
     }},
    {"openFile",
     [](Prompter& p) {
         return !p.openFile({QStringLiteral("打开文件"), QStringLiteral("*.txt"), {}, {}, {}});
     }},
    {"saveFile",
     [](Prompter& p) {
         return !p.saveFile({QStringLiteral("保存文件"), QStringLiteral("*.txt"), {}, {}, {}});
     }},
    {"input",
     [](Prompter& p) { return !p.input(QStringLiteral("名称:"), QStringLiteral("输入"), QString()); }},
};

// Runs `step` on the modal dialog once it is open.
void whenDialogOpens(std::function<void(QWidget& dialog)> step) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            timer->deleteLater();
            timer->stop();
            step(*dialog);
        }
    });
    timer->start(10);
}

// Answers every modal dialog that opens with Escape and notes the window it belongs to, until the
// returned timer is deleted.
std::unique_ptr<QTimer> escapingEachDialog(std::vector<QPointer<QWidget>>& owners) {
    auto timer = std::make_unique<QTimer>();
    QObject::connect(timer.get(), &QTimer::timeout, [&owners] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            owners.emplace_back(dialog->parentWidget());
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
    });
    timer->start(10);
    return timer;
}

// Shows `window` and makes it the active one.
bool showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

} // namespace

class QtPrompterTest : public QObject {
    Q_OBJECT

private slots:
    void aDialogBelongsToTheActiveWindow() {
        QWidget mainWindow;
        mainWindow.setWindowTitle(QStringLiteral("main"));
        QWidget tool;
        tool.setWindowTitle(QStringLiteral("tool"));
        QVERIFY(showActive(mainWindow));
        QtPrompter prompter(&mainWindow);
        for (const auto& [kind, ask] : kDialogs) {
            // Back in the tool window (without a window manager nothing gives the focus back).
            QVERIFY(showActive(tool));
            QPointer<QWidget> owner;
            whenDialogOpens([&owner](QWidget& dialog) {
                owner = dialog.parentWidget();
                QTest::keyClick(&dialog, Qt::Key_Escape);
            });
            QVERIFY2(ask(prompter), kind);
            QVERIFY2(owner == &tool, kind);
        }
    }

    void aCommandsLaterDialogsBelongToTheWindowOfItsFirst() {
        // After a dialog closed no window is active (without a window manager nothing gives the
        // focus back; with one, not at once): the next dialog of the command still belongs to the
        // window the command runs in, unless that window has gone.
        QPushButton mainWindow(QStringLiteral("main"));
        QPushButton tool(QStringLiteral("tool"));
        QtPrompter prompter(&mainWindow);
        const auto message = [&prompter] { prompter.inform(QStringLiteral("提示"), QStringLiteral("标题")); };
        const struct {
            const char* what;
            std::function<void()> first; // the command's first step, with a dialog
            bool toolCloses;             // the tool window closes between the two dialogs
            QWidget* second;             // the window the second dialog belongs to
        } cases[] = {
            {"message, message", message, false, &tool},
            {"open dialog, message",
             [&prompter] {
                 prompter.openFile({QStringLiteral("打开文件"), QStringLiteral("*.txt"), {}, {}, {}});
             },
             false, &tool},
            {"save dialog, message",
             [&prompter] {
                 prompter.saveFile({QStringLiteral("保存文件"), QStringLiteral("*.txt"), {}, {}, {}});
             },
             false, &tool},
            {"the window's own dialog, message",
             [&tool] {
                 QDialog own(&tool);
                 own.exec();
             },
             false, &tool},
            {"message, the window closes, message", message, true, &mainWindow},
        };
        for (const auto& c : cases) {
            QVERIFY(showActive(mainWindow));
            QVERIFY(showActive(tool));
            std::vector<QPointer<QWidget>> owners;
            const QMetaObject::Connection command = connect(&tool, &QPushButton::clicked, [&] {
                c.first();
                if (c.toolCloses)
                    tool.close();
                message();
            });
            {
                const std::unique_ptr<QTimer> answering = escapingEachDialog(owners);
                QTest::mouseClick(&tool, Qt::LeftButton);
            }
            disconnect(command);
            QVERIFY2(owners.size() == 2, c.what);
            QVERIFY2(owners[0] == &tool, c.what);
            QVERIFY2(owners[1] == c.second, c.what);
        }
    }

    void theNextCommandsDialogsBelongToTheWindowItRunsIn() {
        // A command in the tool window, then one clicked in the main window: its dialog is the main
        // window's, not the tool window's of the command before.
        QPushButton mainWindow(QStringLiteral("main"));
        QPushButton tool(QStringLiteral("tool"));
        QtPrompter prompter(&mainWindow);
        const auto message = [&prompter] { prompter.inform(QStringLiteral("提示"), QStringLiteral("标题")); };
        connect(&tool, &QPushButton::clicked, message);
        connect(&mainWindow, &QPushButton::clicked, message);
        std::vector<QPointer<QWidget>> owners;
        const std::unique_ptr<QTimer> answering = escapingEachDialog(owners);
        QVERIFY(showActive(mainWindow));
        QVERIFY(showActive(tool));
        QTest::mouseClick(&tool, Qt::LeftButton);
        QVERIFY(showActive(mainWindow));
        QTest::mouseClick(&mainWindow, Qt::LeftButton);
        QCOMPARE(owners.size(), size_t(2));
        QVERIFY(owners[0] == &tool);
        QVERIFY(owners[1] == &mainWindow);
    }

    void aCommandNoClickStartsBelongsToTheWindowItNames() {
        // A port that fails while the main window is active: its message is the instrument link's.
        QPushButton mainWindow(QStringLiteral("main"));
        QPushButton link(QStringLiteral("link"));
        QtPrompter prompter(&mainWindow);
        const auto message = [&prompter] { prompter.inform(QStringLiteral("提示"), QStringLiteral("标题")); };
        connect(&mainWindow, &QPushButton::clicked, message);
        std::vector<QPointer<QWidget>> owners;
        const std::unique_ptr<QTimer> answering = escapingEachDialog(owners);
        QVERIFY(showActive(link));
        QVERIFY(showActive(mainWindow));
        {
            const CommandWindowScope command(&link);
            message();
            message();
        }
        QTest::mouseClick(&mainWindow, Qt::LeftButton);
        QCOMPARE(owners.size(), size_t(3));
        QVERIFY(owners[0] == &link);
        QVERIFY(owners[1] == &link);
        QVERIFY(owners[2] == &mainWindow);
    }

    void aDialogWhoseWindowClosesIsCancelled() {
        QWidget mainWindow;
        QVERIFY(showActive(mainWindow));
        QtPrompter prompter(&mainWindow);
        for (const auto& [kind, ask] : kDialogs) {
            // A window that goes when it is closed, closed while its dialog is open.
            QPointer<QWidget> tool = new QWidget;
            tool->setAttribute(Qt::WA_DeleteOnClose);
            QVERIFY(showActive(*tool));
            whenDialogOpens([tool](QWidget& dialog) {
                if (dialog.parentWidget() == tool)
                    tool->close();
                else
                    QTest::keyClick(&dialog, Qt::Key_Escape);
            });
            QVERIFY2(ask(prompter), kind);
            QTRY_VERIFY2(!tool, kind);
        }
    }
};

QTEST_MAIN(QtPrompterTest)
#include "QtPrompterTest.moc"
