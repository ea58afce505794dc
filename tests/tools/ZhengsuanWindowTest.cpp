// The forward computation window zhengsuan under the offscreen platform: its controls, menus and tool
// tips, the focus order, the commands from their buttons and menus, the save and the cancel.

#include "ForwardTestSupport.h"
#include "tests/ClosingUnderDialogs.h"
#include "tests/RefusedNumberTexts.h"
#include "tests/TestFiles.h"

#include "platform/ScriptedPrompter.h"
#include "route/RouteFile.h"
#include "state/Session.h"
#include "state/TextFile.h"
#include "tools/ForwardStationStore.h"
#include "tools/windows/zhengsuan.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

using namespace ostrel;
using ostrel::test::fileBytes;
using namespace forwardtest;

namespace {

// Answers like the scripted prompter and notes what List1 showed while each message was up.
class ListWatchingPrompter : public ScriptedPrompter {
public:
    QListWidget* list = nullptr;
    QList<int> listedAtMessage;
    MessageAnswer message(const MessageRequest& request) override {
        listedAtMessage.append(list ? list->count() : -1);
        return ScriptedPrompter::message(request);
    }
};

} // namespace

class ZhengsuanWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Session> session_;
    std::unique_ptr<ListWatchingPrompter> prompter_;
    QPointer<zhengsuan> window_;
    QTemporaryDir dir_;

    zhengsuan& w() { return *window_; }

    QStringList listed() const { return window_->resultLines(); }

    void key(QWidget* box, Qt::Key k) {
        box->setFocus();
        QTest::keyClick(box, k);
    }

private slots:
    void init() {
        session_ = std::make_unique<Session>();
        session_->state.XLming = QStringLiteral("测试");
        const RouteLoadResult r =
            loadRouteFromLines(*session_, QStringLiteral("测试.psc"), routeEndingAt950());
        QVERIFY2(r.loaded(), qPrintable(r.error));
        prompter_ = std::make_unique<ListWatchingPrompter>();
        window_ = new zhengsuan(*session_, *prompter_);
        prompter_->list = window_->List1;
        window_->show();
        QApplication::setActiveWindow(window_);
        QVERIFY(QTest::qWaitForWindowActive(window_));
    }

    void cleanup() { delete window_.data(); }

    void controlsMenusAndTips() {
        QCOMPARE(w().windowTitle(), QStringLiteral("线路坐标计算"));
        QCOMPARE(w().Frame2->title(), QStringLiteral("计算设置"));
        QCOMPARE(w().Frame5->title(), QStringLiteral("批量计算"));
        QCOMPARE(w().Frame4->title(), QStringLiteral("加桩"));
        QVERIFY(w().Option1->isChecked());
        QCOMPARE(w().Option2->text(), QStringLiteral("不计算中桩坐标"));
        const QStringList labels{"起始桩号:", "终止桩号:", "桩号间距:", "左边桩距:",
                                 "右边桩距:", "加桩桩号:", "左边桩距:", "右边桩距:"};
        const QList<QLabel*> labelControls{w().Label1, w().Label2, w().Label3,  w().Label4,
                                           w().Label7, w().Label8, w().Label13, w().Label12};
        for (int i = 0; i < labels.size(); ++i)
            QCOMPARE(labelControls[i]->text(), labels[i]);
        for (QLineEdit* box :
             {w().Text2, w().Text3, w().Text4, w().Text5, w().Text6, w().Text7, w().Text8, w().Text9})
            QVERIFY(box->text().isEmpty());
        QCOMPARE(w().Command1->text(), QStringLiteral("批量计算"));
        QCOMPARE(w().Command2->text(), QStringLiteral("加桩计算"));
        QCOMPARE(w().Command3->text(), QStringLiteral("从文件读取桩号、偏距"));
        for (QWidget* tipped : {static_cast<QWidget*>(w().Frame4), static_cast<QWidget*>(w().Text7),
                                static_cast<QWidget*>(w().Label12), static_cast<QWidget*>(w().Command2),
                                static_cast<QWidget*>(w().Command3)})
            QCOMPARE(tipped->toolTip(), QStringLiteral("单点计算直接在加桩内输入"));
        QVERIFY(w().Text2->toolTip().isEmpty());

        QStringList menus;
        for (QAction* action : w().menuBar()->actions())
            menus << action->objectName() + u'=' + action->text();
        QCOMPARE(menus,
                 QStringList({"JSJD=计算成果位数设定", "piliang=批量计算", "jiazhuang=加桩计算",
                              "baocun=保存计算成果", "CAD=展点到CAD", "quxiao=取消本次计算", "fanhui=返回"}));
    }

    void keysMoveTheFocusInTheFieldOrder() {
        const std::tuple<QWidget*, Qt::Key, QWidget*> moves[] = {
            {w().Text2, Qt::Key_Return, w().Text3},    {w().Text3, Qt::Key_Right, w().Text4},
            {w().Text4, Qt::Key_Down, w().Text5},      {w().Text5, Qt::Key_Enter, w().Text6},
            {w().Text6, Qt::Key_Return, w().Command1}, {w().Text6, Qt::Key_Left, w().Text5},
            {w().Text3, Qt::Key_Up, w().Text2},        {w().Text2, Qt::Key_Left, w().Text2},
            {w().Text2, Qt::Key_Up, w().Text2},        {w().Text7, Qt::Key_Return, w().Text8},
            {w().Text8, Qt::Key_Return, w().Text9},    {w().Text9, Qt::Key_Return, w().Command2},
            {w().Text9, Qt::Key_Up, w().Text8},        {w().Text7, Qt::Key_Left, w().Text7},
        };
        for (const auto& [from, k, to] : moves) {
            key(from, k);
            QTRY_COMPARE(QApplication::focusWidget(), to);
        }
        // A box that gets the focus selects its first 15 characters.
        w().Text4->setText(QStringLiteral("12345678901234567890"));
        key(w().Text3, Qt::Key_Return);
        QTRY_COMPARE(w().Text4->selectedText(), QStringLiteral("123456789012345"));
    }

    void batchFromTheButtonListsAndMovesTheFocusToTheSingleStation() {
        w().Text2->setText(QStringLiteral("100"));
        w().Text3->setText(QStringLiteral("140"));
        w().Text4->setText(QStringLiteral("20"));
        w().Text6->setText(QStringLiteral("3"));
        QTest::mouseClick(w().Command1, Qt::LeftButton);
        QCOMPARE(prompter_->messageTexts(), QStringList());
        QCOMPARE(w().List1->count(), 6);
        QCOMPARE(w().Text5->text(), QStringLiteral("0"));
        QCOMPARE(listed().at(5), QStringLiteral("6,1040.000,2003.000,502.810,140.000,3.000"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w().Text7));
        QVERIFY(!QApplication::overrideCursor());

        // Without the centre lines the same stations list only their right lines, from 1.
        w().Option2->setChecked(true);
        w().piliang->trigger();
        QCOMPARE(listed(), QStringList({"1,1000.000,2003.000,502.010,100.000,3.000",
                                        "2,1020.000,2003.000,502.410,120.000,3.000",
                                        "3,1040.000,2003.000,502.810,140.000,3.000"}));
    }

    // An empty box that 批量计算 names gets the focus, from the button as from the menu. Before, the
    // button then moved the focus on to 加桩桩号, away from the box the message named.
    void aGuardGivesTheFocusToTheBoxItNames() {
        QTest::mouseClick(w().Command1, Qt::LeftButton);
        QCOMPARE(prompter_->messageTexts(), QStringList{QStringLiteral("请填写起始桩号!")});
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w().Text2));
        w().Text2->setText(QStringLiteral("100"));
        QTest::mouseClick(w().Command1, Qt::LeftButton);
        QCOMPARE(prompter_->messageTexts().last(), QStringLiteral("请填写终止桩号!"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w().Text3));
        w().Text3->setText(QStringLiteral("200"));
        QTest::mouseClick(w().Command1, Qt::LeftButton);
        QCOMPARE(prompter_->messageTexts().last(), QStringLiteral("请填写桩号间距!"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w().Text4));
        w().Text2->clear();
        w().Text3->clear();

        w().Text9->setFocus();
        w().piliang->trigger();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w().Text2));
        w().Text2->setText(QStringLiteral("100"));
        w().piliang->trigger();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w().Text3));
        QCOMPARE(prompter_->messageTexts().last(), QStringLiteral("请填写终止桩号!"));
    }

    void cancelEmptiesTheListAndASingleStationListsEverythingAgain() {
        w().Text2->setText(QStringLiteral("100"));
        w().Text3->setText(QStringLiteral("200"));
        w().Text4->setText(QStringLiteral("50"));
        w().piliang->trigger();
        QCOMPARE(w().List1->count(), 3);
        w().quxiao->trigger();
        QCOMPARE(w().List1->count(), 0);
        QCOMPARE(forwardStationCount(session_->tables.pointStore), 3);

        w().Text7->setText(QStringLiteral("125"));
        w().Text8->setText(QStringLiteral("-2"));
        w().jiazhuang->trigger();
        QCOMPARE(w().List1->count(), 5);
        QCOMPARE(listed().at(1), QStringLiteral("2,1025.000,2000.000,502.500,125.000,0.000,0.000000"));
        QCOMPARE(listed().at(4), QStringLiteral("5,1025.000,1998.000,502.530,125.000,-2.000"));
        QCOMPARE(w().Text9->text(), QStringLiteral("0"));

        // A single station outside the route leaves the list as it was; the message states the
        // route's range, as the chainage list's stop does.
        w().Text7->setText(QStringLiteral("2000"));
        QTest::mouseClick(w().Command2, Qt::LeftButton);
        QCOMPARE(prompter_->messageTexts(),
                 QStringList{QStringLiteral("桩号超出线路范围\n线路“测试”的范围为K0+100.000 ~ K0+950.000")});
        QCOMPARE(w().List1->count(), 5);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w().Text7));
    }

    // Every box of the batch and of the single station: a text that names nan or inf, a number beyond
    // the bound or a number with text after it (tests/RefusedNumberTexts.h) is named with the box's
    // caption and the text as typed; nothing is listed and the box has the focus back. Before, a left
    // distance of 1e308 listed a 312-character X, a chainage of nan was computed as 0 and refused as
    // outside the route, and 加桩桩号 "12850,5" computed K12+850.000.
    void aNumberTheRuleRefusesIsNamedWithItsBox() {
        const struct {
            QLineEdit* box;
            const char* caption;
            QPushButton* button;
        } boxes[] = {
            {w().Text2, "起始桩号", w().Command1}, {w().Text3, "终止桩号", w().Command1},
            {w().Text4, "桩号间距", w().Command1}, {w().Text5, "左边桩距", w().Command1},
            {w().Text6, "右边桩距", w().Command1}, {w().Text7, "加桩桩号", w().Command2},
            {w().Text8, "左边桩距", w().Command2}, {w().Text9, "右边桩距", w().Command2},
        };
        const std::pair<QLineEdit*, const char*> valid[] = {
            {w().Text2, "100"}, {w().Text3, "140"}, {w().Text4, "20"}, {w().Text5, "5"},
            {w().Text6, "5"},   {w().Text7, "120"}, {w().Text8, "5"},  {w().Text9, "5"},
        };
        for (const auto& b : boxes) {
            // The list's longest text is longer than the 15 characters a box selects on focus: all of
            // it is selected, so that a 7 typed next replaces it (it made "701", and the batch
            // computed a left distance of 701).
            for (const test::RefusedNumberText& refused : test::refusedNumberTexts()) {
                const QString& typed = refused.typed;
                for (const auto& [box, text] : valid)
                    box->setText(QString::fromLatin1(text));
                w().quxiao->trigger();
                w().Text2->setFocus();
                b.box->clear();
                QTest::keyClicks(b.box, typed);
                prompter_->messages.clear();
                QTest::mouseClick(b.button, Qt::LeftButton);
                QCOMPARE(prompter_->messageTexts(),
                         QStringList{test::refusedNumberMessage(QString::fromUtf8(b.caption), refused)});
                QCOMPARE(prompter_->messages[0].title, QString::fromUtf8(b.caption) + QStringLiteral("错误"));
                QCOMPARE(w().List1->count(), 0);
                QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(b.box));
                QCOMPARE(b.box->text(), typed);
                QCoreApplication::processEvents(); // the selection a box makes on focus follows it
                QCOMPARE(b.box->selectedText(), typed);
            }
        }
        // A refused batch stores nothing, as a batch whose box is empty: the next single station lists
        // itself alone.
        for (const auto& [box, text] : valid)
            box->setText(QString::fromLatin1(text));
        QTest::mouseClick(w().Command1, Qt::LeftButton);
        QCOMPARE(forwardStationCount(session_->tables.pointStore), 3);
        w().Text5->setText(QStringLiteral("inf"));
        QTest::mouseClick(w().Command1, Qt::LeftButton);
        QCOMPARE(forwardStationCount(session_->tables.pointStore), 0);
    }

    void chainageListFileAndSave() {
        const QString input = dir_.filePath(QStringLiteral("桩号.txt"));
        QVERIFY(writeGbkLines(input, {"100,0", "150,-4", "200,4"}).isEmpty());
        prompter_->openAnswers.push_back(input);
        QTest::mouseClick(w().Command3, Qt::LeftButton);
        const QStringList expected{"1,1000.000,2000.000,502.000,100.000,0.000,0.000000",
                                   "2,1050.000,1996.000,502.990,150.000,-4.000",
                                   "3,1100.000,2004.000,503.990,200.000,4.000"};
        QCOMPARE(listed(), expected);
        QVERIFY(w().Text7->text().isEmpty());

        const QString output = dir_.filePath(QStringLiteral("成果"));
        prompter_->saveAnswers.push_back(output);
        w().baocun->trigger();
        QCOMPARE(fileBytes(output + QStringLiteral(".txt")),
                 (expected.join(QStringLiteral("\r\n")) + "\r\n\r\n").toLatin1());

        // Saving again asks with the window's own question; No leaves the file.
        prompter_->saveAnswers.push_back(output + QStringLiteral(".txt"));
        prompter_->messageAnswers.push_back(MessageAnswer::No);
        w().quxiao->trigger();
        w().baocun->trigger();
        QCOMPARE(prompter_->messages.back().title, QStringLiteral("保存据数"));
        QCOMPARE(prompter_->messages.back().text, QStringLiteral("文件已存在,是否覆盖?"));
        QCOMPARE(fileBytes(output + QStringLiteral(".txt")).count("\r\n"), 4);
    }

    void chainageListStopShowsTheLinesBeforeItWhileItsMessageIsUp() {
        const QString input = dir_.filePath(QStringLiteral("越界.txt"));
        QVERIFY(writeGbkLines(input, {"100,0", "900,-4", "960,4", "200,4"}).isEmpty());
        prompter_->openAnswers.push_back(input);
        QTest::mouseClick(w().Command3, Qt::LeftButton);
        // The message names the file, the line and the route's range.
        QCOMPARE(
            prompter_->messageTexts(),
            QStringList{QStringLiteral("桩号超出线路范围\n%1 第3行“960,4”：线路“测试”的范围为K0+100.000 ~ "
                                       "K0+950.000，读取到此为止")
                            .arg(QDir::toNativeSeparators(input))});
        QCOMPARE(prompter_->listedAtMessage, QList<int>{2});
        QCOMPARE(w().List1->count(), 2);
        // The boxes show the line that stopped the run.
        QCOMPARE(w().Text7->text(), QStringLiteral("960"));
        QCOMPARE(w().Text8->text(), QStringLiteral("0"));
        QCOMPARE(w().Text9->text(), QStringLiteral("4"));
        QVERIFY(!QApplication::overrideCursor());
    }

    // The window closing while one of its messages or dialogs is open (at shutdown): the command
    // that opened it touches nothing of the window afterwards, for each kind of message.
    void closingWhileADialogIsOpenNeverCrashes() {
        const QString chainages = dir_.filePath(QStringLiteral("closing.txt"));
        QVERIFY(writeGbkLines(chainages, {"100,0", "150,-4"}).isEmpty());
        auto batch = [](zhengsuan& w) { QTest::mouseClick(w.Command1, Qt::LeftButton); };
        auto single = [](zhengsuan& w) { QTest::mouseClick(w.Command2, Qt::LeftButton); };
        const std::vector<test::ClosingCase<zhengsuan>> cases = {
            {"批量计算, 左边桩距 inf",
             {{&zhengsuan::Text2, "100"},
              {&zhengsuan::Text3, "140"},
              {&zhengsuan::Text4, "20"},
              {&zhengsuan::Text5, "inf"}},
             batch},
            {"批量计算, 起始桩号 empty", {}, batch},
            {"加桩计算, 加桩桩号 nan", {{&zhengsuan::Text7, "nan"}}, single},
            {"加桩计算, outside the route", {{&zhengsuan::Text7, "5000"}}, single},
            {"从文件读取桩号、偏距", {}, [](zhengsuan& w) { QTest::mouseClick(w.Command3, Qt::LeftButton); }},
            {"保存计算成果", {}, [](zhengsuan& w) { w.baocun->trigger(); }},
            {"展点到CAD", {}, [](zhengsuan& w) { w.CAD->trigger(); }},
        };
        delete window_.data();
        prompter_->list = nullptr;
        test::verifyClosingUnderDialogs<zhengsuan>(
            *prompter_,
            [this, chainages] {
                prompter_->openAnswers = {chainages}; // the lines are listed after the dialog
                return new zhengsuan(*session_, *prompter_);
            },
            cases);
        if (QTest::currentTestFailed())
            return;
        // The decimals dialog of the main window.
        window_ = new zhengsuan(*session_, *prompter_);
        window_->show();
        w().showDecimalsDialog = [this] { test::closeInDialogLoop([this] { window_->close(); }); };
        w().JSJD->trigger();
        QVERIFY(window_.isNull());
    }

    void plotDecimalsAndReturn() {
        w().CAD->trigger();
        QCOMPARE(prompter_->messageTexts(), QStringList{QStringLiteral("展点到CAD在本版本中尚不可用")});
        zhengsuan* plotted = nullptr;
        w().showPointPlot = [&plotted](zhengsuan& window) { plotted = &window; };
        w().CAD->trigger();
        QCOMPARE(plotted, window_.data());

        int shown = 0;
        w().showDecimalsDialog = [&shown, this] {
            ++shown;
            session_->state.setDecimals(1);
        };
        w().Text8->setFocus();
        w().JSJD->trigger();
        QCOMPARE(shown, 1);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w().Text2));
        w().Text7->setText(QStringLiteral("300"));
        w().jiazhuang->trigger();
        QCOMPARE(listed(), QStringList{QStringLiteral("1,1200.0,2000.0,506.0,300.0,0.0,0.000000")});

        w().fanhui->trigger();
        QTRY_VERIFY(window_.isNull());
    }

    // A single station inserted in chainage order into a listing longer than the window shows is
    // scrolled into view, as a point added to the inverse window is.
    void aSingleStationInsertedIntoALongListingIsShown() {
        w().resize(720, 480);
        w().Text2->setText(QStringLiteral("100"));
        w().Text3->setText(QStringLiteral("900"));
        w().Text4->setText(QStringLiteral("5"));
        w().Command1_Click();
        QCOMPARE(w().List1->count(), 161);
        w().Text7->setText(QStringLiteral("897.5"));
        w().Command2_Click();
        QCOMPARE(w().List1->count(), 162);
        QListWidgetItem* added = w().List1->item(160);
        QVERIFY2(added->text().contains(QStringLiteral(",897.500,")), qPrintable(added->text()));
        QVERIFY2(w().List1->viewport()->rect().contains(w().List1->visualItemRect(added)),
                 qPrintable(QStringLiteral("the station at y %1").arg(w().List1->visualItemRect(added).y())));
        // A batch shows its listing from the top.
        w().Command1_Click();
        QVERIFY(w().List1->viewport()->rect().contains(w().List1->visualItemRect(w().List1->item(0))));
    }
};

QTEST_MAIN(ZhengsuanWindowTest)
#include "ZhengsuanWindowTest.moc"
