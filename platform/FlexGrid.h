#pragma once
// A table grid with one fixed header row, in the manner of the classic flex grid, and a borderless
// text box that edits its cells in place.
//
// FlexGrid counts the header row as row 0: Rows() is the number of data rows plus one, and data row
// n is row n. There is no fixed column. Cells hold text. The current cell is also the moving end of
// the selection (one cell is selected at a time), so Row()/Col() and RowSel()/ColSel() name the same
// cell once the user has moved it.
//
// Notifications:
//  - selChange: the user changed the selection (click, drag, arrow keys). The program's own moves of
//    the current cell (setCol, setCurrentCell, adding and removing rows) never send it;
//    runSelChange() sends it on purpose.
//  - click: a click on a data cell, after the selChange that the click caused.
//  - keyPress: a character key typed while the grid has the focus (Enter 13, Esc 27, Backspace 8 and
//    printable characters). The grid does nothing else with such a key. Arrow keys, Tab and the
//    like keep their usual meaning and send no keyPress.
//  - mouseMove: every mouse move over the cells, with or without a button held.
//  - gotFocus / lostFocus.
//
// FlexGridCellEditor lays its text box over the grid's current cell and writes the text back into
// that cell when the box loses the focus. Its key rules: the key that opened it is passed on to the
// box (so typing on a cell replaces the whole cell text, Enter only opens the box); Enter in the box
// writes back and moves the current cell one column to the right, from the last column to column 1
// of the next row, appending a numbered row below the last one first; Esc writes the old text back.
//
// Pasting (Ctrl+V or Shift+Insert on the grid or in the box, the box's menu, a middle click in the
// box with the X11 selection, a text dropped on it) never puts a tab or a line end into a cell: a
// block copied from a spreadsheet fills the cells from the edited cell to the right and the rows
// below it, appending numbered rows where it runs past the last row; text of one cell goes into the
// box as if typed. Column 0 holds the row numbers: a block pasted on it fills the cells from column
// 1, so that it never shifts a row's values into other columns. A cell the spreadsheet wrote in
// double quotes (it holds a tab, a line end or a quote) is read whole, so that its tab or line end
// never moves a value into another cell (PastedCells.h). A block wider than the columns it would
// fill, of more rows than the grid may take from the edited row on, or with a cell holding a
// character the box refuses (a tab or a line end of a quoted cell, a control character), is not
// pasted at all: pasteRefused says why. However else a text arrives (an input method, a program's
// insert), the box's validator refuses a control character and the refused characters
// (RefusedCharacters.h): no tab, line end or control character ever reaches a cell.

#include <QColor>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QDropEvent;
class QKeyEvent;
class QMouseEvent;
class QTableWidget;
class QTableWidgetItem;

namespace ostrel {

// A character key as the grid and the cell editor report it. `code` is the character code the key
// handlers work with (13 Enter, 27 Esc, 8 Backspace); qtKey, modifiers and text let the key be
// passed on to another control exactly as typed.
struct FlexGridKey {
    int code = 0;
    int qtKey = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;
// The paste key (Ctrl+V), reported with the character code Ctrl+V types.
inline constexpr int kKeyPaste = 22;

class FlexGrid : public QWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    // --- Size. Rows() counts the header row; at least the header row is kept.
    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);

    // --- Cell texts. Row 0 is the header. Reading outside the grid gives "", writing outside it
    // does nothing and returns false.
    QString TextMatrix(int row, int col) const;
    bool setTextMatrix(int row, int col, const QString& text);
    QString Text() const; // text of the current cell
    void setHeaderTexts(const QStringList& texts);

    // --- Current cell (data rows 1.. only; 0 while the grid has no data row). Setting it moves the
    // selection to it without a selChange notification.
    int Row() const;
    int Col() const;
    void setCol(int col);
    void setCurrentCell(int row, int col);
    // The moving end of the selection.
    int RowSel() const;
    int ColSel() const;

    // --- Rows. `item` holds the texts of the new row's cells separated by tabs, from column 0;
    // position is the new row's number (1..Rows()), or -1 to append. Returns the new row's number.
    int AddItem(const QString& item, int position = -1);
    // Removes data row `row`. The last data row is never removed (false).
    bool RemoveItem(int row);

    // --- Colours. A cell painted with setCellBackColor keeps its colour until it is painted again
    // or its row goes; every other data cell shows the general background colour.
    void setCellBackColor(const QColor& colour); // the current cell
    void setCellBackColorAt(int row, int col, const QColor& colour);
    void setBackColor(const QColor& colour); // all data cells without their own colour
    void setHeaderBackColor(const QColor& colour);

    // --- Columns. A column is as wide as set, or wider where a text of its cells or its header
    // needs more: every text the grid holds is shown whole, and the grid scrolls sideways when its
    // columns are wider than it is. A column that grew stays as wide.
    void setColWidth(int col, int pixels);
    void setColAlignment(int col, Qt::Alignment alignment);

    // --- Geometry of the current cell within the grid (pixels); an empty rectangle without one.
    QRect currentCellRect() const;

    // --- Tooltip shown wherever the mouse rests over the cells; empty: none.
    void setToolTipText(const QString& text);

    // Sends selChange as if the user had changed the selection.
    void runSelChange() { emit selChange(); }
    // Gives the keyboard focus to the cells.
    void takeFocus();

    // The view under the grid: its cells, column widths and focus.
    QTableWidget* table() const { return table_; }

signals:
    void selChange();
    void click();
    void keyPress(const ostrel::FlexGridKey& key);
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, const QPoint& position);
    void gotFocus();
    void lostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs a change of the view with the selChange notification held back.
    template <typename Change> void quietly(Change&& change);
    QTableWidgetItem* cellItem(int row, int col); // created on demand; data rows only
    // The width a cell text needs to be shown whole: its advance in the grid's font and the
    // margins the cells keep.
    int textWidth(const QString& text) const;
    void setCellText(int row, int col, const QString& text);
    void widenToShow(int col, const QString& text);
    void widenToShowHeader(int col);
    void ensureCurrentCell();
    void onCurrentCellChanged(int row, int col, int previousRow, int previousCol);
    bool handleKey(QKeyEvent* event);

    QTableWidget* table_ = nullptr;
    QString toolTipText_;
    std::vector<Qt::Alignment> alignments_;
    bool programMove_ = false;
};

// The in-place editor of one grid's cells: a borderless text box lying in the same parent widget as
// the grid. The window decides when it opens (a click, a key typed on the grid) and reacts to its
// keys through the options and the notifications below.
class FlexGridCellEditor : public QObject {
    Q_OBJECT
public:
    // The box is made a child of the grid's parent widget (of the grid itself when it has none).
    explicit FlexGridCellEditor(FlexGrid* grid);

    // Another grid for the same box (an editor whose grids share one box). Closes an open edit.
    void setGrid(FlexGrid* grid);
    FlexGrid* grid() const { return grid_; }
    QLineEdit* box() const { return box_; }

    // Opens the box over the grid's current cell with the cell's text, all of it selected, and
    // gives it the focus. With a key that is not Enter, the key is then passed on to the box as if
    // typed there, so it replaces the selected text (Esc closes the box again at once, unchanged).
    void open(const FlexGridKey* key = nullptr);
    bool isOpen() const { return open_; }
    int editRow() const { return editRow_; }
    int editCol() const { return editCol_; }

    // Stores the box's text in the cell it was opened on and hides the box (what losing the focus
    // does). The grid's current cell stays where it is. Nothing happens while the box is closed.
    void writeBack();

    // --- Options.
    // Characters that the box refuses besides the control characters (a field separator of the file
    // the grid is saved to, say).
    void setRefusedCharacters(const QString& characters);
    // Colours painted by Enter on the cell just edited and on the cell moved to (invalid: none).
    void setEnterColours(const QColor& editedCell, const QColor& nextCell);
    // The most rows a paste may make the grid have (header row and the spare row below the block
    // included).
    static constexpr int kMostRowsByPaste = 20000;
    // The most data rows the grid may hold after a paste, asked at each paste (the file a grid is
    // saved to may have a limit that the other grids share), and the limit's name for the message
    // ("线路参数文件最多20000行数据"). Without it, or above it, kMostRowsByPaste holds.
    void setMostDataRows(std::function<int(const FlexGrid&)> mostDataRows, const QString& limitName);

    // Pastes `text` at the edited cell by the rules above (the clipboard's text for the paste key).
    // Nothing happens while the box is closed.
    void paste(const QString& text);

    // After every character key in the box the grid's selChange is run (default on).
    void setSelChangeAfterKey(bool run) { selChangeAfterKey_ = run; }

signals:
    // A paste was refused; `reason` is the message for the user. Nothing was changed.
    void pasteRefused(const QString& reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleBoxKey(QKeyEvent* event);
    bool handleMiddleClick(const QMouseEvent& event);
    bool handleDrop(QDropEvent& event);
    void enterPressed();
    void escapePressed();
    void placeOverCurrentCell();
    void showContextMenu(const QPoint& position);
    // Why the box refuses `text` (the first character it refuses); empty when it takes it.
    QString refusal(const QString& text) const;
    void pasteBlock(const std::vector<QStringList>& rows);
    // Why a block of `width` columns and `count` rows cannot go to (row, col); empty when it can.
    QString blockRefusal(int row, int col, int width, int count) const;

    QPointer<FlexGrid> grid_;
    QLineEdit* box_ = nullptr;
    QString refused_;
    bool open_ = false;
    int editRow_ = 0;
    int editCol_ = 0;
    QColor editedColour_;
    QColor nextColour_;
    std::function<int(const FlexGrid&)> mostDataRows_;
    QString limitName_;
    bool selChangeAfterKey_ = true;
};

// The key of a key event as the grid reports it; code 0 when the key types no character that the
// grid's key notification carries.
FlexGridKey flexGridKeyOf(const QKeyEvent& event);

} // namespace ostrel
