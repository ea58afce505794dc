// The flex grid and its in-place cell editor, driven with real mouse and key events.

#include "platform/FlexGrid.h"
#include "GridCellColour.h"
#include "platform/FlexGridRows.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace ostrel;
using ostrel::test::shownBackColor;

namespace {

// A window with one grid of `rows` rows (header included) and 4 columns, row numbers in column 0,
// and a second control to take the focus away.
struct GridWindow {
    QWidget window;
    FlexGrid* grid = nullptr;
    QLineEdit* other = nullptr;
    FlexGridCellEditor* editor = nullptr;

    explicit GridWindow(int rows) {
        window.resize(500, 300);
        grid = new FlexGrid(&window);
        grid->setGeometry(10, 10, 400, 200);
        other = new QLineEdit(&window);
        other->setGeometry(10, 230, 100, 20);
        grid->setCols(4);
        grid->setHeaderTexts({"序号", "名", "X", "Y"});
        grid->setRows(rows);
        for (int r = 1; r < rows; ++r)
            grid->setTextMatrix(r, 0, QString::number(r));
        editor = new FlexGridCellEditor(grid);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    QPoint cellCentre(int row, int col) const {
        QTableWidget* table = grid->table();
        return table->visualRect(table->model()->index(row - 1, col)).center();
    }
    void clickCell(int row, int col) {
        QTest::mouseClick(grid->table()->viewport(), Qt::LeftButton, {}, cellCentre(row, col));
    }
};

} // namespace

class FlexGridTest : public QObject {
    Q_OBJECT
private slots:
    void headerRowIsRowZero();
    void rowsKeepTheCurrentPlace();
    void programMovesSendNoSelChange();
    void userMovesSendSelChangeThenClick();
    void characterKeysAreReported();
    void cellColours();
    void currentCellShowsItsOwnColour();
    void tooltipAndMouseMove();

    void typingReplacesTheWholeText();
    void enterMovesOn_data();
    void enterMovesOn();
    void escapeRestores();
    void losingFocusWritesBack();
    void commaAndLineBreakRefused();
    void controlCharactersRefusedHoweverTheyArrive_data();
    void controlCharactersRefusedHoweverTheyArrive();
    void pasteFillsCellsOrIsRefused_data();
    void pasteFillsCellsOrIsRefused();
    void pasteFromTheBoxMenuFollowsTheSameRules();
    void everyKeyInTheBoxRunsSelChange();

    void everyDigitOfALongTextShows_data();
    void everyDigitOfALongTextShows();
    void spareRowRules_data();
    void spareRowRules();
};

void FlexGridTest::headerRowIsRowZero() {
    GridWindow w(3);
    QCOMPARE(w.grid->Rows(), 3);
    QCOMPARE(w.grid->table()->rowCount(), 2);
    QCOMPARE(w.grid->TextMatrix(0, 1), QString("名"));
    QCOMPARE(w.grid->TextMatrix(2, 0), QString("2"));
    QCOMPARE(w.grid->TextMatrix(3, 0), QString()); // outside the grid
    QVERIFY(!w.grid->setTextMatrix(3, 0, "x"));
    QCOMPARE(w.grid->Row(), 1);
    QCOMPARE(w.grid->Col(), 0);
    w.grid->setRows(1);
    QCOMPARE(w.grid->Rows(), 1);
    QCOMPARE(w.grid->Row(), 0);
}

void FlexGridTest::rowsKeepTheCurrentPlace() {
    GridWindow w(4);
    w.grid->setCurrentCell(2, 1);
    QCOMPARE(w.grid->AddItem("9\tneu", 2), 2);
    QCOMPARE(w.grid->Rows(), 5);
    QCOMPARE(w.grid->TextMatrix(2, 1), QString("neu"));
    QCOMPARE(w.grid->TextMatrix(3, 0), QString("2"));
    QCOMPARE(w.grid->Row(), 2); // the place, not the row that moved down
    QCOMPARE(w.grid->AddItem("5"), 5);
    QCOMPARE(w.grid->TextMatrix(5, 0), QString("5"));

    w.grid->setCurrentCell(5, 2);
    QVERIFY(w.grid->RemoveItem(5));
    QCOMPARE(w.grid->Row(), 4); // clamped to the last row
    QCOMPARE(w.grid->Col(), 2);
    w.grid->setRows(2);
    QVERIFY(!w.grid->RemoveItem(1)); // the last data row stays
    QCOMPARE(w.grid->Rows(), 2);
}

void FlexGridTest::programMovesSendNoSelChange() {
    GridWindow w(4);
    QSignalSpy sel(w.grid, &FlexGrid::selChange);
    w.grid->setCurrentCell(3, 2);
    w.grid->setCurrentCell(1, w.grid->Col());
    w.grid->setCol(3);
    w.grid->AddItem("4", 1);
    w.grid->RemoveItem(1);
    w.grid->setRows(2);
    w.grid->setRows(6);
    w.grid->takeFocus();
    QCOMPARE(sel.count(), 0);
    w.grid->runSelChange();
    QCOMPARE(sel.count(), 1);
}

void FlexGridTest::userMovesSendSelChangeThenClick() {
    GridWindow w(4);
    QStringList order;
    QObject::connect(w.grid, &FlexGrid::selChange, [&] { order << "sel"; });
    QObject::connect(w.grid, &FlexGrid::click, [&] { order << "click"; });
    w.clickCell(2, 3);
    QCOMPARE(order, QStringList({"sel", "click"}));
    QCOMPARE(w.grid->RowSel(), 2);
    QCOMPARE(w.grid->ColSel(), 3);
    order.clear();
    QTest::keyClick(w.grid->table(), Qt::Key_Down);
    QCOMPARE(order, QStringList({"sel"}));
    QCOMPARE(w.grid->Row(), 3);
}

void FlexGridTest::characterKeysAreReported() {
    GridWindow w(3);
    w.grid->takeFocus();
    QList<int> codes;
    QObject::connect(w.grid, &FlexGrid::keyPress, [&](const FlexGridKey& key) { codes << key.code; });
    QTest::keyClick(w.grid->table(), Qt::Key_A, {}, 10);
    QTest::keyClick(w.grid->table(), Qt::Key_Return);
    QTest::keyClick(w.grid->table(), Qt::Key_Escape);
    QTest::keyClick(w.grid->table(), Qt::Key_Backspace);
    QTest::keyClick(w.grid->table(), Qt::Key_Right); // moves, types nothing
    QTest::keyClick(w.grid->table(), Qt::Key_Delete);
    QCOMPARE(codes, QList<int>({'a', kKeyEnter, kKeyEscape, kKeyBackspace}));
    QCOMPARE(w.grid->Col(), 1);
}

void FlexGridTest::cellColours() {
    GridWindow w(3);
    const QColor yellow(255, 255, 0);
    w.grid->setCurrentCell(2, 1);
    w.grid->setCellBackColor(yellow);
    w.grid->setBackColor(QColor(0, 0, 255));
    QCOMPARE(shownBackColor(*w.grid, 2, 1), yellow); // its own colour stays
    QCOMPARE(shownBackColor(*w.grid, 1, 1), QColor(0, 0, 255));
    w.grid->setCellBackColorAt(2, 1, Qt::white);
    QCOMPARE(shownBackColor(*w.grid, 2, 1), QColor(Qt::white));
}

// The cell the user clicked, painted yellow, shows yellow on screen: the style's selection and
// focus frame do not cover it.
void FlexGridTest::currentCellShowsItsOwnColour() {
    GridWindow w(4);
    w.clickCell(2, 2);
    QVERIFY(w.grid->table()->hasFocus());
    w.grid->setCellBackColor(QColor(255, 255, 0));
    QTableWidget* table = w.grid->table();
    const QRect cell = table->visualRect(table->model()->index(1, 2)).adjusted(2, 2, -2, -2);
    const QImage image = table->viewport()->grab().toImage();
    int yellow = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            yellow += QColor(image.pixel(x, y)) == QColor(255, 255, 0) ? 1 : 0;
    QVERIFY2(yellow > cell.width() * cell.height() * 9 / 10,
             qPrintable(QStringLiteral("%1 of %2").arg(yellow).arg(cell.width() * cell.height())));
}

void FlexGridTest::tooltipAndMouseMove() {
    GridWindow w(3);
    QSignalSpy moves(w.grid, &FlexGrid::mouseMove);
    QTest::mouseMove(w.grid->table()->viewport(), w.cellCentre(1, 2));
    QTest::mouseMove(w.grid->table()->viewport(), w.cellCentre(2, 2));
    QVERIFY(moves.count() >= 1);
    w.grid->setToolTipText("左偏为-1,直线为0,右偏为1");
    QCOMPARE(w.grid->table()->viewport()->toolTip(), QString("左偏为-1,直线为0,右偏为1"));
}

void FlexGridTest::typingReplacesTheWholeText() {
    GridWindow w(3);
    const QString longText = QString(40, u'z');
    w.grid->setTextMatrix(1, 1, longText);
    w.grid->setCurrentCell(1, 1);
    QObject::connect(w.grid, &FlexGrid::keyPress, w.editor,
                     [&](const FlexGridKey& key) { w.editor->open(&key); });
    w.grid->takeFocus();
    QTest::keyClick(w.grid->table(), Qt::Key_7, {}, 0);
    QVERIFY(w.editor->isOpen());
    QCOMPARE(w.editor->box()->text(), QString("7"));
    // The box lies over the cell.
    const QRect cell = w.grid->currentCellRect().translated(w.grid->pos());
    QCOMPARE(w.editor->box()->geometry(), cell);
    QCOMPARE(w.grid->TextMatrix(1, 1), longText); // not yet written back
    w.editor->writeBack();
    QCOMPARE(w.grid->TextMatrix(1, 1), QString("7"));
    QVERIFY(!w.editor->box()->isVisible());

    // Enter only opens, with the old text kept; Backspace clears it.
    w.grid->takeFocus();
    QTest::keyClick(w.grid->table(), Qt::Key_Return);
    QVERIFY(w.editor->isOpen());
    QCOMPARE(w.editor->box()->text(), QString("7"));
    QCOMPARE(w.editor->box()->selectedText(), QString("7"));
    w.editor->writeBack();
    w.grid->takeFocus();
    QTest::keyClick(w.grid->table(), Qt::Key_Backspace);
    QCOMPARE(w.editor->box()->text(), QString());
}

void FlexGridTest::enterMovesOn_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("rowsAfter");
    QTest::addColumn<int>("rowAfter");
    QTest::addColumn<int>("colAfter");
    QTest::newRow("right") << 4 << 1 << 1 << 4 << 1 << 2;
    QTest::newRow("column 0 goes right too") << 4 << 2 << 0 << 4 << 2 << 1;
    QTest::newRow("last column wraps to column 1") << 4 << 1 << 3 << 4 << 2 << 1;
    QTest::newRow("last row appends") << 3 << 2 << 1 << 4 << 2 << 2;
    QTest::newRow("last row, last column") << 3 << 2 << 3 << 4 << 3 << 1;
}

void FlexGridTest::enterMovesOn() {
    QFETCH(int, rows);
    QFETCH(int, row);
    QFETCH(int, col);
    GridWindow w(rows);
    const QColor blue(192, 192, 255), lightYellow(255, 255, 192);
    w.editor->setEnterColours(blue, lightYellow);
    w.editor->setSelChangeAfterKey(false);
    w.grid->setCurrentCell(row, col);
    w.editor->open();
    QTest::keyClicks(w.editor->box(), "JD1");
    QTest::keyClick(w.editor->box(), Qt::Key_Return);
    QVERIFY(!w.editor->isOpen());
    QCOMPARE(w.grid->TextMatrix(row, col), QString("JD1"));
    QTEST(w.grid->Rows(), "rowsAfter");
    QTEST(w.grid->Row(), "rowAfter");
    QTEST(w.grid->Col(), "colAfter");
    QCOMPARE(shownBackColor(*w.grid, row, col), blue);
    QCOMPARE(shownBackColor(*w.grid, w.grid->Row(), w.grid->Col()), lightYellow);
    // An appended row carries its number.
    QCOMPARE(w.grid->TextMatrix(w.grid->Rows() - 1, 0), QString::number(w.grid->Rows() - 1));
    QVERIFY(w.grid->table()->hasFocus());
}

void FlexGridTest::escapeRestores() {
    GridWindow w(3);
    w.grid->setTextMatrix(1, 2, "100.5");
    w.grid->setCurrentCell(1, 2);
    w.editor->open();
    QTest::keyClicks(w.editor->box(), "999");
    QTest::keyClick(w.editor->box(), Qt::Key_Escape);
    QVERIFY(!w.editor->isOpen());
    QCOMPARE(w.grid->TextMatrix(1, 2), QString("100.5"));
    QVERIFY(w.window.isVisible()); // Esc never reaches the window

    // Esc typed on the grid opens the box and closes it again, the cell unchanged.
    QObject::connect(w.grid, &FlexGrid::keyPress, w.editor,
                     [&](const FlexGridKey& key) { w.editor->open(&key); });
    w.grid->takeFocus();
    QTest::keyClick(w.grid->table(), Qt::Key_Escape);
    QVERIFY(!w.editor->isOpen());
    QCOMPARE(w.grid->TextMatrix(1, 2), QString("100.5"));
}

void FlexGridTest::losingFocusWritesBack() {
    GridWindow w(4);
    QObject::connect(w.grid, &FlexGrid::click, w.editor, [&] { w.editor->open(); });
    w.clickCell(1, 1);
    QVERIFY(w.editor->isOpen());
    QTest::keyClicks(w.editor->box(), "JD7");
    // A click on another cell stores the text in the old cell, then edits the new one.
    w.clickCell(3, 2);
    QCOMPARE(w.grid->TextMatrix(1, 1), QString("JD7"));
    QVERIFY(w.editor->isOpen());
    QCOMPARE(w.editor->editRow(), 3);
    QCOMPARE(w.editor->editCol(), 2);
    QTest::keyClicks(w.editor->box(), "12.5");
    // The focus moving to another control writes back too.
    w.other->setFocus();
    QVERIFY(!w.editor->isOpen());
    QCOMPARE(w.grid->TextMatrix(3, 2), QString("12.5"));
}

void FlexGridTest::commaAndLineBreakRefused() {
    GridWindow w(3);
    w.editor->setRefusedCharacters(",\r\n");
    w.grid->setCurrentCell(1, 1);
    w.editor->open();
    QTest::keyClicks(w.editor->box(), "1,5");
    QCOMPARE(w.editor->box()->text(), QString("15"));
    w.editor->box()->insert("a\nb");
    QCOMPARE(w.editor->box()->text(), QString("15"));
}

// A control character reaches no cell, however it comes to the box: a program's insert, an input
// method, a drop (by the paste rules, with the reason), as Ctrl+V refuses it. Before, only the keys
// and Ctrl+V kept it out, and "Q", U+0001, "B" pasted another way was saved into the file.
void FlexGridTest::controlCharactersRefusedHoweverTheyArrive_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("boxAfter");
    QTest::addColumn<QString>("refusal"); // part of the message; empty: none
    const QString withU0001 = QString("Q") + QChar(0x01) + "B";
    const QString withDelete = QString("Q") + QChar(0x7f);
    const QString none;
    const QString insert("insert"), inputMethod("input method"), drop("drop");
    QTest::newRow("insert") << insert << withU0001 << QString("old") << none;
    QTest::newRow("insert DEL") << insert << withDelete << QString("old") << none;
    QTest::newRow("input method") << inputMethod << withU0001 << QString("old") << none;
    QTest::newRow("input method, clean") << inputMethod << QString("QB") << QString("QB") << none;
    QTest::newRow("drop") << drop << withU0001 << QString("old") << QString("控制字符U+0001");
    QTest::newRow("drop, clean: where it is dropped")
        << drop << QString("12.5") << QString("12.5old") << none;
}

void FlexGridTest::controlCharactersRefusedHoweverTheyArrive() {
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    GridWindow w(3);
    w.grid->setTextMatrix(1, 1, "old");
    w.grid->setCurrentCell(1, 1);
    QSignalSpy refused(w.editor, &FlexGridCellEditor::pasteRefused);
    w.editor->open();
    QLineEdit* box = w.editor->box();
    if (how == "insert") {
        box->insert(text);
    } else if (how == "input method") {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(box, &commit);
    } else {
        QMimeData data;
        data.setText(text);
        const QPointF at(2, box->height() / 2.0);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(box, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(box, &drop);
    }
    QTEST(box->text(), "boxAfter");
    w.editor->writeBack();
    QTEST(w.grid->TextMatrix(1, 1), "boxAfter");
    QCOMPARE(refused.count(), refusal.isEmpty() ? 0 : 1);
    if (!refusal.isEmpty())
        QVERIFY2(refused.at(0).at(0).toString().contains(refusal),
                 qPrintable(refused.at(0).at(0).toString()));
}

void FlexGridTest::everyKeyInTheBoxRunsSelChange() {
    GridWindow w(3);
    QSignalSpy sel(w.grid, &FlexGrid::selChange);
    w.grid->setCurrentCell(1, 1);
    w.editor->open();
    QTest::keyClicks(w.editor->box(), "abc");
    QCOMPARE(sel.count(), 3);
    QTest::keyClick(w.editor->box(), Qt::Key_Return);
    QCOMPARE(sel.count(), 4);
    QTest::keyClick(w.editor->box(), Qt::Key_Left); // not a character: no run
    QCOMPARE(sel.count(), 4);
}

namespace {

// The pixels of a cell's text as the grid draws it, from the cell's left edge over `width` pixels.
QImage cellPixels(FlexGrid& grid, int row, int col, int width) {
    QTableWidget* table = grid.table();
    const QRect cell = table->visualRect(table->model()->index(row - 1, col));
    return table->viewport()->grab().toImage().copy(cell.left(), cell.top(), width, cell.height());
}

} // namespace

// A long text put into a narrow column shows every digit: drawn in the narrow column, its pixels
// are those of the same text drawn in a column far wider than it needs, however it got there (a
// text set, a row added, a header, a typed edit).
void FlexGridTest::everyDigitOfALongTextShows_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::newRow("set") << "set"
                         << "2.59807621135332";
    QTest::newRow("row added") << "add"
                               << "-12345.6789012345";
    QTest::newRow("typed") << "typed"
                           << "3401915.00000001";
    QTest::newRow("header") << "header"
                            << "竖曲线半径(m)和更多的字";
}

void FlexGridTest::everyDigitOfALongTextShows() {
    QFETCH(QString, how);
    QFETCH(QString, text);
    GridWindow narrow(3), wide(3);
    for (GridWindow* w : {&narrow, &wide})
        w->grid->setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    narrow.grid->setColWidth(1, 30);
    wide.grid->setColWidth(1, 250); // the grid shows it without scrolling
    for (GridWindow* w : {&narrow, &wide}) {
        if (how == "set") {
            w->grid->setTextMatrix(1, 1, text);
        } else if (how == "add") {
            w->grid->AddItem(QStringLiteral("3\t") + text);
        } else if (how == "typed") {
            w->grid->setCurrentCell(1, 1);
            w->editor->open();
            QTest::keyClicks(w->editor->box(), text);
            w->editor->writeBack();
        } else {
            w->grid->setTextMatrix(0, 1, text);
        }
    }
    QVERIFY2(narrow.grid->table()->columnWidth(1) < 250,
             "the wide column is wider than any of these texts need");
    if (how == "header") {
        QHeaderView* header = narrow.grid->table()->horizontalHeader();
        QVERIFY(narrow.grid->table()->columnWidth(1) >= header->sectionSizeHint(1));
        return;
    }
    const int row = how == "add" ? 3 : 1;
    QCOMPARE(narrow.grid->TextMatrix(row, 1), text);
    // Where the text ends in the wide column: its last pixel that is not the cell's white.
    const QImage whole = cellPixels(*wide.grid, row, 1, wide.grid->table()->columnWidth(1) - 1);
    int extent = 0;
    for (int x = 0; x < whole.width(); ++x)
        for (int y = 0; y < whole.height(); ++y)
            if (whole.pixelColor(x, y) != QColor(Qt::white))
                extent = x + 1;
    QVERIFY(extent > 30);
    QCOMPARE(cellPixels(*narrow.grid, row, 1, extent), whole.copy(0, 0, extent, whole.height()));
}

// The spare-row trim of both editors: a grid of column-1 keys ("" an empty key, "+" a row whose key
// is empty but which holds text in another cell), one selection change; the keys after.
void FlexGridTest::spareRowRules_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("the only row stays") << QStringList{""} << QStringList{""};
    QTest::newRow("an empty row below an empty key goes") << QStringList{"a", "", ""} << QStringList{"a", ""};
    QTest::newRow("one row per run") << QStringList{"a", "", "", ""} << QStringList{"a", "", ""};
    QTest::newRow("an empty row below a key stays") << QStringList{"a", "b", ""} << QStringList{"a", "b", ""};
    QTest::newRow("a filled last row stays below an emptied key")
        << QStringList{"a", "", "c"} << QStringList{"a", "", "c"};
    QTest::newRow("a last row with text but no key stays")
        << QStringList{"a", "", "+"} << QStringList{"a", "", "+"};
}

void FlexGridTest::spareRowRules() {
    QFETCH(QStringList, keys);
    GridWindow w(static_cast<int>(keys.size()) + 1);
    for (int r = 1; r <= keys.size(); ++r) {
        const QString key = keys[r - 1];
        w.grid->setTextMatrix(r, 1, key == "+" ? QString() : key);
        w.grid->setTextMatrix(r, 3, key == "+" ? QStringLiteral("5.4") : QString());
    }
    trimSpareRow(*w.grid);
    QStringList after;
    for (int r = 1; r < w.grid->Rows(); ++r)
        after << (w.grid->TextMatrix(r, 3).isEmpty() ? w.grid->TextMatrix(r, 1) : QStringLiteral("+"));
    QTEST(after, "after");
}

void FlexGridTest::pasteFillsCellsOrIsRefused_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QStringList>("rowsAfter"); // cells of every data row joined by "|"
    QTest::addColumn<QString>("refusal");       // part of the message; empty: pasted
    // The grid before: rows "1|old|x|y" and "2|||".
    QTest::newRow("one cell: as typed") << "12.5" << 1 << 1 << QStringList{"1|12.5|x|y", "2|||"} << "";
    QTest::newRow("a row fills to the right") << "a\tb\tc\r\n"
                                              << 1 << 1 << QStringList{"1|a|b|c", "2|||"} << "";
    QTest::newRow("rows past the last are appended, numbered, with a spare")
        << "a\tb\r\nc\td\r\n"
        << 2 << 2 << QStringList{"1|old|x|y", "2||a|b", "3||c|d", "4|||"} << "";
    QTest::newRow("LF lines, an empty cell, a short row")
        << "a\t\tc\nd" << 1 << 1 << QStringList{"1|a||c", "2|d||", "3|||"} << "";
    QTest::newRow("wider than the columns from the cell on")
        << "a\tb\tc" << 1 << 2 << QStringList{"1|old|x|y", "2|||"} << "3列";
    QTest::newRow("a comma in a cell of a block")
        << "a\tb,c" << 1 << 1 << QStringList{"1|old|x|y", "2|||"} << "第1行第2个单元格";
    QTest::newRow("a comma in the one cell") << "1,5" << 1 << 1 << QStringList{"1|old|x|y", "2|||"} << "“,”";
    // Line ends at the end close the block, however many: no row of empty cells below it.
    QTest::newRow("empty lines at the end make no row")
        << "a\tb\r\n\r\n\r\n"
        << 2 << 2 << QStringList{"1|old|x|y", "2||a|b", "3|||"} << "";
    // Column 0 is the row number: a block pasted on it fills from column 1, the number stays.
    QTest::newRow("on the row number: from column 1")
        << "a\tb" << 1 << 0 << QStringList{"1|a|b|y", "2|||"} << "";
    QTest::newRow("on the row number, as wide as the grid")
        << "1\ta\tb\tc" << 1 << 0 << QStringList{"1|old|x|y", "2|||"} << "从“名”列起表格只有3列";
    // A grid takes 19,998 data rows and its spare row: the message states what may still come.
    // A spreadsheet quotes a cell holding a tab, a line end or a quote: the cell is read whole and
    // refused as a typed tab or line end would be; no value moves into another cell.
    QTest::newRow("a quoted tab, then a cell") << "\"5\t6\"\t7" << 1 << 1 << QStringList{"1|old|x|y", "2|||"}
                                               << "第1行第1个单元格含有不能输入的字符制表符";
    QTest::newRow("a quoted line end inside a row")
        << "a\t\"4\n5\"\tc" << 1 << 1 << QStringList{"1|old|x|y", "2|||"}
        << "第1行第2个单元格含有不能输入的字符换行";
    QTest::newRow("a quoted line end in the one cell")
        << "\"1\r\n2\"" << 1 << 2 << QStringList{"1|old|x|y", "2|||"} << "不能输入的字符换行";
    QTest::newRow("quoted cells without tab or line end: their text")
        << "\"a \"\"b\"\"\"\t\"c\"\r\n"
        << 1 << 2 << QStringList{"1|old|a \"b\"|c", "2|||"} << "";
    QTest::newRow("an unbalanced quote is text: it takes no other cell")
        << "\"a\tb\nc" << 1 << 1 << QStringList{"1|\"a|b|y", "2|c||", "3|||"} << "";
    QTest::newRow("a control character no key types")
        << "a\tb\x01" << 1 << 1 << QStringList{"1|old|x|y", "2|||"}
        << "第1行第2个单元格含有不能输入的字符控制字符U+0001";
    QTest::newRow("more rows than the grid takes")
        << QString("a\n").repeated(19999) << 1 << 1 << QStringList{"1|old|x|y", "2|||"}
        << "粘贴的内容有19999行，从第1行起最多能粘贴19998行";
    QTest::newRow("more rows than the grid takes from row 2")
        << QString("a\n").repeated(19998) << 2 << 1 << QStringList{"1|old|x|y", "2|||"}
        << "从第2行起最多能粘贴19997行";
}

// Text pasted with Ctrl+V in the open box never puts a tab or a line end into a cell: a block copied
// from a spreadsheet fills the cells from the edited cell, or is refused whole with a reason.
void FlexGridTest::pasteFillsCellsOrIsRefused() {
    QFETCH(QString, clipboard);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, refusal);
    GridWindow w(3);
    w.grid->setTextMatrix(1, 1, "old");
    w.grid->setTextMatrix(1, 2, "x");
    w.grid->setTextMatrix(1, 3, "y");
    w.editor->setRefusedCharacters(",");
    QSignalSpy refused(w.editor, &FlexGridCellEditor::pasteRefused);
    w.grid->setCurrentCell(row, col);
    w.editor->open();
    QGuiApplication::clipboard()->setText(clipboard);
    QTest::keyClick(w.editor->box(), Qt::Key_V, Qt::ControlModifier);
    w.editor->writeBack();
    QStringList rows;
    for (int r = 1; r < w.grid->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < w.grid->Cols(); ++c)
            cells << w.grid->TextMatrix(r, c);
        rows << cells.join(u'|');
    }
    QTEST(rows, "rowsAfter");
    if (refusal.isEmpty()) {
        QCOMPARE(refused.count(), 0);
    } else {
        QCOMPARE(refused.count(), 1);
        const QString reason = refused.at(0).at(0).toString();
        QVERIFY2(reason.contains(refusal), qPrintable(reason));
    }
}

// The paste command of the box's own menu (right click) fills the cells as Ctrl+V does.
void FlexGridTest::pasteFromTheBoxMenuFollowsTheSameRules() {
    GridWindow w(3);
    w.grid->setCurrentCell(1, 1);
    w.editor->open();
    QGuiApplication::clipboard()->setText("a\tb\r\nc\td\r\n");
    bool triggered = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        const QString shortcut = u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        for (QAction* action : menu->actions()) {
            if (action->text().endsWith(shortcut)) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                triggered = true;
                return;
            }
        }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            w.editor->box()->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(w.editor->box(), &event);
    QVERIFY(triggered);
    QCOMPARE(w.grid->TextMatrix(1, 1), QString("a"));
    QCOMPARE(w.grid->TextMatrix(2, 2), QString("d"));
    QVERIFY(!w.editor->box()->text().contains(u'\t'));
}

QTEST_MAIN(FlexGridTest)
#include "FlexGridTest.moc"
