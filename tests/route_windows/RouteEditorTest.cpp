// The route editor XLcanshu, headless: its grid rules, the method switch, the save with scripted
// answers, opening it from the route tables, and the element start of Command1.

#include "../platform_windows/GridCellColour.h"
#include "../platform_windows/GridShowsWhole.h"
#include "platform/ScriptedPrompter.h"
#include "route/ElementStart.h"
#include "route/RouteFile.h"
#include "route/RoutePoint.h"
#include "route/windows/OpenRouteEditor.h"
#include "route/windows/XLcanshu.h"
#include "state/ProgramFolder.h"
#include "state/TextFile.h"
#include "tests/EditorCloseQuestion.h"
#include "tests/TestFiles.h"
#include "tests/TypingLikeAUser.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <map>
#include <memory>

using namespace ostrel;
using ostrel::test::addEditorCloseRows;
using ostrel::test::compareCloseMessages;
using ostrel::test::fileBytes;
using ostrel::test::shownBackColor;
using ostrel::test::typeLikeAUser;

namespace {

const QColor kWhite(255, 255, 255), kYellow(255, 255, 0), kLightBlue(192, 192, 255);

const QString kCloseQuestion = QStringLiteral("线路参数已修改，是否保存？");

using Rows = QList<QStringList>;

void setGrid(FlexGrid& grid, const Rows& rows) {
    grid.setRows(static_cast<int>(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < grid.Cols(); ++c)
            grid.setTextMatrix(r + 1, c, rows[r].value(c));
    }
}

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

QStringList column(const FlexGrid& grid, int col) {
    QStringList cells;
    for (int r = 1; r < grid.Rows(); ++r)
        cells << grid.TextMatrix(r, col);
    return cells;
}

QByteArray gbkFile(const QStringList& lines) {
    QStringEncoder gbk("GBK");
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += QByteArray(gbk.encode(line)) + "\r\n";
    return bytes;
}

// A program folder of its own, a session on it with the route 测试线 selected, and the editor.
struct EditorFixture {
    QTemporaryDir folder;
    Session session;
    ScriptedPrompter prompter;
    std::unique_ptr<XLcanshu> editor;

    explicit EditorFixture(const QString& fangfa = QString()) {
        QDir(folder.path()).mkpath(QStringLiteral("线路参数"));
        session.state.FilePosition = folder.path();
        session.state.XLming = QStringLiteral("测试线");
        session.state.Fangfa = fangfa;
        editor = std::make_unique<XLcanshu>(session, prompter);
        editor->show();
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor.get()));
    }

    QString routePath() const { return routeParameterPath(session, QStringLiteral("测试线")); }

    void clickCell(FlexGrid* grid, int row, int col) {
        QTableWidget* table = grid->table();
        const QPoint centre = table->visualRect(table->model()->index(row - 1, col)).center();
        QTest::mouseClick(grid->table()->viewport(), Qt::LeftButton, {}, centre);
    }
};

const Rows kIntersectionRows = {
    {"1", "QD", "1000", "2000", "0", "0", "0"},
    {"2", "JD1", "1500", "2300", "40", "500", "40"},
    {"3", "ZD", "2100", "2350", "0", "0", "0"},
};
const Rows kVerticalRows = {{"1", "0", "100", "0"}, {"2", "800", "104", "0"}};
const Rows kSuperelevationRows = {{"1", "0", "-2", "-2", "0"}, {"2", "800", "-2", "-2", "0"}};

// A copy of one of the sample's route files in a program folder of its own, with that route selected.
struct SampleRouteFixture {
    QTemporaryDir folder;
    Session session;
    ScriptedPrompter prompter;
    QString path;
    QByteArray original;

    explicit SampleRouteFixture(const QString& route) {
        QDir(folder.path()).mkpath(QStringLiteral("线路参数"));
        session.state.FilePosition = folder.path();
        session.state.XLming = route;
        path = routeParameterPath(session, route);
        QVERIFY(QFile::copy(QStringLiteral(OSTREL_SOURCE_DIR "/sample/线路参数/") + route + ".psc", path));
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        original = fileBytes(path);
    }

    // Opens the editor as "编辑线路参数" does and runs `steps` in it once it shows; then closes it.
    void inEditor(const std::function<void(XLcanshu&)>& steps) {
        openRouteEditor(session, prompter, nullptr, [&](XLcanshu& editor) {
            QTimer::singleShot(0, &editor, [&] {
                steps(editor);
                editor.reject();
            });
        });
    }
};

void clickCellOf(FlexGrid* grid, int row, int col) {
    QTableWidget* table = grid->table();
    table->scrollTo(table->model()->index(row - 1, col));
    const QPoint centre = table->visualRect(table->model()->index(row - 1, col)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre);
}

void clickMenu(XLcanshu& editor, QAction* action) {
    QTest::mouseClick(editor.menuBar, Qt::LeftButton, {}, editor.menuBar->actionGeometry(action).center());
}

// Types `text` into `control` of the editor as a user does: shows its block through the menu
// ("shu", "cho"; empty: as the editor opens), clicks the start box or the grid cell, replaces what it
// holds (an empty text empties it) and, in a cell, closes the box with Enter.
void typeIntoControl(XLcanshu& editor, const QString& frame, const QString& control, int row, int col,
                     const QString& text) {
    if (frame == "shu")
        editor.shu->trigger();
    else if (frame == "cho")
        editor.cho->trigger();
    if (auto* grid = editor.findChild<FlexGrid*>(control)) {
        const std::map<QString, FlexGridCellEditor*> boxes = {{"GridJiao", editor.txtjiao},
                                                              {"GridJi", editor.txtji},
                                                              {"GridShu", editor.txtshu},
                                                              {"GridCho", editor.txtcho}};
        clickCellOf(grid, row, col);
        QLineEdit* cellBox = boxes.at(control)->box();
        QVERIFY(cellBox->isVisible());
        QTest::keyClick(cellBox, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(cellBox, Qt::Key_Backspace);
        typeLikeAUser(cellBox, text);
        QTest::keyClick(cellBox, Qt::Key_Return);
        QCOMPARE(grid->TextMatrix(row, col), text);
    } else {
        auto* box = editor.findChild<QLineEdit*>(control);
        QVERIFY(box);
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        typeLikeAUser(box, text);
        QCOMPARE(box->text(), text);
    }
}

// The columns of expectTypedTextNotSaved's rows: the sample route, the block's menu item, the control
// and its cell, the text typed, and what the message names.
void addTypedTextColumns() {
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("frame"); // the menu item that shows the block; empty: as it opens
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("named");
}

// The row's text typed into its control and 保存 clicked: one message, before any overwrite question,
// that names the cell, and the file stays byte for byte.
void expectTypedTextNotSaved() {
    QFETCH(QString, route);
    QFETCH(QString, frame);
    QFETCH(QString, control);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, text);
    QFETCH(QString, named);
    SampleRouteFixture f(route);
    f.inEditor([&](XLcanshu& editor) {
        typeIntoControl(editor, frame, control, row, col, text);
        f.prompter.messageAnswers = {MessageAnswer::Yes};
        clickMenu(editor, editor.baocun);
    });
    QCOMPARE(f.prompter.messages.size(), std::size_t(1)); // no overwrite question
    QVERIFY2(f.prompter.messages[0].text.contains(named), qPrintable(f.prompter.messages[0].text));
    QCOMPARE(f.prompter.messages[0].title, QString("保存线路参数"));
    QCOMPARE(fileBytes(f.path), f.original);
}

// Ctrl+V of `text` on a cell, clicked first as the user does.
void pasteOn(FlexGridCellEditor* box, FlexGrid* grid, int row, int col, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    clickCellOf(grid, row, col);
    QTest::keyClick(box->box(), Qt::Key_V, Qt::ControlModifier);
}

// `count` rows of a spreadsheet block, "<first+i>\t<cells>", each ended by CR LF.
QString spreadsheetRows(int count, int first, const QString& cells) {
    QString text;
    for (int i = 0; i < count; ++i)
        text += QString::number(first + i) + u'\t' + cells + QStringLiteral("\r\n");
    return text;
}

} // namespace

class RouteEditorTest : public QObject {
    Q_OBJECT
private slots:
    void loadShowsTheFrameOfFangfa_data();
    void loadShowsTheFrameOfFangfa();
    void gridsHaveTheirHeadersAndWidths();

    void gridRules_data();
    void gridRules();
    void clearingAKeyNeverRemovesAFilledLastRow();
    void enterOnTheHighlightedCell();
    void typingEditsAndCommasAreRefused();
    void aSpreadsheetBlockPastedFillsTheCells();
    void aPasteOnTheRowNumberOrWithEmptyLinesFillsOnlyTheBlock();
    void aPasteBeyondTheFileLimitIsRefusedAndTheSaveKeepsTheFile();
    void aQuotedSpreadsheetCellMovesNoValue();
    void turnColumnHint();

    void methodSwitchNoKeepsEverything();
    void methodSwitchYesEmptiesTheOtherGrid();

    void saveWritesTheFileByteForByte();
    void saveAsksBeforeOverwriting();
    void saveWritesTheMethodShown();
    void saveStopsAtARowWithoutKey();
    void saveReportsAFailure();
    void saveReloadsTheRoute();
    void closingAfterAChangeAsksToSave_data();
    void closingAfterAChangeAsksToSave();
    void noDataIsNotSaved_data();
    void noDataIsNotSaved();
    void aTextTheFileWouldNotGiveBackIsNotSaved_data();
    void aTextTheFileWouldNotGiveBackIsNotSaved();

    void openingFillsTheGrids();
    void openingReadsTheFileWhenTheTablesHoldAnotherRoute();
    void aWideLineAndBlankLinesOpenInBoundedRows_data();
    void aWideLineAndBlankLinesOpenInBoundedRows();
    void aRouteOfMoreRowsThanItHoldsIsRefusedWhole();
    void everyDigitOfAValueShows();
    void roundTrip();
    void sampleRouteMovedIntersectionPoint();

    void command1FirstRowCopiesTheBoxes();
    void command1LeftArc();
    void command1MissingLength();
    void command1RefusesAPreviousValueThatIsNoData();
    void command1RefusesAPreviousAzimuthOfSixtyMinutes();
    void command1FollowsTheSampleElementRoute();
    void elementAzimuthPacking_data();
    void elementAzimuthPacking();
};

void RouteEditorTest::loadShowsTheFrameOfFangfa_data() {
    QTest::addColumn<QString>("fangfa");
    QTest::addColumn<QString>("visible");
    QTest::addColumn<QString>("method");
    QTest::newRow("empty") << ""
                           << "FraJiao"
                           << "交点法平曲线参数";
    QTest::newRow("intersection") << "交点法平曲线参数"
                                  << "FraJiao"
                                  << "交点法平曲线参数";
    QTest::newRow("element") << "线元法平曲线参数"
                             << "FraJi"
                             << "线元法平曲线参数";
}

void RouteEditorTest::loadShowsTheFrameOfFangfa() {
    QFETCH(QString, fangfa);
    EditorFixture f(fangfa);
    QStringList visible;
    for (QGroupBox* frame : {f.editor->FraJiao, f.editor->FraJi, f.editor->FraShu, f.editor->FraCho}) {
        if (frame->isVisible())
            visible << frame->objectName();
    }
    QCOMPARE(visible, QStringList{QTest::currentDataTag() == QByteArray("element") ? "FraJi" : "FraJiao"});
    QTEST(f.editor->method(), "method");
    QCOMPARE(f.editor->windowTitle(), QString("线路参数编辑"));
}

void RouteEditorTest::gridsHaveTheirHeadersAndWidths() {
    EditorFixture f;
    XLcanshu& e = *f.editor;
    QCOMPARE(e.GridJiao->Cols(), 7);
    QCOMPARE(e.GridJi->Cols(), 9);
    QCOMPARE(e.GridShu->Cols(), 4);
    QCOMPARE(e.GridCho->Cols(), 5);
    QCOMPARE(e.GridJiao->TextMatrix(0, 5), QString("圆曲半径(m)"));
    QCOMPARE(e.GridJi->TextMatrix(0, 8), QString("起点坐标Y"));
    QCOMPARE(e.GridShu->TextMatrix(0, 3), QString("竖曲线半径(m)"));
    QCOMPARE(e.GridCho->TextMatrix(0, 4), QString("中分带宽(m)"));
    // Widths in twips: 1232 (even sevenths), 500 .. 1300 (element grid), 2156, 1725.
    QCOMPARE(e.GridJiao->table()->columnWidth(3), twipsToPixels(1232));
    QCOMPARE(e.GridJi->table()->columnWidth(0), twipsToPixels(500));
    QCOMPARE(e.GridJi->table()->columnWidth(7), twipsToPixels(1350));
    QCOMPARE(e.GridShu->table()->columnWidth(1), twipsToPixels(2156));
    QCOMPARE(e.GridCho->table()->columnWidth(2), twipsToPixels(1725));
    for (FlexGrid* grid : {e.GridJiao, e.GridJi, e.GridShu, e.GridCho}) {
        QCOMPARE(grid->Rows(), 2);
        QCOMPARE(grid->TextMatrix(1, 0), QString("1"));
    }
    QCOMPARE(e.TextA->toolTip(), QString("度为整数,分秒值为小数"));
    QCOMPARE(e.FraJi->title(), QString("线元法平曲线参数"));
    QCOMPARE(e.FraJiao->geometry(), e.FraCho->geometry());
}

// A start grid of filled rows (column 1 "a" where filled), a command, the resulting rows.
void RouteEditorTest::gridRules_data() {
    QTest::addColumn<int>("filled"); // rows 1..filled have column 1 set
    QTest::addColumn<int>("spare");  // empty rows below them
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("row"); // current row for the command
    QTest::addColumn<int>("rowsAfter");
    QTest::addColumn<QStringList>("keysAfter"); // column 1 after, row by row
    QTest::addColumn<int>("rowAfter");
    QTest::addColumn<int>("paintedRow"); // a row painted light blue, 0: none

    QTest::newRow("select the only row: a spare row appears")
        << 0 << 1 << "click" << 1 << 3 << QStringList{"", ""} << 1 << 0;
    QTest::newRow("select the spare row: one more")
        << 3 << 1 << "click" << 4 << 6 << QStringList{"a1", "a2", "a3", "", ""} << 4 << 0;
    QTest::newRow("select row 2: the extra spare goes")
        << 3 << 2 << "click" << 2 << 5 << QStringList{"a1", "a2", "a3", ""} << 2 << 0;
    QTest::newRow("insert at row 3") << 5 << 0 << "insert" << 3 << 7
                                     << QStringList{"a1", "a2", "", "a3", "a4", "a5"} << 3 << 3;
    QTest::newRow("insert at row 1 inserts nothing")
        << 2 << 0 << "insert" << 1 << 3 << QStringList{"a1", "a2"} << 1 << 0;
    QTest::newRow("delete at row 3") << 5 << 1 << "delete" << 3 << 6
                                     << QStringList{"a1", "a2", "a4", "a5", ""} << 3 << 3;
    QTest::newRow("delete at row 1 removes nothing")
        << 1 << 0 << "delete" << 1 << 3 << QStringList{"a1", ""} << 1 << 1;
    QTest::newRow("delete the last row appends a spare")
        << 3 << 0 << "delete" << 3 << 4 << QStringList{"a1", "a2", ""} << 2 << 2;
}

void RouteEditorTest::gridRules() {
    QFETCH(int, filled);
    QFETCH(int, spare);
    QFETCH(QString, command);
    QFETCH(int, row);
    QFETCH(QStringList, keysAfter);
    QFETCH(int, paintedRow);
    EditorFixture f;
    f.editor->shu_Click(); // the vertical-curve grid, 4 columns
    FlexGrid* grid = f.editor->GridShu;
    Rows rows;
    for (int r = 1; r <= filled; ++r)
        rows << QStringList{QString::number(r), "a" + QString::number(r), "x", "y"};
    for (int r = 0; r < spare; ++r)
        rows << QStringList{QString::number(filled + r + 1)};
    if (rows.isEmpty())
        rows << QStringList{"1"};
    setGrid(*grid, rows);

    if (command == "click") {
        grid->setCurrentCell(row, 2); // the click moves the selection to another cell
        f.clickCell(grid, row, 1);
        QCOMPARE(shownBackColor(*grid, row, 1), kYellow);
        QCOMPARE(f.editor->highlightedCell().row, row);
        QVERIFY(f.editor->txtshu->isOpen()); // a click opens the cell editor
        f.editor->commitCellEdits();
    } else {
        grid->setCurrentCell(row, 2);
        if (command == "insert")
            f.editor->charu_Click();
        else
            f.editor->shanchu_Click();
    }
    QTEST(grid->Rows(), "rowsAfter");
    QCOMPARE(column(*grid, 1), keysAfter);
    QTEST(grid->Row(), "rowAfter");
    QStringList numbers;
    for (int r = 1; r < grid->Rows(); ++r)
        numbers << QString::number(r);
    QCOMPARE(column(*grid, 0), numbers);
    if (paintedRow > 0) {
        for (int c = 0; c < grid->Cols(); ++c)
            QCOMPARE(shownBackColor(*grid, paintedRow, c), kLightBlue);
        QCOMPARE(grid->Col(), grid->Cols() - 1);
    }
}

// The spare-row trim drops only an empty last row: clearing the key of the second-to-last row (JD1)
// keeps the end point ZD, and the route saved after the key is typed again has it.
void RouteEditorTest::clearingAKeyNeverRemovesAFilledLastRow() {
    EditorFixture f;
    f.editor->TextJiao->setText("1000");
    FlexGrid* grid = f.editor->GridJiao;
    setGrid(*grid, kIntersectionRows);
    f.clickCell(grid, 2, 1);
    QVERIFY(f.editor->txtjiao->isOpen());
    f.editor->txtjiao->box()->selectAll();
    QTest::keyClick(f.editor->txtjiao->box(), Qt::Key_Backspace);
    QTest::keyClick(f.editor->txtjiao->box(), Qt::Key_Return);
    QCOMPARE(grid->TextMatrix(2, 1), QString());
    f.clickCell(grid, 1, 2); // more selection changes: each one runs the trim
    f.editor->commitCellEdits();
    f.clickCell(grid, 2, 3);
    f.editor->commitCellEdits();
    QCOMPARE(grid->Rows(), 4);
    QCOMPARE(gridRows(*grid).last(), kIntersectionRows.last());

    grid->setTextMatrix(2, 1, QStringLiteral("JD1"));
    f.editor->baocun_Click();
    QCOMPARE(f.prompter.messages.size(), std::size_t(0));
    QVERIFY(fileBytes(f.routePath()).contains("3,ZD,2100,2350,0,0,0\r\n"));
}

void RouteEditorTest::enterOnTheHighlightedCell() {
    EditorFixture f;
    FlexGrid* grid = f.editor->GridJiao;
    setGrid(*grid, kIntersectionRows);
    f.clickCell(grid, 2, 2); // highlighted and editing
    QTest::keyClicks(f.editor->txtjiao->box(), "1600");
    QTest::keyClick(f.editor->txtjiao->box(), Qt::Key_Return);
    QCOMPARE(grid->TextMatrix(2, 2), QString("1600"));
    QCOMPARE(grid->Row(), 2);
    QCOMPARE(grid->Col(), 3);
    // The selection-change run after Enter repaints: the edited cell white, the new cell yellow.
    QCOMPARE(shownBackColor(*grid, 2, 2), kWhite);
    QCOMPARE(shownBackColor(*grid, 2, 3), kYellow);
    QCOMPARE(f.editor->highlightedCell().col, 3);
    QVERIFY(f.editor->isVisible());
}

void RouteEditorTest::typingEditsAndCommasAreRefused() {
    EditorFixture f;
    FlexGrid* grid = f.editor->GridJiao;
    setGrid(*grid, kIntersectionRows);
    grid->setCurrentCell(2, 1);
    grid->takeFocus();
    QTest::keyClicks(grid->table(), "J"); // opens the box; the key goes on into it
    QVERIFY(f.editor->txtjiao->isOpen());
    QTest::keyClicks(f.editor->txtjiao->box(), ",D9");
    QCOMPARE(f.editor->txtjiao->box()->text(), QString("JD9"));
    QTest::keyClick(f.editor->txtjiao->box(), Qt::Key_Escape);
    QCOMPARE(grid->TextMatrix(2, 1), QString("JD1")); // Esc keeps the old text
    grid->takeFocus();
    QTest::keyClicks(grid->table(), "J");
    QTest::keyClicks(f.editor->txtjiao->box(), ",D9");
    QTest::keyClick(f.editor->txtjiao->box(), Qt::Key_Tab); // leaving the box writes back
    QCOMPARE(grid->TextMatrix(2, 1), QString("JD9"));
    // The start-value boxes refuse them too.
    QTest::keyClicks(f.editor->TextJiao, "12,000");
    QCOMPARE(f.editor->TextJiao->text(), QString("12000"));
    // A stray Esc in a box does not close the editor and lose the edits.
    QTest::keyClick(f.editor->TextJiao, Qt::Key_Escape);
    QVERIFY(f.editor->isVisible());
}

// Rows copied from a spreadsheet and pasted with Ctrl+V into a cell of the editor opened by its
// command fill the cells to the right and the rows below; no tab reaches a cell or the saved file.
// A block wider than the grid from the cell on is refused with a message and changes nothing.
// Before, the whole text landed in the one cell, tabs included, and was saved so; several lines
// did nothing.
void RouteEditorTest::aSpreadsheetBlockPastedFillsTheCells() {
    EditorFixture f;
    f.editor->close();
    QStringList messages;
    Rows shown;
    openRouteEditor(f.session, f.prompter, nullptr, [&](XLcanshu& editor) {
        QTimer::singleShot(0, &editor, [&] {
            FlexGrid* grid = editor.GridJiao;
            QTest::keyClicks(editor.TextJiao, "1000");
            QGuiApplication::clipboard()->setText("QD\t1000\t2000\t0\t0\t0\r\n"
                                                  "JD1\t1500\t2300\t40\t500\t40\r\n");
            f.clickCell(grid, 1, 1); // a click opens the cell's box
            QVERIFY(editor.txtjiao->isOpen());
            QTest::keyClick(editor.txtjiao->box(), Qt::Key_V, Qt::ControlModifier);
            // On a cell whose box is closed, Ctrl+V pastes as well.
            QGuiApplication::clipboard()->setText("ZD\t2100\t2350\t0\t0\t0");
            f.clickCell(grid, 3, 1);
            QTest::keyClick(editor.txtjiao->box(), Qt::Key_Escape);
            QTest::keyClick(grid->table(), Qt::Key_V, Qt::ControlModifier);
            // Seven cells from column 1 on do not fit the six columns there: refused whole.
            QGuiApplication::clipboard()->setText("X\t1\t2\t3\t4\t5\t6");
            f.clickCell(grid, 4, 1);
            QTest::keyClick(editor.txtjiao->box(), Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(editor.txtjiao->box(), Qt::Key_Escape);
            shown = gridRows(*grid);
            messages = f.prompter.messageTexts();
            const QRect save = editor.menuBar->actionGeometry(editor.baocun);
            QTest::mouseClick(editor.menuBar, Qt::LeftButton, {}, save.center());
            editor.reject();
        });
    });
    QCOMPARE(shown, (Rows{{"1", "QD", "1000", "2000", "0", "0", "0"},
                          {"2", "JD1", "1500", "2300", "40", "500", "40"},
                          {"3", "ZD", "2100", "2350", "0", "0", "0"},
                          {"4", "", "", "", "", "", ""},
                          {"5", "", "", "", "", "", ""}})); // the spare row below the selected row 4
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].contains(QStringLiteral("7列")), qPrintable(messages[0]));
    const QByteArray saved = fileBytes(f.routePath());
    QVERIFY(!saved.contains('\t'));
    QVERIFY2(saved.startsWith(gbkFile({"交点法平曲线参数,1000", "1,QD,1000,2000,0,0,0",
                                       "2,JD1,1500,2300,40,500,40", "3,ZD,2100,2350,0,0,0", "竖曲线参数"})),
             saved.constData());
}

// A block pasted on a row's 序号 cell fills the cells from 交点名 on, and the row keeps its number;
// the line ends that close a pasted text (an empty last line included) make no row, so the cell
// below the block keeps its text. Before, the row was shifted one column (序号=JDX, 交点名=3401700.000)
// and saved so, and the empty line blanked 变化点桩号 of the next row, which was saved as "4,,4,-4,0".
void RouteEditorTest::aPasteOnTheRowNumberOrWithEmptyLinesFillsOnlyTheBlock() {
    SampleRouteFixture f(QStringLiteral("白石岭隧道交点法"));
    Rows jiao, cho;
    f.inEditor([&](XLcanshu& editor) {
        pasteOn(editor.txtjiao, editor.GridJiao, 2, 0, "JDX\t3401700.000\t499400.000\t60\t800\t80\r\n");
        QTest::keyClick(editor.txtjiao->box(), Qt::Key_Escape);
        jiao = gridRows(*editor.GridJiao);
        editor.cho->trigger();
        pasteOn(editor.txtcho, editor.GridCho, 3, 1, "12640.000\t4\t-4\r\n\r\n\r\n");
        QTest::keyClick(editor.txtcho->box(), Qt::Key_Escape);
        cho = gridRows(*editor.GridCho);
        f.prompter.messageAnswers = {MessageAnswer::Yes};
        clickMenu(editor, editor.baocun);
    });
    QCOMPARE(jiao.mid(0, 3), (Rows{{"1", "QD", "3401250.000", "498760.000", "0", "0", "0"},
                                   {"2", "JDX", "3401700.000", "499400.000", "60", "800", "80"},
                                   {"3", "JD2", "3401905.000", "500380.000", "50", "600", "50"}}));
    QCOMPARE(cho.mid(1, 3), (Rows{{"2", "12579.000", "-2", "-2", "0"},
                                  {"3", "12640.000", "4", "-4", "0"},
                                  {"4", "12986.000", "4", "-4", "0"}}));
    QCOMPARE(f.prompter.messageTexts(), QStringList{"线路参数文件已存在,是否覆盖?"});
    const QByteArray saved = fileBytes(f.path);
    QVERIFY(saved.contains("\r\n2,JDX,3401700.000,499400.000,60,800,80\r\n"));
    QVERIFY(saved.contains("\r\n3,12640.000,4,-4,0\r\n4,12986.000,4,-4,0\r\n"));
    QVERIFY(LoadRouteParameters(f.session).loaded());
}

// The element route of the sample has 22 lines besides its superelevation rows, so its file of at most
// 20,000 lines with data takes 19,978 of them: from row 14 a paste may bring 19,965 rows. A larger
// block is refused with that limit and changes nothing. A file that would pass the limit all the same
// (a grade point typed after the largest paste) is not written: the save says so in the loader's
// words and the file stays byte for byte. Before, a paste of 19,985 rows there was taken and saved
// as a file of 20,020 lines that neither the editor nor the tree would open again.
void RouteEditorTest::aPasteBeyondTheFileLimitIsRefusedAndTheSaveKeepsTheFile() {
    SampleRouteFixture f(QStringLiteral("白石岭隧道线元法"));
    QStringList pasteMessages;
    Rows refusedRows, choAfter;
    int choRows = 0;
    f.inEditor([&](XLcanshu& editor) {
        editor.cho->trigger();
        pasteOn(editor.txtcho, editor.GridCho, 14, 1, spreadsheetRows(19985, 16000, "1\t1\t0"));
        QTest::keyClick(editor.txtcho->box(), Qt::Key_Escape);
        pasteMessages = f.prompter.messageTexts();
        refusedRows = gridRows(*editor.GridCho);
        pasteOn(editor.txtcho, editor.GridCho, 14, 1, spreadsheetRows(19965, 16000, "1\t1\t0"));
        QTest::keyClick(editor.txtcho->box(), Qt::Key_Escape);
        choRows = editor.GridCho->Rows();
        choAfter = {gridRows(*editor.GridCho).value(12), gridRows(*editor.GridCho).value(13)};
        // One grade point more, typed in the spare row below the profile.
        editor.shu->trigger();
        clickCellOf(editor.GridShu, 5, 1);
        clickCellOf(editor.GridShu, 6, 1);
        QTest::keyClicks(editor.txtshu->box(), "16000");
        QTest::keyClick(editor.txtshu->box(), Qt::Key_Return);
        clickCellOf(editor.GridShu, 6, 2);
        QTest::keyClicks(editor.txtshu->box(), "416");
        QTest::keyClick(editor.txtshu->box(), Qt::Key_Return);
        f.prompter.messages.clear();
        f.prompter.messageAnswers = {MessageAnswer::Yes};
        clickMenu(editor, editor.baocun);
    });
    QCOMPARE(pasteMessages.size(), 1);
    QVERIFY2(pasteMessages[0].contains(QStringLiteral(
                 "粘贴的内容有19985行，从第14行起最多能粘贴19965行（线路参数文件最多20000行数据）")),
             qPrintable(pasteMessages[0]));
    QCOMPARE(refusedRows.size(), 15); // the rows of the file and the spare row the click made
    QCOMPARE(refusedRows[13], (QStringList{"14", "15500.000", "-2", "-2", "0"}));
    QCOMPARE(choRows, 1 + 13 + 19965 + 1);
    QCOMPARE(choAfter[1], (QStringList{"14", "16000", "1", "1", "0"}));
    // The save asks nothing and writes nothing.
    QCOMPARE(f.prompter.messages.size(), std::size_t(1));
    const QString refusal = f.prompter.messages[0].text;
    QVERIFY2(refusal.contains(QStringLiteral("未保存")) &&
                 refusal.contains(QStringLiteral("有20001行数据")) &&
                 refusal.contains(QStringLiteral("不超过20000行")),
             qPrintable(refusal));
    QCOMPARE(fileBytes(f.path), f.original);
    QVERIFY(LoadRouteParameters(f.session).loaded());
}

// A spreadsheet writes a cell holding a tab or a line end in double quotes. Pasted into the editor
// such a cell is read whole and refused as a typed tab or line end is: nothing changes, no value
// lands in another cell, and a quoted cell without them pastes its text. Before, the quotes were read
// as text: "5<TAB>6"<TAB>7 put 7 into 中分带宽 and was saved as "5,6",7; the line end inside a quoted
// cell overwrote the row below the block (its chainage 12986 became 5).
void RouteEditorTest::aQuotedSpreadsheetCellMovesNoValue() {
    SampleRouteFixture f(QStringLiteral("白石岭隧道交点法"));
    Rows before, afterRefusals, afterPaste;
    QStringList refusals;
    f.inEditor([&](XLcanshu& editor) {
        editor.cho->trigger();
        before = gridRows(*editor.GridCho);
        pasteOn(editor.txtcho, editor.GridCho, 3, 2, "\"5\t6\"\t7");
        pasteOn(editor.txtcho, editor.GridCho, 3, 1, "12639.000\t\"4\n5\"\t-4\t0\r\n");
        pasteOn(editor.txtcho, editor.GridCho, 3, 4, "\"1\n2\"");
        QTest::keyClick(editor.txtcho->box(), Qt::Key_Escape);
        afterRefusals = gridRows(*editor.GridCho);
        refusals = f.prompter.messageTexts();
        pasteOn(editor.txtcho, editor.GridCho, 3, 1, "\"12640.000\"\t4\t\"-4\"\t0\r\n");
        QTest::keyClick(editor.txtcho->box(), Qt::Key_Escape);
        afterPaste = gridRows(*editor.GridCho);
        f.prompter.messages.clear();
        f.prompter.messageAnswers = {MessageAnswer::Yes};
        clickMenu(editor, editor.baocun);
    });
    QCOMPARE(afterRefusals, before);
    QCOMPARE(refusals.size(), 3);
    QVERIFY2(refusals[0].contains(QStringLiteral("第1行第1个单元格含有不能输入的字符制表符")),
             qPrintable(refusals[0]));
    QVERIFY2(refusals[1].contains(QStringLiteral("第1行第2个单元格含有不能输入的字符换行")),
             qPrintable(refusals[1]));
    QVERIFY2(refusals[2].contains(QStringLiteral("不能输入的字符换行")), qPrintable(refusals[2]));
    QCOMPARE(afterPaste.mid(2, 2), (Rows{{"3", "12640.000", "4", "-4", "0"}, before[3]}));
    QCOMPARE(f.prompter.messageTexts(), QStringList{"线路参数文件已存在,是否覆盖?"});
    const QByteArray saved = fileBytes(f.path);
    QVERIFY(saved.contains("\r\n3,12640.000,4,-4,0\r\n" + before[3].join(u',').toLatin1() + "\r\n"));
    QVERIFY(!saved.contains('"'));
}

// A text that the file would not give back as the grids hold it is not saved: a block title typed
// into 序号 (the file would read a block starting or ending there), a character GBK cannot hold. The
// message names the block, the row and the column (and the character) before anything is asked, and
// the file stays byte for byte. Before, "超高参数" in 序号 was refused in the loader's words, naming a
// line of the file, and a character GBK cannot hold only after the overwrite question.
void RouteEditorTest::aTextTheFileWouldNotGiveBackIsNotSaved_data() {
    addTypedTextColumns();
    const QString jd = QStringLiteral("白石岭隧道交点法"), xy = QStringLiteral("白石岭隧道线元法");
    QTest::newRow("END in 序号 of a grade point")
        << jd << "shu"
        << "GridShu" << 2 << 0 << "END"
        << "竖曲线参数第2行“序号”：“END”是线路参数文件的块标题，读入时会被当作块标题，不能保存。";
    QTest::newRow("a block title in 序号 of a point")
        << jd << ""
        << "GridJiao" << 3 << 0 << "超高参数"
        << "交点法平曲线参数第3行“序号”：“超高参数”是线路参数文件的块标题";
    QTest::newRow("a block title in 序号 of a change point")
        << jd << "cho"
        << "GridCho" << 4 << 0 << "竖曲线参数"
        << "超高参数第4行“序号”：“竖曲线参数”是线路参数文件的块标题";
    QTest::newRow("END in 序号 of an element") << xy << ""
                                               << "GridJi" << 2 << 0 << "END"
                                               << "线元法平曲线参数第2行“序号”：“END”是线路参数文件的块标题";
    QTest::newRow("a point name GBK cannot hold")
        << jd << ""
        << "GridJiao" << 2 << 1 << "JDß"
        << "交点法平曲线参数第2行“交点名”：字符“ß”（U+00DF）不能以GBK编码保存，不能保存。";
    QTest::newRow("a width GBK cannot hold")
        << jd << "cho"
        << "GridCho" << 3 << 4 << "0²"
        << "超高参数第3行“中分带宽(m)”：字符“²”（U+00B2）不能以GBK编码保存";
    QTest::newRow("a start value GBK cannot hold")
        << xy << ""
        << "TextA" << 0 << 0 << "45µ"
        << "线元法平曲线参数“起点方位角”：字符“µ”（U+00B5）不能以GBK编码保存";
}

void RouteEditorTest::aTextTheFileWouldNotGiveBackIsNotSaved() {
    expectTypedTextNotSaved();
}

// A number that is no data typed into a cell or a start box of any block of either method is not
// saved: the message names the block, the row and the column, and the file stays byte for byte.
// Before, "nan" typed into 交点X was saved without a word.
void RouteEditorTest::noDataIsNotSaved_data() {
    addTypedTextColumns();
    const QString jd = QStringLiteral("白石岭隧道交点法"), xy = QStringLiteral("白石岭隧道线元法");
    QTest::newRow("交点X") << jd << ""
                           << "GridJiao" << 2 << 2 << "nan"
                           << "交点法平曲线参数第2行“交点X(m)”：“nan”不是有限的数";
    QTest::newRow("圆曲半径") << jd << ""
                              << "GridJiao" << 3 << 5 << "1e308"
                              << "交点法平曲线参数第3行“圆曲半径(m)”：“1e308”超出可用的范围";
    QTest::newRow("线路起点桩号") << jd << ""
                                  << "TextJiao" << 0 << 0 << "nan"
                                  << "交点法平曲线参数“线路起点桩号”：“nan”不是有限的数";
    QTest::newRow("起点半径") << xy << ""
                              << "GridJi" << 4 << 3 << "inf"
                              << "线元法平曲线参数第4行“起点半径”：“inf”不是有限的数";
    QTest::newRow("起点方位角") << xy << ""
                                << "TextA" << 0 << 0 << "-inf"
                                << "线元法平曲线参数“起点方位角”：“-inf”不是有限的数";
    QTest::newRow("变坡点高程") << xy << "shu"
                                << "GridShu" << 2 << 2 << "nan"
                                << "竖曲线参数第2行“变坡点高程”：“nan”不是有限的数";
    QTest::newRow("左幅坡度") << jd << "cho"
                              << "GridCho" << 3 << 2 << "1e308"
                              << "超高参数第3行“左幅坡度(%)”：“1e308”超出可用的范围";
    QTest::newRow("中分带宽") << jd << "cho"
                              << "GridCho" << 14 << 4 << "1e400"
                              << "超高参数第14行“中分带宽(m)”：“1e400”超出双精度数的范围";
    // A Windows runtime's spellings of values that are not finite, read as ±1 before.
    QTest::newRow("交点Y 1.#INF") << jd << ""
                                  << "GridJiao" << 2 << 3 << "1.#INF"
                                  << "交点法平曲线参数第2行“交点Y(m)”：“1.#INF”不是有限的数";
    QTest::newRow("变坡点桩号 -1.#IND") << xy << "shu"
                                        << "GridShu" << 3 << 1 << "-1.#IND"
                                        << "竖曲线参数第3行“变坡点桩号”：“-1.#IND”不是有限的数";
    // What a fixed number of decimals makes of them ("1.#J" is infinity to two decimals).
    QTest::newRow("起点半径 1.#J") << xy << ""
                                   << "GridJi" << 3 << 3 << "1.#J"
                                   << "线元法平曲线参数第3行“起点半径”：“1.#J”不是有限的数，不能保存。";
    QTest::newRow("变坡点高程 -1.#IO") << jd << "shu"
                                       << "GridShu" << 4 << 2 << "-1.#IO"
                                       << "竖曲线参数第4行“变坡点高程”：“-1.#IO”不是有限的数";
    // A number with text after it: before, "1\"2" in 起点X was saved and read back as 1.
    QTest::newRow("起点X 1\"2")
        << xy << ""
        << "TextX" << 0 << 0 << "1\"2"
        << "线元法平曲线参数“起点X(m)”：“1\"2”不是一个数（数后多出“\"2”），不能保存。";
    QTest::newRow("交点Y 两个数") << jd << ""
                                  << "GridJiao" << 3 << 3 << "500380 5"
                                  << "交点法平曲线参数第3行“交点Y(m)”：“500380 5”不是一个数（数后多出“5”）";
    QTest::newRow("中分带宽 0m") << jd << "cho"
                                 << "GridCho" << 2 << 4 << "0m"
                                 << "超高参数第2行“中分带宽(m)”：“0m”不是一个数（数后多出“m”）";
    // A required value left empty: before, the file was saved, and the value read as 0 (a point at
    // X 0, a grade point at elevation 0).
    QTest::newRow("空交点Y") << jd << ""
                             << "GridJiao" << 3 << 3 << ""
                             << "交点法平曲线参数第3行“交点Y(m)”为空，不能保存。";
    QTest::newRow("空线路起点桩号") << jd << ""
                                    << "TextJiao" << 0 << 0 << ""
                                    << "交点法平曲线参数“线路起点桩号”为空，不能保存。";
    QTest::newRow("空线元长度") << xy << ""
                                << "GridJi" << 4 << 2 << ""
                                << "线元法平曲线参数第4行“线元长度”为空，不能保存。";
    QTest::newRow("空起点方位") << xy << ""
                                << "GridJi" << 2 << 6 << ""
                                << "线元法平曲线参数第2行“起点方位”为空，不能保存。";
    QTest::newRow("空起点坐标Y") << xy << ""
                                 << "GridJi" << 13 << 8 << ""
                                 << "线元法平曲线参数第13行“起点坐标Y”为空，不能保存。";
    QTest::newRow("交点X不是数") << jd << ""
                                 << "GridJiao" << 2 << 2 << "-"
                                 << "交点法平曲线参数第2行“交点X(m)”“-”不是数，不能保存。";
    QTest::newRow("空变坡点高程") << jd << "shu"
                                  << "GridShu" << 2 << 2 << ""
                                  << "竖曲线参数第2行“变坡点高程”为空，不能保存。";
    // An azimuth of 60 minutes or seconds or more: before, 81.72279154 was taken as 82°12'27.9".
    QTest::newRow("起点方位的分为72") << xy << ""
                                      << "GridJi" << 5 << 6 << "81.72279154"
                                      << "线元法平曲线参数第5行“起点方位”：“81.72279154”的分为72";
    QTest::newRow("起点方位角的秒为60") << xy << ""
                                        << "TextA" << 0 << 0 << "51.3960"
                                        << "线元法平曲线参数“起点方位角”：“51.3960”的秒为60";
    // Rows that do not follow each other, refused in the loader's words: before, they were saved and
    // the route jumped (K12+850 20 m off).
    QTest::newRow("线元重叠") << xy << ""
                              << "GridJi" << 3 << 5 << "12618.5068"
                              << "未保存，原文件不变：保存后的文件不能读入。线路参数文件“";
    QTest::newRow("线元重叠，第4行")
        << xy << ""
        << "GridJi" << 3 << 5 << "12618.5068"
        << "第4行有误：线元起点桩号12618.5068小于上一线元（第3行）的终点桩号12638.5068";
    QTest::newRow("线元起点偏50 m")
        << xy << ""
        << "GridJi" << 3 << 7 << "3401695.4312"
        << "的终点（3401645.4311，499261.3132）相差50.000 m，超过数值按所写位数取舍";
    QTest::newRow("超高变化点倒序") << jd << "cho"
                                    << "GridCho" << 3 << 1 << "12539.000"
                                    << "变化点桩号12539.000小于前一变化点（第15行）的桩号12579.000";
    QTest::newRow("超高宽度为负") << jd << "cho"
                                  << "GridCho" << 2 << 4 << "-1"
                                  << "第5个字段（中分带宽(m)）为负";
}

void RouteEditorTest::noDataIsNotSaved() {
    expectTypedTextNotSaved();
}

void RouteEditorTest::turnColumnHint() {
    EditorFixture f(QStringLiteral("线元法平曲线参数"));
    FlexGrid* grid = f.editor->GridJi;
    grid->setCurrentCell(1, 1);
    QTest::mouseMove(grid->table()->viewport(), QPoint(200, 10));
    QTest::mouseMove(grid->table()->viewport(), QPoint(210, 12));
    QCOMPARE(grid->table()->viewport()->toolTip(), QString("左偏为-1,直线为0,右偏为1"));
    grid->setCurrentCell(1, 2);
    QTest::mouseMove(grid->table()->viewport(),
                     QPoint(20, 10)); // over column 0 or 1: still the current column counts
    QCOMPARE(grid->table()->viewport()->toolTip(), QString());
}

void RouteEditorTest::methodSwitchNoKeepsEverything() {
    EditorFixture f;
    setGrid(*f.editor->GridJiao, kIntersectionRows);
    setGrid(*f.editor->GridJi, {{"1", "0", "100"}});
    f.editor->GridJiao->setCurrentCell(3, 4);
    f.editor->GridJi->setCurrentCell(1, 5);
    f.prompter.messageAnswers.push_back(MessageAnswer::No);
    f.editor->ji_Click();

    QCOMPARE(f.prompter.messages.size(), std::size_t(1));
    const MessageRequest& question = f.prompter.messages.front();
    QCOMPARE(question.text, QString("此操作将清除所有交点法数据,是否继续?"));
    QCOMPARE(question.title, QString("变换平曲线参数类型"));
    QCOMPARE(question.buttons, MessageButtons::YesNo);
    QCOMPARE(question.icon, MessageIcon::Exclamation);
    QCOMPARE(question.defaultButton, std::optional<MessageAnswer>(MessageAnswer::No));

    QVERIFY(f.editor->FraJiao->isVisible());
    QVERIFY(!f.editor->FraJi->isVisible());
    QCOMPARE(gridRows(*f.editor->GridJiao), kIntersectionRows);
    QCOMPARE(f.editor->GridJi->TextMatrix(1, 2), QString("100"));
    QCOMPARE(f.editor->method(), QString("交点法平曲线参数"));
    for (FlexGrid* grid : {f.editor->GridJiao, f.editor->GridJi, f.editor->GridShu, f.editor->GridCho}) {
        QCOMPARE(grid->Row(), 1);
        QCOMPARE(grid->Col(), 1);
    }
    QCOMPARE(f.editor->highlightedCell().row, 1);
    QCOMPARE(f.editor->highlightedCell().col, 1);
}

void RouteEditorTest::methodSwitchYesEmptiesTheOtherGrid() {
    EditorFixture f;
    setGrid(*f.editor->GridJiao, kIntersectionRows);
    setGrid(*f.editor->GridJi, {{"1", "0", "100"}, {"2", "1", "50"}});
    f.prompter.messageAnswers = {MessageAnswer::Yes};
    // Choosing the method already shown: only the other grid empties.
    f.editor->jiao_Click();
    QCOMPARE(f.prompter.messageTexts(), QStringList{"此操作将清除所有线元法数据,是否继续?"});
    QCOMPARE(gridRows(*f.editor->GridJiao), kIntersectionRows);
    QCOMPARE(f.editor->GridJi->Rows(), 3);
    QCOMPARE(gridRows(*f.editor->GridJi), (Rows{QStringList(9, ""), QStringList(9, "")}));

    f.prompter.messageAnswers = {MessageAnswer::Yes};
    f.editor->ji_Click();
    QVERIFY(f.editor->FraJi->isVisible());
    QVERIFY(!f.editor->FraJiao->isVisible());
    QCOMPARE(f.editor->method(), QString("线元法平曲线参数"));
    QCOMPARE(f.editor->GridJiao->TextMatrix(2, 1), QString());
    QCOMPARE(f.editor->GridJi->TextMatrix(1, 0), QString("1"));
    QCOMPARE(f.editor->GridJi->Col(), 1);
}

void RouteEditorTest::saveWritesTheFileByteForByte() {
    EditorFixture f;
    f.editor->TextJiao->setText("1000");
    setGrid(*f.editor->GridJiao, kIntersectionRows + Rows{{"4"}}); // a spare row is not written
    setGrid(*f.editor->GridShu, kVerticalRows);
    f.editor->baocun_Click();
    QCOMPARE(f.prompter.messages.size(), std::size_t(0)); // new file: no question, no message
    const QByteArray expected = gbkFile({
        "交点法平曲线参数,1000",
        "1,QD,1000,2000,0,0,0",
        "2,JD1,1500,2300,40,500,40",
        "3,ZD,2100,2350,0,0,0",
        "竖曲线参数",
        "1,0,100,0",
        "2,800,104,0",
        "超高参数",
        "1,",
        "END",
    });
    QCOMPARE(fileBytes(f.routePath()), expected);
}

void RouteEditorTest::saveAsksBeforeOverwriting() {
    EditorFixture f;
    f.editor->TextJiao->setText("1000");
    setGrid(*f.editor->GridJiao, kIntersectionRows);
    f.editor->baocun_Click();
    const QByteArray first = fileBytes(f.routePath());
    QVERIFY(!first.isEmpty());

    f.editor->GridJiao->setTextMatrix(2, 2, "1501");
    f.prompter.messageAnswers = {MessageAnswer::No};
    f.editor->baocun_Click();
    QCOMPARE(f.prompter.messages.size(), std::size_t(1));
    QCOMPARE(f.prompter.messages[0].text, QString("线路参数文件已存在,是否覆盖?"));
    QCOMPARE(f.prompter.messages[0].title, QString("保存线路参数"));
    QCOMPARE(f.prompter.messages[0].defaultButton, std::optional<MessageAnswer>(MessageAnswer::No));
    QCOMPARE(fileBytes(f.routePath()), first);

    f.prompter.messageAnswers = {MessageAnswer::Yes};
    f.editor->baocun_Click();
    QVERIFY(fileBytes(f.routePath()).contains("2,JD1,1501,2300"));
    QVERIFY(f.editor->isVisible()); // the editor stays open
}

// Closing the editor opened by its command after a change asks whether to save, by the cases of
// tests/EditorCloseQuestion.h. Before, the frame dropped what was typed without a word.
void RouteEditorTest::closingAfterAChangeAsksToSave_data() {
    // Typed into 竖曲线参数 row 1 "变坡点高程".
    addEditorCloseRows(
        {QStringLiteral("412.5"), kCloseQuestion, QStringLiteral("线路参数文件已存在,是否覆盖?"),
         QStringLiteral("竖曲线参数第1行“变坡点高程”：“nan”不是有限的数"), QStringLiteral("取消参数改动")});
}

void RouteEditorTest::closingAfterAChangeAsksToSave() {
    QFETCH(QString, typed);
    QFETCH(bool, saveFirst);
    QFETCH(QString, how);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, asked);
    QFETCH(bool, staysOpen);
    QFETCH(bool, saved);
    SampleRouteFixture f(QStringLiteral("白石岭隧道交点法"));
    bool open = false;
    f.inEditor([&](XLcanshu& editor) {
        if (!typed.isEmpty())
            typeIntoControl(editor, "shu", "GridShu", 1, 2, typed);
        if (saveFirst) {
            f.prompter.messageAnswers = {MessageAnswer::Yes};
            clickMenu(editor, editor.baocun);
        }
        for (const int answer : answers)
            f.prompter.messageAnswers.push_back(MessageAnswer(answer));
        if (how == "discard")
            clickMenu(editor, editor.quxiao);
        else
            editor.close(); // as the frame's close box does
        open = editor.isVisible();
        // What was typed is still there while the window stays.
        if (open && !typed.isEmpty())
            QCOMPARE(editor.GridShu->TextMatrix(1, 2), typed);
    });
    compareCloseMessages(f.prompter, asked, kCloseQuestion, QStringLiteral("线路参数编辑"));
    QCOMPARE(open, staysOpen);
    if (saved) {
        QVERIFY(fileBytes(f.path) != f.original);
        QVERIFY(fileBytes(f.path).contains(",412.5,"));
    } else {
        QCOMPARE(fileBytes(f.path), f.original);
    }
}

// An intersection-point route whose first row has no name is still written as one: the method is
// the editor's, and the empty first row is simply not written.
void RouteEditorTest::saveWritesTheMethodShown() {
    EditorFixture f;
    f.editor->TextJiao->setText("1000");
    setGrid(*f.editor->GridJiao, Rows{{"1"}} + kIntersectionRows);
    f.editor->baocun_Click();
    const TextReadResult saved = readTextLines(f.routePath());
    QVERIFY(saved.ok());
    QCOMPARE(saved.lines.value(0), QString("交点法平曲线参数,1000"));
    QCOMPARE(saved.lines.value(1), QString("1,QD,1000,2000,0,0,0"));

    // The element method writes no intersection rows, whatever GridJiao still holds.
    EditorFixture g(QStringLiteral("线元法平曲线参数"));
    setGrid(*g.editor->GridJiao, kIntersectionRows);
    setGrid(*g.editor->GridJi, {{"1", "0", "100", "0", "0", "0", "0", "0", "0"}});
    g.editor->baocun_Click();
    const TextReadResult element = readTextLines(g.routePath());
    QCOMPARE(element.lines.value(0), QString("线元法平曲线参数,,,,"));
    QCOMPARE(element.lines.value(1), QString("1,0,100,0,0,0,0,0,0"));

    // Without any named point an intersection-point route cannot be written: nothing is.
    EditorFixture h;
    h.editor->baocun_Click();
    QCOMPARE(h.prompter.messages.size(), std::size_t(1));
    QVERIFY(!QFile::exists(h.routePath()));
}

void RouteEditorTest::saveStopsAtARowWithoutKey() {
    EditorFixture f;
    setGrid(*f.editor->GridJiao, kIntersectionRows);
    setGrid(*f.editor->GridCho, {{"1", "0", "-2", "-2", "0"}, {"2", "", "3", "-3", "0"}});
    f.editor->baocun_Click();
    QCOMPARE(f.prompter.messages.size(), std::size_t(1));
    const QString text = f.prompter.messages[0].text;
    QVERIFY2(text.contains("超高参数") && text.contains("第2行") && text.contains("变化点桩号"),
             qPrintable(text));
    QVERIFY(!QFile::exists(f.routePath()));
}

void RouteEditorTest::saveReportsAFailure() {
    EditorFixture f;
    QDir(f.folder.path()).rmdir(QStringLiteral("线路参数")); // nowhere to write
    f.editor->TextJiao->setText("1000");
    setGrid(*f.editor->GridJiao, kIntersectionRows);
    f.editor->baocun_Click();
    QCOMPARE(f.prompter.messages.size(), std::size_t(1));
    QCOMPARE(f.prompter.messages[0].icon, MessageIcon::Critical);
    QVERIFY(f.editor->isVisible());
}

void RouteEditorTest::saveReloadsTheRoute() {
    EditorFixture f;
    f.editor->TextJiao->setText("0");
    setGrid(*f.editor->GridJiao, kIntersectionRows);
    setGrid(*f.editor->GridShu, kVerticalRows);
    setGrid(*f.editor->GridCho, kSuperelevationRows);
    QSignalSpy reloaded(f.editor.get(), &XLcanshu::routeReloaded);
    f.editor->baocun_Click();
    QCOMPARE(reloaded.count(), 1);
    QVERIFY(routeIsLoaded(f.session));
    QCOMPARE(f.session.tables.routeFileRows.at(2, 1).toText(), QString("JD1"));
    QCOMPARE(f.session.tables.horizontalRows.at(0, 0).toText(), QString("交点法平曲线参数"));
}

// An intersection-point route of three points, an empty vertical block and two superelevation rows.
void RouteEditorTest::openingFillsTheGrids() {
    EditorFixture f;
    f.session.state.Fangfa = QString();
    const QStringList lines = {"交点法平曲线参数,500",
                               "1,QD,0,0,0,0,0",
                               "2,JD1,100,50,0,300,0",
                               "3,ZD,200,50,0,0,0",
                               "竖曲线参数",
                               "1,",
                               "超高参数",
                               "1,0,-2,-2,0",
                               "2,200,-2,-2,0",
                               "END"};
    QVERIFY(writeGbkLines(f.routePath(), lines).isEmpty());
    QVERIFY(LoadRouteParameters(f.session).loaded());

    XLcanshu editor(f.session, f.prompter);
    setGrid(*editor.GridJi, {{"1", "0", "77"}});
    fillRouteEditor(editor, routeEditorRowsOfTable(f.session.tables.routeFileRows));
    QCOMPARE(editor.TextJiao->text(), QString("500"));
    QCOMPARE(editor.GridJiao->Rows(), 4);
    QCOMPARE(gridRows(*editor.GridJiao).value(1), (QStringList{"2", "JD1", "100", "50", "0", "300", "0"}));
    QCOMPARE(editor.GridShu->Rows(), 2);
    QCOMPARE(gridRows(*editor.GridShu).value(0), (QStringList{"1", "", "", ""}));
    QCOMPARE(editor.GridCho->Rows(), 3);
    QCOMPARE(editor.GridJi->TextMatrix(1, 2), QString("77")); // the other method's grid untouched
    QCOMPARE(routeEditorRowsOfTable(f.session.tables.routeFileRows).method, QString("交点法平曲线参数"));
}

void RouteEditorTest::openingReadsTheFileWhenTheTablesHoldAnotherRoute() {
    EditorFixture f;
    QVERIFY(writeGbkLines(f.routePath(), {"线元法平曲线参数,10,0,1,2", "1,0,5,0,0,10,0,1,2", "竖曲线参数",
                                          "1,", "超高参数", "1,", "END"})
                .isEmpty());
    // The tables hold nothing of 测试线 (never loaded): the rows come from the file.
    const RouteEditorRead read = readRouteForEditor(f.session);
    QVERIFY(read.rows.has_value());
    QCOMPARE(read.rows->method, QString("线元法平曲线参数"));
    XLcanshu editor(f.session, f.prompter);
    fillRouteEditor(editor, *read.rows);
    QCOMPARE(editor.TextY->text(), QString("2"));
    QCOMPARE(editor.GridJi->TextMatrix(1, 2), QString("5"));
}

// A route file the loader refuses, a line of 20,000 commas and 20,000 blank lines (60 KB), opens
// from the disk in rows as wide as the grids and one row per line that holds anything: no memory
// beyond its text, no message.
void RouteEditorTest::aWideLineAndBlankLinesOpenInBoundedRows_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("grid");         // the grid the wide line goes to
    QTest::addColumn<QStringList>("firstRow"); // its row 1
    const QString commas(20000, u',');
    const QStringList blanks(20000);
    const QStringList markers = {"竖曲线参数", "1,", "超高参数", "1,", "END"};
    QTest::newRow("one wide line, blank lines: no method")
        << QStringList{commas} + blanks << "GridJiao" << QStringList{"1", "", "", "", "", "", ""};
    QTest::newRow("a wide intersection point")
        << QStringList{"交点法平曲线参数,0", "1,QD,10,20" + commas} + blanks + markers << "GridJiao"
        << QStringList{"1", "QD", "10", "20", "", "", ""};
    QTest::newRow("a wide element and a wide method line")
        << QStringList{"线元法平曲线参数,0,45,1,2" + commas, "1,0,100,0,0,0,45,1,2" + commas} + blanks +
               markers
        << "GridJi" << QStringList{"1", "0", "100", "0", "0", "0", "45", "1", "2"};
    QTest::newRow("a wide grade point after blank lines")
        << QStringList{"交点法平曲线参数,0", "1,QD,0,0"} + blanks +
               QStringList{"竖曲线参数", "1,0,100,0" + commas} + blanks + QStringList{"超高参数", "1,", "END"}
        << "GridShu" << QStringList{"1", "0", "100", "0"};
}

void RouteEditorTest::aWideLineAndBlankLinesOpenInBoundedRows() {
    QFETCH(QStringList, lines);
    QFETCH(QString, grid);
    QFETCH(QStringList, firstRow);
    EditorFixture f;
    QVERIFY(writeGbkLines(f.routePath(), lines).isEmpty());
    QVERIFY(QFileInfo(f.routePath()).size() >= 60000);
    QVERIFY(!LoadRouteParameters(f.session).loaded()); // the loader refuses the file

    std::map<QString, Rows> shown;
    std::map<QString, int> columns;
    openRouteEditor(f.session, f.prompter, nullptr, [&](XLcanshu& editor) {
        for (FlexGrid* g : {editor.GridJiao, editor.GridJi, editor.GridShu, editor.GridCho}) {
            shown[g->objectName()] = gridRows(*g);
            columns[g->objectName()] = g->Cols();
        }
        QTimer::singleShot(0, &editor, &QDialog::reject);
    });
    QCOMPARE(f.prompter.messages.size(), std::size_t(0));
    QCOMPARE(columns,
             (std::map<QString, int>{{"GridJiao", 7}, {"GridJi", 9}, {"GridShu", 4}, {"GridCho", 5}}));
    for (const auto& [name, rows] : shown)
        QVERIFY2(rows.size() == 1, qPrintable(name + ": " + QString::number(rows.size()) + " rows"));
    QCOMPARE(shown[grid].value(0), firstRow);

    // What the editor read keeps no more than it shows.
    const RouteEditorRead read = readRouteForEditor(f.session);
    QVERIFY(read.rows.has_value());
    QVERIFY(read.rows->startValues.size() <= 4);
    const GridTexts none;
    for (const GridTexts& rows : {read.rows->horizontal, read.rows->vertical.value_or(none),
                                  read.rows->superelevation.value_or(none)}) {
        QVERIFY(rows.size() <= 1);
        for (const QStringList& row : rows)
            QVERIFY(row.size() <= 9);
    }
}

// A route of more lines holding data than a route file has is refused with a message naming the file
// and the limit; the editor never opens on part of it, which its next save would write back as the
// route. At the limit it opens with every row. Before, a million lines opened as a million grid rows.
void RouteEditorTest::aRouteOfMoreRowsThanItHoldsIsRefusedWhole() {
    for (const int rows : {kMostRouteFileRows, kMostRouteFileRows + 1}) {
        EditorFixture f;
        // A route without method: its grade points and the markers; the blank and comma-only lines
        // count for nothing.
        QStringList lines{"", "竖曲线参数", ",,,"};
        for (int i = 1; i <= rows - 2; ++i)
            lines << QStringLiteral("%1,%2,100,0").arg(i).arg(10 * i);
        lines << "超高参数";
        QVERIFY(writeGbkLines(f.routePath(), lines).isEmpty());
        int shownRows = -1;
        QString lastShown;
        openRouteEditor(f.session, f.prompter, nullptr, [&](XLcanshu& editor) {
            shownRows = editor.GridShu->Rows() - 1;
            lastShown = editor.GridShu->TextMatrix(shownRows, 1);
            QTimer::singleShot(0, &editor, &QDialog::reject);
        });
        if (rows <= kMostRouteFileRows) {
            QCOMPARE(f.prompter.messages.size(), std::size_t(0));
            QCOMPARE(shownRows, rows - 2);
            QCOMPARE(lastShown, QString::number(10 * (rows - 2)));
        } else {
            QCOMPARE(shownRows, -1);
            QCOMPARE(f.prompter.messageTexts(), QStringList{routeFileRowsError(lines, f.routePath())});
        }
    }
}

// Long values keep all their digits on screen in every grid: each column is at least as wide as its
// widest text in the grid's font, the last column scrolls into view, and the editor fits a 1366 x 768
// screen.
void RouteEditorTest::everyDigitOfAValueShows() {
    EditorFixture f;
    XLcanshu& e = *f.editor;
    const QStringList wide = {"1",
                              "-1",
                              "2.59807621135332",
                              "1E+99",
                              "-12345.6789012345",
                              "13876.0671000001",
                              "331.21076000001",
                              "3401915.00000001",
                              "500380.123456789"};
    for (FlexGrid* grid : {e.GridJiao, e.GridJi, e.GridShu, e.GridCho})
        setGrid(*grid, {wide.mid(0, grid->Cols())});
    for (FlexGrid* grid : {e.GridJiao, e.GridJi, e.GridShu, e.GridCho}) {
        for (QGroupBox* frame : {e.FraJiao, e.FraJi, e.FraShu, e.FraCho})
            frame->setVisible(frame == grid->parentWidget());
        const QString fault = test::gridNotShownWhole(*grid);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    QVERIFY2(test::sizeBeyondLaptopScreen(e).isEmpty(), qPrintable(test::sizeBeyondLaptopScreen(e)));
}

// Grids -> file -> route tables -> grids give the same cells.
void RouteEditorTest::roundTrip() {
    EditorFixture f(QStringLiteral("线元法平曲线参数"));
    const Rows elements = {{"1", "0", "100", "0", "0", "1000", "45", "10", "20"},
                           {"2", "-1", "50", "0", "300", "1100", "45", "80.7107", "90.7107"}};
    f.editor->TextJi->setText("1000");
    f.editor->TextA->setText("45");
    f.editor->TextX->setText("10");
    f.editor->TextY->setText("20");
    setGrid(*f.editor->GridJi, elements);
    setGrid(*f.editor->GridShu, kVerticalRows);
    setGrid(*f.editor->GridCho, kSuperelevationRows);
    f.editor->baocun_Click();
    QVERIFY(routeIsLoaded(f.session));

    f.session.state.Fangfa = QString();
    const RouteEditorRead read = readRouteForEditor(f.session);
    QVERIFY(read.rows.has_value());
    f.session.state.Fangfa = read.rows->method;
    XLcanshu reopened(f.session, f.prompter);
    fillRouteEditor(reopened, *read.rows);
    QCOMPARE(reopened.method(), QString("线元法平曲线参数"));
    QCOMPARE(reopened.TextA->text(), QString("45"));
    QCOMPARE(gridRows(*reopened.GridJi), elements);
    QCOMPARE(gridRows(*reopened.GridShu), kVerticalRows);
    QCOMPARE(gridRows(*reopened.GridCho), kSuperelevationRows);
}

// As a user would: the sample route opened, one intersection point moved and saved; the file
// loads and the route's points move.
void RouteEditorTest::sampleRouteMovedIntersectionPoint() {
    EditorFixture f;
    const QString name = QStringLiteral("白石岭隧道交点法");
    const QString samplePath = QStringLiteral(OSTREL_SOURCE_DIR "/sample/线路参数/") + name + ".psc";
    if (!QFile::exists(samplePath))
        QSKIP("the sample project is not there");
    f.session.state.XLming = name;
    QVERIFY(QFile::copy(samplePath, routeParameterPath(f.session, name)));
    QVERIFY(LoadRouteParameters(f.session).loaded());
    QCOMPARE(routePointAt(f.session, 13700.0, 0, 0), RoutePointStatus::Computed);
    const double xBefore = f.session.state.X.toNumber();
    const double yBefore = f.session.state.Y.toNumber();

    const RouteEditorRows rows = routeEditorRowsOfTable(f.session.tables.routeFileRows);
    f.session.state.Fangfa = rows.method;
    XLcanshu editor(f.session, f.prompter);
    fillRouteEditor(editor, rows);
    QCOMPARE(editor.GridJiao->TextMatrix(3, 1), QString("JD2"));
    editor.GridJiao->setTextMatrix(3, 2, "3401915.000"); // JD2 10 m further north
    f.prompter.messageAnswers = {MessageAnswer::Yes};
    editor.baocun_Click();
    QCOMPARE(f.prompter.messageTexts(), QStringList{"线路参数文件已存在,是否覆盖?"});
    QVERIFY(routeIsLoaded(f.session));
    QCOMPARE(routePointAt(f.session, 13700.0, 0, 0), RoutePointStatus::Computed);
    const double moved =
        std::hypot(f.session.state.X.toNumber() - xBefore, f.session.state.Y.toNumber() - yBefore);
    QVERIFY2(moved > 0.01 && moved < 20.0, qPrintable(QString::number(moved)));
    const TextReadResult saved = readTextLines(routeParameterPath(f.session, name));
    QCOMPARE(saved.lines.value(3), QString("3,JD2,3401915.000,500380.000,50,600,50"));
    QCOMPARE(saved.lines.size(), 28);
}

void RouteEditorTest::command1FirstRowCopiesTheBoxes() {
    EditorFixture f(QStringLiteral("线元法平曲线参数"));
    f.editor->TextJi->setText("12000.000");
    f.editor->TextA->setText("51.3959");
    f.editor->TextX->setText("");
    f.editor->TextY->setText("498760.0000");
    f.editor->GridJi->setTextMatrix(1, 7, "old");
    f.editor->GridJi->setCurrentCell(1, 3);
    f.editor->Command1_Click();
    QCOMPARE(gridRows(*f.editor->GridJi).value(0).mid(5),
             (QStringList{"12000.000", "51.3959", "", "498760.0000"}));
    QVERIFY(f.editor->GridJi->table()->hasFocus());
}

// A left arc of R 100, L 50 from (0, 0) at azimuth 0 turns through -0.5 rad: it ends at azimuth
// 331°21'07.60" and at (R sin 0.5, -R (1 - cos 0.5)) = (47.9426, -12.2417), a closed form.
void RouteEditorTest::command1LeftArc() {
    EditorFixture f(QStringLiteral("线元法平曲线参数"));
    setGrid(*f.editor->GridJi, {{"1", "-1", "50", "100", "100", "0", "0.0000", "0", "0"}, {"2"}});
    f.editor->GridJi->setCurrentCell(2, 1);
    const double x = std::round(100.0 * std::sin(0.5) * 1e4) / 1e4;
    const double y = std::round(-100.0 * (1.0 - std::cos(0.5)) * 1e4) / 1e4;
    f.editor->Command1_Click();
    const QStringList row = gridRows(*f.editor->GridJi).value(1);
    QCOMPARE(row.mid(5, 2), (QStringList{"50", "331.21076"}));
    QCOMPARE(row.value(7).toDouble(), x);
    QCOMPARE(row.value(8).toDouble(), y);
    QCOMPARE(row.value(7), QString("47.9426"));
    QCOMPARE(row.value(8), QString("-12.2417"));
    QCOMPARE(f.prompter.messages.size(), std::size_t(0));

    // Turn 0 is a straight whatever the radii say, as on the loaded route.
    f.editor->GridJi->setTextMatrix(1, 1, "0");
    f.editor->Command1_Click();
    QCOMPARE(gridRows(*f.editor->GridJi).value(1).mid(6), (QStringList{"0", "50", "0"}));
}

void RouteEditorTest::command1MissingLength() {
    EditorFixture f(QStringLiteral("线元法平曲线参数"));
    setGrid(*f.editor->GridJi, {{"1", "1", "", "0", "0", "5"}, {"2", "", "", "", "", "keep"}});
    f.editor->GridJi->setCurrentCell(2, 1);
    f.editor->Command1_Click();
    QCOMPARE(f.prompter.messageTexts(), QStringList{"请输入上一段线元参数"});
    QCOMPARE(f.prompter.messages[0].title, QString("数据不全"));
    QCOMPARE(f.prompter.messages[0].icon, MessageIcon::Exclamation);
    QCOMPARE(f.editor->GridJi->TextMatrix(2, 5), QString("keep"));
}

// An element whose radius is "nan" gives the next element no start: before, it was read as 0 (a
// straight) and the start was filled in without a word.
void RouteEditorTest::command1RefusesAPreviousValueThatIsNoData() {
    EditorFixture f(QStringLiteral("线元法平曲线参数"));
    setGrid(*f.editor->GridJi,
            {{"1", "1", "80", "nan", "0", "12985.6325", "78.40346750", "3401784.1640", "499576.5445"},
             {"2", "0", "", "", "", "keep"}});
    f.editor->GridJi->setCurrentCell(2, 1);
    QTest::mouseClick(f.editor->Command1, Qt::LeftButton);
    QCOMPARE(f.prompter.messageTexts(), QStringList{"上一段线元的“起点半径”：“nan”不是有限的数"});
    QCOMPARE(f.prompter.messages[0].title, QString("数据错误"));
    QCOMPARE(f.editor->GridJi->TextMatrix(2, 5), QString("keep"));
}

// A previous azimuth of 70 minutes gives the next element no start: before, it was read as 79°10'.
void RouteEditorTest::command1RefusesAPreviousAzimuthOfSixtyMinutes() {
    EditorFixture f(QStringLiteral("线元法平曲线参数"));
    setGrid(*f.editor->GridJi,
            {{"1", "1", "80", "800", "0", "12985.6325", "78.70346750", "3401784.1640", "499576.5445"},
             {"2", "0", "", "", "", "keep"}});
    f.editor->GridJi->setCurrentCell(2, 1);
    QTest::mouseClick(f.editor->Command1, Qt::LeftButton);
    QCOMPARE(f.prompter.messages.size(), std::size_t(1));
    QVERIFY2(f.prompter.messages[0].text.startsWith("上一段线元的“起点方位”：“78.70346750”的分为70"),
             qPrintable(f.prompter.messages[0].text));
    QCOMPARE(f.prompter.messages[0].title, QString("数据错误"));
    QCOMPARE(f.editor->GridJi->TextMatrix(2, 5), QString("keep"));
}

// Each start of the sample element route follows from the element before it within 0.5 mm (the
// sample was laid out by closed forms; the 8-interval rule differs by far less).
void RouteEditorTest::command1FollowsTheSampleElementRoute() {
    const QString samplePath = QStringLiteral(OSTREL_SOURCE_DIR "/sample/线路参数/白石岭隧道线元法.psc");
    const TextReadResult sample = readTextLines(samplePath);
    if (!sample.ok())
        QSKIP("the sample project is not there");
    EditorFixture f(QStringLiteral("线元法平曲线参数"));
    Rows elements;
    for (int i = 1; i < sample.lines.size() && sample.lines[i] != "竖曲线参数"; ++i)
        elements << splitFields(sample.lines[i]);
    setGrid(*f.editor->GridJi, elements);
    for (int r = 2; r <= elements.size(); ++r) {
        f.editor->GridJi->setCurrentCell(r, 1);
        f.editor->Command1_Click();
        const QStringList got = gridRows(*f.editor->GridJi).value(r - 1);
        const QStringList want = elements[r - 1];
        QVERIFY2(std::abs(got[5].toDouble() - want[5].toDouble()) < 2e-4, qPrintable(got.join(',')));
        QVERIFY2(std::abs(got[7].toDouble() - want[7].toDouble()) < 5e-4, qPrintable(got.join(',')));
        QVERIFY2(std::abs(got[8].toDouble() - want[8].toDouble()) < 5e-4, qPrintable(got.join(',')));
        // Azimuths agree to 0.05" (d.mmss: 1e-6 is 0.01"); the sample rounds its lengths to 0.1 mm.
        QVERIFY2(std::abs(got[6].toDouble() - want[6].toDouble()) < 5e-6, qPrintable(got.join(',')));
        setGrid(*f.editor->GridJi, elements); // the next row starts from the file's values again
    }
}

void RouteEditorTest::elementAzimuthPacking_data() {
    QTest::addColumn<double>("degrees");
    QTest::addColumn<double>("packed");
    QTest::newRow("331°21'07.60\"") << (360.0 - 0.5 * 180.0 / PI_LITERAL) << 331.21076;
    // Seconds that round to 60.00 carry: a packed 60 is no d.mmss, which the loader refuses.
    QTest::newRow("seconds round up to 60 carry") << (10.0 + 59.0 / 60.0 + 59.996 / 3600.0) << 11.0;
    QTest::newRow("and into 360°, which is 0°") << (359.0 + 59.0 / 60.0 + 59.996 / 3600.0) << 0.0;
    QTest::newRow("into the minutes only") << (10.0 + 29.0 / 60.0 + 59.999 / 3600.0) << 10.30;
    QTest::newRow("below zero") << -90.0 << 270.0;
    QTest::newRow("more than a turn") << 725.2345 << 5.140420;
}

void RouteEditorTest::elementAzimuthPacking() {
    QFETCH(double, degrees);
    QFETCH(double, packed);
    const double radians = degrees * PI_LITERAL / 180.0;
    QVERIFY2(std::abs(packElementAzimuth(radians, PI_LITERAL) - packed) < 1e-9,
             qPrintable(QString::number(packElementAzimuth(radians, PI_LITERAL), 'f', 10)));
}

QTEST_MAIN(RouteEditorTest)
#include "RouteEditorTest.moc"
