// The design-section editor opened from the main window: "编辑断面参数" opens it on the selected
// section, and a save of that section loads it again, so the sheet and the design area follow.

#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "platform/ScriptedPrompter.h"
#include "section/windows/DM.h"
#include "state/Session.h"
#include "state/TextFile.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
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
};

QTEST_MAIN(DesignSectionCommandsTest)
#include "DesignSectionCommandsTest.moc"
