// The main window's commands under the offscreen platform: the tree click, adding and deleting
// items, the menu and toolbar table, the guarded commands and the settings dialogs.

#include "app/MainCommands.h"
#include "TreeNodeImage.h"
#include "app/HelpFile.h"
#include "app/HelpWindow.h"
#include "app/MainWindow.h"
#include "app/ProjectItems.h"
#include "app/ProjectListing.h"
#include "app/dialogs/AddItemDialog.h"
#include "app/dialogs/DialogBili.h"
#include "app/dialogs/XYZorYXZ.h"
#include "app/dialogs/XiaoShuWeiShu.h"
#include "app/dialogs/dingwei.h"
#include "platform/ScriptedPrompter.h"
#include "section/windows/InstrumentLinkWindow.h"
#include "state/Session.h"
#include "state/TextFile.h"
#include "tests/RefusedNumberTexts.h"
#include "tests/TestFiles.h"
#include "tests/section/InstrumentLinkControls.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace ostrel;
using ostrel::test::fileBytes;
using ostrel::test::gbk;
using ostrel::test::linkPanel;
using ostrel::test::RefusalSeen;
using ostrel::test::shownNodeImage;
using ostrel::test::typeRefusedTexts;
using ostrel::test::verifyRefusals;

namespace {

// Reads the selection mark from column 0's foreground brush and compares it with pure Qt::red, so
// a node whose brush was never set counts as not red, just like one that was turned black again.
bool isRed(const QTreeWidgetItem* node) {
    return node->foreground(0).color() == QColor(Qt::red);
}

// Runs `step` on the modal dialog once it shows.
template <class Dialog> void whenModal(std::function<void(Dialog&)> step) {
    // The zero timer fires only once control reaches an event loop, which here is the loop the
    // modal dialog runs, so every test arms whenModal before the call that opens the dialog. On
    // failure QVERIFY returns from this lambda only, so the dialog stays open and the outer test
    // goes on.
    QTimer::singleShot(0, [step] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        step(*dialog);
    });
}

} // namespace

// Each test slot gets a fresh temporary program folder, session, prompter and main window from
// init. The scripted prompter records every message and answers from messageAnswers, so tests read
// messages instead of seeing message boxes.
class MainCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> root_;
    // The session and prompter are passed by reference to the window, so they must outlive it.
    // Members are destroyed in reverse order and cleanup resets window_ first, so the window
    // always goes before them.
    std::unique_ptr<Session> session_;
    // The scripted prompter's messages vector grows across a test, so tests clear it before the
    // step whose messages they count.
    std::unique_ptr<ScriptedPrompter> prompter_;
    std::unique_ptr<form1> window_;

    // Joins a relative path, which may contain '/' subfolders, onto the current test's temporary
    // root.
    QString path(const QString& relative) const { return QDir(root_->path()).filePath(relative); }

    // Builds the folder layout that startUp reads: two route files (.psc), two design sections
    // (.she) and two measured sections, each holding the single line "x", plus an empty temp
    // folder. The tests reach their nodes by the keys xianlua, xianlub, shejid1, shejid2,
    // duanmianK1+250.000 and duanmianK1+260.000. Inside this void helper a failed QVERIFY returns
    // from the helper only.
    void makeProgramFolder() {
        QDir dir(root_->path());
        dir.mkpath(QStringLiteral("线路参数"));
        dir.mkpath(QStringLiteral("断面数据"));
        dir.mkpath(QStringLiteral("temp"));
        for (const char* name : {"线路参数/a.psc", "线路参数/b.psc", "线路参数/d1.she", "线路参数/d2.she",
                                 "断面数据/K1+250.000", "断面数据/K1+260.000"})
            QVERIFY(writeGbkLines(path(QString::fromUtf8(name)), {"x"}).isEmpty());
    }

    // Finds a node by its key and returns null when no node has it; deletion tests rely on the
    // null to show that a node is gone.
    QTreeWidgetItem* node(const char* key) const { return window_->findNode(QString::fromUtf8(key)); }
    // Valid only between init and cleanup, while window_ is set.
    MainCommands& commands() const { return *window_->commands; }

    // The hover text that resting the mouse on a toolbar button shows, or "" for none. A tip already
    // showing a marker text is left alone by a button without a hover text.
    QString shownHoverText(QAction* action) const {
        // The window must be shown so the button has a real global position for the help event.
        // The marker tip is shown first; a button with a hover text replaces it, and one without
        // leaves the marker, which is then reported as "".
        window_->show();
        QWidget* button = window_->ToolbarH->widgetForAction(action);
        const QString marker = QStringLiteral("<none>");
        QToolTip::showText(button->mapToGlobal(QPoint(5, 5)), marker, button);
        QHelpEvent rest(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(button, &rest);
        const QString shown = QToolTip::text();
        return shown == marker ? QString() : shown;
    }

private slots:
    // The folder must exist before startUp reads it, and the session and prompter must exist
    // before the window is built, because the window only holds references to them.
    void init() {
        root_ = std::make_unique<QTemporaryDir>();
        makeProgramFolder();
        session_ = std::make_unique<Session>();
        prompter_ = std::make_unique<ScriptedPrompter>();
        window_ = std::make_unique<form1>(*session_, *prompter_);
        window_->startUp(root_->path());
    }
    // Only the window is reset here; the next init replaces the folder, session and prompter.
    void cleanup() { window_.reset(); }

    // --- Tree selection ---

    void clickScenarios() {
        // Each load hook is replaced by a recorder that appends one letter (D design, R route, M
        // measured), so the order of reloads after each click can be compared as a string. The
        // design hook returns true as its result.
        QString calls;
        window_->selectionLoads.LoadDesignSection = [&] {
            calls += u'D';
            return true;
        };
        window_->selectionLoads.LoadRouteParameters = [&] { calls += u'R'; };
        window_->selectionLoads.LocateMeasuredPoints = [&] { calls += u'M'; };
        SharedState& s = session_->state;

        // Clicking a route marks it red, gives it the selected image, stores its name in XLming
        // and reloads only the route.
        window_->TV1_NodeClick(node("xianlua"));
        QVERIFY(isRed(node("xianlua")));
        QCOMPARE(shownNodeImage(node("xianlua")), int(kImageSelectedItem));
        QCOMPARE(s.XLming.toText(), QStringLiteral("a"));
        QCOMPARE(calls, QStringLiteral("R"));

        calls.clear();
        // A design-section click keeps the route's mark, because marks are kept per kind. It
        // reloads the design section first and then the route, which gives "DR".
        window_->TV1_NodeClick(node("shejid1"));
        QVERIFY(isRed(node("xianlua")));
        QVERIFY(isRed(node("shejid1")));
        QCOMPARE(s.DMming.toText(), QStringLiteral("d1"));
        QCOMPARE(calls, QStringLiteral("DR"));

        calls.clear();
        // Clicking a second route moves the mark within the route kind: route a turns black and
        // gets the plain item image back, and route b takes the mark.
        window_->TV1_NodeClick(node("xianlub"));
        QVERIFY(!isRed(node("xianlua")));
        QCOMPARE(shownNodeImage(node("xianlua")), int(kImageItem));
        QVERIFY(isRed(node("xianlub")));
        QCOMPARE(s.XLming.toText(), QStringLiteral("b"));

        calls.clear();
        // A measured-section click stores the section's file name in shujuF and runs all of the
        // hooks in the order D, R, M, D, which gives "DRMD".
        window_->TV1_NodeClick(node("duanmianK1+260.000"));
        QCOMPARE(s.shujuF.toText(), QStringLiteral("K1+260.000"));
        QCOMPARE(shownNodeImage(node("duanmianK1+260.000")), int(kImageSelectedItem));
        QCOMPARE(calls, QStringLiteral("DRMD"));

        // A root: no field and no mark changes, the whole selection is reloaded.
        calls.clear();
        // Clicking a root node changes no field and keeps its expanded-root image, but it still
        // triggers the full reload.
        window_->TV1_NodeClick(node("TV1sheji"));
        QCOMPARE(s.DMming.toText(), QStringLiteral("d1"));
        QVERIFY(!isRed(node("TV1sheji")));
        QCOMPARE(shownNodeImage(node("TV1sheji")), int(kImageExpandedRoot));
        QCOMPARE(calls, QStringLiteral("DRMD"));

        // After a command line opened a file every node is black, the fields stay; the next click
        // marks only its own kind and reloads all three.
        window_->clearTreeMarks();
        calls.clear();
        // With every mark cleared, the click marks only the clicked route, so the design node
        // stays black even though DMming still holds d1.
        window_->TV1_NodeClick(node("xianlua"));
        QVERIFY(!isRed(node("shejid1")));
        QCOMPARE(s.DMming.toText(), QStringLiteral("d1"));
        QCOMPARE(calls, QStringLiteral("DRMD"));
    }

    // TV1_Click sets each root's image from its expanded state: the collapsed route root gets the
    // collapsed image, and the design root, still expanded, keeps the expanded one.
    void rootImagesFollowExpansion() {
        node("TV1xianlu")->setExpanded(false);
        window_->TV1_Click();
        QCOMPARE(shownNodeImage(node("TV1xianlu")), int(kImageCollapsedRoot));
        QCOMPARE(shownNodeImage(node("TV1sheji")), int(kImageExpandedRoot));
    }

    // The route load runs through the window's own hook here, not a recorder, so a missing file
    // reaches the prompter as an error message.
    void aFailingRouteLoadIsAMessage() {
        // The route file is gone: the installed route load reports it and the click ends.
        QVERIFY(QFile::remove(path(QStringLiteral("线路参数/a.psc"))));
        window_->TV1_NodeClick(node("xianlua"));
        // The click stores the route name before the load, so XLming still reads "a" after the
        // load fails.
        QCOMPARE(session_->state.XLming.toText(), QStringLiteral("a"));
        QCOMPARE(prompter_->messages.size(), size_t(1));
        QCOMPARE(prompter_->messages[0].title, QStringLiteral("错误"));
    }

    // --- Adding ---

    void addAcceptsAPlainNameAndRefusesBadOnes() {
        // The dialog is built directly from the route spec without being shown, so addok_Click can
        // be called step by step and result() read after each call.
        auto dialog = window_->items->makeAddDialog(routeAddSpec());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("增加线路"));
        QCOMPARE(dialog->Label1->text(), QStringLiteral("请输入线路名称:"));

        // A duplicate of a node: the message in the box, the dialog stays; a second 确定 with the
        // message still there asks for another name.
        dialog->Text2->setText(QStringLiteral(" a "));
        // Blanks around a name are trimmed before the duplicate check, so " a " matches the
        // existing route a. The box then shows the duplicate message in place of the name, and the
        // dialog is not accepted.
        dialog->addok_Click();
        QCOMPARE(dialog->Text2->text(), QStringLiteral("线路重复!"));
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        prompter_->messages.clear();
        // Confirming while the box still shows the duplicate message does not take the message as
        // a name; the prompter is asked instead to request another name.
        dialog->addok_Click();
        QCOMPARE(dialog->Text2->text(), QStringLiteral("线路重复!"));
        QCOMPARE(prompter_->messages.size(), size_t(1));
        QVERIFY(prompter_->messages[0].text.contains(QStringLiteral("另一个名称")));
        QVERIFY(!dialog->isVisible() && dialog->result() == int(QDialog::Rejected));

        // Names that cannot name a file: a message, no file, no node.
        for (const QString& bad : {QStringLiteral("../x"), QStringLiteral(".."), QStringLiteral("a\u0001b"),
                                   QStringLiteral("a\u200Bb"), QStringLiteral("\u202Eabc"),
                                   QStringLiteral("😀"), QStringLiteral(".hidden")}) {
            // Each refused name, whether a path step, a dot name, a control character, an
            // invisible or direction mark, an emoji or a leading dot, gives exactly one message
            // under the dialog's title and leaves the typed text in the box.
            prompter_->messages.clear();
            dialog->Text2->setText(bad);
            dialog->addok_Click();
            QCOMPARE(prompter_->messages.size(), size_t(1));
            QCOMPARE(prompter_->messages[0].title, QStringLiteral("增加线路"));
            QCOMPARE(dialog->Text2->text(), bad);
        }
        // Checks that "../x" did not escape the route folder into the program root.
        QVERIFY(!QFile::exists(path(QStringLiteral("x.psc"))));

        // A file on disk without a node counts as a duplicate and keeps its content.
        QVERIFY(writeGbkLines(path(QStringLiteral("线路参数/orphan.psc")), {"keep"}).isEmpty());
        // orphan.psc exists on disk but has no node; the add still treats it as a duplicate, so an
        // existing file is never overwritten.
        dialog->Text2->setText(QStringLiteral("orphan"));
        dialog->addok_Click();
        QCOMPARE(dialog->Text2->text(), QStringLiteral("线路重复!"));
        // writeGbkLines ends each line with CR LF, so the untouched file is still the six bytes
        // "keep\r\n".
        QCOMPARE(fileBytes(path(QStringLiteral("线路参数/orphan.psc"))), QByteArray("keep\r\n"));
        QVERIFY(!node("xianluorphan"));

        // A plain name with blanks around it: the trimmed node and an empty file.
        dialog->Text2->setText(QStringLiteral("  主线 "));
        // An accepted add creates an empty file under the trimmed name and adds a black node under
        // the route root. It does not select the route, so XLming stays unset.
        dialog->addok_Click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QTreeWidgetItem* added = node("xianlu主线");
        QVERIFY(added);
        QCOMPARE(added->text(0), QStringLiteral("主线"));
        QCOMPARE(added->parent(), node("TV1xianlu"));
        QCOMPARE(shownNodeImage(added), int(kImageItem));
        QVERIFY(!isRed(added));
        QCOMPARE(fileBytes(path(QStringLiteral("线路参数/主线.psc"))), QByteArray());
        QVERIFY(!session_->state.XLming.isSet());

        // The design-section dialog: its own texts, key and extension.
        auto design = window_->items->makeAddDialog(designSectionAddSpec());
        // The same dialog class serves design sections: the spec supplies the title, the duplicate
        // message, the key prefix "sheji" and the .she extension.
        QCOMPARE(design->windowTitle(), QStringLiteral("增加设计断面"));
        design->Text2->setText(QStringLiteral("d1"));
        design->addok_Click();
        QCOMPARE(design->Text2->text(), QStringLiteral("断面名重复!"));
        design->Text2->setText(QStringLiteral("d3"));
        design->addok_Click();
        QVERIFY(node("shejid3"));
        QVERIFY(QFile::exists(path(QStringLiteral("线路参数/d3.she"))));

        // Blanks only and nothing at all: a message each, nothing added, the dialog stays open.
        auto blank = window_->items->makeAddDialog(routeAddSpec());
        // A box of blanks and an empty box are refused alike, each with one message, and the
        // dialog is not accepted.
        for (const QString& empty : {QStringLiteral("   "), QString()}) {
            prompter_->messages.clear();
            blank->Text2->setText(empty);
            blank->addok_Click();
            QCOMPARE(blank->result(), int(QDialog::Rejected));
            QCOMPARE(prompter_->messages.size(), size_t(1));
            QCOMPARE(prompter_->messages[0].title, QStringLiteral("增加线路"));
        }
        // Three children remain under the route root: a, b and 主线. d3 went under the design root,
        // and every refused name added nothing.
        QCOMPARE(node("TV1xianlu")->childCount(), 3);
    }

    // A second window started on the same folder reads the new route back, so the add must persist
    // to disk before the dialog closes.
    void addedRouteSurvivesARestart() {
        auto dialog = window_->items->makeAddDialog(routeAddSpec());
        dialog->Text2->setText(QStringLiteral("新线"));
        dialog->addok_Click();
        form1 again(*session_, *prompter_);
        again.startUp(root_->path());
        QVERIFY(again.findNode(QStringLiteral("xianlu新线")));
    }

    // This test goes through real widgets: a frame command shows the frame, a mouse click on its
    // add button opens the dialog modally, and keys are typed into it.
    void aNameTypedOverTheDuplicateMessageReplacesIt() {
        // Opened from its frame's button; an existing name typed and Enter, then another name and
        // Enter: the item of the second name, none named after the message.
        const struct {
            const char* frameCommand;
            const char* button;
            const char* existing;
            const char* message;
            const char* newKey;
            const char* wrongFile;
        } cases[] = {
            {"editXL", "zengXL", "a", "线路重复!", "xianlux", "线路参数/线路重复!x.psc"},
            {"editDM", "zengDM", "d1", "断面名重复!", "shejix", "线路参数/断面名重复!x.she"},
        };
        // The window must be shown for the frame button to take a mouse click and for the dialog
        // to open over it.
        window_->show();
        for (const auto& c : cases) {
            // Triggering the frame command shows the frame that holds the add button, which the
            // button must be in before it is clicked.
            commands().menuItem(QString::fromUtf8(c.frameCommand))->trigger();
            QString shown;
            QString selected;
            // After the duplicate message is shown it is fully selected, so the "x" typed next
            // replaces it. The new name is then "x" with key xianlux or shejix, not the message
            // followed by "x".
            whenModal<AddItemDialog>([&](AddItemDialog& dialog) {
                QTest::keyClicks(dialog.Text2, QString::fromUtf8(c.existing));
                QTest::keyClick(dialog.Text2, Qt::Key_Return);
                shown = dialog.Text2->text();
                selected = dialog.Text2->selectedText();
                QTest::keyClicks(dialog.Text2, QStringLiteral("x"));
                QTest::keyClick(dialog.Text2, Qt::Key_Return);
            });
            // The click opens the dialog and blocks until it closes, so the armed step runs while
            // it is open, and the checks below read what the step recorded.
            QTest::mouseClick(commands().frameButton(QString::fromUtf8(c.button)), Qt::LeftButton);
            QCOMPARE(shown, QString::fromUtf8(c.message));
            QCOMPARE(selected, QString::fromUtf8(c.message));
            QVERIFY2(node(c.newKey), c.newKey);
            QVERIFY2(!QFile::exists(path(QString::fromUtf8(c.wrongFile))), c.wrongFile);
        }
    }

    // --- Deleting ---

    void deleteRouteAsksThenDeletesFileNodeAndWritesTheList() {
        // The delete acts on the red route, so route a is marked first; the question goes through
        // the prompter and is answered No.
        window_->TV1_NodeClick(node("xianlua"));
        prompter_->messages.clear();
        prompter_->messageAnswers = {MessageAnswer::No};
        window_->items->shanXL_Click();
        QCOMPARE(prompter_->messages[0].text, QStringLiteral("确定删除:a"));
        QCOMPARE(prompter_->messages[0].title, QStringLiteral("删除线路"));
        QCOMPARE(prompter_->messages[0].icon, MessageIcon::Exclamation);
        QCOMPARE(prompter_->messages[0].buttons, MessageButtons::YesNo);
        // The scripted defaultButton is dereferenced, which relies on the question setting a
        // default; No is the default here.
        QCOMPARE(*prompter_->messages[0].defaultButton, MessageAnswer::No);
        QVERIFY(node("xianlua"));

        // Sets the status panels by hand, since the click above ran no real load.
        window_->panel(2)->setText(QStringLiteral("线路:a")); // as a good load of it leaves it
        window_->panel(3)->setText(QStringLiteral("断面:d1"));
        prompter_->messageAnswers = {MessageAnswer::Yes};
        // Answering Yes removes the node and the file and cuts panel 2 back to its bare prefix.
        // Panel 3 is left alone because it names a design section.
        window_->items->shanXL_Click();
        QVERIFY(!node("xianlua"));
        QCOMPARE(window_->panel(2)->text(), QStringLiteral("线路:"));
        QCOMPARE(window_->panel(3)->text(), QStringLiteral("断面:d1"));
        // The design section is selected and its panel filled the same way, so its delete can be
        // seen clearing panel 3.
        window_->TV1_NodeClick(node("shejid1"));
        window_->panel(3)->setText(QStringLiteral("断面:d1"));
        prompter_->messageAnswers = {MessageAnswer::Yes};
        window_->items->shanDM_Click();
        QVERIFY(!node("shejid1"));
        QCOMPARE(window_->panel(3)->text(), QStringLiteral("断面:"));
        QVERIFY(!QFile::exists(path(QStringLiteral("线路参数/a.psc"))));
        // temp/XL.dat is written again from the remaining routes: only b is left, so it holds
        // "b\r\n".
        QCOMPARE(fileBytes(path(QStringLiteral("temp/XL.dat"))), QByteArray("b\r\n"));
        QVERIFY(!session_->state.XLming.isSet());

        // Nothing red: nothing happens, no question.
        prompter_->messages.clear();
        // With no route red, the command returns before asking anything.
        window_->items->shanXL_Click();
        QVERIFY(prompter_->messages.empty());
    }

    // A route whose file cannot be read: the status bar no longer names the route loaded before.
    void aFailedRouteLoadClearsTheStatusBar() {
        // A route file of twenty commas cannot be read as a route, so the click's load fails with
        // one message and clears the route panel, which still showed a from before.
        QVERIFY(writeGbkLines(path(QStringLiteral("线路参数/b.psc")), {QString(20, u',')}).isEmpty());
        window_->panel(2)->setText(QStringLiteral("线路:a"));
        window_->TV1_NodeClick(node("xianlub"));
        QCOMPARE(prompter_->messages.size(), size_t(1));
        QCOMPARE(window_->panel(2)->text(), QStringLiteral("线路:"));
    }

    // A folder named like a design file, with a folder inside, cannot be removed as a file, so the
    // delete fails.
    void aFailedDeleteKeepsTheNode() {
        // A design section whose "file" is a folder with content cannot be deleted.
        QVERIFY(QDir(path(QStringLiteral("线路参数"))).mkpath(QStringLiteral("busy.she/inner")));
        // The node is built by hand: the key set as Qt::UserRole data on column 0 is what node()
        // finds it by.
        auto* busy = new QTreeWidgetItem(node("TV1sheji"));
        busy->setText(0, QStringLiteral("busy"));
        busy->setData(0, Qt::UserRole, QStringLiteral("shejibusy"));
        window_->TV1_NodeClick(busy);
        prompter_->messages.clear();
        prompter_->messageAnswers = {MessageAnswer::Yes};
        window_->items->shanDM_Click();
        // Two messages arrive: the delete question answered Yes, and then the failure under the
        // delete title. Both the node and the DMming selection are kept.
        QCOMPARE(prompter_->messages.size(), size_t(2));
        QCOMPARE(prompter_->messages[1].title, QStringLiteral("删除设计断面"));
        QVERIFY(node("shejibusy"));
        QCOMPARE(session_->state.DMming.toText(), QStringLiteral("busy"));
    }

    // A row in List1 shows that the measured-section delete clears the point list.
    void deleteMeasuredSections() {
        window_->List1->addItem(QStringLiteral("1,2,3,4"));
        window_->TV1_NodeClick(node("duanmianK1+250.000"));
        prompter_->messages.clear();
        prompter_->messageAnswers = {MessageAnswer::No};
        // Even the No answer clears shujuF and the list; only the node, its file and its red mark
        // stay.
        window_->items->CommandMove_Click();
        QCOMPARE(prompter_->messages[0].title, QStringLiteral("删除所选断面"));
        QVERIFY(!session_->state.shujuF.isSet());
        QCOMPARE(window_->List1->count(), 0);
        QVERIFY(isRed(node("duanmianK1+250.000")));

        prompter_->messageAnswers = {MessageAnswer::Yes};
        // Yes removes both the node and its file.
        window_->items->CommandMove_Click();
        QVERIFY(!node("duanmianK1+250.000"));
        QVERIFY(!QFile::exists(path(QStringLiteral("断面数据/K1+250.000"))));

        // All: also the files without a node, but never a hidden file.
        QVERIFY(writeGbkLines(path(QStringLiteral("断面数据/stray.txt")), {}).isEmpty());
        // A dot file is placed in the folder to show that deleting all skips hidden files.
        QVERIFY(writeGbkLines(path(QStringLiteral("断面数据/.hidden")), {"keep"}).isEmpty());
        prompter_->messages.clear();
        prompter_->messageAnswers = {MessageAnswer::Yes};
        // Deleting all removes every visible file, including stray.txt, which had no node. The
        // entry list asks for hidden files too, so the single remaining entry proves that .hidden
        // survived.
        window_->items->CommandMoveAll_Click();
        QCOMPARE(prompter_->messages[0].text, QStringLiteral("此操作将删除全部实测断面,是否继续?"));
        QCOMPARE(prompter_->messages[0].title, QStringLiteral("删除全部实测断面"));
        QCOMPARE(QDir(path(QStringLiteral("断面数据"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{".hidden"});
        QCOMPARE(node("TV1duanmian")->childCount(), 0);
    }

    // The tree shows the selection by its red marks only: Qt's selection highlight neither covers a
    // mark nor shows on the neighbour that becomes current after a delete.
    void treeShowsTheRedMarksOnly() {
        // Clearing selectionLoads makes clicks run no load, so only the tree's marks and painting
        // are tested.
        window_->selectionLoads = {};
        window_->show();
        QTreeWidget* tree = window_->TV1;
        // Grabs the viewport as painted and counts the pixels that pass a colour test, inside one
        // item's rectangle, or over the whole viewport when the item is null.
        auto countPixels = [tree](QTreeWidgetItem* item, auto test) {
            const QImage image = tree->viewport()->grab().toImage();
            const QRect rect = item ? tree->visualItemRect(item) : image.rect();
            int n = 0;
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                for (int x = rect.left(); x <= rect.right(); ++x)
                    n += test(QColor(image.pixel(x, y))) ? 1 : 0;
            return n;
        };
        // Red is judged by thresholds rather than an exact colour, since anti-aliased text mixes
        // the red with the background.
        auto reddish = [](const QColor& c) { return c.red() > 180 && c.green() < 90 && c.blue() < 90; };
        const QColor highlight = tree->palette().color(QPalette::Active, QPalette::Highlight);
        // The highlight test is an exact match with the active palette's highlight colour, so any
        // painted selection bar counts.
        auto highlighted = [highlight](const QColor& c) { return c == highlight; };

        QTreeWidgetItem* a = node("xianlua");
        tree->setFocus();
        // A real mouse click on the row's centre goes through the tree's click handler, which
        // marks the node and leaves Qt's selection empty.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(a).center());
        QVERIFY(isRed(a));
        QVERIFY(tree->selectedItems().isEmpty());
        QVERIFY(countPixels(a, reddish) > 10);
        QCOMPARE(countPixels(nullptr, highlighted), 0);

        prompter_->messageAnswers = {MessageAnswer::Yes};
        tree->setFocus();
        // The focus is on the tree again so that, after the delete, the tree would give a
        // neighbour the current-item highlight if it painted one.
        window_->items->shanXL_Click();
        QVERIFY(!node("xianlua"));
        QVERIFY(tree->selectedItems().isEmpty());
        QCOMPARE(countPixels(nullptr, highlighted), 0);
        QCOMPARE(countPixels(nullptr, reddish), 0); // no mark left, none suggested
    }

    // --- Menus and toolbar ---

    void menuTable() {
        // Each row gives the action's object name, its caption, its shortcut in portable text (""
        // for none) and whether it starts enabled.
        const struct {
            const char* name;
            const char* caption;
            const char* shortcut;
            bool enabled;
        } rows[] = {
            {"edit", "编辑参数", "", true},
            {"editXL", "线路参数", "Ctrl+L", true},
            {"editDM", "设计断面", "Ctrl+M", true},
            {"editShice", "实测断面", "Ctrl+E", true},
            {"DMSJ", "断面数据", "", true},
            {"xiazai", "下载   ", "Ctrl+D", true},
            {"zhengli", "整理", "Ctrl+A", true},
            {"daoru", "导入", "Ctrl+I", true},
            {"ding", "设置", "", true},
            {"fenxi", "分析计算", "", true},
            {"BIAO", "标注", "", true},
            {"bili", "比例", "", true},
            {"editTu", "修改断面", "", true},
            {"kan", "查看", "", true},
            {"kantu", "断面图", "Ctrl+T", true},
            {"kanbiao", "数据表", "Ctrl+U", true},
            {"baocun", "保存", "", true},
            {"shuju", "图形数据文件(*.krv)", "Ctrl+S", true},
            {"CAD", "CAD图形(*.dxf)", "Ctrl+C", true},
            {"xls", "超欠挖数据表(*.xlsx)", "Ctrl+X", true},
            {"bmp", "保存成图片（*.bmp）", "Ctrl+B", true},
            {"Prin", "打印", "", true},
            {"Ptu", "断面图", "Ctrl+Q", true},
            {"Pbiao", "超欠挖数据表", "Ctrl+N", true},
            {"PICT", "图片", "Ctrl+P", false},
            {"Open", "打开图形文件", "", true},
            {"kong", "炮位计算", "", true},
            {"xianlu", "线路计算", "", true},
            {"PXY", "正算坐标", "Ctrl+Z", true},
            {"XYP", "反算桩号", "Ctrl+F", true},
            {"fang", "开挖放样", "", true},
            {"help", "帮助", "", true},
        };
        // Only the top-level menu actions are read here, in the order they appear on the bar.
        QStringList barOrder;
        for (QAction* action : window_->menuBar()->actions())
            barOrder << action->objectName();
        QCOMPARE(barOrder, QStringList({"edit", "DMSJ", "ding", "fenxi", "BIAO", "bili", "editTu", "kan",
                                        "baocun", "Prin", "Open", "kong", "xianlu", "fang", "help"}));
        for (const auto& row : rows) {
            QAction* item = commands().menuItem(QString::fromUtf8(row.name));
            QVERIFY2(item, row.name);
            QCOMPARE(item->text(), QString::fromUtf8(row.caption));
            // A missing shortcut prints as an empty string, which matches the "" rows.
            QCOMPARE(item->shortcut().toString(QKeySequence::PortableText), QString::fromUtf8(row.shortcut));
            QVERIFY2(item->isEnabled() == row.enabled, row.name);
        }
        // PICT is hidden and also starts disabled, as its row shows.
        QVERIFY(!commands().menuItem("PICT")->isVisible());
        // Installing a routine switches its command on, and keeps PICT out of reach.
        int opened = 0;
        // Installing a routine enables its command, and triggering the command runs the routine
        // exactly once.
        commands().installCommand(QStringLiteral("Open"), [&] { ++opened; });
        commands().menuItem("Open")->trigger();
        QCOMPARE(opened, 1);
        QVERIFY(!commands().menuItem("PICT")->isEnabled());
    }

    // Each row gives a button's number, its key property, its visible caption and the hover text
    // read with shownHoverText.
    void toolbarTable() {
        const struct {
            int number;
            const char* key;
            const char* caption;
            const char* hover;
        } rows[] = {
            {2, "下载", "", "从全站仪下载数据"},
            {3, "导入", "", "从文件导入数据"},
            {5, "设置", "", "断面图初始设置"},
            {6, "计算", "", "分析计算"},
            {7, "标注", "", "标注断面数据"},
            {8, "修改", "", ""},
            {10, "CAD", "", "图形保存成CAD"},
            {11, "krv", "", "数据保存成krv格式"},
            {12, "bmp", "bmp", ""},
            {13, "xls", "", "超欠挖数据表保存成Excel格式"},
            {15, "图形", "", "打印断面图"},
            {16, "数表", "", "打印数据表"},
            {17, "图片", "PICTR ", ""},
            {19, "正算", "", "计算线路坐标和高程"},
            {20, "反查", "", "查询桩号和偏距"},
            {21, "炮位", "", "周边炮位计算"},
            {22, "放样", "", ""},
        };
        // The toolbar holds 22 actions whose data numbers run 1 to 22 in order, so the number a
        // button carries is its position plus one.
        QCOMPARE(window_->ToolbarH->actions().size(), 22);
        for (int n = 1; n <= 22; ++n)
            QCOMPARE(window_->ToolbarH->actions()[n - 1]->data().toInt(), n);
        for (const auto& row : rows) {
            QAction* button = commands().toolbarButton(row.number);
            QCOMPARE(button->property("key").toString(), QString::fromUtf8(row.key));
            QCOMPARE(button->text(), QString::fromUtf8(row.caption));
            QCOMPARE(shownHoverText(button), QString::fromUtf8(row.hover));
        }
        // Button 12 is the one with a caption, "bmp", and its style puts that caption beside the
        // icon.
        auto* bmp =
            qobject_cast<QToolButton*>(window_->ToolbarH->widgetForAction(commands().toolbarButton(12)));
        QCOMPARE(bmp->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        QVERIFY(commands().toolbarButton(5)->isEnabled());
        QVERIFY2(commands().toolbarButton(6)->isEnabled(), "the analysis is installed");
        QVERIFY2(commands().toolbarButton(10)->isEnabled(), "the CAD export is installed");
        QVERIFY(!commands().toolbarButton(17)->isEnabled());
        QVERIFY(!commands().toolbarButton(1)->isVisible());
        QVERIFY(!commands().toolbarButton(9)->isVisible());

        // The dispatcher goes by number; gaps and 17 do nothing.
        QStringList ran;
        // Every routine reached from the toolbar is installed with a recorder, so the dispatch can
        // be read from the order of names.
        for (const char* name : {"xiazai", "daoru", "BIAO", "CAD", "shuju", "bmp", "xls", "Ptu", "Pbiao"})
            commands().installCommand(QString::fromUtf8(name),
                                      [&ran, name] { ran << QString::fromUtf8(name); });
        // Gaps (1, 4, 9, 14, 18), the disabled 17 and the out-of-range 0 and 23 run nothing. The
        // rest map in order: 2 to xiazai, 3 to daoru, 7 to BIAO, 10 to CAD, 11 to shuju, 12 to
        // bmp, 13 to xls, 15 to Ptu and 16 to Pbiao.
        for (int n : {1, 4, 9, 14, 17, 18, 2, 3, 7, 10, 11, 12, 13, 15, 16, 0, 23})
            commands().ToolbarH_ButtonClick(n);
        QCOMPARE(ran, QStringList({"xiazai", "daoru", "BIAO", "CAD", "shuju", "bmp", "xls", "Ptu", "Pbiao"}));
        QVERIFY(commands().toolbarButton(13)->isEnabled());
    }

    // The left frames take turns: showing one hides the others, which are checked as visible
    // relative to the window so that the test needs no show().
    void leftFramesSwitch() {
        commands().menuItem("editXL")->trigger();
        QVERIFY(window_->FrameXL->isVisibleTo(window_.get()));
        QVERIFY(!window_->FrameShice->isVisibleTo(window_.get()));
        QCOMPARE(window_->FrameXL->geometry().top(), 19);
        commands().editDM_Click();
        QVERIFY(window_->FrameDM->isVisibleTo(window_.get()));
        QVERIFY(!window_->FrameXL->isVisibleTo(window_.get()));
        // Once the design frame is shown, its buttons are all enabled and the delete-all button
        // carries the design frame's caption.
        QVERIFY(commands().frameButton("zengDM")->isEnabled());
        QVERIFY(commands().frameButton("bianDM")->isEnabled());
        QVERIFY(commands().frameButton("CommandDaoru")->isEnabled());
        QCOMPARE(commands().frameButton("CommandMoveAll")->text(), QStringLiteral("删除全部断面"));
    }

    // Tall narrow buttons, one character a line: the caption's ink is a column far taller than wide.
    void leftFrameButtonsAreTallAndNarrow() {
        // Shown so the buttons are laid out. The three rectangles start at 0, 124 and 248 with a
        // height of 125, so neighbours overlap by one pixel.
        window_->show();
        const char* names[] = {"CommandDaoru", "CommandMove", "CommandMoveAll"};
        for (int i = 0; i < 3; ++i) {
            QPushButton* button = commands().frameButton(QString::fromUtf8(names[i]));
            QCOMPARE(button->geometry(), QRect(1, 124 * i, 29, 125));
        }
        QPushButton* button = commands().frameButton("CommandMove");
        QCOMPARE(button->text(), QStringLiteral("删除当前所选"));
        // A pixel counts as ink when its lightness is within 60 of the button text colour. A
        // three-pixel margin is skipped so the button's frame is not counted, and the ink's
        // bounding box grows over every match.
        const QImage image = button->grab().toImage();
        const QColor ink = button->palette().color(QPalette::ButtonText);
        QRect inked;
        for (int y = 3; y < image.height() - 3; ++y)
            for (int x = 3; x < image.width() - 3; ++x) {
                const QColor c(image.pixel(x, y));
                if (qAbs(c.lightness() - ink.lightness()) < 60)
                    inked |= QRect(x, y, 1, 1);
            }
        // The ink's bounding box must be more than five times as tall as it is wide, with the
        // text's characters stacked one per line.
        QVERIFY2(inked.height() > 5 * inked.width(),
                 qPrintable(QStringLiteral("%1 x %2").arg(inked.width()).arg(inked.height())));
        QVERIFY(inked.height() > 80); // six lines
    }

    // --- Guarded commands and openers ---

    void analysisGuard() {
        // Each row leaves out one part of the selection. The checks go route, design, measured,
        // and the first missing part gives the message, so row two, with only the design empty,
        // asks for the design.
        int analysed = 0;
        commands().installAnalysis([&] { ++analysed; });
        SharedState& s = session_->state;
        const struct {
            const char *route, *design, *measured, *text, *title;
        } rows[] = {
            {"", "", "", "请选择线路", "线路未选择"},
            {"r", "", "m", "请选择设计断面", "设计断面未选择"},
            {"r", "d", "", "请选择实测断面", "实测断面未选择"},
        };
        for (const auto& row : rows) {
            s.XLming = row.route;
            s.DMming = row.design;
            s.shujuF = row.measured;
            prompter_->messages.clear();
            // Toolbar button 6 and the menu command fenxi pass through the same guard, so three
            // refusals and then one successful call count one analysis.
            commands().ToolbarH_ButtonClick(6);
            QCOMPARE(prompter_->messages.size(), size_t(1));
            QCOMPARE(prompter_->messages[0].text, QString::fromUtf8(row.text));
            QCOMPARE(prompter_->messages[0].title, QString::fromUtf8(row.title));
            QCOMPARE(prompter_->messages[0].icon, MessageIcon::Exclamation);
        }
        QCOMPARE(analysed, 0);
        s.shujuF = "m";
        commands().menuItem("fenxi")->trigger();
        QCOMPARE(analysed, 1);
    }

    // The editor is a local widget registered under the key forXiugai, so the test can see it
    // shown without building the real window.
    void sectionEditorGuardAndOpeners() {
        QWidget editor;
        commands().installWindow(QStringLiteral("forXiugai"), [&] { return &editor; });
        commands().editTu_Click();
        QCOMPARE(prompter_->messageTexts(), QStringList({"无断面数据,请先计算并标注!"}));
        // Point numbers of a located section are no analysis.
        session_->tables.resultTable.at(1, 1) = 1.5;
        commands().editTu_Click();
        QCOMPARE(prompter_->messageTexts().last(), QStringLiteral("无断面数据,请先计算并标注!"));
        session_->tables.analysedSection = QStringLiteral("m");
        commands().editTu_Click();
        QCOMPARE(prompter_->messageTexts().last(), QStringLiteral("无标注数据,请先标注!"));
        // With analysis present but no annotations, the message changes and carries the title
        // 数据错误.
        QCOMPARE(prompter_->messages.back().title, QStringLiteral("数据错误"));
        session_->tables.shownAnnotations.at(1, 1) = 1.0;
        // Once an annotation value is set, toolbar button 8 passes the guard and shows the editor.
        commands().ToolbarH_ButtonClick(8);
        QVERIFY(editor.isVisible());
        // Above the main window as the window it owns, never above every other window: the dialogs
        // opened over it would open behind it.
        QVERIFY(!(editor.windowFlags() & Qt::WindowStaysOnTopHint));

        // The forward computation: shown, the shared point table and its list emptied, every time.
        QWidget forward;
        int listCleared = 0;
        // The forward window is installed with a second routine, which is run together with
        // emptying the shared point store on every opening.
        commands().installWindow(
            QStringLiteral("zhengsuan"), [&] { return &forward; }, [&] { ++listCleared; });
        session_->tables.pointStore.at(5, 3) = 2.0;
        // The menu PXY and toolbar button 19 open the same window, so the list routine runs twice.
        commands().menuItem("PXY")->trigger();
        commands().ToolbarH_ButtonClick(19);
        QVERIFY(forward.isVisible());
        QVERIFY(session_->tables.pointStore.at(5, 3).isEmpty());
        QCOMPARE(listCleared, 2);
        QVERIFY(window_->windows().find(QStringLiteral("zhengsuan")) == &forward);
        // Both local widgets are closed before they go out of scope at the end of the test.
        forward.close();
        editor.close();
    }

    // 下载 opens the instrument link window, modeless; closing the main window closes it and its port,
    // and the next 下载 makes a new one.
    void instrumentLinkOpensAndShutdownClosesIt() {
        // Button 2 creates the instrument link window and registers it under the key tongxun; the
        // QPointer turns null once that window is deleted.
        commands().ToolbarH_ButtonClick(2);
        QPointer<tongxun> link = qobject_cast<tongxun*>(window_->windows().find(QStringLiteral("tongxun")));
        QVERIFY(link);
        QVERIFY(link->isVisible());
        QVERIFY(!link->isModal());
        QCOMPARE(link->windowTitle(), QStringLiteral("数据下载"));
        // A second 下载 while the window exists brings back the same window and does not create
        // another.
        commands().menuItem("xiazai")->trigger();
        QCOMPARE(window_->windows().find(QStringLiteral("tongxun")), link.data());
        // Closing the main window deletes the link window later, so QTRY_VERIFY keeps processing
        // events until the pointer is null.
        window_->close();
        QTRY_VERIFY(!link);
        // run() dispatches by command name, and finding no window registered it creates a fresh
        // one with its port panel at the initial text.
        commands().run(QStringLiteral("xiazai"));
        auto* again = qobject_cast<tongxun*>(window_->windows().find(QStringLiteral("tongxun")));
        QVERIFY(again);
        QCOMPARE(linkPanel(*again, 2)->text(), QStringLiteral("通迅口状态:"));
        again->close();
    }

    // In the instrument link's buffer Tab moves on to the port list, as in every other box, and puts
    // no tab into the data; a pasted tab is data like any other and stays.
    void tabInTheInstrumentBufferMovesTheFocusOn() {
        // The window is shown and the link window awaited as active, because real clicks and key
        // presses need an active window to reach.
        window_->show();
        commands().menuItem("xiazai")->trigger();
        auto* link = qobject_cast<tongxun*>(window_->windows().find(QStringLiteral("tongxun")));
        QVERIFY(link);
        QVERIFY(QTest::qWaitForWindowActive(link));
        QTest::mouseClick(link->Text1->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        QTRY_VERIFY(link->Text1->hasFocus());
        QTest::keyClicks(link->Text1, QStringLiteral("1,2"));
        // Tab is sent to whatever holds the focus at that moment, as a keyboard would send it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(!link->Text1->hasFocus());
        QWidget* focus = QApplication::focusWidget();
        // The focus may land on the combo box or on a child of it, such as an editable combo's
        // line edit; either counts as the port list.
        QVERIFY(focus == link->ImageComboCom || link->ImageComboCom->isAncestorOf(focus));
        QCOMPARE(link->bufferText(), QStringLiteral("1,2"));

        // A pasted tab goes through the clipboard, not a Tab key press, so it is kept as data in
        // the buffer.
        QApplication::clipboard()->setText(QStringLiteral("\t3"));
        QTest::mouseClick(link->Text1->viewport(), Qt::LeftButton, {}, QPoint(200, 10));
        QTRY_VERIFY(link->Text1->hasFocus());
        QTest::keyClick(link->Text1, Qt::Key_End);
        QTest::keyClick(link->Text1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(link->bufferText(), QStringLiteral("1,2\t3"));
        link->close();
    }

    // 帮助 opens Help.html through the desktop (the seam records the URL instead): the program
    // folder's copy first, then the one beside the program; a missing or unopenable file is said.
    void helpOpensTheProgramFoldersCopyFirst() {
        // A copy in the program folder comes first, so the seam must receive that file's URL and
        // no message is shown.
        QVERIFY(writeGbkLines(path("Help.html"), {"<html></html>"}).isEmpty());
        QList<QUrl> asked;
        commands().openHelp = [&](const QUrl& url) {
            asked << url;
            return true;
        };
        commands().menuItem("help")->trigger();
        QCOMPARE(asked, QList<QUrl>{QUrl::fromLocalFile(path("Help.html"))});
        QVERIFY(prompter_->messages.empty());

        // The desktop cannot show it (no web browser): the program's own window shows it, the
        // shipped help here.
        QVERIFY(QFile::remove(path("Help.html")));
        // OSTREL_HELP_BESIDE_PROGRAM is a build-supplied path to the help file shipped beside the
        // program. It is copied into the program folder so the help window opens real content.
        QVERIFY(QFile::copy(QStringLiteral(OSTREL_HELP_BESIDE_PROGRAM), path("Help.html")));
        // The seam reports that the desktop could not open the file, which makes the command fall
        // back to its own help window.
        commands().openHelp = [](const QUrl&) { return false; };
        commands().help_Click();
        QVERIFY(prompter_->messages.empty());
        HelpWindow* shown = commands().helpWindow();
        QVERIFY(shown);
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->windowTitle(), QStringLiteral("帮助"));
        QCOMPARE(shown->browser()->source(), QUrl::fromLocalFile(path("Help.html")));
        QVERIFY(shown->browser()->toPlainText().contains(QStringLiteral("Ostrel 隧道开挖测量控制 使用帮助")));
        QVERIFY(shown->browser()->toPlainText().contains(QStringLiteral("窗口：线路桩号反查")));
        // Asked again, the same window comes forward.
        commands().help_Click();
        QCOMPARE(commands().helpWindow(), shown);
        shown->close();
    }

    void missingHelpIsSaid() {
        // Neither the program folder nor the test's own folder holds a Help.html.
        bool opened = false;
        // The assignment also returns true, so the seam would both report success and record that
        // it was called.
        commands().openHelp = [&](const QUrl&) { return opened = true; };
        commands().help_Click();
        QVERIFY(!opened);
        QCOMPARE(prompter_->messages.size(), std::size_t(1));
        const QString text = prompter_->messages[0].text;
        // The message lists every place that was searched, each in native separators: first the
        // program folder, then the application's directory.
        QVERIFY(text.startsWith(QStringLiteral("找不到帮助文件 Help.html")));
        QVERIFY(text.contains(QDir::toNativeSeparators(path("Help.html"))));
        QVERIFY(text.contains(QDir::toNativeSeparators(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Help.html")))));
    }

    void helpCandidatesInOrder() {
        // The program folder comes before the application directory. When the two are the same
        // folder, even with a trailing slash, it is listed once, and an empty program folder is
        // left out.
        QCOMPARE(helpFileCandidates("/data/project", "/opt/ostrel"),
                 (QStringList{"/data/project/Help.html", "/opt/ostrel/Help.html"}));
        QCOMPARE(helpFileCandidates("/opt/ostrel/", "/opt/ostrel"), QStringList{"/opt/ostrel/Help.html"});
        QCOMPARE(helpFileCandidates("", "/opt/ostrel"), QStringList{"/opt/ostrel/Help.html"});
    }

    // The build puts the help beside the program, in Chinese, with a section for every topic.
    void shippedHelpDescribesTheProgram() {
        // Reads the shipped file straight from the build path to check its encoding mark and its
        // structure.
        QFile file(QStringLiteral(OSTREL_HELP_BESIDE_PROGRAM));
        QVERIFY2(file.open(QIODevice::ReadOnly), OSTREL_HELP_BESIDE_PROGRAM);
        const QString html = QString::fromUtf8(file.readAll());
        QVERIFY(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        for (const char* id :
             {"project", "main-window", "route", "design-section", "import", "sorting", "analysis", "sheet",
              "settings", "window-route-editor", "window-design-section-editor", "window-instrument-link",
              "window-forward", "window-inverse", "window-setting-out", "window-section-editor",
              "window-dialogs", "window-blast-holes"}) {
            // Each topic needs both its section and a link to it, so a section that nothing links
            // to, or a link to a missing section, fails.
            QVERIFY2(html.contains(QStringLiteral("<section id=\"%1\">").arg(QLatin1String(id))), id);
            QVERIFY2(html.contains(QStringLiteral("href=\"#%1\"").arg(QLatin1String(id))), id);
        }
        QVERIFY(html.contains(QStringLiteral("线路参数编辑")));
    }

    // --- Settings dialogs ---

    void initialSettingsConfirmSavesAndApplies() {
        // The settings file is prewritten with a first line, an empty second line and a third
        // line, to see which values the dialog reads back and which it fills in.
        QVERIFY(writeGbkLines(path("temp/shezhi.txt"), {"旧项目", "", "建设单位甲"}).isEmpty());
        session_->state.DMhao = QStringLiteral("1+500");
        whenModal<dingwei>([this](dingwei& d) {
            QCOMPARE(d.Text11->text(), QStringLiteral("旧项目"));
            // A line end pasted into a box would shift every later line of the file: the box refuses it.
            d.Text11->insert(QStringLiteral("\n合同号"));
            QCOMPARE(d.Text11->text(), QStringLiteral("旧项目"));
            // The second line of the file is empty, yet the box shows B8.
            QCOMPARE(d.Text12->text(), QStringLiteral("B8"));
            QCOMPARE(d.Text6->text(), QStringLiteral("1+500"));
            QVERIFY(!d.Text4->isEnabled());
            d.Text9->setText(QStringLiteral(" 某隧道 "));
            // Ticking Check1 enables the origin-override boxes; the first box starts at "0".
            d.Check1->click();
            QCOMPARE(d.Text4->text(), QStringLiteral("0"));
            d.Text4->setText(QStringLiteral("abc"));
            // Text4 holding "abc" gives the single message counted after the dialog closes, and
            // the dialog stays open.
            d.dingok_Click(); // refused: the dialog stays
            QVERIFY(d.isVisible());
            d.Text4->setText(QStringLiteral("-1.5"));
            // An empty second override box is taken as 0, and the box is shown as 读取 afterwards.
            d.Text5->clear();
            d.dingok->click();
        });
        commands().ToolbarH_ButtonClick(5);
        SharedState& s = session_->state;
        QCOMPARE(prompter_->messages.size(), size_t(1));
        QCOMPARE(s.DMpian.toNumber(), -1.5);
        QCOMPARE(s.DMgao.toNumber(), 0.0);
        QCOMPARE(commands().dingweiDialog().Text5->text(), QStringLiteral("读取"));
        QCOMPARE(s.Khao.toText(), QStringLiteral("K1+500"));
        QCOMPARE(s.Cs1.toText(), QStringLiteral("旧项目"));
        QCOMPARE(window_->panel(4)->text(), QStringLiteral("工程:某隧道"));
        QCOMPARE(window_->titleBlock.Text12, QStringLiteral("建设单位:建设单位甲"));
        QCOMPARE(window_->originOverride.Check1, 1);
        QCOMPARE(window_->initialSettings.Text6, QStringLiteral("1+500"));
        // The file is written again as ten GBK lines with CR LF endings: the three read back (the
        // empty second line now B8), three empty lines, K, IV, the trimmed project name and 开挖断面.
        QCOMPARE(fileBytes(path("temp/shezhi.txt")),
                 gbk(QStringLiteral(
                     "旧项目\r\nB8\r\n建设单位甲\r\n\r\n\r\n\r\nK\r\nIV\r\n某隧道\r\n开挖断面\r\n")));
    }

    void initialSettingsCancelAppliesNothingAndAnalysesOnlyAFullSelection() {
        int analysed = 0;
        commands().installAnalysis([&] { ++analysed; });
        // A drawing-list value and DMgong are preset, so a cancel can be seen keeping DMgong and
        // its copy in column 6 of row 1.
        session_->tables.drawList.at(1, 0) = QStringLiteral("str");
        session_->state.DMgong = QStringLiteral("在用");
        whenModal<dingwei>([](dingwei& d) {
            d.Text9->setText(QStringLiteral("未确认"));
            d.dingcan->click();
        });
        // The cancel writes no settings file and runs no analysis while the selection is
        // incomplete.
        commands().ding_Click();
        QCOMPARE(session_->state.DMgong.toText(), QStringLiteral("在用"));
        QCOMPARE(session_->tables.drawList.at(1, 6).toText(), QStringLiteral("在用"));
        QVERIFY(!QFile::exists(path("temp/shezhi.txt")));
        QCOMPARE(analysed, 0);
        // The box keeps what was typed for the next opening.
        QCOMPARE(commands().dingweiDialog().Text9->text(), QStringLiteral("未确认"));

        // With route, design and measured all set, even a cancel runs the analysis once.
        session_->state.XLming = "r";
        session_->state.DMming = "d";
        session_->state.shujuF = "m";
        whenModal<dingwei>([](dingwei& d) { d.dingcan->click(); });
        commands().ding_Click();
        QCOMPARE(analysed, 1);
    }

    void initialSettingsReportsAFailedSave() {
        // Removing the temp folder makes the settings file impossible to write. The save then
        // fails with one message titled 初始设置, and the project panel is not updated.
        QVERIFY(QDir(root_->path()).rmdir("temp"));
        whenModal<dingwei>([](dingwei& d) { d.dingok->click(); });
        commands().ding_Click();
        QCOMPARE(prompter_->messages.size(), size_t(1));
        QCOMPARE(prompter_->messages[0].title, QStringLiteral("初始设置"));
        QCOMPARE(window_->panel(4)->text(), QStringLiteral("工程:"));
    }

    void initialSettingsKeyNavigation() {
        // The dialog is shown directly, without exec, so the key checks run in this test's own
        // flow.
        dingwei& d = commands().dingweiDialog();
        d.Check1->click(); // Text4 and Text5 take the focus only while the override is ticked
        d.show();
        QApplication::setActiveWindow(&d);
        // Each row puts the focus on one box, presses one key and names the widget that must hold
        // the focus afterwards. Left in Text9 keeps the focus where it is, and Return there moves
        // it to the OK button.
        const struct {
            QLineEdit* from;
            Qt::Key key;
            QWidget* to;
        } rows[] = {
            {d.Text5, Qt::Key_Return, d.Text6}, {d.Text6, Qt::Key_Down, d.Text7},
            {d.Text7, Qt::Key_Up, d.Text9},     {d.Text8, Qt::Key_Right, d.Text10},
            {d.Text10, Qt::Key_Enter, d.Text9}, {d.Text9, Qt::Key_Up, d.Text10},
            {d.Text9, Qt::Key_Left, d.Text9},   {d.Text9, Qt::Key_Return, d.dingok},
            {d.Text6, Qt::Key_Left, d.Text5},
        };
        for (const auto& row : rows) {
            row.from->setFocus();
            QTest::keyClick(row.from, row.key);
            QCOMPARE(QApplication::focusWidget(), row.to);
        }
        QVERIFY(d.isVisible()); // Enter never presses a button
        d.hide();
    }

    // The scale box starts at 100; a scale of 0 is refused with the one message counted below.
    void scaleDialog() {
        whenModal<DialogBili>([](DialogBili& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("绘图比例"));
            QCOMPARE(d.Label1->text(), QStringLiteral("绘图比例 1："));
            QCOMPARE(d.Text1->text(), QStringLiteral("100"));
            d.Text1->setText(QStringLiteral("0"));
            d.OKButton_Click(); // refused
            QVERIFY(d.isVisible());
            d.Text1->setText(QStringLiteral("250"));
            d.OKButton->click();
        });
        commands().menuItem("bili")->trigger();
        QCOMPARE(prompter_->messages.size(), size_t(1));
        QCOMPARE(session_->state.BL.toNumber(), 250.0);
        // An accepted scale is stored both as the number BL and as the remembered text of the box.
        QCOMPARE(window_->scaleSetting.Text1, QStringLiteral("250"));

        whenModal<DialogBili>([](DialogBili& d) {
            QCOMPARE(d.Text1->text(), QStringLiteral("250"));
            d.Text1->setText(QStringLiteral("500"));
            d.CancelButton->click();
        });
        // A cancel after typing 500 changes neither value, and the box shows 250 again on the next
        // opening.
        commands().bili_Click();
        QCOMPARE(session_->state.BL.toNumber(), 250.0);
        QCOMPARE(window_->scaleSetting.Text1, QStringLiteral("250"));
        QCOMPARE(commands().biliDialog().Text1->text(), QStringLiteral("250"));
        // Text2 is a string the dialog sets by the button that closed it: "Ca" after a cancel,
        // "OK" after an accept, as the next test shows.
        QCOMPARE(commands().biliDialog().Text2, QStringLiteral("Ca"));
    }

    // After a cancel with the mouse the focus was on 取消: the next opening starts in the scale box
    // again, and a scale typed there with Enter is taken.
    void scaleBoxHasTheFocusOnEveryOpening() {
        // The cancel is pressed with the focus moved onto it first, the way a mouse click leaves
        // it.
        whenModal<DialogBili>([](DialogBili& d) {
            QCOMPARE(d.focusWidget(), d.Text1);
            d.CancelButton->setFocus();
            d.CancelButton->click();
        });
        commands().bili_Click();
        whenModal<DialogBili>([](DialogBili& d) {
            QCOMPARE(d.focusWidget(), d.Text1);
            QCoreApplication::processEvents(); // the selection the focus makes
            // Once the focus selects the box's text, the typed "300" replaces it in full, and
            // Return accepts.
            QTest::keyClicks(d.Text1, QStringLiteral("300"));
            QTest::keyClick(d.Text1, Qt::Key_Return);
        });
        commands().bili_Click();
        QCOMPARE(commands().biliDialog().Text2, QStringLiteral("OK"));
        QCOMPARE(session_->state.BL.toNumber(), 300.0);
    }

    // The number boxes of the settings dialogs given a text the number rule refuses, typed as a
    // person does and confirmed: one message names the box and the text, the dialog stays with the
    // focus in the box and its text selected, and no setting changes. Before, the scale was refused
    // as "绘图比例应为大于0、不大于100000000的数" and the origin override as "…应为数字（绝对值不大于
    // 100000000）", neither naming the text nor giving the box the focus back.
    void settingsBoxesRefuseWhatTheNumberRuleRefuses() {
        // The two override values are preset to non-zero numbers, so any change made by a refused
        // text would show.
        SharedState& s = session_->state;
        s.DMpian = 2.5;
        s.DMgao = 1.25;
        const double scale = s.BL.toNumber();
        std::vector<RefusalSeen> seen;
        whenModal<DialogBili>([&](DialogBili& d) {
            QVERIFY(QTest::qWaitForWindowActive(&d));
            // typeRefusedTexts types each text the number rule refuses into the box, confirms it
            // with the given action, and returns what it saw. verifyRefusals then checks each
            // record against the box's label.
            seen = typeRefusedTexts(*prompter_, d.Text1, [&d] { QTest::keyClick(d.Text1, Qt::Key_Return); });
            d.CancelButton->click();
        });
        commands().menuItem("bili")->trigger();
        verifyRefusals(seen, QStringLiteral("绘图比例"));
        QCOMPARE(s.BL.toNumber(), scale);

        for (const char* name : {"Text4", "Text5"}) {
            const QString box = QString::fromLatin1(name);
            whenModal<dingwei>([&](dingwei& d) {
                QVERIFY(QTest::qWaitForWindowActive(&d));
                // The override boxes take input only while Check1 is ticked, so it is ticked with
                // a real click if it is not already.
                if (!d.Check1->isChecked())
                    QTest::mouseClick(d.Check1, Qt::LeftButton);
                auto* typed = d.findChild<QLineEdit*>(box);
                seen = typeRefusedTexts(*prompter_, typed,
                                        [&d] { QTest::mouseClick(d.dingok, Qt::LeftButton); });
                // Resets the box to a valid number before the cancel.
                typed->setText(QStringLiteral("0"));
                d.dingcan->click();
            });
            commands().menuItem("ding")->trigger();
            verifyRefusals(seen, box == u"Text4" ? QStringLiteral("设计断面原点距设计线距离")
                                                 : QStringLiteral("设计断面原点距路面高差"));
            QCOMPARE(s.DMpian.toNumber(), 2.5);
            QCOMPARE(s.DMgao.toNumber(), 1.25);
            QVERIFY(!QFile::exists(path("temp/shezhi.txt")));
        }
    }

    // The dialogs' own rules (a scale above 0, whole decimals up to 10, an origin override that is a
    // number), given a text longer than the 15 characters a box selects on focus: the refused box has
    // the focus back with all of its text selected, so that a number typed next replaces all of it.
    void theDialogsOwnRefusalsSelectTheWholeText() {
        struct Seen {
            QWidget* focus = nullptr;
            QString selected;
        };
        // Clears the box, types the text as keys, confirms it, then lets events run, because the
        // selection a box makes on focus follows the focus asynchronously. It returns the widget
        // holding the focus and the box's selected text.
        auto refuse = [](QLineEdit* box, const QString& text, const std::function<void()>& confirm) {
            QCoreApplication::processEvents(); // the dialog's opening done, as before a person types
            box->clear();
            QTest::keyClicks(box, text);
            confirm();
            QCoreApplication::processEvents(); // the selection a box makes on focus follows the focus
            return Seen{QApplication::focusWidget(), box->selectedText()};
        };
        // Seventeen characters long, past the 15 a box selects on focus, and worth zero, which the
        // scale rule refuses.
        const QString zeroScale = QStringLiteral("0.000000000000000");
        Seen scale;
        whenModal<DialogBili>([&](DialogBili& d) {
            QVERIFY(QTest::qWaitForWindowActive(&d));
            scale = refuse(d.Text1, zeroScale, [&d] { QTest::keyClick(d.Text1, Qt::Key_Return); });
            d.CancelButton->click();
        });
        commands().menuItem("bili")->trigger();
        QCOMPARE(prompter_->messageTexts().last(), QStringLiteral("绘图比例应为大于0、不大于100000000的数"));
        QCOMPARE(scale.selected, zeroScale);

        // Sixteen characters of value 12, which is over the limit of 10, so the dialog's own rule
        // refuses it.
        const QString manyDecimals = QStringLiteral("0000000000000012");
        Seen decimals;
        whenModal<XiaoShuWeiShu>([&](XiaoShuWeiShu& d) {
            QVERIFY(QTest::qWaitForWindowActive(&d));
            decimals = refuse(d.Text2, manyDecimals, [&d] { QTest::mouseClick(d.Command9, Qt::LeftButton); });
            QCOMPARE(decimals.focus, static_cast<QWidget*>(d.Text2));
            d.Command5->click();
        });
        // ask builds and runs the decimals dialog modally over the main window, and the armed step
        // runs inside it. Command5 closes it with FIXT still 3.
        XiaoShuWeiShu::ask(session_->state, *prompter_, window_.get());
        QCOMPARE(decimals.selected, manyDecimals);
        QCOMPARE(session_->state.FIXT.toNumber(), 3.0);

        const QString notANumber = QStringLiteral("abcdefghijklmnopqrs");
        // Loops over pointers to the two members, so the same steps run for each override box.
        for (QLineEdit* dingwei::*refused : {&dingwei::Text4, &dingwei::Text5}) {
            Seen origin;
            whenModal<dingwei>([&](dingwei& d) {
                QVERIFY(QTest::qWaitForWindowActive(&d));
                if (!d.Check1->isChecked())
                    QTest::mouseClick(d.Check1, Qt::LeftButton);
                // Both boxes start as valid numbers, so only the box under test fails.
                d.Text4->setText(QStringLiteral("0"));
                d.Text5->setText(QStringLiteral("0"));
                QLineEdit* box = d.*refused;
                origin = refuse(box, notANumber, [&d] { QTest::mouseClick(d.dingok, Qt::LeftButton); });
                QCOMPARE(origin.focus, static_cast<QWidget*>(box));
                box->setText(QStringLiteral("0"));
                d.dingcan->click();
            });
            commands().menuItem("ding")->trigger();
            QCOMPARE(origin.selected, notANumber);
        }
    }

    void decimalsDialog() {
        SharedState& s = session_->state;
        {
            // The dialog starts from the session's current count of decimals, 3 in a fresh
            // session.
            XiaoShuWeiShu d(s, *prompter_);
            QCOMPARE(d.Text2->text(), QStringLiteral("3"));
            // 11 is above 10, 2.9 is not whole, -4 is negative and abc is not a number: four
            // refusals and four messages, and FIXT stays 3.
            for (const char* bad : {"11", "2.9", "-4", "abc"}) {
                d.Text2->setText(QString::fromUtf8(bad));
                d.Command9_Click();
                QCOMPARE(d.result(), int(QDialog::Rejected));
            }
            QCOMPARE(prompter_->messages.size(), size_t(4));
            QCOMPARE(s.FIXT.toNumber(), 3.0);
            d.Text2->setText(QStringLiteral("0"));
            d.Command9_Click();
            // The format text follows the count: 0 decimals give "0.", and 3 give "0.000" below.
            QCOMPARE(s.AAAA.toText(), QStringLiteral("0."));
        }
        XiaoShuWeiShu again(s, *prompter_);
        QCOMPARE(again.Text2->text(), QStringLiteral("3"));
        again.Text2->setText(QStringLiteral("5"));
        // The count typed in the box, 5, is not kept: after Command5, FIXT is still 3 and the
        // format text is rebuilt for 3 decimals.
        again.Command5_Click();
        QCOMPARE(s.FIXT.toNumber(), 3.0);
        QCOMPARE(s.AAAA.toText(), QStringLiteral("0.000"));
    }

    // Its only caller, 整理, leaves the main window's point list as it is, and so does its 取消.
    void coordinateOrderDialog() {
        // A row in List1 shows that neither the accepted nor the cancelled order touches the main
        // window's point list.
        SharedState& s = session_->state;
        window_->List1->addItem(QStringLiteral("p"));
        {
            // The dialog starts on XYZ. Choosing YXZ and confirming sets s.YXZ and leaves s.A
            // empty.
            XYZorYXZ d(s, window_.get());
            QVERIFY(d.OptXYZ->isChecked());
            d.OptYXZ->setChecked(true);
            d.OKButton_Click();
            QVERIFY(s.YXZ);
            QVERIFY(s.A.isEmpty());
            QCOMPARE(window_->List1->count(), 1);
        }
        XYZorYXZ d(s, window_.get());
        // The second dialog opens on the stored choice, YXZ. Picking XYZ and closing by the frame
        // keeps s.YXZ set and leaves s.A reading "Cancel".
        QVERIFY(d.OptYXZ->isChecked());
        d.OptXYZ->setChecked(true);
        d.show();
        d.close(); // the window frame counts as 取消
        QVERIFY(s.YXZ);
        QCOMPARE(s.A.toText(), QStringLiteral("Cancel"));
        QCOMPARE(window_->List1->count(), 1);
    }
};

// QTEST_MAIN makes the QApplication and runs each private slot with init and cleanup around it.
// The .moc include is needed because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(MainCommandsTest)
#include "MainCommandsTest.moc"
