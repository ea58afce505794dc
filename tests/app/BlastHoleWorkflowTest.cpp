// The blast holes on the bundled sample project through the main window, as a surveyor uses them:
// select the route and the design section, open "炮位计算", lay out the holes at a chainage with a
// random error, hand them to the import as a measured section, select and analyse that section: every
// hole lies on the design outline within the error typed.

#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "platform/ScriptedPrompter.h"
#include "section/windows/Dialogxiancha.h"
#include "state/Session.h"
#include "tools/windows/paokong.h"

#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cmath>

using namespace ostrel;

namespace {

bool copyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target))
                return false;
        } else if (!QFile::copy(source, target)) {
            return false;
        }
    }
    return true;
}

} // namespace

class BlastHoleWorkflowTest : public QObject {
    Q_OBJECT

    QTemporaryDir root_;

    void click(form1& window, const QString& key) {
        QTreeWidgetItem* node = window.findNode(key);
        QVERIFY2(node, qPrintable(key));
        window.TV1_NodeClick(node);
    }

private slots:
    void initTestCase() { QVERIFY(copyFolder(QStringLiteral(OSTREL_SOURCE_DIR "/sample"), root_.path())); }

    void layOutImportAndAnalyseTheHoles() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        window.startUp(root_.path());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        click(window, QStringLiteral("xianlu白石岭隧道交点法"));
        click(window, QStringLiteral("sheji马蹄形断面"));

        QVERIFY(window.commands->isEnabled(QStringLiteral("kong")));
        window.commands->ToolbarH_ButtonClick(21);
        auto* holes = window.findChild<paokong*>();
        QVERIFY(holes);
        QVERIFY(holes->isVisible());
        // On the first arc of the route, where the design origin lies 0.3 m right of the centre line.
        holes->seed = 2026;
        holes->Text1->setText(QStringLiteral("12700"));
        holes->Text2->setText(QStringLiteral("0.5"));
        holes->Text3->setText(QStringLiteral("0.05"));
        holes->OKButton->click();
        QCOMPARE(prompter.messageTexts(), QStringList());
        const int holeCount = holes->List1->count();
        QVERIFY(holeCount > 50);

        // The import options dialog opens with 桩号取整 unticked; 确定 takes its options.
        bool roundingTicked = true;
        QTimer::singleShot(0, [&roundingTicked] {
            auto* dialog = qobject_cast<Dialogxiancha*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            roundingTicked = dialog->Check1->isChecked();
            dialog->OKButton->click();
        });
        holes->dao_Click();
        QVERIFY(!roundingTicked);
        QCOMPARE(prompter.messageTexts(), QStringList());
        QVERIFY(QFile::exists(root_.filePath(QStringLiteral("断面数据/K12+700.000"))));

        click(window, QStringLiteral("duanmianK12+700.000"));
        window.commands->menuItem(QStringLiteral("fenxi"))->trigger();
        QCOMPARE(prompter.messageTexts(), QStringList());
        const Table& results = session.tables.resultTable;
        int rows = 0;
        double largest = 0;
        for (int r = 1; r <= results.lastRow() && results.at(r, 5).isSet(); ++r, ++rows)
            largest = std::max(largest, std::fabs(results.at(r, 1).toNumber()));
        QCOMPARE(rows, holeCount);
        // Within the error typed, and the coordinates' millimetres.
        QVERIFY2(largest <= 0.05 + 0.002, qPrintable(QString::number(largest)));
        QVERIFY2(largest > 0.005, "the holes were displaced");
    }
};

QTEST_MAIN(BlastHoleWorkflowTest)
#include "BlastHoleWorkflowTest.moc"
