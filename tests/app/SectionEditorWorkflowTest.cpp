// The section editor on the bundled sample project through the main window, as a surveyor uses it:
// analyse a section, label it, open "修改断面", change a value, delete two points, shift the sheet,
// cancel, redo and finish; save the section's coordinates and check them against the route by hand;
// the editor closes when another section replaces its tables.

#include "SampleProject.h"

#include "analysis/windows/forXiugai.h"
#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "app/SheetView.h"
#include "platform/ScriptedPrompter.h"
#include "state/NumberText.h"
#include "state/Session.h"
#include "state/TextFile.h"
#include "tests/ClosingUnderDialogs.h"
#include "tests/RefusedNumberTexts.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPointF>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cmath>

using namespace ostrel;
using namespace ostrel::test;

class SectionEditorWorkflowTest : public QObject {
    Q_OBJECT

    SampleProject root_;

    forXiugai* editor(form1& window) { return qobject_cast<forXiugai*>(window.windows().find("forXiugai")); }

    static void typeInto(QLineEdit* box, const QString& text) {
        box->clear();
        QTest::keyClicks(box, text);
    }

    // Analyses K12+345.000 on the intersection-point route and labels every point.
    void analyseAndLabel(form1& window) {
        selectSampleSection(window, QStringLiteral("K12+345.000"));
        analyse(window);
        labelPoints(window);
    }

    // 修改断面 on K12+345.000 analysed and labelled: the editor it opens.
    forXiugai* openEditorOnTheLabelledSection(form1& window) {
        analyseAndLabel(window);
        window.commands->menuItem(QStringLiteral("editTu"))->trigger();
        return editor(window);
    }

private slots:
    void initTestCase() { QVERIFY(root_.copy()); }

    void editCancelRedoAndFinish() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, root_));
        analyseAndLabel(window);
        QVERIFY(session.tables.holdsAnalysis());
        const int points = session.tables.resultTable.at(26, 5).isSet() ? 26 : 0;
        QCOMPARE(points, 26);

        window.commands->menuItem(QStringLiteral("editTu"))->trigger();
        forXiugai* w = editor(window);
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->List1->count(), 27);
        const QString point3 = w->List1->item(3)->text();

        w->Text1->setText(QStringLiteral("3"));
        w->Text2->setText(QStringLiteral("0.25"));
        w->CommandXiu->click();
        QCOMPARE(session.tables.resultTable.at(3, 1).toText(), QStringLiteral("0.250"));
        w->shanchu->trigger();
        w->List1_Click(5);
        w->List1_Click(6);
        w->CommandShan->click();
        QCOMPARE(w->List1->count(), 25);
        w->YD->trigger();
        w->Text7->setText(QStringLiteral("1.5"));
        w->Text8->setText(QStringLiteral("-0.3"));
        w->CommandYD->click();
        QCOMPARE(session.state.HengYD.toNumber(), 15.0);

        w->quxiao->trigger();
        QCOMPARE(w->List1->count(), 27);
        QCOMPARE(w->List1->item(3)->text(), point3);
        QCOMPARE(session.state.HengYD.toNumber(), 15.0); // cancel does not undo a shift

        w->xiugai->trigger();
        w->Text1->setText(QStringLiteral("3"));
        w->Text2->setText(QStringLiteral("0.25"));
        w->CommandXiu->click();
        w->baocun->trigger();
        QTRY_VERIFY(!editor(window));
        QCOMPARE(session.tables.resultTable.at(3, 1).toText(), QStringLiteral("0.250"));
        QCOMPARE(session.state.ShuYD.toNumber(), -3.0);
        QCOMPARE(prompter.messageTexts(), QStringList());
    }

    // The editor opens at (390, 430) on the screen where that leaves it whole; on a smaller screen
    // (the test's is 800 x 600, a 1366 x 768 laptop cut its lower part off too) it moves up just
    // enough that the whole window, frame allowed for, is on the screen.
    void editorOpensWholeOnTheScreen() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, root_));
        forXiugai* w = openEditorOnTheLabelledSection(window);
        QVERIFY(w && w->isVisible());
        const QRect area = w->screen()->availableGeometry();
        const QRect outer = w->frameGeometry();
        QVERIFY2(area.contains(outer), qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                                      .arg(outer.x())
                                                      .arg(outer.y())
                                                      .arg(outer.width())
                                                      .arg(outer.height())
                                                      .arg(area.width())
                                                      .arg(area.height())));
        // No further than needed from (390, 430).
        QCOMPARE(outer.x(), std::min(390, area.right() + 1 - outer.width()));
        QCOMPARE(outer.y(), std::min(430, area.bottom() + 1 - outer.height()));
        w->close();
    }

    void coordinatesAgreeWithTheRouteByHand() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, root_));
        analyseAndLabel(window);
        window.commands->menuItem(QStringLiteral("editTu"))->trigger();
        forXiugai* w = editor(window);
        QVERIFY(w);
        const QString target = QDir(root_.path()).filePath(QStringLiteral("K12+345坐标.txt"));
        prompter.saveAnswers.push_back(target);
        w->baocunXYZ->trigger();
        QCOMPARE(prompter.messageTexts(), QStringList());
        const TextReadResult read = readTextLines(target);
        QVERIFY(read.ok());
        QCOMPARE(read.lines.size(), 26);

        // The section lies on the first straight, from QD (3401250, 498760) at K12+000 towards JD1
        // (3401760, 499405), on the first grade of 1.4 % from 412.35 m; the design origin lies on the
        // centre line, 1.5 m above it.
        const double P = leadingNumber(session.state.Khao.toText().mid(4)) + 12000;
        QVERIFY(std::fabs(P - 12345) < 1);
        const double length = std::hypot(510.0, 645.0);
        const double cosA = 510.0 / length, sinA = 645.0 / length;
        const double Xc = 3401250 + (P - 12000) * cosA, Yc = 498760 + (P - 12000) * sinA;
        const double zc = 412.35 + (P - 12000) * 0.014;
        int circle = 0;
        const Table& drawList = session.tables.drawList;
        for (int r = 1; r <= drawList.lastRow(); ++r) {
            if (drawList.at(r, 0) != "circle")
                continue;
            ++circle;
            if (circle != 1 && circle != 9 && circle != 20)
                continue;
            const double x = drawList.at(r, 1).toNumber() / 10, y = drawList.at(r, 2).toNumber() / 10;
            const QStringList fields = read.lines[circle - 1].split(QLatin1Char(','));
            QCOMPARE(fields.size(), 5);
            QCOMPARE(fields[0], QStringLiteral(" %1 ").arg(circle));
            // Right of the route is the azimuth plus a quarter turn: (-sin A, cos A).
            QVERIFY2(std::fabs(fields[1].toDouble() - (Xc - x * sinA)) <= 0.0006, qPrintable(fields[1]));
            QVERIFY2(std::fabs(fields[2].toDouble() - (Yc + x * cosA)) <= 0.0006, qPrintable(fields[2]));
            QVERIFY2(std::fabs(fields[3].toDouble() - (zc + 1.5 + y)) <= 0.0006, qPrintable(fields[3]));
        }
        QCOMPARE(circle, 26);
    }

    // A shift box given a text the number rule refuses: "确定" names the box and the text, leaves the
    // shift in effect and gives the box the focus back with its text selected. Before, 1e308 shifted
    // the drawing by 1e309 drawing units and nan put it back to 0, without a word.
    void aShiftTheNumberRuleRefusesIsNamedAndNotDrawn() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, root_));
        forXiugai* w = openEditorOnTheLabelledSection(window);
        QVERIFY(w);
        w->YD->trigger();
        typeInto(w->Text7, QStringLiteral("1.5"));
        typeInto(w->Text8, QStringLiteral("-0.3"));
        QTest::mouseClick(w->CommandYD, Qt::LeftButton);
        QCOMPARE(session.state.HengYD.toNumber(), 15.0);

        const std::pair<QLineEdit*, QString> boxes[] = {{w->Text7, QStringLiteral("横向平移")},
                                                        {w->Text8, QStringLiteral("竖向平移")}};
        for (const auto& [box, caption] : boxes) {
            const QString good = box->text();
            verifyRefusals(
                typeRefusedTexts(prompter, box, [w] { QTest::mouseClick(w->CommandYD, Qt::LeftButton); }),
                caption);
            QCOMPARE(session.state.HengYD.toNumber(), 15.0);
            QCOMPARE(session.state.ShuYD.toNumber(), -3.0);
            typeInto(box, good);
        }
    }

    // Closing the editor with such a text in a shift box: that box's shift stays as it was and the
    // message says so, the other box's shift is taken, the editor closes. Before, closing with 1e308
    // set the shift to 1e309 drawing units for every later drawing, print and export.
    void closingWithAShiftTheNumberRuleRefusesKeepsTheShiftInEffect() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, root_));
        analyseAndLabel(window);
        session.state.HengYD = 15;
        session.state.ShuYD = -3;
        for (const RefusedNumberText& refused : refusedNumberTexts()) {
            prompter.messages.clear();
            window.commands->menuItem(QStringLiteral("editTu"))->trigger();
            forXiugai* w = editor(window);
            QVERIFY(w);
            w->YD->trigger();
            typeInto(w->Text7, refused.typed);
            typeInto(w->Text8, QStringLiteral("0.5"));
            w->baocun->trigger();
            QTRY_VERIFY(!editor(window));
            QCOMPARE(prompter.messageTexts(),
                     QStringList{refusedNumberMessage(QStringLiteral("横向平移"), refused) +
                                 QStringLiteral("；横向平移仍为1.5 m")});
            QCOMPARE(session.state.HengYD.toNumber(), 15.0);
            QCOMPARE(session.state.ShuYD.toNumber(), 5.0);
        }
    }

    // Closing the editor by its close box with 横向平移 refused and 竖向平移 taken: the sheet is drawn
    // with the shift that holds from then on, the one the graph data file saves. Before, the sheet
    // kept the shift of the last "确定" (also after 断面图) while the file held the new vertical shift
    // and opened 1.5 m higher.
    void theSheetShowsTheShiftItsGraphDataFileSaves() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, root_));
        forXiugai* w = openEditorOnTheLabelledSection(window);
        QVERIFY(w);
        w->YD->trigger();
        typeInto(w->Text7, QStringLiteral("1"));
        QTest::mouseClick(w->CommandYD, Qt::LeftButton);
        typeInto(w->Text7, QStringLiteral("nan"));
        typeInto(w->Text8, QStringLiteral("1.5"));
        QPointF drawn;
        connect(&window, &form1::sheetRedrawn, this, [&] {
            drawn = {session.state.HengYD.toNumber(), session.state.ShuYD.toNumber()};
        });
        w->close();
        QTRY_VERIFY(!editor(window));
        QCOMPARE(drawn, QPointF(10, 15));

        const QString path = root_.filePath(QStringLiteral("shifted.krv"));
        prompter.saveAnswers.push_back(path);
        window.commands->menuItem(QStringLiteral("shuju"))->trigger();
        const TextReadResult saved = readTextLines(path);
        QVERIFY2(saved.ok(), qPrintable(saved.error));
        QVERIFY2(saved.lines.join(u'\n').contains(QStringLiteral(", 10 , 15 ,")),
                 qPrintable(saved.lines.mid(0, 3).join(u'\n')));
    }

    // 置零 after a shift draws the sheet unshifted at once, as a graph data file saved now holds it.
    // Before, the sheet stayed drawn shifted while the saved file had no shift.
    void zeroingTheShiftRedrawsTheSheet() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, root_));
        forXiugai* w = openEditorOnTheLabelledSection(window);
        QVERIFY(w);
        const QImage unshifted = window.Picture1->grab().toImage();
        w->YD->trigger();
        typeInto(w->Text7, QStringLiteral("1.5"));
        typeInto(w->Text8, QStringLiteral("-0.3"));
        QTest::mouseClick(w->CommandYD, Qt::LeftButton);
        QVERIFY(window.Picture1->grab().toImage() != unshifted);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(window.Picture1->grab().toImage(), unshifted);

        const QString path = root_.filePath(QStringLiteral("zeroed.krv"));
        prompter.saveAnswers.push_back(path);
        window.commands->menuItem(QStringLiteral("shuju"))->trigger();
        QCOMPARE(prompter.messageTexts(), QStringList());
        QCOMPARE(session.state.HengYD.toNumber(), 0.0);
        QCOMPARE(session.state.ShuYD.toNumber(), 0.0);
        w->close();
    }

    // 删除测点 from 1 to 26 on the 26 points of K12+345.000 would leave none: refused with a message,
    // the focus back in 终止序号, nothing deleted, the sheet and its summary as they were. Before, every
    // point went and the sheet showed 超欠(+/-)挖 -61.746.
    void aDeletionLeavingFewerThanThreePointsIsRefused() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, root_));
        forXiugai* w = openEditorOnTheLabelledSection(window);
        QVERIFY(w);
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        const QImage sheet = window.Picture1->grab().toImage();
        const QStringList summary = {session.state.str1.toText(), session.state.str2.toText(),
                                     session.state.str3.toText(), session.state.str5.toText()};
        w->shanchu->trigger();
        typeInto(w->Text4, QStringLiteral("1"));
        typeInto(w->Text5, QStringLiteral("26"));
        QTest::mouseClick(w->CommandShan, Qt::LeftButton);
        QCOMPARE(prompter.messageTexts(),
                 QStringList{QStringLiteral("删除后断面点少于三点,无法删除! 本断面共26点,最多可删除23点.")});
        QCOMPARE(prompter.messages[0].title, QStringLiteral("序号错误"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->Text5));
        QCOMPARE(w->List1->count(), 27);
        QCOMPARE(window.Picture1->grab().toImage(), sheet);
        QCOMPARE((QStringList{session.state.str1.toText(), session.state.str2.toText(),
                              session.state.str3.toText(), session.state.str5.toText()}),
                 summary);

        // Twenty-three may go: three points stay.
        prompter.messages.clear();
        typeInto(w->Text4, QStringLiteral("1"));
        typeInto(w->Text5, QStringLiteral("23"));
        QTest::mouseClick(w->CommandShan, Qt::LeftButton);
        QCOMPARE(prompter.messageTexts(), QStringList());
        QCOMPARE(w->List1->count(), 4);
        w->close();
    }

    // A second start hands a graph data file over while "横向平移错误" is open: the editor closes
    // under its own message (its tables are replaced), and Ostrel goes on with the file open. Before,
    // the refusal gave the focus back to a box of the deleted editor and Ostrel died.
    void aHandOffWhileAShiftIsRefusedClosesTheEditorUnderItsMessage() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, root_));
        analyseAndLabel(window);
        const QString handed = root_.filePath(QStringLiteral("handed.krv"));
        prompter.saveAnswers.push_back(handed);
        window.commands->menuItem(QStringLiteral("shuju"))->trigger();
        QVERIFY(QFile::exists(handed));
        window.commands->menuItem(QStringLiteral("editTu"))->trigger();
        const QPointer<forXiugai> w = editor(window);
        QVERIFY(w);
        w->YD->trigger();
        typeInto(w->Text7, QStringLiteral("inf"));
        prompter.messages.clear();
        closeUnderNextDialog(prompter, [&window, handed] {
            window.Form_LinkExecute(QStringLiteral("CommandLine=") + handed);
        });
        QTest::mouseClick(w->CommandYD, Qt::LeftButton);
        QVERIFY(w.isNull());
        QCOMPARE(prompter.messageTexts().value(0), QStringLiteral("横向平移“inf”不是有限的数，未计算"));
        QCOMPARE(session.state.filename.toText(), handed);
        QCOMPARE(session.state.HengYD.toNumber(), 0.0);
    }

    void anotherSectionClosesTheEditor() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, root_));
        analyseAndLabel(window);
        window.commands->menuItem(QStringLiteral("editTu"))->trigger();
        QVERIFY(editor(window));
        analyse(window); // the same section analysed anew
        QTRY_VERIFY(!editor(window));
        // Not labelled yet: the editor refuses to open.
        window.commands->menuItem(QStringLiteral("editTu"))->trigger();
        QCOMPARE(prompter.messageTexts().last(), QStringLiteral("无标注数据,请先标注!"));
    }
};

QTEST_MAIN(SectionEditorWorkflowTest)
#include "SectionEditorWorkflowTest.moc"
