// The design-section editor DM, driven through its grids and menu commands: typing, the grid rules,
// saving with scripted answers, opening from the file on disk, and taking the outline from a DXF
// drawing written by ezdxf through the pick window.

#include "../platform/DxfFixtures.h"
#include "../platform_windows/GridCellColour.h"
#include "../platform_windows/GridShowsWhole.h"
#include "SectionTestFolder.h"
#include "platform/DxfPickWindow.h"
#include "platform/ScriptedPrompter.h"
#include "section/DesignSectionLoader.h"
#include "section/OutlineFromDrawing.h"
#include "section/windows/DM.h"
#include "section/windows/OpenDesignSectionEditor.h"
#include "state/TextFile.h"
#include "tests/EditorCloseQuestion.h"
#include "tests/TypingLikeAUser.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace ostrel;
using namespace ostrel::test;
using ostrel::test::SectionTestFolder;
using ostrel::test::shownBackColor;

namespace {

const QColor kWhite(255, 255, 255), kYellow(255, 255, 0);

using Rows = QList<QStringList>;

Rows gridRows(const FlexGrid& grid) {
    Rows rows;
    for (int r = 1; r < grid.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.Cols(); ++c)
            cells << grid.TextMatrix(r, c);
        rows << cells;
    }
    return rows;
}

void setGrid(FlexGrid& grid, const Rows& rows) {
    grid.setRows(static_cast<int>(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < grid.Cols(); ++c)
            grid.setTextMatrix(r + 1, c, rows[r].value(c));
}

QStringList column(const FlexGrid& grid, int col) {
    QStringList cells;
    for (int r = 1; r < grid.Rows(); ++r)
        cells << grid.TextMatrix(r, col);
    return cells;
}

QStringList row7(const QStringList& cells) {
    QStringList r = cells;
    while (r.size() < 7)
        r << QString();
    return r;
}

// A program folder, a session on it and the editor shown and active.
struct EditorFixture {
    SectionTestFolder folder;
    ScriptedPrompter prompter;
    std::unique_ptr<DM> editor;

    explicit EditorFixture(const QString& section = QStringLiteral("例")) {
        folder.session.state.DMming = section;
        editor = std::make_unique<DM>(folder.session, prompter);
        editor->show();
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor.get()));
    }

    static void clickCell(FlexGrid* grid, int row, int col) {
        QTableWidget* table = grid->table();
        const QPoint centre = table->visualRect(table->model()->index(row - 1, col)).center();
        QTest::mouseClick(grid->table()->viewport(), Qt::LeftButton, {}, centre);
    }

    // Types each character into whatever has the focus, as a user at the keyboard does; "\n" is Enter.
    static void type(const QString& text) {
        for (const QChar ch : text) {
            QWidget* target = QApplication::focusWidget();
            QVERIFY(target);
            if (ch == u'\n')
                QTest::keyClick(target, Qt::Key_Return);
            else
                QTest::keyClick(target, ch.toLatin1());
        }
    }
};

} // namespace

class DesignSectionEditorTest : public QObject {
    Q_OBJECT
private slots:
    void openingState();
    void typedExampleSavesTheExampleBytes();
    void gridRules_data();
    void gridRules();
    void typingReplacesEnterKeepsAndCommasAreRefused();
    void selectionPaintsYellowAndKeepsOneSpareRow();
    void insertAndDeleteNeedAGrid();

    void saveAnsweredNoLeavesTheFile();
    void saveWithoutSectionNameOffersSaveAs();
    void saveAsCancelledWritesNothing();
    void saveAsAddsTheExtensionAndAsksBeforeOverwriting();
    void saveReportsAFailure();
    void closingAfterAChangeAsksToSave_data();
    void closingAfterAChangeAsksToSave();

    void emptyingTheKeyAboveTheLastRowKeepsIt_data();
    void emptyingTheKeyAboveTheLastRowKeepsIt();
    void saveStopsAtARowWithDataButNoKey();
    void everyDigitOfAValueShows();

    void bianDMOpensTheFileOnDisk();
    void bianDMRefusesAFileItCannotRead();
    void aSectionTheLoaderRefusesIsMendedWithAPastedRow();
    void bianDMOpensBlankLinesAndWideLinesInBoundedRows();
    void bianDMRefusesMoreRowsThanASectionHasWhole();
    void aPasteBeyondTheFileLimitIsRefusedAndTheSaveKeepsTheFile();
    void saveRefusesANumberTheLoaderRefuses_data();
    void saveRefusesANumberTheLoaderRefuses();
    void aTextTheFileWouldNotGiveBackIsNotSaved_data();
    void aTextTheFileWouldNotGiveBackIsNotSaved();
    void saveNamesAnEmptyCellTheLoaderNeeds();

    void cadTiQuTakesThePickedEntitiesInOrder();
    void cadTiQuPickAllTakesFileOrder();
    void cadTiQuLeavesTheGridWhenNothingIsTaken();
    void cadTiQuTurnsAWallDrawnDownwardsRound();
    void cadTiQuRefusesFilesThatAreNoTextDxf_data();
    void cadTiQuRefusesFilesThatAreNoTextDxf();
    void cadTiQuSaysWhatItLeftOut();
    void cadTiQuPickAllTakesNoMoreThanAnOutlineHas();
};

void DesignSectionEditorTest::openingState() {
    EditorFixture f;
    DM& e = *f.editor;
    QCOMPARE(e.windowTitle(), QStringLiteral("设计断面参数"));
    QCOMPARE(e.Label1->text(), QStringLiteral("设计断面参数"));
    QCOMPARE(e.Label2->text(), QStringLiteral("断面定位参数"));
    QStringList menu;
    for (QAction* a : e.menuBar->actions())
        menu << a->text();
    QCOMPARE(menu, (QStringList{"插入一行", "删除一行", "保存现有参数", "断面参数另存", "取消所有改动",
                                "CAD中提取参数"}));
    QStringList she, dingwei;
    for (int c = 0; c < 7; ++c) {
        she << e.GridShe->TextMatrix(0, c);
        dingwei << e.GridDingwei->TextMatrix(0, c);
        QCOMPARE(e.GridShe->table()->columnWidth(c), e.GridDingwei->table()->columnWidth(c));
    }
    QCOMPARE(she,
             (QStringList{"序号", "起点X(m)", "起点Y(m)", "终点X(m)", "终点Y(m)", "圆心X(m)", "圆心Y(m)"}));
    QCOMPARE(dingwei,
             (QStringList{"序号", "起点桩号", "原点平移", "原点高差", "终点桩号", "原点平移", "原点高差"}));
    // A seventh of the grid less 8 twips: 9000 / 7 - 8 = 1278 twips, 85 pixels.
    QCOMPARE(e.GridShe->table()->columnWidth(3), 85);
    for (FlexGrid* grid : {e.GridShe, e.GridDingwei}) {
        QCOMPARE(grid->Rows(), 2);
        QCOMPARE(grid->TextMatrix(1, 0), QStringLiteral("1"));
        QCOMPARE(grid->Row(), 1);
        QCOMPARE(grid->Col(), 1);
        QCOMPARE(shownBackColor(*grid, 1, 3), kWhite);
    }
    QCOMPARE(e.GS, 1); // showing the window gave GridShe the focus
}

// One straight element 0, 0, 5, 0 and one positioning row 0, 0, 1.5, 100, 0, 1.5, typed cell by cell
// with Enter, give exactly the example file.
void DesignSectionEditorTest::typedExampleSavesTheExampleBytes() {
    EditorFixture f;
    DM& e = *f.editor;
    e.GridShe->takeFocus();
    f.type(QStringLiteral("0\n0\n5\n0\n"));
    f.clickCell(e.GridDingwei, 1, 1);
    f.type(QStringLiteral("0\n0\n1.5\n100\n0\n1.5\n"));
    QCOMPARE(e.GridDingwei->Row(), 2); // Enter in the last column went on to the next row
    QCOMPARE(e.GridDingwei->Col(), 1);

    QSignalSpy saved(&e, &DM::designSectionSaved);
    e.saveShe_Click();
    QCOMPARE(f.prompter.messageTexts(), QStringList());
    const QString path = f.folder.designPath(QStringLiteral("例"));
    QCOMPARE(f.folder.readBytes(path),
             SectionTestFolder::gbkLines({QStringLiteral("设计断面参数"), QStringLiteral("1,0,0,5,0,,,"),
                                          QStringLiteral("断面定位参数"),
                                          QStringLiteral("1,0,0,1.5,100,0,1.5,")}));
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.at(0).at(0).toString(), path);
    QVERIFY(e.isVisible()); // saving does not close the editor
}

// Grid GridShe with rows 1..filled set in column 1 ("a1", ...) and `spare` empty rows; a command on
// the given current row; the grid's column 0 and 1 and its current cell after.
void DesignSectionEditorTest::gridRules_data() {
    QTest::addColumn<int>("filled");
    QTest::addColumn<int>("spare");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QPoint>("current"); // (row, col)

    QTest::newRow("insert at row 3 renumbers")
        << 4 << 0 << 3 << 2 << "insert" << QStringList{"1", "2", "3", "4", "5"}
        << QStringList{"a1", "a2", "", "a3", "a4"} << QPoint(3, 2);
    QTest::newRow("insert at row 1 inserts nothing")
        << 2 << 0 << 1 << 1 << "insert" << QStringList{"1", "2"} << QStringList{"a1", "a2"} << QPoint(1, 1);
    QTest::newRow("delete at row 2") << 3 << 1 << 2 << 1 << "delete" << QStringList{"1", "2", "3"}
                                     << QStringList{"a1", "a3", ""} << QPoint(2, 1);
    QTest::newRow("delete on row 1 does nothing")
        << 2 << 1 << 1 << 1 << "delete" << QStringList{"1", "2", "3"} << QStringList{"a1", "a2", ""}
        << QPoint(1, 1);
    QTest::newRow("delete on the only row appends an empty row")
        << 1 << 0 << 1 << 1 << "delete" << QStringList{"1", "2"} << QStringList{"a1", ""} << QPoint(1, 1);
    QTest::newRow("delete the last row appends an empty row")
        << 3 << 0 << 3 << 1 << "delete" << QStringList{"1", "2", "3"} << QStringList{"a1", "a2", ""}
        << QPoint(2, 1);
    QTest::newRow("Enter in the last column wraps to column 1 of the next row")
        << 3 << 1 << 2 << 6 << "enter" << QStringList{"1", "2", "3", "4"} << QStringList{"a1", "a2", "a3", ""}
        << QPoint(3, 1);
    QTest::newRow("Enter in the last row appends a row first")
        << 2 << 0 << 2 << 6 << "enter" << QStringList{"1", "2", "3", "4"} << QStringList{"a1", "a2", "", ""}
        << QPoint(3, 1);
    QTest::newRow("Enter in column 3 moves to column 4")
        << 2 << 1 << 1 << 3 << "enter" << QStringList{"1", "2", "3"} << QStringList{"a1", "a2", ""}
        << QPoint(1, 4);
    QTest::newRow("a typed digit replaces the cell")
        << 2 << 1 << 2 << 1 << "type 7" << QStringList{"1", "2", "3"} << QStringList{"a1", "7", ""}
        << QPoint(2, 1);
}

void DesignSectionEditorTest::gridRules() {
    QFETCH(int, filled);
    QFETCH(int, spare);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, command);
    EditorFixture f;
    FlexGrid* grid = f.editor->GridShe;
    Rows rows;
    for (int r = 1; r <= filled; ++r)
        rows << QStringList{QString::number(r), "a" + QString::number(r), "x"};
    for (int r = 0; r < spare; ++r)
        rows << QStringList{QString::number(filled + r + 1)};
    setGrid(*grid, rows);
    grid->takeFocus();
    QCOMPARE(f.editor->GS, 1);
    grid->setCurrentCell(row, col);

    if (command == "insert") {
        f.editor->charuShe_Click();
    } else if (command == "delete") {
        f.editor->shanchuShe_Click();
    } else if (command == "enter") {
        f.type(QStringLiteral("\n\n")); // Enter opens the box on the old text, Enter again moves on
    } else if (command == "type 7") {
        f.type(QStringLiteral("7\n"));
        grid->setCurrentCell(row, col);
    }
    f.editor->commitCellEdit();
    QTEST(column(*grid, 0), "numbers");
    QTEST(column(*grid, 1), "keys");
    QTEST(QPoint(grid->Row(), grid->Col()), "current");
}

void DesignSectionEditorTest::typingReplacesEnterKeepsAndCommasAreRefused() {
    EditorFixture f;
    FlexGrid* grid = f.editor->GridShe;
    setGrid(*grid, {{"1", "12.5", "3"}, {"2"}});
    grid->takeFocus();
    grid->setCurrentCell(1, 1);
    f.type(QStringLiteral("\n"));
    QLineEdit* box = f.editor->txtShe->box();
    QVERIFY(box->isVisible());
    QCOMPARE(box->text(), QStringLiteral("12.5"));
    QCOMPARE(box->selectedText(), QStringLiteral("12.5")); // Enter opens the box on the old text
    f.type(QStringLiteral("\n"));                          // and Enter again keeps it
    QCOMPARE(grid->TextMatrix(1, 1), QStringLiteral("12.5"));

    grid->setCurrentCell(1, 2);
    f.type(QStringLiteral("4,5"));
    QCOMPARE(box->text(), QStringLiteral("45"));
    box->insert(QStringLiteral("6\n7")); // a pasted line break is refused as well
    QCOMPARE(box->text(), QStringLiteral("45"));
    f.type(QStringLiteral(" x\n")); // other text stays as typed
    QCOMPARE(grid->TextMatrix(1, 2), QStringLiteral("45 x"));
}

void DesignSectionEditorTest::selectionPaintsYellowAndKeepsOneSpareRow() {
    EditorFixture f;
    FlexGrid* grid = f.editor->GridShe;
    setGrid(*grid, {{"1", "a"}, {"2", "b"}, {"3"}, {"4"}});
    grid->takeFocus();
    f.clickCell(grid, 2, 3);
    QCOMPARE(shownBackColor(*grid, 2, 3), kYellow);
    QCOMPARE(grid->Rows(), 4); // the second empty row went
    f.clickCell(grid, 3, 1);
    QCOMPARE(shownBackColor(*grid, 2, 3), kWhite);
    QCOMPARE(shownBackColor(*grid, 3, 1), kYellow);
    QCOMPARE(grid->Rows(), 5); // a row below the one being filled
    QCOMPARE(grid->TextMatrix(4, 0), QStringLiteral("4"));
    QVERIFY(!f.editor->txtShe->isOpen()); // a click selects, typing opens the box
    f.clickCell(f.editor->GridDingwei, 1, 1);
    QCOMPARE(f.editor->GS, 2);
    QCOMPARE(shownBackColor(*grid, 3, 1), kWhite); // the grid that lost the focus
}

void DesignSectionEditorTest::insertAndDeleteNeedAGrid() {
    SectionTestFolder folder;
    ScriptedPrompter prompter;
    DM e(folder.session, prompter); // not shown: no grid has had the focus
    setGrid(*e.GridShe, {{"1", "a"}, {"2", "b"}, {"3", "c"}});
    e.GridShe->setCurrentCell(2, 1);
    e.charuShe_Click();
    e.shanchuShe_Click();
    QCOMPARE(column(*e.GridShe, 1), (QStringList{"a", "b", "c"}));
}

void DesignSectionEditorTest::saveAnsweredNoLeavesTheFile() {
    EditorFixture f;
    const QString path = f.folder.designPath(QStringLiteral("例"));
    const QByteArray before = SectionTestFolder::gbkLines({"设计断面参数", "1,1,1,2,2,,,", "断面定位参数"});
    f.folder.writeBytes(path, before);
    setGrid(*f.editor->GridShe, {{"1", "9", "9", "8", "8"}});
    QSignalSpy saved(f.editor.get(), &DM::designSectionSaved);
    f.prompter.messageAnswers.push_back(MessageAnswer::No);
    f.editor->saveShe_Click();
    QCOMPARE(f.prompter.messages.size(), std::size_t(1));
    const MessageRequest& question = f.prompter.messages[0];
    QCOMPARE(question.text, QStringLiteral("设计断面数据已存在,是否覆盖?"));
    QCOMPARE(question.title, QStringLiteral("保存设计断面数据"));
    QVERIFY(question.buttons == MessageButtons::YesNo && question.defaultButton == MessageAnswer::No);
    QCOMPARE(f.folder.readBytes(path), before);
    QCOMPARE(saved.count(), 0);

    f.prompter.messageAnswers.push_back(MessageAnswer::Yes);
    f.editor->saveShe_Click();
    QCOMPARE(f.folder.readBytes(path),
             SectionTestFolder::gbkLines({"设计断面参数", "1,9,9,8,8,,,", "断面定位参数"}));
}

void DesignSectionEditorTest::saveWithoutSectionNameOffersSaveAs() {
    EditorFixture f{QString()};
    setGrid(*f.editor->GridShe, {{"1", "0", "0", "5", "0"}});
    f.prompter.messageAnswers.push_back(MessageAnswer::No);
    f.editor->saveShe_Click();
    QVERIFY(!QFile::exists(f.folder.designPath(QString()))); // no ".she"
    QCOMPARE(f.prompter.saveRequests.size(), std::size_t(0));

    const QString chosen = QDir(f.folder.root()).filePath(QStringLiteral("另存.she"));
    f.prompter.messageAnswers.push_back(MessageAnswer::Yes);
    f.prompter.saveAnswers.push_back(chosen);
    f.editor->saveShe_Click();
    QCOMPARE(f.prompter.saveRequests.size(), std::size_t(1));
    QVERIFY(QFile::exists(chosen));
    QVERIFY(!QFile::exists(f.folder.designPath(QString())));
}

void DesignSectionEditorTest::saveAsCancelledWritesNothing() {
    EditorFixture f;
    setGrid(*f.editor->GridShe, {{"1", "0", "0", "5", "0"}});
    const QString first = QDir(f.folder.root()).filePath(QStringLiteral("第一.she"));
    f.prompter.saveAnswers.push_back(first);
    f.editor->lingcun_Click();
    QVERIFY(QFile::exists(first));
    const QByteArray written = f.folder.readBytes(first);

    setGrid(*f.editor->GridShe, {{"1", "7", "7", "7", "7"}});
    f.prompter.saveAnswers.push_back(std::nullopt); // cancelled: the previous name is not reused
    f.editor->lingcun_Click();
    QCOMPARE(f.folder.readBytes(first), written);
    QCOMPARE(f.prompter.messages.size(), std::size_t(0));
    const FileRequest& request = f.prompter.saveRequests.back();
    QCOMPARE(request.title, QStringLiteral("保存文件"));
    QCOMPARE(request.filter, QStringLiteral("断面参数(*.she)|*.she|所有文件（*.*)|*.*"));
    QCOMPARE(request.fileName, first); // the dialog proposes the previous choice
}

void DesignSectionEditorTest::saveAsAddsTheExtensionAndAsksBeforeOverwriting() {
    EditorFixture f;
    setGrid(*f.editor->GridShe, {{"1", "0", "0", "5", "0"}});
    const QString stem = QDir(f.folder.root()).filePath(QStringLiteral("拱形"));
    f.prompter.saveAnswers.push_back(stem);
    f.editor->lingcun_Click();
    QVERIFY(QFile::exists(stem + QStringLiteral(".she")));
    const QByteArray before = f.folder.readBytes(stem + QStringLiteral(".she"));

    setGrid(*f.editor->GridShe, {{"1", "1", "1", "1", "1"}});
    f.prompter.saveAnswers.push_back(stem + QStringLiteral(".she"));
    f.prompter.messageAnswers.push_back(MessageAnswer::No);
    f.editor->lingcun_Click();
    QCOMPARE(f.prompter.messageTexts(), QStringList{QStringLiteral("文件已存在,是否覆盖?")});
    QCOMPARE(f.prompter.messages[0].title, QStringLiteral("保存数据"));
    QCOMPARE(f.folder.readBytes(stem + QStringLiteral(".she")), before);
}

void DesignSectionEditorTest::saveReportsAFailure() {
    EditorFixture f;
    QVERIFY(QDir(f.folder.root()).rename(QStringLiteral("线路参数"), QStringLiteral("别处")));
    setGrid(*f.editor->GridShe, {{"1", "0", "0", "5", "0"}});
    f.editor->saveShe_Click();
    QCOMPARE(f.prompter.messages.size(), std::size_t(1));
    QVERIFY(f.prompter.messages[0].icon == MessageIcon::Critical);
    QVERIFY(f.editor->isVisible());
}

namespace {

// The sample's horseshoe outline (floor, right wall, three arcs, left wall) and its first two
// positioning rows, as the editor opens them: no spare row below either grid.
const Rows kSampleOutline = {
    row7({"1", "-5.4000", "-2.5000", "5.4000", "-2.5000"}),
    row7({"2", "5.4000", "-2.5000", "5.4000", "0.0000"}),
    row7({"3", "5.4000", "0.0000", "3.8000", "2.9394", "1.9000", "0.0000"}),
    row7({"4", "3.8000", "2.9394", "-3.8000", "2.9394", "0.0000", "-2.9394"}),
    row7({"5", "-3.8000", "2.9394", "-5.4000", "0.0000", "-1.9000", "0.0000"}),
    row7({"6", "-5.4000", "0.0000", "-5.4000", "-2.5000"}),
};
const Rows kSamplePositioning = {
    row7({"1", "12000.000", "0", "1.5", "12579.000", "0", "1.5"}),
    row7({"2", "12579.000", "0", "1.5", "12639.000", "0.3", "1.5"}),
};

QStringList savedLines(const Rows& rows) {
    QStringList lines;
    for (const QStringList& r : rows)
        lines << r.join(u',') + u',';
    return lines;
}

const QString kCloseQuestion = QStringLiteral("设计断面参数已修改，是否保存？");

} // namespace

// Closing the editor opened by "编辑断面参数" after a change asks whether to save under the section's
// name, by the cases of tests/EditorCloseQuestion.h. Before, the frame dropped what was typed without
// a word.
void DesignSectionEditorTest::closingAfterAChangeAsksToSave_data() {
    // Typed into row 2 "终点Y(m)" of the outline.
    addEditorCloseRows({QStringLiteral("4"), kCloseQuestion, QStringLiteral("设计断面数据已存在,是否覆盖?"),
                        QStringLiteral("设计断面参数第2行“终点Y(m)”：“nan”不是有限的数"),
                        QStringLiteral("取消所有改动")});
}

void DesignSectionEditorTest::closingAfterAChangeAsksToSave() {
    QFETCH(QString, typed);
    QFETCH(bool, saveFirst);
    QFETCH(QString, how);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, asked);
    QFETCH(bool, staysOpen);
    QFETCH(bool, saved);
    SectionTestFolder folder;
    ScriptedPrompter prompter;
    folder.session.state.DMming = QStringLiteral("例");
    const QString path = folder.designPath(QStringLiteral("例"));
    const QByteArray original = SectionTestFolder::gbkLines(
        {"设计断面参数", "1,0,0,5,0,,,", "2,5,0,5,3,,,", "断面定位参数", "1,0,0,1.5,100,0,1.5,"});
    folder.writeBytes(path, original);
    bool open = false;
    bianDM_Click(folder.session, prompter, nullptr, [&](DM& editor) {
        QTimer::singleShot(0, &editor, [&] {
            editor.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&editor));
            if (!typed.isEmpty()) {
                EditorFixture::clickCell(editor.GridShe, 2, 4);
                EditorFixture::type(typed + u'\n');
            }
            if (saveFirst) {
                prompter.messageAnswers = {MessageAnswer::Yes};
                QTest::mouseClick(editor.menuBar, Qt::LeftButton, {},
                                  editor.menuBar->actionGeometry(editor.saveShe).center());
            }
            for (const int answer : answers)
                prompter.messageAnswers.push_back(MessageAnswer(answer));
            if (how == "discard")
                QTest::mouseClick(editor.menuBar, Qt::LeftButton, {},
                                  editor.menuBar->actionGeometry(editor.casiShe).center());
            else
                editor.close(); // as the frame's close box does
            open = editor.isVisible();
            // What was typed is still there while the window stays.
            if (open && !typed.isEmpty())
                QCOMPARE(editor.GridShe->TextMatrix(2, 4), typed);
            editor.reject();
        });
    });
    compareCloseMessages(prompter, asked, kCloseQuestion, QStringLiteral("设计断面参数"));
    QCOMPARE(open, staysOpen);
    if (saved)
        QCOMPARE(folder.readBytes(path),
                 SectionTestFolder::gbkLines({"设计断面参数", "1,0,0,5,0,,,", "2,5,0,5,4,,,", "断面定位参数",
                                              "1,0,0,1.5,100,0,1.5,"}));
    else
        QCOMPARE(folder.readBytes(path), original);
}

// Emptying cell 1 of the next-to-last row and moving on, as a user does with the keyboard and the
// mouse, keeps the filled last row (the left wall of the outline, the last positioning row); the
// save then writes it. A key typed again writes the row as changed; a row emptied in every cell is
// left out.
void DesignSectionEditorTest::emptyingTheKeyAboveTheLastRowKeepsIt_data() {
    QTest::addColumn<bool>("outline"); // GridShe, else GridDingwei
    QTest::addColumn<QString>("keys"); // typed from cell 1 of the next-to-last row ("\b" empties a cell)
    QTest::addColumn<Rows>("saved");   // the rows of that grid in the saved file

    Rows retypedOutline = kSampleOutline;
    retypedOutline[4][1] = QStringLiteral("-3.80"); // the arc's start as before, written shorter
    Rows emptiedOutline = kSampleOutline;
    emptiedOutline.removeAt(4);
    Rows retypedPositioning = kSamplePositioning;
    retypedPositioning[0][1] = QStringLiteral("12001");
    QTest::newRow("outline: key emptied, then typed again")
        << true << QStringLiteral("\b\n") << retypedOutline;
    QTest::newRow("outline: every cell of the row emptied")
        << true << QStringLiteral("\b\n\b\n\b\n\b\n\b\n\b\n") << emptiedOutline;
    QTest::newRow("positioning: key emptied, then typed again")
        << false << QStringLiteral("\b\n") << retypedPositioning;
    QTest::newRow("positioning: every cell of the row emptied")
        << false << QStringLiteral("\b\n\b\n\b\n\b\n\b\n\b\n") << Rows{kSamplePositioning[1]};
}

void DesignSectionEditorTest::emptyingTheKeyAboveTheLastRowKeepsIt() {
    QFETCH(bool, outline);
    QFETCH(QString, keys);
    QFETCH(Rows, saved);
    EditorFixture f;
    DM& e = *f.editor;
    e.fillGrids({{kSampleOutline.begin(), kSampleOutline.end()},
                 {kSamplePositioning.begin(), kSamplePositioning.end()}});
    FlexGrid* grid = outline ? e.GridShe : e.GridDingwei;
    const Rows before = outline ? kSampleOutline : kSamplePositioning;
    const int nextToLast = static_cast<int>(before.size()) - 1;

    f.clickCell(grid, nextToLast, 1);
    f.type(keys);
    f.clickCell(grid, 1, 2); // moving on: every selection change runs the spare-row rule
    f.clickCell(grid, 1, 3);
    QCOMPARE(gridRows(*grid).value(nextToLast), before.last());

    if (keys == QStringLiteral("\b\n")) {
        f.clickCell(grid, nextToLast, 1);
        f.type(outline ? QStringLiteral("-3.80\n") : QStringLiteral("12001\n"));
    }
    f.prompter.messageAnswers.push_back(MessageAnswer::Yes);
    e.saveShe_Click();
    const TextReadResult file = readTextLines(f.folder.designPath(QStringLiteral("例")));
    QVERIFY(file.ok());
    const int marker = static_cast<int>(file.lines.indexOf(QStringLiteral("断面定位参数")));
    QVERIFY(marker > 0);
    const QStringList block = outline ? file.lines.mid(1, marker - 1) : file.lines.mid(marker + 1);
    QCOMPARE(block, savedLines(saved));
}

// A row whose cell 1 was emptied while its other cells hold data stops the save with a message
// that names the grid, the row and the key column: the file would otherwise lose the row.
void DesignSectionEditorTest::saveStopsAtARowWithDataButNoKey() {
    EditorFixture f;
    DM& e = *f.editor;
    const QString path = f.folder.designPath(QStringLiteral("例"));
    const QByteArray before = SectionTestFolder::gbkLines({"设计断面参数", "1,1,1,2,2,,,", "断面定位参数"});
    f.folder.writeBytes(path, before);
    setGrid(*e.GridShe, kSampleOutline);
    setGrid(*e.GridDingwei, kSamplePositioning);
    e.GridDingwei->setTextMatrix(2, 1, QString());
    e.saveShe_Click();
    QCOMPARE(f.prompter.messages.size(), std::size_t(1));
    const QString text = f.prompter.messages[0].text;
    QVERIFY2(text.contains(QStringLiteral("断面定位参数")) && text.contains(QStringLiteral("第2行")) &&
                 text.contains(QStringLiteral("起点桩号")),
             qPrintable(text));
    QCOMPARE(f.folder.readBytes(path), before);

    e.GridDingwei->setTextMatrix(2, 1, QStringLiteral("12579.000"));
    e.GridShe->setTextMatrix(3, 1, QString());
    const QString elsewhere = QDir(f.folder.root()).filePath(QStringLiteral("另存.she"));
    f.prompter.saveAnswers.push_back(elsewhere);
    e.lingcun_Click();
    QCOMPARE(f.prompter.messages.size(), std::size_t(2));
    QVERIFY(f.prompter.messages[1].text.contains(QStringLiteral("设计断面参数")));
    QVERIFY(!QFile::exists(elsewhere));
}

// A value taken from a drawing keeps all its digits on screen: every column is at least as wide as
// its widest text in the grid's font, the last column scrolls into view, and the editor fits a
// 1366 x 768 screen.
void DesignSectionEditorTest::everyDigitOfAValueShows() {
    EditorFixture f;
    DM& e = *f.editor;
    const QString longest = QStringLiteral("-2.59807621135332");
    const QStringList cells = {"12",   "2.59807621135332", longest, "1E-07", "123456.789012346",
                               "-1.5", "2.59807621135332"};
    e.fillGrids({{cells, cells}, {cells}});
    for (FlexGrid* grid : {e.GridShe, e.GridDingwei}) {
        const QString fault = test::gridNotShownWhole(*grid);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    QVERIFY2(test::sizeBeyondLaptopScreen(e).isEmpty(), qPrintable(test::sizeBeyondLaptopScreen(e)));
}

// The design tables still hold section A (a failed load of B left them); the editor shows B's file.
void DesignSectionEditorTest::bianDMOpensTheFileOnDisk() {
    SectionTestFolder folder;
    ScriptedPrompter prompter;
    Session& session = folder.session;
    session.tables.designRows.redim(3, 10);
    session.tables.designRows.at(0, 0) = QStringLiteral("设计断面参数");
    session.tables.designRows.at(1, 0) = QStringLiteral("1");
    session.tables.designRows.at(1, 1) = QStringLiteral("99");
    session.tables.designRows.at(2, 0) = QStringLiteral("断面定位参数");
    session.state.XLshe = QStringLiteral("A.she");
    session.state.DMming = QStringLiteral("B");
    folder.writeBytes(
        folder.designPath(QStringLiteral("B")),
        SectionTestFolder::gbkLines({"设计断面参数", "1,0,0,5,0,,,", "2,5,0,5,3,,,", "断面定位参数"}));
    Rows she, dingwei;
    bianDM_Click(session, prompter, nullptr, [&](DM& editor) {
        she = gridRows(*editor.GridShe);
        dingwei = gridRows(*editor.GridDingwei);
        QTimer::singleShot(0, &editor, &QDialog::reject);
    });
    QCOMPARE(she, (Rows{row7({"1", "0", "0", "5", "0"}), row7({"2", "5", "0", "5", "3"})}));
    QCOMPARE(dingwei, (Rows{row7({"1"}), row7({"2"})}));
    QCOMPARE(prompter.messages.size(), std::size_t(0));
}

void DesignSectionEditorTest::bianDMRefusesAFileItCannotRead() {
    SectionTestFolder folder;
    ScriptedPrompter prompter;
    folder.session.state.DMming = QStringLiteral("宽");
    folder.writeBytes(
        folder.designPath(QStringLiteral("宽")),
        SectionTestFolder::gbkLines({"设计断面参数", "1,2,3,4,5,6,7,8,9,10,11,12", "断面定位参数"}));
    bool shown = false;
    bianDM_Click(folder.session, prompter, nullptr, [&](DM&) { shown = true; });
    QVERIFY(!shown);
    QCOMPARE(prompter.messages.size(), std::size_t(1));
}

// A design section with "nan" in a cell is refused by the loader, naming the line; the editor opens it
// so that it can be mended. A positioning row copied from a spreadsheet and pasted with Ctrl+V on a
// cell fills the row (no tab in a cell or the file); a block holding a comma is refused with a
// message. After the save the section loads.
void DesignSectionEditorTest::aSectionTheLoaderRefusesIsMendedWithAPastedRow() {
    SectionTestFolder folder;
    ScriptedPrompter prompter;
    Session& session = folder.session;
    session.state.DMming = QStringLiteral("坏");
    const QString path = folder.designPath(QStringLiteral("坏"));
    folder.writeBytes(path, SectionTestFolder::gbkLines({"设计断面参数", "1,0,0,5,nan,,,", "断面定位参数"}));
    ScaleSetting bili;
    QCOMPARE(LoadDesignSection(session, prompter, bili, {}), DesignSectionLoad::Failed);
    QVERIFY2(prompter.messageTexts().value(0).contains(QStringLiteral("第2行第5个字段“nan”")),
             qPrintable(prompter.messageTexts().value(0)));

    Rows dingwei;
    QStringList pasteMessages;
    bianDM_Click(session, prompter, nullptr, [&](DM& editor) {
        QTimer::singleShot(0, &editor, [&] {
            EditorFixture::clickCell(editor.GridShe, 1, 4);
            QTest::keyClick(editor.GridShe->table(), Qt::Key_0); // typing over "nan"
            QTest::keyClick(editor.txtShe->box(), Qt::Key_Return);
            QGuiApplication::clipboard()->setText("100\t0\t1.5\t200\t0\t1.5\r\n");
            EditorFixture::clickCell(editor.GridDingwei, 1, 1);
            QTest::keyClick(editor.GridDingwei->table(), Qt::Key_V, Qt::ControlModifier);
            QGuiApplication::clipboard()->setText("200\t0,5\t1.5");
            EditorFixture::clickCell(editor.GridDingwei, 2, 1);
            QTest::keyClick(editor.GridDingwei->table(), Qt::Key_V, Qt::ControlModifier);
            pasteMessages = prompter.messageTexts().mid(1);
            dingwei = gridRows(*editor.GridDingwei);
            prompter.messageAnswers.push_back(MessageAnswer::Yes); // overwrite
            const QRect save = editor.menuBar->actionGeometry(editor.saveShe);
            QTest::mouseClick(editor.menuBar, Qt::LeftButton, {}, save.center());
            editor.reject();
        });
    });
    QCOMPARE(dingwei.value(0), row7({"1", "100", "0", "1.5", "200", "0", "1.5"}));
    QCOMPARE(dingwei.value(1), row7({"2"}));
    QCOMPARE(pasteMessages.size(), 1);
    QVERIFY2(pasteMessages[0].contains(QStringLiteral("“,”")), qPrintable(pasteMessages[0]));
    QCOMPARE(folder.readBytes(path), SectionTestFolder::gbkLines({"设计断面参数", "1,0,0,5,0,,,",
                                                                  "断面定位参数", "1,100,0,1.5,200,0,1.5,"}));
    QCOMPARE(LoadDesignSection(session, prompter, bili, {}), DesignSectionLoad::Loaded);
}

// A file of 20,000 blank lines between the outline and the marker opens in the rows that hold text;
// one line of 20,000 commas is refused with a message that names it, read without splitting it.
void DesignSectionEditorTest::bianDMOpensBlankLinesAndWideLinesInBoundedRows() {
    SectionTestFolder folder;
    ScriptedPrompter prompter;
    folder.session.state.DMming = QStringLiteral("空行");
    const QStringList blanks(20000);
    folder.writeBytes(folder.designPath(QStringLiteral("空行")),
                      SectionTestFolder::gbkLines(QStringList{"设计断面参数", "1,0,0,5,0,,,"} + blanks +
                                                  QStringList{"2,5,0,5,3,,,", "断面定位参数"} + blanks));
    Rows she, dingwei;
    bianDM_Click(folder.session, prompter, nullptr, [&](DM& editor) {
        she = gridRows(*editor.GridShe);
        dingwei = gridRows(*editor.GridDingwei);
        QTimer::singleShot(0, &editor, &QDialog::reject);
    });
    QCOMPARE(prompter.messages.size(), std::size_t(0));
    QCOMPARE(she, (Rows{row7({"1", "0", "0", "5", "0"}), row7({"2", "5", "0", "5", "3"})}));
    QCOMPARE(dingwei, (Rows{row7({"1"}), row7({"2"})}));

    folder.session.state.DMming = QStringLiteral("逗号");
    folder.writeBytes(folder.designPath(QStringLiteral("逗号")),
                      SectionTestFolder::gbkLines(QStringList{QString(20000, u',')} + blanks));
    bool shown = false;
    bianDM_Click(folder.session, prompter, nullptr, [&](DM&) { shown = true; });
    QVERIFY(!shown);
    QCOMPARE(prompter.messages.size(), std::size_t(1));
    const QString text = prompter.messages[0].text;
    QVERIFY2(text.contains(QStringLiteral("第1行")) && text.contains(QStringLiteral("20001")),
             qPrintable(text));
}

// A design section of more lines holding data than a design-section file has is refused with a message
// naming the file and the limit: opened cut short, its next save would lose the rest. At the limit it
// opens with every row. Before, a million lines opened as a million grid rows.
void DesignSectionEditorTest::bianDMRefusesMoreRowsThanASectionHasWhole() {
    for (const int rows : {kMostDesignSectionRows, kMostDesignSectionRows + 1}) {
        SectionTestFolder folder;
        ScriptedPrompter prompter;
        folder.session.state.DMming = QStringLiteral("长");
        // The header, the outline, the marker and one positioning row; blank lines count for nothing.
        QStringList lines{"设计断面参数", ""};
        for (int i = 1; i <= rows - 3; ++i)
            lines << QStringLiteral("%1,%2,0,%3,0,,,").arg(i).arg(i - 1).arg(i);
        lines << "断面定位参数"
              << "1,0,0,1.5,100,0,1.5,";
        const QString path = folder.designPath(QStringLiteral("长"));
        folder.writeBytes(path, SectionTestFolder::gbkLines(lines));
        int shownRows = -1;
        QString lastShown;
        bianDM_Click(folder.session, prompter, nullptr, [&](DM& editor) {
            shownRows = editor.GridShe->Rows() - 1;
            lastShown = editor.GridShe->TextMatrix(shownRows, 3);
            QTimer::singleShot(0, &editor, &QDialog::reject);
        });
        if (rows <= kMostDesignSectionRows) {
            QCOMPARE(prompter.messages.size(), std::size_t(0));
            QCOMPARE(shownRows, rows - 3);
            QCOMPARE(lastShown, QString::number(rows - 3));
        } else {
            QCOMPARE(shownRows, -1);
            QCOMPARE(prompter.messageTexts(), QStringList{tooManyRowsError(lines, path)});
        }
    }
}

namespace {

// A picker that clicks the given entities in the pick window, as a user does, and confirms.
DM::EntityPicker clickingPicker(std::vector<int> clicks, std::vector<int>* seenInWindow = nullptr) {
    return [clicks, seenInWindow](const DxfDrawing& drawing,
                                  const QString& path) -> std::optional<std::vector<int>> {
        ScriptedPrompter prompter;
        DxfPickWindow window(drawing, path, kMostOutlineElements, prompter);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return std::nullopt;
        for (const int index : clicks) {
            const DxfEntity& e = drawing.entities[static_cast<std::size_t>(index)];
            DxfPoint on = e.position; // a text: where it stands
            if (e.kind == DxfEntityKind::Line)
                on = {(e.start.x + e.end.x) / 2, (e.start.y + e.end.y) / 2};
            else if (e.kind == DxfEntityKind::Arc)
                on = arcStartPoint(e);
            QTest::mouseClick(window.canvas, Qt::LeftButton, {}, window.canvas->toWidget(on).toPoint());
        }
        if (seenInWindow)
            *seenInWindow = window.pickedOrder();
        window.okButton->click();
        return window.pickedOrder();
    };
}

} // namespace

// outline.dxf: line (12.5,3)-(-4.25,0.1), line (0,0)-(5,0), arc about (0,0) r 5 from 0 to 180
// degrees, a text, an arc seen from below (about (-2,3) from (-2,4) to (-3,3) in the drawing plane).
namespace {

// The sample's design section in a program folder of its own, selected; the editor opened on it as
// "编辑断面参数" opens it runs `steps`.
struct SampleSectionFixture {
    SectionTestFolder folder;
    ScriptedPrompter prompter;
    QString path;
    QByteArray original;

    SampleSectionFixture() {
        const QString name = QStringLiteral("马蹄形断面");
        folder.session.state.DMming = name;
        path = folder.designPath(name);
        QVERIFY(QFile::copy(QStringLiteral(OSTREL_SOURCE_DIR "/sample/线路参数/") + name + ".she", path));
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        original = folder.readBytes(path);
    }
    void inEditor(const std::function<void(DM&)>& steps) {
        bianDM_Click(folder.session, prompter, nullptr, [&](DM& editor) {
            QTimer::singleShot(0, &editor, [&] {
                steps(editor);
                editor.reject();
            });
        });
    }
};

void pasteOn(DM& editor, FlexGrid* grid, int row, int col, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    grid->table()->scrollTo(grid->table()->model()->index(row - 1, col));
    EditorFixture::clickCell(grid, row, col);
    QTest::keyClick(grid->table(), Qt::Key_V, Qt::ControlModifier);
    if (editor.txtShe->isOpen())
        QTest::keyClick(editor.txtShe->box(), Qt::Key_Escape);
}

void clickSave(DM& editor) {
    QTest::mouseClick(editor.menuBar, Qt::LeftButton, {},
                      editor.menuBar->actionGeometry(editor.saveShe).center());
}

} // namespace

// The sample section has 8 lines besides its positioning rows, so its file of at most 20,000 lines with
// data takes 19,992 of them. A paste of more is refused with that limit and changes nothing; a file
// that passes the limit all the same (an outline row typed after the largest paste) is not written:
// the save says so in the loader's words and the file stays byte for byte. Before, a paste of 19,998
// positioning rows was taken and saved as a file of 20,006 lines that the loader refuses.
void DesignSectionEditorTest::aPasteBeyondTheFileLimitIsRefusedAndTheSaveKeepsTheFile() {
    SampleSectionFixture f;
    QStringList pasteMessages;
    Rows refusedRows;
    int dingweiRows = 0;
    f.inEditor([&](DM& editor) {
        QString block;
        for (int i = 0; i < 19998; ++i)
            block += QStringLiteral("%1\t0\t1.5\t%2\t0\t1.5\r\n").arg(16000 + i).arg(16001 + i);
        pasteOn(editor, editor.GridDingwei, 1, 1, block);
        pasteMessages = f.prompter.messageTexts();
        refusedRows = gridRows(*editor.GridDingwei);
        block.truncate(block.size() / 19998 * 19992); // every line as long: the first 19,992 rows
        pasteOn(editor, editor.GridDingwei, 1, 1, block);
        dingweiRows = editor.GridDingwei->Rows();
        // One outline row more, typed in the spare row below the outline: its start and end point.
        EditorFixture::clickCell(editor.GridShe, 6, 1);
        EditorFixture::clickCell(editor.GridShe, 7, 1);
        for (int column = 1; column <= 4; ++column) {
            QTest::keyClick(editor.GridShe->table(), Qt::Key_1);
            QTest::keyClick(editor.txtShe->box(), Qt::Key_Return);
        }
        f.prompter.messages.clear();
        f.prompter.messageAnswers = {MessageAnswer::Yes};
        clickSave(editor);
    });
    QCOMPARE(pasteMessages.size(), 1);
    QVERIFY2(pasteMessages[0].contains(QStringLiteral(
                 "粘贴的内容有19998行，从第1行起最多能粘贴19992行（设计断面文件最多20000行数据）")),
             qPrintable(pasteMessages[0]));
    QCOMPARE(refusedRows.size(), 9); // the nine rows of the file
    QCOMPARE(refusedRows[0], row7({"1", "12000.000", "0", "1.5", "12579.000", "0", "1.5"}));
    QCOMPARE(dingweiRows, 1 + 19992 + 1);
    QCOMPARE(f.prompter.messages.size(), std::size_t(1));
    const QString refusal = f.prompter.messages[0].text;
    QVERIFY2(refusal.contains(QStringLiteral("未保存")) &&
                 refusal.contains(QStringLiteral("有20001行数据")) &&
                 refusal.contains(QStringLiteral("不超过20000行")),
             qPrintable(refusal));
    QCOMPARE(f.folder.readBytes(f.path), f.original);
}

namespace {

// `text` typed into the cell (`row`, `col`) of `grid` as a user does, then both saves clicked:
// neither asks a question or shows a file dialog, each names the cell (`named`), the file stays.
void expectTypedCellNotSaved() {
    QFETCH(QString, grid);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, text);
    QFETCH(QString, named);
    SampleSectionFixture f;
    const QString other = f.folder.designPath(QStringLiteral("另存"));
    f.inEditor([&](DM& editor) {
        FlexGrid* typedIn = editor.findChild<FlexGrid*>(grid);
        QVERIFY(typedIn);
        typedIn->table()->scrollTo(typedIn->table()->model()->index(row - 1, col));
        EditorFixture::clickCell(typedIn, row, col);
        QTest::keyClick(typedIn->table(), Qt::Key_Return); // Enter opens the box
        QVERIFY(editor.txtShe->isOpen());
        QTest::keyClick(editor.txtShe->box(), Qt::Key_A, Qt::ControlModifier);
        typeLikeAUser(editor.txtShe->box(), text);
        QTest::keyClick(editor.txtShe->box(), Qt::Key_Return);
        QCOMPARE(typedIn->TextMatrix(row, col), text);
        f.prompter.messageAnswers = {MessageAnswer::Yes, MessageAnswer::Yes};
        f.prompter.saveAnswers.push_back(other);
        clickSave(editor);
        QTest::mouseClick(editor.menuBar, Qt::LeftButton, {},
                          editor.menuBar->actionGeometry(editor.lingcun).center());
    });
    QCOMPARE(f.prompter.messages.size(), std::size_t(2)); // no question, no file dialog
    QVERIFY(f.prompter.saveRequests.empty());
    QCOMPARE(f.prompter.messages[0].title, QString("保存设计断面数据"));
    QCOMPARE(f.prompter.messages[1].title, QString("保存数据"));
    for (const MessageRequest& message : f.prompter.messages)
        QVERIFY2(message.text.contains(named), qPrintable(message.text));
    QCOMPARE(f.folder.readBytes(f.path), f.original);
    QVERIFY(!QFile::exists(other));
}

} // namespace

// A number the loader refuses is not saved, by either save: the message names the grid, the row and
// the column of its cell before any question or file dialog, and the file stays as it was. Before,
// "1\"2" as a positioning height was saved and read back as 1; "nan" was named by the file's line and
// field only once a file had been chosen.
void DesignSectionEditorTest::saveRefusesANumberTheLoaderRefuses_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("named");
    QTest::newRow("nan") << "GridShe" << 2 << 4 << "nan"
                         << "设计断面参数第2行“终点Y(m)”：“nan”不是有限的数，不能保存。";
    QTest::newRow("1e308")
        << "GridShe" << 3 << 5 << "1e308"
        << "设计断面参数第3行“圆心X(m)”：“1e308”超出可用的范围（绝对值不大于100000000），不能保存。";
    QTest::newRow("a quote after the number")
        << "GridDingwei" << 1 << 3 << "1\"2"
        << "断面定位参数第1行“原点高差”：“1\"2”不是一个数（数后多出“\"2”），不能保存。";
    QTest::newRow("two numbers")
        << "GridShe" << 4 << 1 << "3.8 5"
        << "设计断面参数第4行“起点X(m)”：“3.8 5”不是一个数（数后多出“5”），不能保存。";
    QTest::newRow("-1.#IO") << "GridDingwei" << 2 << 6 << "-1.#IO"
                            << "断面定位参数第2行“原点高差”：“-1.#IO”不是有限的数，不能保存。";
    QTest::newRow("1.$") << "GridShe" << 1 << 2 << "1.$"
                         << "设计断面参数第1行“起点Y(m)”：“1.$”不是有限的数，不能保存。";
}

void DesignSectionEditorTest::saveRefusesANumberTheLoaderRefuses() {
    expectTypedCellNotSaved();
}

// A text that the file would not give back as the grids hold it is saved by neither save: "END" or
// the marker typed into an outline row's 序号 (the file would open with the outline cut there and the
// rest as positioning rows), a value beginning with "END" (read as the marker), a character GBK
// cannot hold. The message names the grid, the row and the column (and the character) before any
// question or file dialog, and nothing is written. Before, "END" in 序号 was saved.
void DesignSectionEditorTest::aTextTheFileWouldNotGiveBackIsNotSaved_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("named");
    QTest::newRow("END in an outline row's 序号")
        << "GridShe" << 3 << 0 << "END"
        << "设计断面参数第3行第1列“序号”：“END”以END开头，读入时会被读成“断面定位参数”，不能保存。";
    QTest::newRow("the marker in an outline row's 序号")
        << "GridShe" << 2 << 0 << "断面定位参数"
        << "设计断面参数第2行第1列“序号”：“断面定位参数”是设计断面文件的标题行，读入时会在此结束断面轮廓";
    QTest::newRow("a value beginning with END") << "GridShe" << 2 << 6 << "ENDE"
                                                << "设计断面参数第2行第7列“圆心Y(m)”：“ENDE”以END开头";
    QTest::newRow("END in a positioning row's 序号") << "GridDingwei" << 1 << 0 << "END"
                                                     << "断面定位参数第1行第1列“序号”：“END”以END开头";
    QTest::newRow("an outline value GBK cannot hold")
        << "GridShe" << 3 << 2 << "-2.5²"
        << "设计断面参数第3行第3列“起点Y(m)”：字符“²”（U+00B2）不能以GBK编码保存，不能保存。";
    QTest::newRow("a positioning value GBK cannot hold")
        << "GridDingwei" << 1 << 5 << "™0"
        << "断面定位参数第1行第6列“原点平移”：字符“™”（U+2122）不能以GBK编码保存";
}

void DesignSectionEditorTest::aTextTheFileWouldNotGiveBackIsNotSaved() {
    expectTypedCellNotSaved();
}

// A value the loader needs, emptied in its cell (an end point's y, a positioning row's height) or
// given a text without a number, is not saved by either save: the message names the grid, the row and
// the column, and the file stays as it was. Before, the row was saved and the value read as 0: the
// wall ran to the origin.
void DesignSectionEditorTest::saveNamesAnEmptyCellTheLoaderNeeds() {
    const struct {
        const char* grid;
        int row, col;
        const char* typed;
        const char* named;
    } cases[] = {
        {"GridShe", 2, 4, "", "设计断面参数第2行“终点Y(m)”为空，不能保存。"},
        {"GridShe", 3, 6, "", "设计断面参数第3行“圆心Y(m)”为空，不能保存。"},
        {"GridDingwei", 4, 6, "", "断面定位参数第4行“原点高差”为空，不能保存。"},
        {"GridShe", 2, 3, "x", "设计断面参数第2行“终点X(m)”“x”不是数，不能保存。"},
        // The crown's centre moved: the loader would refuse the arc, so the save names its centre's cells.
        {"GridShe", 4, 5, "0.5",
         "设计断面参数第4行“圆心X(m)”“圆心Y(m)”：圆弧的圆心（0.5,-2.9394）到起点的距离为6.742 "
         "m，到终点的距离为"
         "7.284 m，相差0.542 m，超过坐标按所写的小数位数取整所能造成的0.100 "
         "m：圆心或端点的坐标有误，不能保存。"},
    };
    for (const auto& c : cases) {
        SampleSectionFixture f;
        const QString other = f.folder.designPath(QStringLiteral("另存"));
        f.inEditor([&](DM& editor) {
            FlexGrid* grid = editor.findChild<FlexGrid*>(QString::fromUtf8(c.grid));
            FlexGridCellEditor* cell = editor.txtShe; // one box serves both grids
            EditorFixture::clickCell(grid, c.row, c.col);
            QTest::keyClick(grid->table(), Qt::Key_1);
            QTest::keyClick(cell->box(), Qt::Key_Backspace);
            QTest::keyClicks(cell->box(), QString::fromUtf8(c.typed));
            QTest::keyClick(cell->box(), Qt::Key_Return);
            QCOMPARE(grid->TextMatrix(c.row, c.col), QString::fromUtf8(c.typed));
            f.prompter.messageAnswers = {MessageAnswer::Yes};
            clickSave(editor);
            f.prompter.saveAnswers.push_back(other);
            QTest::mouseClick(editor.menuBar, Qt::LeftButton, {},
                              editor.menuBar->actionGeometry(editor.lingcun).center());
        });
        QCOMPARE(f.prompter.messageTexts(),
                 (QStringList{QString::fromUtf8(c.named), QString::fromUtf8(c.named)}));
        QVERIFY(f.prompter.saveRequests.empty()); // named before a file is chosen
        QCOMPARE(f.folder.readBytes(f.path), f.original);
        QVERIFY(!QFile::exists(other));
    }
}

void DesignSectionEditorTest::cadTiQuTakesThePickedEntitiesInOrder() {
    dxftest::DxfFixtures fixtures;
    QVERIFY2(fixtures.ok(), qPrintable(fixtures.error));
    EditorFixture f;
    setGrid(*f.editor->GridShe, {{"1", "old"}, {"2", "old"}, {"3", "old"}, {"4", "old"}, {"5", "old"}});
    setGrid(*f.editor->GridDingwei, {{"1", "0", "0", "1.5"}});

    std::vector<int> seen;
    f.editor->setEntityPicker(
        clickingPicker({4, 2, 0, 3, 1, 0}, &seen)); // the text is not pickable; 0 twice unpicks
    f.prompter.openAnswers.push_back(fixtures.path(QStringLiteral("outline.dxf")));
    f.editor->cadTiQu_Click();
    QCOMPARE(f.prompter.messages.size(), std::size_t(0));
    QCOMPARE(seen, (std::vector<int>{4, 2, 1}));
    QCOMPARE(gridRows(*f.editor->GridShe),
             (Rows{row7({"1", "-2", "4", "-3", "3", "-2", "3"}), row7({"2", "5", "0", "-5", "0", "0", "0"}),
                   row7({"3", "0", "0", "5", "0"})}));
    QCOMPARE(gridRows(*f.editor->GridDingwei), (Rows{row7({"1", "0", "0", "1.5"})})); // not touched
    const FileRequest& request = f.prompter.openRequests.at(0);
    QVERIFY(request.filter.contains(QStringLiteral("*.dxf")));

    // One line picked: the header and two rows, the second empty.
    f.editor->setEntityPicker(clickingPicker({0}));
    f.prompter.openAnswers.push_back(fixtures.path(QStringLiteral("outline.dxf")));
    f.editor->cadTiQu_Click();
    QCOMPARE(gridRows(*f.editor->GridShe), (Rows{row7({"1", "12.5", "3", "-4.25", "0.1"}), row7({})}));
}

void DesignSectionEditorTest::cadTiQuPickAllTakesFileOrder() {
    dxftest::DxfFixtures fixtures;
    QVERIFY2(fixtures.ok(), qPrintable(fixtures.error));
    EditorFixture f;
    f.editor->setEntityPicker(
        [](const DxfDrawing& drawing, const QString& path) -> std::optional<std::vector<int>> {
            ScriptedPrompter prompter;
            DxfPickWindow window(drawing, path, kMostOutlineElements, prompter);
            window.selectAllButton->click();
            return window.pickedOrder();
        });
    f.prompter.openAnswers.push_back(fixtures.path(QStringLiteral("outline.dxf")));
    f.editor->cadTiQu_Click();
    QCOMPARE(column(*f.editor->GridShe, 0), (QStringList{"1", "2", "3", "4"}));
    QCOMPARE(column(*f.editor->GridShe, 1), (QStringList{"12.5", "0", "5", "-2"}));
}

void DesignSectionEditorTest::cadTiQuLeavesTheGridWhenNothingIsTaken() {
    dxftest::DxfFixtures fixtures;
    QVERIFY2(fixtures.ok(), qPrintable(fixtures.error));
    EditorFixture f;
    const Rows before{row7({"1", "1", "2", "3", "4"}), row7({"2", "5", "6", "7", "8"})};
    setGrid(*f.editor->GridShe, before);
    int pickerRuns = 0;
    std::optional<std::vector<int>> answer;
    f.editor->setEntityPicker([&](const DxfDrawing&, const QString&) {
        ++pickerRuns;
        return answer;
    });

    f.prompter.openAnswers.push_back(std::nullopt); // the file dialog cancelled
    f.editor->cadTiQu_Click();
    f.prompter.openAnswers.push_back(fixtures.path(QStringLiteral("texts.dxf")));
    f.editor->cadTiQu_Click();
    f.prompter.openAnswers.push_back(QDir(f.folder.root()).filePath(QStringLiteral("没有.dxf")));
    f.editor->cadTiQu_Click();
    QCOMPARE(pickerRuns, 0);
    QCOMPARE(f.prompter.messages.size(), std::size_t(2));
    QVERIFY(f.prompter.messages[0].text.contains(QStringLiteral("texts.dxf")));
    QVERIFY(f.prompter.messages[1].text.contains(QStringLiteral("没有.dxf")));

    f.prompter.openAnswers.push_back(fixtures.path(QStringLiteral("outline.dxf")));
    f.editor->cadTiQu_Click(); // the pick cancelled
    answer = std::vector<int>{};
    f.prompter.openAnswers.push_back(fixtures.path(QStringLiteral("outline.dxf")));
    f.editor->cadTiQu_Click(); // confirmed with nothing picked
    QCOMPARE(pickerRuns, 2);
    QCOMPARE(gridRows(*f.editor->GridShe), before);
}

// tunnel-wall-down.dxf: floor (-5,-1)-(5,-1), right wall drawn downwards (5,2)-(5,-1), crown arc
// about (0,2) of radius 5 from 0 to 180 degrees, left wall (-5,2)-(-5,-1). Picked in outline order
// and saved, its design area is the rectangle's 30 m² and the half disc's 12.5·pi m², as for the
// same outline typed by hand. Before, the wall went into the grid downwards and the area was 54.270.
void DesignSectionEditorTest::cadTiQuTurnsAWallDrawnDownwardsRound() {
    dxftest::DxfFixtures fixtures;
    QVERIFY2(fixtures.ok(), qPrintable(fixtures.error));
    EditorFixture f(QStringLiteral("隧道"));
    setGrid(*f.editor->GridDingwei, {row7({"1", "0", "0", "0", "100", "0", "0"})});
    f.editor->setEntityPicker(clickingPicker({0, 1, 2, 3}));
    f.prompter.openAnswers.push_back(fixtures.path(QStringLiteral("tunnel-wall-down.dxf")));
    f.editor->cadTiQu_Click();
    QCOMPARE(gridRows(*f.editor->GridShe),
             (Rows{row7({"1", "-5", "-1", "5", "-1"}), row7({"2", "5", "-1", "5", "2"}),
                   row7({"3", "5", "2", "-5", "2", "0", "2"}), row7({"4", "-5", "2", "-5", "-1"})}));
    f.editor->saveShe_Click();
    QCOMPARE(f.prompter.messages.size(), std::size_t(0));

    ScriptedPrompter loadPrompter;
    QCOMPARE(
        LoadDesignSection(f.folder.session, loadPrompter, ScaleSetting{}, {[] {}, [](const QString&) {}}),
        DesignSectionLoad::Loaded);
    const double area = 10 * 3 + 25 * M_PI / 2;
    QCOMPARE(f.folder.session.state.str4.toText(), QString::number(area, 'f', 3));
}

void DesignSectionEditorTest::cadTiQuRefusesFilesThatAreNoTextDxf_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("binary DXF") << "binary.dxf" << QByteArray() << "另存为文本（ASCII）格式的DXF";
    QTest::newRow("DWG chosen with all files") << "" << QByteArray("AC1015" + dxftest::binaryBytes(6000))
                                               << "DWG图形不能直接读取。请在CAD中把它另存为DXF";
    QTest::newRow("PNG") << "" << QByteArray("\x89PNG\r\n\x1a\n" + dxftest::binaryBytes(6000))
                         << "不是DXF图形文件";
    QTest::newRow("point file") << "" << QByteArray("1,100.000,200.000,10.000\r\n") << "不是DXF图形文件";
    QTest::newRow("a line of 5 KB") << ""
                                    << QByteArray("0\nSECTION\n2\nENTITIES\n999\n" + QByteArray(5000, 'x') +
                                                  "\n0\nENDSEC\n0\nEOF\n")
                                    << "第6行太长";
    QTest::newRow("cut before EOF") << "" << QByteArray("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1\n20\n2\n")
                                    << "不完整";
}

// A file that dxflib cannot read never reaches it: the editor says what the file is, the pick window
// does not open and the rows typed stay. Before, the binary DXF, the DWG and the long line hung the
// program (and the unsaved rows were lost), and the other files gave "图形中没有可以提取的直线或圆弧".
void DesignSectionEditorTest::cadTiQuRefusesFilesThatAreNoTextDxf() {
    QFETCH(QString, fixture);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    dxftest::DxfFixtures fixtures;
    QVERIFY2(fixtures.ok(), qPrintable(fixtures.error));
    EditorFixture f;
    const Rows typed{row7({"1", "0", "0", "5", "0"}), row7({"2", "5", "0", "5", "3"})};
    setGrid(*f.editor->GridShe, typed);
    int pickerRuns = 0;
    f.editor->setEntityPicker([&](const DxfDrawing&, const QString&) {
        ++pickerRuns;
        return std::optional<std::vector<int>>{};
    });
    QString path = fixtures.path(fixture);
    if (fixture.isEmpty()) {
        path = QDir(f.folder.root()).filePath(QStringLiteral("图形.dxf"));
        f.folder.writeBytes(path, bytes);
    }
    f.prompter.openAnswers.push_back(path);
    f.editor->cadTiQu_Click();
    QCOMPARE(pickerRuns, 0);
    QCOMPARE(f.prompter.messages.size(), std::size_t(1));
    QVERIFY2(f.prompter.messages[0].text.contains(message), qPrintable(f.prompter.messages[0].text));
    QCOMPARE(gridRows(*f.editor->GridShe), typed);
}

// An entity whose value is not a finite number is left out and counted; the rest can be picked.
// Before, the line from (nan, 0) came into the grid as 0, 0, 5, 0.
void DesignSectionEditorTest::cadTiQuSaysWhatItLeftOut() {
    EditorFixture f;
    const QString path = QDir(f.folder.root()).filePath(QStringLiteral("nan.dxf"));
    f.folder.writeBytes(path, "0\r\nSECTION\r\n2\r\nENTITIES\r\n"
                              "0\r\nLINE\r\n8\r\n0\r\n10\r\nnan\r\n20\r\n0\r\n11\r\n5\r\n21\r\n0\r\n"
                              "0\r\nLINE\r\n8\r\n0\r\n10\r\n1E+308\r\n20\r\n0\r\n11\r\n5\r\n21\r\n0\r\n"
                              "0\r\nLINE\r\n8\r\n0\r\n10\r\n-5\r\n20\r\n0\r\n11\r\n5\r\n21\r\n0\r\n"
                              "0\r\nENDSEC\r\n0\r\nEOF\r\n");
    std::size_t entitiesShown = 0;
    f.editor->setEntityPicker([&](const DxfDrawing& drawing, const QString&) {
        entitiesShown = drawing.entities.size();
        return std::optional<std::vector<int>>{{0}};
    });
    f.prompter.openAnswers.push_back(path);
    f.editor->cadTiQu_Click();
    QCOMPARE(f.prompter.messages.size(), std::size_t(1));
    QVERIFY2(f.prompter.messages[0].text.contains(QStringLiteral("2个图元")),
             qPrintable(f.prompter.messages[0].text));
    QCOMPARE(entitiesShown, std::size_t(1));
    QCOMPARE(gridRows(*f.editor->GridShe), (Rows{row7({"1", "-5", "0", "5", "0"}), row7({})}));
}

// "全部选择" on a drawing with more lines than an outline ever has picks nothing and says so; the
// pick window stays open. Before, it filled the grid with every line of the drawing.
void DesignSectionEditorTest::cadTiQuPickAllTakesNoMoreThanAnOutlineHas() {
    EditorFixture f;
    QByteArray dxf = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i <= kMostOutlineElements; ++i)
        dxf += "0\nLINE\n8\n0\n10\n" + QByteArray::number(i) + "\n20\n0\n11\n" + QByteArray::number(i) +
               "\n21\n1\n";
    dxf += "0\nENDSEC\n0\nEOF\n";
    const QString path = QDir(f.folder.root()).filePath(QStringLiteral("多.dxf"));
    f.folder.writeBytes(path, dxf);
    const Rows before{row7({"1", "0", "0", "5", "0"})};
    setGrid(*f.editor->GridShe, before);

    std::size_t pickedWhenAllAsked = 99;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<DxfPickWindow*>(w)) {
                window->selectAllButton->click();
                pickedWhenAllAsked = window->pickedOrder().size();
                window->okButton->click();
            }
    });
    f.prompter.openAnswers.push_back(path);
    f.editor->cadTiQu_Click(); // the pick window of the editor itself
    QCOMPARE(pickedWhenAllAsked, std::size_t(0));
    QCOMPARE(f.prompter.messages.size(), std::size_t(1));
    QVERIFY2(f.prompter.messages[0].text.contains(QStringLiteral("不能全部选择")),
             qPrintable(f.prompter.messages[0].text));
    QCOMPARE(gridRows(*f.editor->GridShe), before);
}

QTEST_MAIN(DesignSectionEditorTest)
#include "DesignSectionEditorTest.moc"
