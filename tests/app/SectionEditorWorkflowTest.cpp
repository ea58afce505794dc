// The section editor on the bundled sample project through the main window, as a surveyor uses it:
// analyse a section, label it, open "修改断面", change a value, delete two points, shift the sheet,
// cancel, redo and finish; save the section's coordinates and check them against the route by hand;
// the editor closes when another section replaces its tables.

#include "analysis/windows/DialogBiao.h"
#include "analysis/windows/forXiugai.h"
#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "platform/ScriptedPrompter.h"
#include "state/NumberText.h"
#include "state/Session.h"
#include "state/TextFile.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>

using namespace ostrel;

namespace {

bool copyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(source, target))
            return false;
    }
    return true;
}

} // namespace

class SectionEditorWorkflowTest : public QObject {
    Q_OBJECT

    QTemporaryDir root_;

    void click(form1& window, const QString& key) {
        QTreeWidgetItem* node = window.findNode(key);
        QVERIFY2(node, qPrintable(key));
        window.TV1_NodeClick(node);
    }

    forXiugai* editor(form1& window) { return qobject_cast<forXiugai*>(window.windows().find("forXiugai")); }

    // Analyses K12+345.000 on the intersection-point route and labels every point.
    void analyseAndLabel(form1& window) {
        click(window, QStringLiteral("xianlu白石岭隧道交点法"));
        click(window, QStringLiteral("sheji马蹄形断面"));
        click(window, QStringLiteral("duanmianK12+345.000"));
        window.commands->menuItem(QStringLiteral("fenxi"))->trigger();
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<DialogBiao*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->OKButton->click();
        });
        window.commands->menuItem(QStringLiteral("BIAO"))->trigger();
    }

private slots:
    void initTestCase() { QVERIFY(copyFolder(QStringLiteral(OSTREL_SOURCE_DIR "/sample"), root_.path())); }

    void editCancelRedoAndFinish() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        window.startUp(root_.path());
        window.show();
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

    void coordinatesAgreeWithTheRouteByHand() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        window.startUp(root_.path());
        window.show();
        analyseAndLabel(window);
        window.commands->menuItem(QStringLiteral("editTu"))->trigger();
        forXiugai* w = editor(window);
        QVERIFY(w);
        const QString target = QDir(root_.path()).filePath(QStringLiteral("K12+345坐标.txt"));
        prompter.saveAnswers.push_back(target);
        w->baocunXYZ->trigger();
        QCOMPARE(prompter.messageTexts(), QStringList());
        const TextReadResult read = readGbkLines(target);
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

    void anotherSectionClosesTheEditor() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        window.startUp(root_.path());
        window.show();
        analyseAndLabel(window);
        window.commands->menuItem(QStringLiteral("editTu"))->trigger();
        QVERIFY(editor(window));
        window.commands->menuItem(QStringLiteral("fenxi"))->trigger(); // the same section analysed anew
        QTRY_VERIFY(!editor(window));
        // Not labelled yet: the editor refuses to open.
        window.commands->menuItem(QStringLiteral("editTu"))->trigger();
        QCOMPARE(prompter.messageTexts().last(), QStringLiteral("无标注数据,请先标注!"));
    }
};

QTEST_MAIN(SectionEditorWorkflowTest)
#include "SectionEditorWorkflowTest.moc"
