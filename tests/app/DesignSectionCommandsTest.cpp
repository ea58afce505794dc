// The design-section editor opened from the main window: "编辑断面参数" opens it on the selected
// section, and a save of that section loads it again, so the sheet and the design area follow. Closing
// the program while an editor holds a change asks first.

#include "SampleProject.h"

#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "platform/ScriptedPrompter.h"
#include "route/windows/XLcanshu.h"
#include "section/windows/DM.h"
#include "state/Session.h"
#include "state/TextFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace ostrel;

namespace {

void setRow(FlexGrid& grid, int row, const QStringList& cells) {
    if (grid.Rows() <= row)
        grid.setRows(row + 1);
    for (int c = 0; c < cells.size(); ++c)
        grid.setTextMatrix(row, c, cells[c]);
}

} // namespace

class DesignSectionCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void savingTheSelectedSectionLoadsItAgain() {
        QTemporaryDir root;
        QDir dir(root.path());
        for (const char* folder : {"线路参数", "断面数据", "temp"})
            QVERIFY(dir.mkpath(QString::fromUtf8(folder)));
        // A 2 m square.
        const QString path = dir.filePath(QStringLiteral("线路参数/方.she"));
        QVERIFY(writeGbkLines(path, {"设计断面参数", "1,0,0,2,0,,,", "2,2,0,2,2,,,", "3,2,2,0,2,,,",
                                     "4,0,2,0,0,,,", "断面定位参数", "1,0,0,0,1000,0,0,"})
                    .isEmpty());
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        window.startUp(root.path());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTreeWidgetItem* node = window.findNode(QStringLiteral("sheji方"));
        QVERIFY(node);
        window.TV1_NodeClick(node);
        QCOMPARE(session.state.str4.toText(), QStringLiteral("4.000"));
        QVERIFY(window.commands->frameButton(QStringLiteral("bianDM"))->isEnabled());

        // In the editor: the square becomes 3 m wide, saved over the file (Yes), then the editor closes.
        QStringList shown;
        QTimer::singleShot(0, [&] {
            auto* editor = qobject_cast<DM*>(QApplication::activeModalWidget());
            QVERIFY(editor);
            for (int r = 1; r < editor->GridShe->Rows(); ++r)
                shown << editor->GridShe->TextMatrix(r, 1);
            setRow(*editor->GridShe, 1, {"1", "0", "0", "3", "0"});
            setRow(*editor->GridShe, 2, {"2", "3", "0", "3", "2"});
            setRow(*editor->GridShe, 3, {"3", "3", "2", "0", "2"});
            prompter.messageAnswers.push_back(MessageAnswer::Yes);
            editor->saveShe_Click();
            editor->casiShe_Click();
        });
        window.commands->frameButton(QStringLiteral("bianDM"))->click();
        QCOMPARE(shown, (QStringList{"0", "2", "2", "0"}));
        QCOMPARE(prompter.messageTexts(), QStringList{QStringLiteral("设计断面数据已存在,是否覆盖?")});
        QCOMPARE(session.state.str4.toText(), QStringLiteral("6.000"));
        QCOMPARE(session.tables.designRows.at(1, 3).toText(), QStringLiteral("3"));
        QCOMPARE(window.panel(3)->text(), QStringLiteral("断面:方"));
    }

    // Closing the main window while the route editor or the design-section editor holds a change:
    // the editor asks whether to save; 取消 keeps it and the program open with every other window as
    // it was, 否 closes both without saving. Before, the shutdown dropped what was typed without a word.
    void closingTheProgramAsksForAnEditorsChange_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("file");
        QTest::newRow("route editor")
            << "bianXL"
            << "线路参数已修改，是否保存？" << QStringLiteral("线路参数/白石岭隧道交点法.psc");
        QTest::newRow("design-section editor")
            << "bianDM"
            << "设计断面参数已修改，是否保存？" << QStringLiteral("线路参数/马蹄形断面.she");
    }

    void closingTheProgramAsksForAnEditorsChange() {
        QFETCH(QString, command);
        QFETCH(QString, question);
        QFETCH(QString, file);
        SampleProject project;
        QVERIFY(project.copy());
        QFile original(project.filePath(file));
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray bytes = original.readAll();
        original.close();
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, project));
        clickNode(window, kSampleRoute);
        clickNode(window, kSampleDesign);
        // A choice of the annotation dialog, which its closing would set back to the start values.
        window.annotationOptions.Option9 = true;

        bool stayed = false;
        bool closed = false;
        QTimer::singleShot(0, [&] {
            QDialog* editor = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(editor);
            if (auto* route = qobject_cast<XLcanshu*>(editor))
                QTest::keyClick(route->TextJiao, Qt::Key_5);
            else if (auto* section = qobject_cast<DM*>(editor))
                section->GridShe->setTextMatrix(1, 4, QStringLiteral("9"));
            prompter.messageAnswers = {MessageAnswer::Cancel};
            window.close();
            stayed = window.isVisible() && editor->isVisible() && window.annotationOptions.Option9;
            prompter.messageAnswers = {MessageAnswer::No};
            window.close();
            closed = !window.isVisible() && !editor->isVisible();
        });
        window.commands->frameButton(command)->click();
        QVERIFY(stayed);
        QVERIFY(closed);
        QCOMPARE(prompter.messageTexts(), (QStringList{question, question}));
        QFile after(project.filePath(file));
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), bytes);
    }
};

QTEST_MAIN(DesignSectionCommandsTest)
#include "DesignSectionCommandsTest.moc"
