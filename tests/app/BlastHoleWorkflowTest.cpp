// The blast holes on the bundled sample project through the main window, as a surveyor uses them:
// select the route and the design section, open "炮位计算", lay out the holes at a chainage with a
// random error, hand them to the import as a measured section, select and analyse that section: every
// hole lies on the design outline within the error typed.

#include "SampleProject.h"

#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "platform/ScriptedPrompter.h"
#include "section/windows/Dialogxiancha.h"
#include "state/Session.h"
#include "tools/windows/paokong.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>

using namespace ostrel;

class BlastHoleWorkflowTest : public QObject {
    Q_OBJECT

    SampleProject root_;

private slots:
    void initTestCase() { QVERIFY(root_.copy()); }

    void layOutImportAndAnalyseTheHoles() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, root_));
        clickNode(window, kSampleRoute);
        clickNode(window, kSampleDesign);

        QVERIFY(window.commands->menuItem(QStringLiteral("kong"))->isEnabled());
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

        clickNode(window, QStringLiteral("duanmianK12+700.000"));
        analyse(window);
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
