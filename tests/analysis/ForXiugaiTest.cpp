// forXiugai, the section editor window, on a small analysed section: its opening, the list click in
// each frame, the frames, the point-number options, the focus map, the shift boxes, cancel, closing,
// and closing by itself when its tables are replaced.

#include "AnalysedSectionFixture.h"

#include "analysis/SheetRedraw.h"
#include "analysis/windows/forXiugai.h"
#include "platform/ScriptedPrompter.h"
#include "state/Session.h"
#include "tests/ClosingUnderDialogs.h"
#include "tests/RefusedNumberTexts.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace ostrel {

using namespace ostrel::test;

class ForXiugaiTest : public QObject {
    Q_OBJECT

    struct Fixture {
        Session session;
        ScriptedPrompter prompter;
        AnnotationOptions options;
        OriginOverride origin;
        int redraws = 0;
        QPointF drawnShift; // HengYD and ShuYD at the last redraw
        QPointer<forXiugai> window;

        explicit Fixture(int points) {
            fillAnalysedSection(session, points, 1);
            huituValues(session);
            const SectionEditorContext context{
                session, prompter, options, origin, [this] {
                    ++redraws;
                    drawnShift = {session.state.HengYD.toNumber(), session.state.ShuYD.toNumber()};
                    huituValues(session);
                }};
            window = new forXiugai(context);
            window->show();
        }
        ~Fixture() { delete window.data(); }
        QStringList listRows() const {
            QStringList rows;
            for (int r = 0; r < window->List1->count(); ++r)
                rows << window->List1->item(r)->text();
            return rows;
        }
    };

private slots:
    void opensWithTheListFrame1AndPointNumbers() {
        Fixture f(12);
        forXiugai& w = *f.window;
        QCOMPARE(w.windowTitle(), QStringLiteral("修改断面"));
        QCOMPARE(w.List1->count(), 13);
        QCOMPARE(w.List1->item(0)->text(), QStringLiteral("序号    标注值"));
        QCOMPARE(w.List1->item(5)->text(), QStringLiteral("005     -0.050"));
        QVERIFY(w.Frame1->isVisible());
        QVERIFY(!w.Frame3->isVisible());
        QVERIFY(!w.Frame6->isVisible());
        QVERIFY(w.Option9->isChecked());
        QVERIFY(w.Option1->isChecked());
        QVERIFY(f.options.Option9);
        QCOMPARE(f.redraws, 1);
        QCOMPARE(w.Text7->text(), QStringLiteral("0"));
        QCOMPARE(w.Frame1->geometry(), w.Frame3->geometry());
        QStringList menu;
        for (QAction* a : {w.xiugai, w.shanchu, w.YD, w.quxiao, w.baocun, w.baocunXYZ})
            menu << a->text();
        QCOMPARE(menu, (QStringList{"修改标注", "删除测点", "整体平移", "取消修改", "完成修改", "保存坐标"}));
    }

    void aListClickFillsTheBoxesOfTheVisibleFrame() {
        Fixture f(12);
        forXiugai& w = *f.window;
        QApplication::setActiveWindow(&w);
        w.List1_Click(4);
        QCOMPARE(w.Text1->text(), QStringLiteral("004"));
        QCOMPARE(w.Text2->text(), QStringLiteral("0.150"));
        w.List1_Click(0); // the heading changes nothing
        QCOMPARE(w.Text1->text(), QStringLiteral("004"));

        w.shanchu->trigger();
        QVERIFY(w.Frame3->isVisible() && !w.Frame1->isVisible());
        w.List1_Click(7);
        QCOMPARE(w.Text4->text(), QStringLiteral("007"));
        QCOMPARE(w.Text5->text(), QStringLiteral("007"));
        w.List1_Click(9);
        QCOMPARE(w.Text4->text(), QStringLiteral("007"));
        QCOMPARE(w.Text5->text(), QStringLiteral("009"));

        w.YD->trigger();
        w.List1_Click(2);
        QCOMPARE(w.Text4->text(), QStringLiteral("007"));
        QCOMPARE(w.Text1->text(), QStringLiteral("004"));
    }

    void changingAValueAndDeletingUpdateListTablesAndBoxes() {
        Fixture f(12);
        forXiugai& w = *f.window;
        w.Text1->setText(QStringLiteral("8"));
        w.Text2->setText(QStringLiteral("0.15"));
        w.CommandXiu->click();
        QCOMPARE(w.List1->item(8)->text(), QStringLiteral("008     0.150"));
        QVERIFY(w.Text1->text().isEmpty() && w.Text2->text().isEmpty());
        QCOMPARE(f.session.tables.resultTable.at(8, 1).toText(), QStringLiteral("0.150"));

        w.shanchu->trigger();
        w.Text4->setText(QStringLiteral("5"));
        w.Text5->setText(QStringLiteral("6"));
        w.CommandShan->click();
        QCOMPARE(w.List1->count(), 11);
        QCOMPARE(w.List1->item(6)->text(), QStringLiteral("006     0.150")); // the former point 8
        QVERIFY(w.Text4->text().isEmpty() && w.Text5->text().isEmpty());

        // A refused deletion says why and keeps the boxes.
        w.Text4->setText(QStringLiteral("11"));
        w.CommandShan->click();
        QCOMPARE(f.prompter.messageTexts(), QStringList{QStringLiteral("起点序号错误,无此序号!")});
        QCOMPARE(w.Text4->text(), QStringLiteral("11"));

        // Cancel brings back all twelve points and their values.
        w.quxiao->trigger();
        QCOMPARE(w.List1->count(), 13);
        QCOMPARE(w.List1->item(8)->text(), QStringLiteral("008     -0.100"));
        QCOMPARE(f.session.tables.resultTable.at(8, 1).toText(), QStringLiteral("-0.100"));
    }

    void theOptionPairsSetPointNumbersButNotEachOther() {
        Fixture f(6);
        forXiugai& w = *f.window;
        QTest::mouseClick(w.Option10, Qt::LeftButton);
        QVERIFY(!f.options.Option9);
        QVERIFY(w.Option1->isChecked());
        w.shanchu->trigger();
        QTest::mouseClick(w.Option1, Qt::LeftButton);
        QVERIFY(f.options.Option9);
        QVERIFY(w.Option10->isChecked());
    }

    void keysMoveTheFocusAlongTheMap() {
        Fixture f(6);
        forXiugai& w = *f.window;
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Text2->setFocus();
        QTest::keyClick(w.Text2, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.Text3);
        QTest::keyClick(w.Text3, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), w.Text6);
        QTest::keyClick(w.Text6, Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), w.CommandXiu);
        w.Text3->setFocus();
        QTest::keyClick(w.Text3, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), w.Text2);
        QTest::keyClick(w.Text2, Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), w.Text1);

        w.shanchu->trigger();
        w.Text4->setFocus();
        QTest::keyClick(w.Text4, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), w.Text4);
        QTest::keyClick(w.Text4, Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), w.Text5);
        QTest::keyClick(w.Text5, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.CommandShan);

        // A box that gets the focus selects its first 15 characters.
        w.YD->trigger();
        w.Text7->setText(QStringLiteral("12345678901234567890"));
        w.Text8->setFocus();
        w.Text7->setFocus();
        QTRY_COMPARE(w.Text7->selectedText(), QStringLiteral("123456789012345"));
    }

    void theShiftBoxesStartFromTheShiftInEffectAndClosingKeepsIt() {
        Fixture f(6);
        f.session.state.HengYD = 15;
        f.session.state.ShuYD = -3;
        delete f.window.data();
        const SectionEditorContext context{f.session, f.prompter, f.options, f.origin, [] {}};
        f.window = new forXiugai(context);
        forXiugai& w = *f.window;
        QCOMPARE(w.Text7->text(), QStringLiteral("1.5"));
        QCOMPARE(w.Text8->text(), QStringLiteral("-0.3"));
        w.baocun->trigger(); // closed without showing the frame: the shift stays
        QVERIFY(f.window.isNull() || w.isHidden());
        QCOMPARE(f.session.state.HengYD.toNumber(), 15.0);
        QCOMPARE(f.session.state.ShuYD.toNumber(), -3.0);
    }

    void theShiftCommands() {
        Fixture f(6);
        forXiugai& w = *f.window;
        w.YD->trigger();
        QVERIFY(w.Frame6->isVisible());
        w.Text7->setText(QStringLiteral("1.5"));
        w.Text8->setText(QStringLiteral("-0.3"));
        const int before = f.redraws;
        w.CommandYD->click();
        QCOMPARE(f.session.state.HengYD.toNumber(), 15.0);
        QCOMPARE(f.session.state.ShuYD.toNumber(), -3.0);
        QCOMPARE(f.redraws, before + 1);
        // 置零 draws the sheet without the shift at once, as a graph data file saved now holds it.
        // Before, the sheet stayed drawn shifted until some other command redrew it.
        w.Command1->click();
        QCOMPARE(w.Text7->text(), QStringLiteral("0"));
        QCOMPARE(f.session.state.HengYD.toNumber(), 0.0);
        QCOMPARE(f.redraws, before + 2);
        w.Text8->setText(QStringLiteral("2"));
        w.close(); // closing takes the boxes
        QCOMPARE(f.session.state.ShuYD.toNumber(), 20.0);
    }

    // A refused text gets its box the focus back with all of it selected, however long, so that the
    // number typed next replaces it: the value change (before, the focus went nowhere and a 7 typed
    // was lost), the deletion and the shift.
    void aRefusedBoxHasTheFocusBackWithItsWholeText() {
        Fixture f(12);
        forXiugai& w = *f.window;
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const struct {
            QAction* frame;
            std::vector<std::pair<QLineEdit*, QString>> typed; // the box refused is the last
            QPushButton* button;
            QString message;
        } cases[] = {
            {w.xiugai, {{w.Text1, "3"}, {w.Text2, "nan"}}, w.CommandXiu, "标注值“nan”不是有限的数，未计算"},
            {w.xiugai,
             {{w.Text1, "3"}, {w.Text2, "100000000.0000001"}},
             w.CommandXiu,
             "标注值“100000000.0000001”超出可用的范围（绝对值不大于100000000），未计算"},
            {w.xiugai,
             {{w.Text1, ""}, {w.Text2, ""}, {w.Text3, "-1e9"}},
             w.CommandXiu,
             "标注加减“-1e9”超出可用的范围（绝对值不大于100000000），未计算"},
            {w.xiugai,
             {{w.Text1, ""}, {w.Text2, ""}, {w.Text3, ""}, {w.Text6, "0.02x"}},
             w.CommandXiu,
             "随机误差“0.02x”不是一个数（数后多出“x”），未计算"},
            {w.xiugai,
             {{w.Text3, ""}, {w.Text6, ""}, {w.Text2, "0.1"}, {w.Text1, "99"}},
             w.CommandXiu,
             "点号错误,无此点号!"},
            {w.shanchu, {{w.Text5, ""}, {w.Text4, "99"}}, w.CommandShan, "起点序号错误,无此序号!"},
            {w.shanchu, {{w.Text4, "5"}, {w.Text5, "3"}}, w.CommandShan, "终点序号小于起点序号!"},
            {w.shanchu,
             {{w.Text4, "1"}, {w.Text5, "12"}},
             w.CommandShan,
             "删除后断面点少于三点,无法删除! 本断面共12点,最多可删除9点."},
            {w.YD,
             {{w.Text8, "0"}, {w.Text7, "100000000.0000001"}},
             w.CommandYD,
             "横向平移“100000000.0000001”超出可用的范围（绝对值不大于100000000），未计算"},
        };
        for (const auto& c : cases) {
            c.frame->trigger();
            for (const auto& [box, text] : c.typed) {
                box->clear();
                QTest::keyClicks(box, text);
            }
            QLineEdit* refused = c.typed.back().first;
            f.prompter.messages.clear();
            QTest::mouseClick(c.button, Qt::LeftButton);
            QCOMPARE(f.prompter.messageTexts(), QStringList{c.message});
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(refused));
            QCoreApplication::processEvents(); // the selection a box makes on focus follows the focus
            QCOMPARE(refused->selectedText(), c.typed.back().second);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
            QCOMPARE(refused->text(), QStringLiteral("7"));
        }
        QCOMPARE(f.session.state.HengYD.toNumber(), 0.0);
        QCOMPARE(w.List1->count(), 13);
    }

    // Closing with a shift box the number rule refuses keeps that direction's shift and takes the
    // other, and the sheet is drawn with the shift that holds from then on, the one the graph data
    // file saves. Before, the sheet still showed the shift of the last "确定" while the saved file
    // held the new vertical shift.
    void closingDrawsTheShiftThatHolds() {
        Fixture f(6);
        forXiugai& w = *f.window;
        w.YD->trigger();
        w.Text7->selectAll();
        QTest::keyClicks(w.Text7, QStringLiteral("1"));
        QTest::mouseClick(w.CommandYD, Qt::LeftButton);
        QCOMPARE(f.drawnShift, QPointF(10, 0));
        w.Text7->selectAll();
        QTest::keyClicks(w.Text7, QStringLiteral("nan"));
        w.Text8->selectAll();
        QTest::keyClicks(w.Text8, QStringLiteral("1.5"));
        w.close();
        QCOMPARE(f.prompter.messageTexts(),
                 QStringList{QStringLiteral("横向平移“nan”不是有限的数，未计算；横向平移仍为1 m")});
        QCOMPARE(f.session.state.HengYD.toNumber(), 10.0);
        QCOMPARE(f.session.state.ShuYD.toNumber(), 15.0);
        QCOMPARE(f.drawnShift, QPointF(10, 15));
    }

    // The editor closing while one of its messages is open (the hand-off of a graph data file
    // replaces its tables): the command that showed the message touches nothing of it afterwards.
    // Before, the shift's refusal gave the focus to a box of the deleted editor and Ostrel died.
    void closingWhileAMessageIsOpenNeverCrashes() {
        const struct {
            const char* path;
            std::function<void(forXiugai&)> act;
            QString message;
        } cases[] = {
            {"整体平移",
             [](forXiugai& w) {
                 w.YD->trigger();
                 w.Text7->clear();
                 QTest::keyClicks(w.Text7, QStringLiteral("inf"));
                 QTest::mouseClick(w.CommandYD, Qt::LeftButton);
             },
             "横向平移“inf”不是有限的数，未计算"},
            {"修改标注",
             [](forXiugai& w) {
                 QTest::keyClicks(w.Text1, QStringLiteral("3"));
                 QTest::keyClicks(w.Text2, QStringLiteral("nan"));
                 QTest::mouseClick(w.CommandXiu, Qt::LeftButton);
             },
             "标注值“nan”不是有限的数，未计算"},
            {"删除测点",
             [](forXiugai& w) {
                 w.shanchu->trigger();
                 QTest::keyClicks(w.Text4, QStringLiteral("99"));
                 QTest::mouseClick(w.CommandShan, Qt::LeftButton);
             },
             "起点序号错误,无此序号!"},
            {"保存坐标", [](forXiugai& w) { w.baocunXYZ->trigger(); }, QString()},
        };
        for (const auto& c : cases) {
            Fixture f(6);
            f.session.state.HengYD = 7;
            closeUnderNextDialog(f.prompter, [&f] {
                f.session.tables.resultTable.redim(10, 10); // another section's analysis
                f.window->followTables();
            });
            c.act(*f.window);
            QVERIFY2(f.window.isNull(), c.path);
            QCOMPARE(f.prompter.messages.size() + f.prompter.saveRequests.size(), size_t(1));
            if (!c.message.isEmpty())
                QCOMPARE(f.prompter.messageTexts(), QStringList{c.message});
            QCOMPARE(f.session.state.HengYD.toNumber(), 7.0);
        }
    }

    void closesByItselfWhenItsTablesAreReplaced() {
        Fixture f(6);
        f.session.state.HengYD = 7;
        f.window->Text7->setText(QStringLiteral("3"));
        f.session.tables.resultTable.redim(10, 10); // another measured section located
        QVERIFY(!f.window->followTables());
        QTRY_VERIFY(f.window.isNull());
        QCOMPARE(f.session.state.HengYD.toNumber(), 7.0); // the shift is not taken from the boxes
    }
};

} // namespace ostrel

QTEST_MAIN(ostrel::ForXiugaiTest)
#include "ForXiugaiTest.moc"
