/*
 * Drives form1, the main window, through startUp against a temporary program folder that
 * initTestCase builds once, then checks what it shows and what it stores. Each test makes its own
 * Session and ScriptedPrompter, hands both to form1, and calls startUp before touching the window.
 * The Session carries the state and tables the window writes. The prompter records messages
 * instead of showing dialogs, so a test can read them. The later tests show the window and check
 * its layout, zoom keys, error handling, window placement and tree icons.
 */
#include "app/MainWindow.h"
#include "TreeNodeImage.h"
#include "app/MainCommands.h"
#include "app/MainLayout.h"
#include "app/ProjectListing.h"
#include "app/SheetView.h"
#include "platform/ScriptedPrompter.h"
#include "state/Session.h"
#include "state/TextFile.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <new>

using namespace ostrel;
using ostrel::test::shownNodeImage;

// root_ lives as long as the test object, so every slot reads the same folder, and it is removed
// when the run ends.
class MainWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir root_;

    // Builds the folder startUp reads: three data subfolders with empty files, plus
    // temp/shezhi.txt holding ten settings lines in GBK. QVERIFY here only returns from this
    // helper on failure.
    void makeProgramFolder() {
        QDir dir(root_.path());
        dir.mkpath(QStringLiteral("线路参数"));
        dir.mkpath(QStringLiteral("断面数据"));
        dir.mkpath(QStringLiteral("temp"));
        // The names are UTF-8 literals because the folder names are Chinese. The tree keys the
        // tests expect are a node prefix plus the base name: a.psc gives xianlua, b.she gives
        // shejib, and K1+250.000 gives duanmianK1+250.000.
        for (const char* name : {"线路参数/a.psc", "线路参数/b.she", "断面数据/K1+250.000"})
            QVERIFY(writeGbkLines(root_.filePath(QString::fromUtf8(name)), {}).isEmpty());
        // writeGbkLines reports an error as text, so an empty result means the file was written.
        QVERIFY(writeGbkLines(root_.filePath("temp/shezhi.txt"),
                              {"隧道工程", "HT-01", "建设", "设计", "施工", "监理", "7", "8", "9", "10"})
                    .isEmpty());
    }

private slots:
    // Runs once before every other slot, so the folder exists for all of them.
    void initTestCase() { makeProgramFolder(); }

    void startUpFillsTreeTitleBlockAndDefaults() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        window.startUp(root_.path());

        QTreeWidget* tree = window.TV1;
        QCOMPARE(tree->topLevelItemCount(), 3);
        const QStringList keys{"TV1xianlu", "xianlua",     "TV1sheji",
                               "shejib",    "TV1duanmian", "duanmianK1+250.000"};
        for (const QString& key : keys) {
            QTreeWidgetItem* node = window.findNode(key);
            QVERIFY2(node, qPrintable(key));
            QCOMPARE(node->foreground(0).color(), QColor(Qt::black));
            // Only nodes that have children are expected to be expanded; leaves have nothing to
            // open.
            if (node->childCount() > 0)
                QVERIFY(node->isExpanded());
        }
        QCOMPARE(window.findNode("xianlua")->text(0), QStringLiteral("a"));
        QCOMPARE(shownNodeImage(window.findNode("TV1sheji")), int(kImageExpandedRoot));
        QCOMPARE(shownNodeImage(window.findNode("duanmianK1+250.000")), int(kImageItem));

        QCOMPARE(window.titleBlock.Text11, QStringLiteral("项目名称:隧道工程    合同号:HT-01"));
        QCOMPARE(window.titleBlock.Text15, QStringLiteral("监理单位:监理"));
        QCOMPARE(session.state.Cs3.toText(), QStringLiteral("建设"));
        QCOMPARE(session.state.FilePosition.toText(), root_.path());
        // startUp sets no route, section or data file, even though files exist in the folder.
        QVERIFY(!session.state.XLming.isSet());
        QVERIFY(!session.state.DMming.isSet());
        QVERIFY(!session.state.shujuF.isSet());
        QCOMPARE(session.tables.resultTable.rowCount(), 26);
        // Panels 2 to 4 show their labels with no value, since nothing is selected yet.
        QCOMPARE(window.panel(2)->text(), QStringLiteral("线路:"));
        QCOMPARE(window.panel(3)->text(), QStringLiteral("断面:"));
        QCOMPARE(window.panel(4)->text(), QStringLiteral("工程:"));
        QVERIFY(window.Picture3->isHidden());
    }

    void commandLineStringClearsMarksAndKeepsSelection() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        window.startUp(root_.path());
        QTreeWidgetItem* route = window.findNode("xianlua");
        // Marks the route as if the user had picked it, so the test can see which Link strings
        // clear those marks.
        route->setForeground(0, QColor(Qt::red));
        form1::setNodeImage(route, kImageSelectedItem);
        session.state.XLming = "a";

        QStringList opened;
        // Replaces the real graph opener, so the test records the path instead of opening a file.
        window.setGraphFileOpener([&](const QString& path) { opened << path; });
        for (const char* ignored : {"Max", "Count", "ShowTime", "Other"})
            window.Form_LinkExecute(QString::fromLatin1(ignored));
        QVERIFY(opened.isEmpty());
        QCOMPARE(route->foreground(0).color(), QColor(Qt::red));

        // The path is quoted because it contains a space; the opener receives it without the
        // quotes.
        window.Form_LinkExecute("CommandLine=\"/data/a b.krv\"");
        QCOMPARE(opened, QStringList{"/data/a b.krv"});
        QCOMPARE(route->foreground(0).color(), QColor(Qt::black));
        // CommandLine clears the red text and the selected image, but XLming keeps its value and
        // filename takes the path.
        QCOMPARE(shownNodeImage(window.findNode("TV1xianlu")), int(kImageItem));
        QCOMPARE(session.state.XLming.toText(), QStringLiteral("a"));
        QCOMPARE(session.state.filename.toText(), QStringLiteral("/data/a b.krv"));
    }

    void missingProgramFolderStartsEmpty() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        // A folder that does not exist still yields the three top-level nodes, each empty, and
        // labels with empty values.
        window.startUp(root_.filePath("does-not-exist"));
        QCOMPARE(window.TV1->topLevelItemCount(), 3);
        QCOMPARE(window.TV1->topLevelItem(0)->childCount(), 0);
        QCOMPARE(window.titleBlock.Text12, QStringLiteral("建设单位:"));
    }

    void unreadableSettingsFileIsSaidAtStartUp() {
        QTemporaryDir root;
        // A folder in the settings file's place makes the read fail. The test expects exactly one
        // message, naming the file, and Cs1 left unset.
        QVERIFY(QDir(root.path()).mkpath("temp/shezhi.txt")); // a folder where the file should be
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        window.startUp(root.path());
        QCOMPARE(prompter.messages.size(), size_t(1));
        QVERIFY(prompter.messages[0].text.contains("shezhi.txt"));
        QCOMPARE(window.titleBlock.Text12, QStringLiteral("建设单位:"));
        QVERIFY(!session.state.Cs1.isSet());
    }

    // Made small, the window squeezes the tree; made large again, the tree has its height back.
    void treeKeepsItsShareWhenTheWindowGrowsAgain() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        window.startUp(root_.path());
        window.resize(1200, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Records the tree height and list top before squeezing, to check both come back exactly.
        const int treeHeight = window.TV1->height();
        const int listTop = window.List1->y();
        QVERIFY(treeHeight > 300);

        window.resize(1200, 260);
        // QTRY_ polls the event loop, because the new layout only happens after the resize event
        // is processed.
        QTRY_VERIFY(window.TV1->height() < treeHeight);
        QVERIFY(window.List1->height() > 0);
        window.resize(1200, 800);
        QTRY_COMPARE(window.TV1->height(), treeHeight);
        QCOMPARE(window.List1->y(), listTop);
    }

    // A window resized while it is minimised (by the window manager, or a screen that changed) is
    // laid out at its new size when it comes back. Before, its panes kept the size they had.
    void aWindowResizedWhileMinimisedIsLaidOutWhenItComesBack() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        window.startUp(root_.path());
        window.resize(1200, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect pane = window.Picture2->geometry();
        // The resize is made while minimised; the restored window must pick up its new size.
        window.showMinimized();
        QTRY_VERIFY(window.isMinimized());
        window.resize(900, 500);
        window.showNormal();
        QTRY_VERIFY(!window.isMinimized());
        QTRY_VERIFY(window.Picture2->geometry() != pane);

        // As a window shown at that size lays itself out.
        Session otherSession;
        form1 other(otherSession, prompter);
        other.startUp(root_.path());
        other.resize(window.size());
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QCOMPARE(window.Picture2->geometry(), other.Picture2->geometry());
        QCOMPARE(window.Picture1->geometry(), other.Picture1->geometry());
    }

    void layoutFollowsTheWindowAndZoomKeys() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        window.startUp(root_.path());
        window.resize(1200, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect sheet = window.Picture1->geometry();
        QCOMPARE(sheet.height(), window.Picture2->height());
        // The sheet keeps the 210 by 297 proportion. One pixel is allowed for integer rounding:
        // with height 798, 798*210/297 is 564.
        QVERIFY(qAbs(sheet.width() - sheet.height() * 210 / 297) <= 1);
        QVERIFY(sheet.left() >= 0);

        // The zoom keys act while Combo1 has focus. Up adds 33 to the height; Down only shrinks a
        // sheet taller than the pane.
        window.Combo1->setFocus();
        QTest::keyClick(window.Combo1, Qt::Key_Up);
        QCOMPARE(window.Picture1->height(), sheet.height() + 33);
        QCOMPARE(window.Picture1->y(), sheet.y());
        QTest::keyClick(window.Combo1, Qt::Key_Down);
        QCOMPARE(window.Picture1->height(), sheet.height());
        QTest::keyClick(window.Combo1, Qt::Key_Down);
        QCOMPARE(window.Picture1->height(), sheet.height()); // never smaller than the pane

        // kanbiao_Click swaps the sheet for Picture3, and a double click on Picture3 swaps them
        // back.
        window.kanbiao_Click();
        QVERIFY(window.Picture1->isHidden());
        QVERIFY(!window.Picture3->isHidden());
        QTest::mouseDClick(window.Picture3, Qt::LeftButton);
        QVERIFY(!window.Picture1->isHidden());
        QVERIFY(window.Picture3->isHidden());
    }

    void aFaultInACommandOrADrawingIsAMessageNotACrash() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        window.startUp(root_.path());
        // The installed command sets a wait cursor before throwing, so run has to restore the
        // cursor even when the command fails.
        window.commands->installCommand("BIAO", [] {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            throw TableIndexError("drawList: cell (30, 0) lies outside rows 0..25");
        });
        window.commands->run("BIAO");
        QVERIFY2(!QApplication::overrideCursor(), "the normal cursor is back");
        // Memory that runs out ends the command with a message of its own.
        window.commands->installCommand("BIAO", [] { throw std::bad_alloc(); });
        window.commands->run("BIAO");
        // The messages are Chinese: the exception's own English text never reaches the user.
        const QStringList texts = prompter.messageTexts();
        QCOMPARE(texts.size(), 2);
        for (const QString& text : texts)
            QVERIFY2(!text.isEmpty() && !text.contains(QRegularExpression("[A-Za-z]")), qPrintable(text));
        QVERIFY2(texts[1].contains(QStringLiteral("内存不足")), qPrintable(texts[1]));

        SheetView view;
        view.resize(200, 280);
        // A painter that throws must leave the view drawing something. The scan below looks for a
        // strongly red pixel (red above 200, green below 100).
        view.setPainter([](QPainter&, const QSize&) { throw TableIndexError("designDrawList: broken"); });
        const QImage image = view.grab().toImage();
        bool red = false;
        for (int y = 0; y < image.height() && !red; ++y)
            for (int x = 0; x < image.width() && !red; ++x)
                red = image.pixelColor(x, y).red() > 200 && image.pixelColor(x, y).green() < 100;
        QVERIFY2(red, "the sheet says what went wrong");
    }

    void closingTheMainWindowClosesTheOthersInOrder() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        window.startUp(root_.path());
        QWidget fangyang, forXiugai;
        fangyang.show();
        forXiugai.show();
        // Registers two plain widgets with the window's registry; closing the main window must
        // hide both.
        window.windows().add("fangyang", &fangyang);
        window.windows().add("forXiugai", &forXiugai);
        window.show();
        window.close();
        QVERIFY(!fangyang.isVisible());
        QVERIFY(!forXiugai.isVisible());
    }

    // On a 1366 x 768 laptop whose panel leaves 1366 x 736, the window with its frame and its status
    // bar lies on the screen; before, it opened 1200 x 860 and its bottom was off the screen.
    void opensInsideASmallScreen() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        window.startUp(root_.path());
        const QRect available(0, 0, 1366, 736);
        window.placeOnScreen(available);
        window.show();
        const WindowFrame frame;
        // Grows the client geometry by the frame on each side, so the whole outer window is
        // checked against the available area.
        const QRect withFrame =
            window.geometry().adjusted(-frame.left, -frame.top, frame.right, frame.bottom);
        QVERIFY2(available.contains(withFrame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                               .arg(withFrame.x())
                                                               .arg(withFrame.y())
                                                               .arg(withFrame.width())
                                                               .arg(withFrame.height())));
        QStatusBar* bar = window.statusBar();
        // The status bar is mapped to global coordinates so it can be compared with the screen
        // area.
        const QRect barOnScreen(bar->mapToGlobal(QPoint(0, 0)), bar->size());
        QVERIFY(window.geometry().contains(barOnScreen));
        QVERIFY(available.contains(barOnScreen));
        // Where the screen has room, the window keeps its size.
        window.placeOnScreen(QRect(0, 0, 1920, 1040));
        QCOMPARE(window.size(), QSize(1200, 860));
    }

    // Clicking through the tree gives every node one of the four images, always the same four
    // icons: no click makes new ones (each new icon was cached by Qt under a new key, and the
    // memory grew with every click).
    void treeClicksReuseTheFourImages() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        window.startUp(root_.path());
        window.show();
        QSet<qint64> iconKeys;
        const QStringList keys{"xianlua", "shejib", "duanmianK1+250.000", "TV1xianlu"};
        // Four hundred clicks cycle through four nodes. After each click every node's icon cache
        // key is collected, and more than four distinct keys means new icons were made.
        for (int click = 0; click < 400; ++click) {
            window.TV1_NodeClick(window.findNode(keys[click % keys.size()]));
            for (QTreeWidgetItemIterator it(window.TV1); *it; ++it)
                iconKeys.insert((*it)->icon(0).cacheKey());
        }
        QVERIFY2(iconKeys.size() <= 4, qPrintable(QString::number(iconKeys.size())));
    }
};

// QTEST_MAIN supplies main with a QApplication. The moc include is needed because a Q_OBJECT class
// is defined in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
