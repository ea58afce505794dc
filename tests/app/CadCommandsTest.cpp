// The CAD exports through the main window on the bundled sample: the sheet from the toolbar and the
// menu, and the point plot from the forward window. After each export the status bar names the file
// the drawing went to; a second sheet export asks whether to add to the run's drawing or to start a
// new file; each new drawing file is shown once; the sheet's drawing and the point plot's are apart.

#include "SampleProject.h"

#include "app/CadCommands.h"
#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "platform/ScriptedPrompter.h"
#include "state/Session.h"
#include "tools/windows/diaCAD.h"
#include "tools/windows/zhengsuan.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace ostrel;

namespace {

QString savedStatus(const QString& path) {
    return QStringLiteral("CAD图形已保存到：%1").arg(QDir::toNativeSeparators(path));
}

} // namespace

class CadCommandsTest : public QObject {
    Q_OBJECT

    SampleProject root_;

private slots:
    void initTestCase() { QVERIFY(root_.copy()); }

    void sheetExportsNameTheirFileAndASecondOneAsks() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, root_));
        selectSampleSection(window, QStringLiteral("K12+345.000"));
        analyse(window);
        labelPoints(window);
        QCOMPARE(prompter.messageTexts(), QStringList());
        QStringList shown;
        cadCommands(window).showDrawing = [&shown](const QString& path) { shown << path; };

        const QString first = root_.filePath(QStringLiteral("断面K12+345.dxf"));
        prompter.saveAnswers.push_back(first);
        window.commands->ToolbarH_ButtonClick(10);
        QCOMPARE(prompter.messageTexts(), QStringList());
        QCOMPARE(window.panel(1)->text(), savedStatus(first));
        QCOMPARE(shown, QStringList({first}));

        // The second export: "否" starts a new drawing in the file chosen next.
        const QString second = root_.filePath(QStringLiteral("断面第二张.dxf"));
        prompter.messageAnswers.push_back(MessageAnswer::No);
        prompter.saveAnswers.push_back(second);
        window.commands->menuItem(QStringLiteral("CAD"))->trigger();
        QCOMPARE(prompter.messages.size(), size_t(1));
        QCOMPARE(prompter.messages[0].title, QStringLiteral("保存CAD图形"));
        QVERIFY(prompter.messages[0].text.contains(QDir::toNativeSeparators(first)));
        QCOMPARE(window.panel(1)->text(), savedStatus(second));
        QCOMPARE(shown, QStringList({first, second}));
        QVERIFY(QFile::exists(first) && QFile::exists(second));

        // A third, into the same drawing: the file is named again and not shown again.
        prompter.messageAnswers.push_back(MessageAnswer::Yes);
        window.panel(1)->setText(QStringLiteral("就绪"));
        window.commands->ToolbarH_ButtonClick(10);
        QCOMPARE(window.panel(1)->text(), savedStatus(second));
        QCOMPARE(shown.size(), 2);
        QCOMPARE(prompter.saveRequests.size(), size_t(2));
    }

    void thePointPlotNamesItsFileAndKeepsADrawingOfItsOwn() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        window.startUp(root_.path());
        clickNode(window, kSampleRoute);
        QStringList shown;
        cadCommands(window).showDrawing = [&shown](const QString& path) { shown << path; };
        window.commands->menuItem(QStringLiteral("PXY"))->trigger();
        auto* forward = qobject_cast<zhengsuan*>(window.windows().find(QStringLiteral("zhengsuan")));
        QVERIFY(forward);
        forward->Text2->setText(QStringLiteral("12900"));
        forward->Text3->setText(QStringLiteral("13100"));
        forward->Text4->setText(QStringLiteral("100"));
        forward->Text5->setText(QStringLiteral("5.5"));
        forward->Text6->setText(QStringLiteral("5.5"));
        QTest::mouseClick(forward->Command1, Qt::LeftButton);
        QVERIFY(forward->List1->count() > 0);

        const QString plot = root_.filePath(QStringLiteral("展点.dxf"));
        prompter.saveAnswers.push_back(plot);
        bool plotted = false;
        QTimer::singleShot(0, [&plotted] {
            auto* dialog = qobject_cast<diaCAD*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->Option2->setChecked(true); // the window's current points
            QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
            plotted = true;
        });
        forward->CAD->trigger();
        QVERIFY(plotted);
        QCOMPARE(prompter.messageTexts(), QStringList());
        QCOMPARE(window.panel(1)->text(), savedStatus(plot));
        QCOMPARE(shown, QStringList({plot}));
        QVERIFY(!cadCommands(window).sheetDrawing().connected());
        QVERIFY(!cadCommands(window).pointPlotDrawing().acadspace().isEmpty());
    }
};

QTEST_MAIN(CadCommandsTest)
#include "CadCommandsTest.moc"
