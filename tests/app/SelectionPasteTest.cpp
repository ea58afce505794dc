// A middle click pastes the X11 selection into a text box: on a real X display (Xvfb with a window
// manager), the cell boxes of the route editor and of the design-section editor, opened by their
// commands on the bundled sample, refuse a selection holding a control character with the paste's
// message, and the route editor's start box refuses it too; what they save holds none. Before, "Q",
// U+0001, "B" middle-clicked into a cell was saved into the route file, while Ctrl+V refused it.

#include "SampleProject.h"

#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "platform/ScriptedPrompter.h"
#include "route/windows/XLcanshu.h"
#include "section/windows/DM.h"
#include "state/Session.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace ostrel;

namespace {

const QString kWithControl = QStringLiteral("Q") + QChar(0x01) + QStringLiteral("B");

void clickCell(FlexGrid* grid, int row, int col) {
    QTableWidget* table = grid->table();
    const QPoint centre = table->visualRect(table->model()->index(row - 1, col)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre);
}

// The X11 selection set to `text`, then a middle click at the start of `box`.
void middleClickPaste(QLineEdit* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
    QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection), text);
    QTest::mouseClick(box, Qt::MiddleButton, {}, QPoint(3, box->height() / 2));
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class SelectionPasteTest : public QObject {
    Q_OBJECT

    SampleProject project_;

    // Runs `steps` in the modal editor that `command` opens on the sample's route and design section.
    void inEditor(form1& window, const QString& command, const std::function<void(QDialog&)>& steps) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            QDialog* editor = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(editor);
            editor->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(editor));
            steps(*editor);
            ran = true;
            editor->reject();
        });
        window.commands->frameButton(command)->click();
        QVERIFY(ran);
    }

private slots:
    void initTestCase() {
        QVERIFY(project_.copy());
        QVERIFY(QGuiApplication::clipboard()->supportsSelection());
    }

    void theRouteEditorRefusesAControlCharacterMiddleClicked() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, project_));
        clickNode(window, kSampleRoute);
        const QString path = project_.filePath(QStringLiteral("线路参数/") + kSampleRoute.mid(6) + ".psc");
        QString cell, startBox;
        inEditor(window, QStringLiteral("bianXL"), [&](QDialog& dialog) {
            auto& editor = static_cast<XLcanshu&>(dialog);
            clickCell(editor.GridJiao, 2, 1);
            QVERIFY(editor.txtjiao->isOpen());
            middleClickPaste(editor.txtjiao->box(), kWithControl);
            QCOMPARE(
                prompter.messageTexts(),
                QStringList{QStringLiteral("粘贴的内容含有单元格中不能输入的字符控制字符U+0001，未粘贴。")});
            // A selection the cell takes goes in where it is clicked, as a middle click pastes.
            middleClickPaste(editor.txtjiao->box(), QStringLiteral("9"));
            cell = editor.txtjiao->box()->text();
            QTest::keyClick(editor.txtjiao->box(), Qt::Key_Return);

            const QString start = editor.TextJiao->text();
            middleClickPaste(editor.TextJiao, kWithControl);
            startBox = editor.TextJiao->text();
            QCOMPARE(startBox, start);

            prompter.messageAnswers = {MessageAnswer::Yes}; // overwrite
            QTest::mouseClick(editor.menuBar, Qt::LeftButton, {},
                              editor.menuBar->actionGeometry(editor.baocun).center());
        });
        QCOMPARE(cell, QStringLiteral("9JD1"));
        const QByteArray saved = fileBytes(path);
        QVERIFY(saved.contains(",9JD1,"));
        QVERIFY(!saved.contains('\x01'));
    }

    void theDesignSectionEditorRefusesAControlCharacterMiddleClicked() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, project_));
        clickNode(window, kSampleRoute);
        clickNode(window, kSampleDesign);
        QString cell;
        inEditor(window, QStringLiteral("bianDM"), [&](QDialog& dialog) {
            auto& editor = static_cast<DM&>(dialog);
            clickCell(editor.GridShe, 1, 1);
            QTest::keyClick(editor.GridShe->table(), Qt::Key_Return); // opens the box on the cell
            QVERIFY(editor.txtShe->isOpen());
            const QString before = editor.txtShe->box()->text();
            middleClickPaste(editor.txtShe->box(), kWithControl);
            cell = editor.txtShe->box()->text();
            QCOMPARE(cell, before);
            editor.casiShe_Click();
        });
        QCOMPARE(prompter.messageTexts(),
                 QStringList{QStringLiteral("粘贴的内容含有单元格中不能输入的字符控制字符U+0001，未粘贴。")});
    }
};

QTEST_MAIN(SelectionPasteTest)
#include "SelectionPasteTest.moc"
