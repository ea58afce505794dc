// The blast-hole window paokong under the offscreen platform: its controls and start texts, the
// layout into the list, the checks and their messages, save with its own question, the hand-off to the
// import and the focus order.

#include "FieldToolFixture.h"
#include "tests/TestFiles.h"

#include "state/TextFile.h"
#include "tests/ClosingUnderDialogs.h"
#include "tests/RefusedNumberTexts.h"
#include "tools/windows/paokong.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <memory>

using namespace ostrel;
using ostrel::test::fileBytes;

class PaokongWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<fieldtest::FieldToolFolder> folder_;
    OriginOverride dingwei_;

    Session& session() { return folder_->session; }
    ScriptedPrompter& prompter() { return folder_->prompter; }

    static QByteArray crlfFile(const QStringList& rows) {
        return (rows.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n")).toLatin1();
    }

    std::unique_ptr<paokong> layOut(const QString& chainage, const QString& spacing = QStringLiteral("0.5")) {
        auto w = std::make_unique<paokong>(session(), prompter(), dingwei_);
        w->seed = 3;
        w->Text1->setText(chainage);
        w->Text2->setText(spacing);
        w->OKButton_Click();
        return w;
    }

private slots:
    void init() {
        folder_ = std::make_unique<fieldtest::FieldToolFolder>();
        QVERIFY(folder_->selectRouteAndDesign());
    }

    void controlsMenusAndTabOrder() {
        paokong w(session(), prompter(), dingwei_);
        QCOMPARE(w.windowTitle(), QStringLiteral("周边眼炮位计算"));
        QCOMPARE(w.Frame1->title(), QStringLiteral("周边眼炮位设置"));
        const std::pair<QLabel*, const char*> labels[] = {{w.Label5, "断面桩号:"},
                                                          {w.Label1, "炮孔间距:"},
                                                          {w.Label3, "m"},
                                                          {w.Label8, "随机误差:"},
                                                          {w.Label7, "m"}};
        for (const auto& [label, caption] : labels)
            QCOMPARE(label->text(), QString::fromUtf8(caption));
        QCOMPARE(w.Text1->text(), QString());
        QCOMPARE(w.Text2->text(), QStringLiteral("0.5"));
        QCOMPARE(w.Text3->text(), QStringLiteral("0"));
        QCOMPARE(w.Text3->toolTip(), QStringLiteral("计算炮位在断面法线方向上的偏差值"));
        QCOMPARE(w.OKButton->text(), QStringLiteral("计算"));
        QCOMPARE(w.SaveButton->text(), QStringLiteral("保存"));
        QCOMPARE(w.List1->count(), 0);
        QStringList menus;
        for (QAction* action : w.menuBar()->actions())
            menus << action->objectName() + u'=' + action->text();
        QCOMPARE(menus, (QStringList{"ji=计算", "bao=保存", "dao=导入断面"}));

        QWidget* expected[] = {w.Text1, w.Text2, w.OKButton, w.Text3, w.SaveButton, w.List1};
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Text1->setFocus();
        for (std::size_t i = 1; i < std::size(expected); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected[i]);
        }
    }

    void arrowsAndEnterMoveBetweenTheBoxes() {
        paokong w(session(), prompter(), dingwei_);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Text1->setFocus();
        QTest::keyClick(w.Text1, Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), w.Text1); // the first box keeps the focus
        QTest::keyClick(w.Text1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.Text2);
        QTest::keyClick(w.Text2, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), w.Text3);
        QTest::keyClick(w.Text3, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), w.Text2);
        QTest::keyClick(w.Text2, Qt::Key_Right);
        QTest::keyClick(w.Text3, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.OKButton);
    }

    void layoutListsTheHolesAndALargerSpacingReplacesThem() {
        auto w = layOut(QStringLiteral("150"));
        QCOMPARE(w->List1->count(), 71);
        QCOMPARE(w->List1->item(0)->text(), QStringLiteral("1,1050.000,1995.000,48.500"));
        QCOMPARE(w->List1->item(70)->text(), QStringLiteral("71,1050.000,1995.000,48.500"));
        QVERIFY(prompter().messages.empty());
        // 1 m: floor 11, wall 5, crown 16, wall 5.
        w->Text2->setText(QStringLiteral("1"));
        w->ji->trigger();
        QCOMPARE(w->List1->count(), 37);
        QCOMPARE(w->List1->item(36)->text(), QStringLiteral("37,1050.000,1995.000,48.500"));
    }

    void focusGoesToSaveAfterALayout() {
        paokong w(session(), prompter(), dingwei_);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Text1->setText(QStringLiteral("K0+150"));
        w.OKButton->click(); // "K0+150" reads 0: before the route
        QCOMPARE(prompter().messageTexts(),
                 QStringList{QStringLiteral("桩号超出线路范围\n线路“测试”的范围为K0+100.000 ~ K0+300.000")});
        w.Text1->setText(QStringLiteral("150"));
        w.OKButton->click();
        QCOMPARE(QApplication::focusWidget(), w.SaveButton);
    }

    // A chainage outside the route, typed into the box, is refused with the route's range; before,
    // the message said only "桩号超出线路范围". The list is emptied.
    void aChainageOutsideTheRouteIsRefusedWithTheRange() {
        const QString refused = QStringLiteral("桩号超出线路范围\n线路“测试”的范围为K0+100.000 ~ K0+300.000");
        paokong w(session(), prompter(), dingwei_);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClicks(w.Text1, QStringLiteral("150"));
        QTest::mouseClick(w.OKButton, Qt::LeftButton);
        QCOMPARE(w.List1->count(), 71);
        for (const char* chainage : {"300.001", "99.9", "-5"}) {
            prompter().messages.clear();
            w.Text1->clear();
            QTest::keyClicks(w.Text1, QString::fromLatin1(chainage));
            QTest::mouseClick(w.OKButton, Qt::LeftButton);
            QCOMPARE(prompter().messageTexts(), QStringList{refused});
            QCOMPARE(prompter().messages.back().title, QStringLiteral("错误"));
            QCOMPARE(w.List1->count(), 0);
        }
    }

    // On an element route with a gap between two elements (the second of length 0), a chainage in
    // the gap is named with the gap, not as outside the route whose range holds it.
    void aChainageInAnElementGapNamesTheGap() {
        const QString route = QDir(routeFolder(folder_->root())).filePath(QStringLiteral("缺口.psc"));
        QVERIFY(
            writeGbkLines(route, {QStringLiteral("线元法平曲线参数,100,0,1000,2000"),
                                  QStringLiteral("1,0,50,0,0,100,0,1000,2000"),
                                  QStringLiteral("2,0,0,0,0,150,0,1050,2000"),
                                  QStringLiteral("3,0,100,0,0,200,0,1100,2000"), QStringLiteral("竖曲线参数"),
                                  QStringLiteral("1,100,50,0"), QStringLiteral("2,300,50,0"),
                                  QStringLiteral("超高参数"), QStringLiteral("1,100,0,0,10"),
                                  QStringLiteral("2,300,0,0,10"), QStringLiteral("END")})
                .isEmpty());
        session().state.XLming = QStringLiteral("缺口");
        QVERIFY(LoadRouteParameters(session()).loaded());
        paokong w(session(), prompter(), dingwei_);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClicks(w.Text1, QStringLiteral("175"));
        QTest::mouseClick(w.OKButton, Qt::LeftButton);
        QCOMPARE(prompter().messageTexts(),
                 QStringList{
                     QStringLiteral("K0+175.000不在任何线元上：线元2止于K0+150.000，线元3起于K0+200.000")});
        QCOMPARE(w.List1->count(), 0);
        prompter().messages.clear();
        w.Text1->clear();
        QTest::keyClicks(w.Text1, QStringLiteral("250"));
        QTest::mouseClick(w.OKButton, Qt::LeftButton);
        QCOMPARE(prompter().messageTexts(), QStringList());
        QCOMPARE(w.List1->count(), 71);
    }

    void checksShowTheirMessagesAndAnEmptyErrorBecomesHalfAMetre() {
        auto w = layOut(QStringLiteral("150"));
        QCOMPARE(w->List1->count(), 71);
        w->Text2->clear();
        w->OKButton_Click();
        QCOMPARE(prompter().messages.back().title, QStringLiteral("炮孔间距为空 "));
        QCOMPARE(prompter().messages.back().icon, MessageIcon::Exclamation);
        QCOMPARE(w->List1->count(), 71); // an empty box leaves the list as it was
        w->Text2->setText(QStringLiteral("0"));
        w->Text3->clear();
        w->OKButton_Click();
        QCOMPARE(prompter().messageTexts().last(), QStringLiteral("炮孔间距必须大于0!"));
        QCOMPARE(w->Text3->text(), QStringLiteral("0.5"));
        QCOMPARE(w->List1->count(), 0); // a refused layout lists nothing
        w->Text2->setText(QStringLiteral("0.5"));
        w->OKButton_Click();
        QCOMPARE(w->List1->count(), 71);
        QVERIFY(w->List1->item(0)->text() != QStringLiteral("1,1050.000,1995.000,48.500")); // moved

        session().state.DMming = QString();
        w->OKButton_Click();
        QCOMPARE(prompter().messageTexts().last(), QStringLiteral("请选择设计断面"));
        session().state.XLming = QString();
        w->OKButton_Click();
        QCOMPARE(prompter().messageTexts().last(), QStringLiteral("请选择线路"));
    }

    // Each box given a text that names nan or inf, a number beyond the bound or a number with text
    // after it (tests/RefusedNumberTexts.h): a message naming the box and the text, no hole listed,
    // the focus back in the box. Before, an error of 1e308 listed every hole with coordinates of more
    // than 300 characters, and a chainage of "12850,5" laid out the holes at 12850.
    void aNumberTheRuleRefusesIsNamedWithItsBox() {
        auto w = layOut(QStringLiteral("150"));
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        const std::pair<QLineEdit*, const char*> boxes[] = {
            {w->Text1, "断面桩号"}, {w->Text2, "炮孔间距"}, {w->Text3, "随机误差"}};
        for (const auto& [box, caption] : boxes) {
            for (const test::RefusedNumberText& refused : test::refusedNumberTexts()) {
                w->Text1->setText(QStringLiteral("150"));
                w->Text2->setText(QStringLiteral("0.5"));
                w->Text3->setText(QStringLiteral("0"));
                QTest::mouseClick(w->OKButton, Qt::LeftButton);
                QCOMPARE(w->List1->count(), 71);
                const QString& typed = refused.typed;
                box->clear();
                QTest::keyClicks(box, typed);
                prompter().messages.clear();
                QTest::mouseClick(w->OKButton, Qt::LeftButton);
                QCOMPARE(prompter().messageTexts(),
                         QStringList{test::refusedNumberMessage(QString::fromUtf8(caption), refused)});
                QCOMPARE(w->List1->count(), 0); // no list of other boxes stays in view
                QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
                QCoreApplication::processEvents(); // the selection a box makes on focus follows it
                QCOMPARE(box->selectedText(), typed);
            }
        }
    }

    // The window closing while one of its messages or dialogs is open (at shutdown): the command
    // that opened it touches nothing of the window afterwards. Before, the refusal of a box emptied
    // the list of the deleted window.
    void closingWhileADialogIsOpenNeverCrashes() {
        auto compute = [](paokong& w) { QTest::mouseClick(w.OKButton, Qt::LeftButton); };
        test::verifyClosingUnderDialogs<paokong>(
            prompter(), [this] { return new paokong(session(), prompter(), dingwei_); },
            {
                {"计算, 断面桩号 nan", {{&paokong::Text1, "nan"}, {&paokong::Text2, "0.5"}}, compute},
                {"计算, outside the route", {{&paokong::Text1, "90000"}, {&paokong::Text2, "0.5"}}, compute},
                {"保存", {}, [](paokong& w) { QTest::mouseClick(w.SaveButton, Qt::LeftButton); }},
            });
    }

    // The sample's route ends at 15495.7757 and its range is stated as K12+000.000 ~ K15+495.775: a
    // face at 15495.775 is laid out (it was refused as outside the route: its chainage, rounded to
    // centimetres as the design origin's rows read it, 15495.78, was held against the range), at the
    // route's end; 15495.777 lies outside.
    void theShownEndOfTheSampleRouteIsLaidOut() {
        const double end = 15495.7757;
        // The sample's last element is a straight from its check point at 15400, azimuth
        // 1.558748716941 rad; the design origin is on the centre line.
        const double endX = 3402328.8462 + (end - 15400) * std::cos(1.558748716941);
        const double endY = 501884.2312 + (end - 15400) * std::sin(1.558748716941);
        for (const QString& route :
             {QStringLiteral("白石岭隧道线元法"), QStringLiteral("白石岭隧道交点法")}) {
            init();
            QVERIFY(folder_->selectSampleRouteAndDesign(route));
            paokong w(session(), prompter(), dingwei_);
            w.show();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            w.Text2->setText(QStringLiteral("0.5"));
            w.Text3->setText(QStringLiteral("0"));
            QTest::keyClicks(w.Text1, QStringLiteral("15495.775"));
            QTest::mouseClick(w.OKButton, Qt::LeftButton);
            QVERIFY2(prompter().messages.empty(), qPrintable(prompter().messageTexts().join(u'\n')));
            QVERIFY(w.List1->count() > 10);
            // The holes lie across the route at its end: every one within the section's half width
            // (under 10 m) of the end point, none carried along the route.
            for (int i = 0; i < w.List1->count(); ++i) {
                const QStringList fields = w.List1->item(i)->text().split(u',');
                const double dX = fields[1].toDouble() - endX, dY = fields[2].toDouble() - endY;
                const double along = dX * std::cos(1.558748716941) + dY * std::sin(1.558748716941);
                QVERIFY2(std::fabs(along) < 0.002, qPrintable(w.List1->item(i)->text()));
                QVERIFY2(std::hypot(dX, dY) < 10, qPrintable(w.List1->item(i)->text()));
            }
            w.Text1->setText(QStringLiteral("15495.777"));
            QTest::mouseClick(w.OKButton, Qt::LeftButton);
            QCOMPARE(prompter().messageTexts().value(0).section(u'\n', 0, 0),
                     QStringLiteral("桩号超出线路范围"));
            QCOMPARE(w.List1->count(), 0);
        }
    }

    void saveAsksItsOwnQuestionAndEndsWithAnEmptyLine() {
        auto w = layOut(QStringLiteral("150"), QStringLiteral("2"));
        const QString path = folder_->root() + QStringLiteral("/holes.txt");
        prompter().saveAnswers.push_back(path);
        w->SaveButton_Click();
        QCOMPARE(prompter().saveRequests.back().title, QStringLiteral("保存文件"));
        QCOMPARE(fileBytes(path), crlfFile(w->listRows()));
        QVERIFY(prompter().messages.empty());

        // Saved again under the name: the question, No keeps the file.
        w->Text2->setText(QStringLiteral("4"));
        w->OKButton_Click();
        const QByteArray before = fileBytes(path);
        prompter().saveAnswers.push_back(path);
        prompter().messageAnswers.push_back(MessageAnswer::No);
        w->bao->trigger();
        QCOMPARE(prompter().messages.back().text, QStringLiteral("断面数据文件已存在,是否覆盖?"));
        QCOMPARE(prompter().messages.back().title, QStringLiteral("保存断面数据文件"));
        QCOMPARE(prompter().messages.back().defaultButton, std::optional<MessageAnswer>(MessageAnswer::No));
        QCOMPARE(fileBytes(path), before);
        prompter().saveAnswers.push_back(path);
        prompter().messageAnswers.push_back(MessageAnswer::Yes);
        w->SaveButton_Click();
        QCOMPARE(fileBytes(path), crlfFile(w->listRows()));
    }

    void handOffWritesTheListAndImportsIt() {
        auto w = layOut(QStringLiteral("150"), QStringLiteral("3"));
        QString imported;
        w->importPoints = [&imported](const QString& path) { imported = path; };
        session().state.ZhuanghaoWeishu = QStringLiteral("000");
        w->dao->trigger();
        QCOMPARE(imported, folder_->root() + QStringLiteral("/temp/ooo.txt"));
        QCOMPARE(fileBytes(imported), crlfFile(w->listRows()));
        QCOMPARE(session().state.ZhuanghaoWeishu.toText(), QStringLiteral("000.000"));
    }
};

QTEST_MAIN(PaokongWindowTest)
#include "PaokongWindowTest.moc"
