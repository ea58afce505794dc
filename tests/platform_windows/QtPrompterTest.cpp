// The real prompter's dialogs under the offscreen platform: each belongs to the window the user is in
// (a tool window, not the main window the prompter was given), and one whose window closes while it
// is open counts as cancelled instead of taking the program down.

#include "platform/QtPrompter.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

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
