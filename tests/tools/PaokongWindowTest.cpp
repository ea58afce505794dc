// The blast-hole window paokong under the offscreen platform: its controls and start texts, the
// layout into the list, the checks and their messages, save with its own question, the hand-off to the
// import and the focus order.

#include "FieldToolFixture.h"
#include "tests/TestFiles.h"

#include "state/TextFile.h"
#include "tools/windows/paokong.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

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
        QCOMPARE(prompter().messageTexts(), QStringList{QStringLiteral("桩号超出线路范围")});
        w.Text1->setText(QStringLiteral("150"));
        w.OKButton->click();
        QCOMPARE(QApplication::focusWidget(), w.SaveButton);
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
