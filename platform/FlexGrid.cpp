#include "platform/FlexGrid.h"

#include "platform/PastedCells.h"
#include "platform/RefusedCharacters.h"
#include "platform/UnselectedLookDelegate.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

namespace ostrel {

namespace {

// The paste command of a text box's standard menu. Qt names it only by its text, which ends in a
// tab and the paste shortcut whatever the language.
QAction* pasteActionOf(const QMenu& menu) {
    const QString shortcut = u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu.actions()) {
        if (action->text().endsWith(shortcut))
            return action;
    }
    return nullptr;
}

// Height of a grid row in pixels: one line of 9-point text with a little air, as the classic grid.
constexpr int kRowHeight = 18;

} // namespace

FlexGridKey flexGridKeyOf(const QKeyEvent& event) {
    FlexGridKey key;
    const QString text = event.text();
    if (text.isEmpty())
        return key;
    const char16_t c = text.at(0).unicode();
    const bool handledControl = c == kKeyBackspace || c == kKeyEnter || c == kKeyEscape;
    // Tab moves the focus; Delete and the other control characters type nothing.
    if (isControlCharacter(text.at(0)) && !handledControl)
        return key;
    key.code = c;
    key.qtKey = event.key();
    key.modifiers = event.modifiers();
    key.text = text;
    return key;
}

// --- FlexGrid ---------------------------------------------------------------------------------------

FlexGrid::FlexGrid(QWidget* parent) : QWidget(parent), table_(new QTableWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);
    setFocusProxy(table_);

    table_->setRowCount(0);
    table_->setColumnCount(0);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setTabKeyNavigation(false);
    table_->setWordWrap(false);
    // A text wider than its cell is cut at the cell's edge, not shortened with an ellipsis.
    table_->setTextElideMode(Qt::ElideNone);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    table_->verticalHeader()->setMinimumSectionSize(kRowHeight);
    table_->horizontalHeader()->setSectionsClickable(false);
    table_->horizontalHeader()->setHighlightSections(false);
    table_->horizontalHeader()->setStretchLastSection(false);
    table_->horizontalHeader()->setFixedHeight(kRowHeight + 2);
    table_->setMouseTracking(true);
    table_->viewport()->setMouseTracking(true);

    // The selected cell is shown by the colours the program paints, not by the view's own
    // selection colour, which would hide them.
    QPalette palette = table_->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, Qt::transparent);
        palette.setColor(group, QPalette::HighlightedText, palette.color(group, QPalette::Text));
    }
    palette.setColor(QPalette::Base, Qt::white);
    table_->setPalette(palette);
    // The current cell shows the colour the program painted on it (yellow in the editors), not the
    // style's grey selection and focus frame.
    table_->setItemDelegate(new UnselectedLookDelegate(table_));

    table_->installEventFilter(this);
    table_->viewport()->installEventFilter(this);
    connect(table_, &QTableWidget::currentCellChanged, this, &FlexGrid::onCurrentCellChanged);
    connect(table_, &QTableWidget::cellClicked, this, [this](int, int) { emit click(); });
}

template <typename Change> void FlexGrid::quietly(Change&& change) {
    const bool wasQuiet = programMove_;
    programMove_ = true;
    change();
    programMove_ = wasQuiet;
}

int FlexGrid::Rows() const {
    return table_->rowCount() + 1;
}

void FlexGrid::setRows(int rows) {
    quietly([&] { table_->setRowCount(std::max(rows, 1) - 1); });
    ensureCurrentCell();
}

int FlexGrid::Cols() const {
    return table_->columnCount();
}

void FlexGrid::setCols(int cols) {
    cols = std::max(cols, 0);
    quietly([&] { table_->setColumnCount(cols); });
    alignments_.resize(static_cast<std::size_t>(cols), Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = 0; c < cols; ++c) {
        if (!table_->horizontalHeaderItem(c))
            table_->setHorizontalHeaderItem(c, new QTableWidgetItem());
    }
    ensureCurrentCell();
}

QString FlexGrid::TextMatrix(int row, int col) const {
    if (col < 0 || col >= Cols())
        return {};
    if (row == 0) {
        const QTableWidgetItem* header = table_->horizontalHeaderItem(col);
        return header ? header->text() : QString();
    }
    if (row < 1 || row >= Rows())
        return {};
    const QTableWidgetItem* item = table_->item(row - 1, col);
    return item ? item->text() : QString();
}

bool FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    if (col < 0 || col >= Cols() || row < 0 || row >= Rows())
        return false;
    if (row == 0) {
        table_->horizontalHeaderItem(col)->setText(text);
        widenToShowHeader(col);
        return true;
    }
    setCellText(row, col, text);
    return true;
}

QString FlexGrid::Text() const {
    return TextMatrix(Row(), Col());
}

void FlexGrid::setHeaderTexts(const QStringList& texts) {
    for (int c = 0; c < std::min<int>(Cols(), texts.size()); ++c)
        setTextMatrix(0, c, texts.at(c));
}

int FlexGrid::Row() const {
    const int row = table_->currentRow();
    return row < 0 ? 0 : row + 1;
}

int FlexGrid::Col() const {
    return std::max(table_->currentColumn(), 0);
}

void FlexGrid::setCol(int col) {
    setCurrentCell(Row(), col);
}

void FlexGrid::setCurrentCell(int row, int col) {
    if (row < 1 || row >= Rows() || col < 0 || col >= Cols())
        return;
    quietly([&] { table_->setCurrentCell(row - 1, col); });
}

int FlexGrid::RowSel() const {
    return Row();
}

int FlexGrid::ColSel() const {
    return Col();
}

int FlexGrid::AddItem(const QString& item, int position) {
    const int row = Row();
    const int col = Col();
    const int index = position < 1 ? table_->rowCount() : std::min(position - 1, table_->rowCount());
    quietly([&] { table_->insertRow(index); });
    const QStringList fields = item.split(u'\t');
    for (int c = 0; c < std::min<int>(Cols(), fields.size()); ++c)
        setCellText(index + 1, c, fields.at(c));
    // The current cell keeps its place in the grid, whatever row now stands there.
    if (row >= 1)
        setCurrentCell(row, col);
    ensureCurrentCell();
    return index + 1;
}

bool FlexGrid::RemoveItem(int row) {
    if (row < 1 || row >= Rows() || Rows() <= 2)
        return false;
    const int current = Row();
    const int col = Col();
    quietly([&] { table_->removeRow(row - 1); });
    setCurrentCell(std::clamp(current, 1, Rows() - 1), col);
    return true;
}

void FlexGrid::setCellBackColor(const QColor& colour) {
    setCellBackColorAt(Row(), Col(), colour);
}

void FlexGrid::setCellBackColorAt(int row, int col, const QColor& colour) {
    if (row < 1 || row >= Rows() || col < 0 || col >= Cols())
        return;
    cellItem(row, col)->setBackground(QBrush(colour));
}

void FlexGrid::setBackColor(const QColor& colour) {
    QPalette palette = table_->palette();
    palette.setColor(QPalette::Base, colour);
    table_->setPalette(palette);
}

void FlexGrid::setHeaderBackColor(const QColor& colour) {
    table_->horizontalHeader()->setStyleSheet(
        QStringLiteral(
            "QHeaderView::section { background-color: %1; border: 0px; border-right: 1px solid gray;"
            " border-bottom: 1px solid gray; }")
            .arg(colour.name()));
}

void FlexGrid::setColWidth(int col, int pixels) {
    if (col < 0 || col >= Cols())
        return;
    table_->setColumnWidth(col, pixels);
    widenToShowHeader(col);
    for (int r = 0; r < table_->rowCount(); ++r) {
        if (const QTableWidgetItem* item = table_->item(r, col))
            widenToShow(col, item->text());
    }
}

int FlexGrid::textWidth(const QString& text) const {
    if (text.isEmpty())
        return 0;
    // The cells' text keeps the style's focus-frame margin and one pixel on each side (what the
    // style takes off a cell before it draws the text); one more pixel is the grid line.
    const int margin = table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 1;
    return table_->fontMetrics().horizontalAdvance(text) + 2 * margin + 1;
}

void FlexGrid::setCellText(int row, int col, const QString& text) {
    cellItem(row, col)->setText(text);
    widenToShow(col, text);
}

void FlexGrid::widenToShow(int col, const QString& text) {
    const int needed = textWidth(text);
    if (needed > table_->columnWidth(col))
        table_->setColumnWidth(col, needed);
}

void FlexGrid::widenToShowHeader(int col) {
    const int needed = table_->horizontalHeader()->sectionSizeHint(col);
    if (needed > table_->columnWidth(col))
        table_->setColumnWidth(col, needed);
}

void FlexGrid::setColAlignment(int col, Qt::Alignment alignment) {
    if (col < 0 || col >= Cols())
        return;
    alignments_[static_cast<std::size_t>(col)] = alignment;
    for (int r = 0; r < table_->rowCount(); ++r) {
        if (QTableWidgetItem* item = table_->item(r, col))
            item->setTextAlignment(alignment);
    }
}

QRect FlexGrid::currentCellRect() const {
    if (Row() < 1)
        return {};
    const QRect cell = table_->visualRect(table_->model()->index(Row() - 1, Col()));
    return {table_->viewport()->mapTo(this, cell.topLeft()), cell.size()};
}

void FlexGrid::setToolTipText(const QString& text) {
    toolTipText_ = text;
    table_->viewport()->setToolTip(text);
}

void FlexGrid::takeFocus() {
    table_->setFocus(Qt::OtherFocusReason);
}

QTableWidgetItem* FlexGrid::cellItem(int row, int col) {
    QTableWidgetItem* item = table_->item(row - 1, col);
    if (!item) {
        item = new QTableWidgetItem();
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setTextAlignment(alignments_[static_cast<std::size_t>(col)]);
        table_->setItem(row - 1, col, item);
    }
    return item;
}

// The classic grid always has a current cell while it has data rows: row 1, column 0 at first.
void FlexGrid::ensureCurrentCell() {
    if (table_->rowCount() > 0 && table_->columnCount() > 0 && !table_->currentIndex().isValid())
        setCurrentCell(1, 0);
}

void FlexGrid::onCurrentCellChanged(int row, int col, int, int) {
    if (programMove_ || row < 0 || col < 0)
        return;
    emit selChange();
}

bool FlexGrid::handleKey(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        emit keyPress(FlexGridKey{kKeyPaste, event->key(), event->modifiers(), event->text()});
        return true;
    }
    const FlexGridKey key = flexGridKeyOf(*event);
    if (key.code == 0)
        return false;
    emit keyPress(key);
    return true;
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_) {
        switch (event->type()) {
        case QEvent::KeyPress:
            return handleKey(static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn:
            // The view would pick a current cell of its own on focus; it is set here, quietly.
            ensureCurrentCell();
            emit gotFocus();
            break;
        case QEvent::FocusOut:
            emit lostFocus();
            break;
        default:
            break;
        }
        return false;
    }
    if (watched == table_->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const auto* move = static_cast<QMouseEvent*>(event);
            emit mouseMove(move->buttons(), move->modifiers(), move->position().toPoint());
        } else if (event->type() == QEvent::ToolTip) {
            const auto* help = static_cast<QHelpEvent*>(event);
            if (toolTipText_.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), toolTipText_, table_->viewport());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- FlexGridCellEditor -----------------------------------------------------------------------------

FlexGridCellEditor::FlexGridCellEditor(FlexGrid* grid)
    : QObject(grid), grid_(grid), box_(new QLineEdit(grid->parentWidget() ? grid->parentWidget() : grid)) {
    box_->setFrame(false);
    QPalette palette = box_->palette();
    palette.setColor(QPalette::Base, QColor(255, 255, 0));
    box_->setPalette(palette);
    box_->setFont(QFont(QStringLiteral("宋体"), 9));
    box_->hide();
    box_->installEventFilter(this);
    setRefusedCharacters(QString());
    // The box's own menu, with its paste command going through the paste rules.
    box_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(box_, &QLineEdit::customContextMenuRequested, this, &FlexGridCellEditor::showContextMenu);
}

void FlexGridCellEditor::setGrid(FlexGrid* grid) {
    writeBack();
    grid_ = grid;
    QWidget* parent = grid->parentWidget() ? grid->parentWidget() : grid;
    if (box_->parentWidget() != parent)
        box_->setParent(parent);
    box_->hide();
}

void FlexGridCellEditor::open(const FlexGridKey* key) {
    if (!grid_ || grid_->Row() < 1)
        return;
    if (open_)
        writeBack();
    placeOverCurrentCell();
    editRow_ = grid_->Row();
    editCol_ = grid_->Col();
    box_->setText(grid_->Text());
    box_->show();
    box_->raise();
    open_ = true;
    box_->setFocus(Qt::OtherFocusReason);
    // The whole text is selected, so that typing replaces all of it.
    box_->selectAll();
    if (key && key->code != kKeyEnter && key->code != 0) {
        QKeyEvent typed(QEvent::KeyPress, key->qtKey, key->modifiers, key->text);
        QCoreApplication::sendEvent(box_, &typed);
    }
}

void FlexGridCellEditor::writeBack() {
    if (!open_)
        return;
    open_ = false;
    if (box_->hasFocus() && grid_)
        grid_->takeFocus();
    // The cell noted when the edit began, not whatever cell is current now. A cell whose row has
    // gone meanwhile cannot take the text.
    if (grid_)
        grid_->setTextMatrix(editRow_, editCol_, box_->text());
    box_->setCursorPosition(0);
    box_->hide();
}

void FlexGridCellEditor::setRefusedCharacters(const QString& characters) {
    refused_ = characters;
    delete box_->validator();
    box_->setValidator(refusingValidator(refused_, box_));
}

QString FlexGridCellEditor::refusal(const QString& text) const {
    return refusedCharacterIn(text, refused_);
}

void FlexGridCellEditor::showContextMenu(const QPoint& position) {
    QMenu* menu = box_->createStandardContextMenu();
    if (QAction* paste = pasteActionOf(*menu)) {
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this,
                [this] { this->paste(QGuiApplication::clipboard()->text()); });
    }
    menu->exec(box_->mapToGlobal(position));
    delete menu;
}

void FlexGridCellEditor::paste(const QString& text) {
    if (!open_ || !grid_)
        return;
    const std::vector<QStringList> rows = pastedCells(text);
    if (rows.size() == 1 && rows.front().size() == 1) {
        const QString cell = rows.front().front();
        if (const QString refused = refusal(cell); !refused.isEmpty()) {
            emit pasteRefused(
                QStringLiteral("粘贴的内容含有单元格中不能输入的字符%1，未粘贴。").arg(refused));
            return;
        }
        box_->insert(cell);
        return;
    }
    pasteBlock(rows);
}

void FlexGridCellEditor::setMostDataRows(std::function<int(const FlexGrid&)> mostDataRows,
                                         const QString& limitName) {
    mostDataRows_ = std::move(mostDataRows);
    limitName_ = limitName;
}

QString FlexGridCellEditor::blockRefusal(int row, int col, int width, int count) const {
    if (col + width > grid_->Cols()) {
        return QStringLiteral("粘贴的内容有%1列，从%2列起表格只有%3列，未粘贴。")
            .arg(width)
            .arg(grid_->TextMatrix(0, col).isEmpty() ? QStringLiteral("所选")
                                                     : u'“' + grid_->TextMatrix(0, col) + u'”')
            .arg(grid_->Cols() - col);
    }
    // Below the block one spare row stays.
    int most = kMostRowsByPaste - 2;
    QString limit = QStringLiteral("表格最多%1行").arg(most);
    if (mostDataRows_) {
        if (const int file = mostDataRows_(*grid_); file < most) {
            most = file;
            limit = limitName_;
        }
    }
    const int fromRow = std::max(most - (row - 1), 0);
    if (count > fromRow) {
        return QStringLiteral("粘贴的内容有%1行，从第%2行起最多能粘贴%3行（%4），未粘贴。")
            .arg(count)
            .arg(row)
            .arg(fromRow)
            .arg(limit);
    }
    return {};
}

void FlexGridCellEditor::pasteBlock(const std::vector<QStringList>& rows) {
    const int row = editRow_;
    // Column 0 is the row number, which the rows keep: the block goes to the columns after it.
    const int col = std::max(editCol_, 1);
    const int width = pastedWidth(rows);
    const int count = static_cast<int>(rows.size());
    if (const QString refusal = blockRefusal(row, col, width, count); !refusal.isEmpty()) {
        emit pasteRefused(refusal);
        return;
    }
    for (int r = 0; r < count; ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            if (const QString refused = refusal(rows[r][c]); !refused.isEmpty()) {
                emit pasteRefused(QStringLiteral("粘贴的内容第%1行第%2个单元格含有不能输入的字符%3，未粘贴。")
                                      .arg(r + 1)
                                      .arg(c + 1)
                                      .arg(refused));
                return;
            }
        }
    }
    // The box closes on the cell's old text; then the block fills the cells, with numbered rows
    // appended below the last row as Enter appends them, and one spare row below the block.
    box_->setText(grid_->TextMatrix(editRow_, editCol_));
    grid_->takeFocus();
    writeBack();
    while (grid_->Rows() <= row + count)
        grid_->AddItem(QString::number(grid_->Rows()));
    for (int r = 0; r < count; ++r) {
        for (int c = 0; c < rows[r].size(); ++c)
            grid_->setTextMatrix(row + r, col + c, rows[r][c]);
    }
    grid_->setCurrentCell(row, col);
    if (selChangeAfterKey_)
        grid_->runSelChange();
}

void FlexGridCellEditor::setEnterColours(const QColor& editedCell, const QColor& nextCell) {
    editedColour_ = editedCell;
    nextColour_ = nextCell;
}

void FlexGridCellEditor::placeOverCurrentCell() {
    QTableWidget* table = grid_->table();
    table->scrollTo(table->model()->index(grid_->Row() - 1, grid_->Col()));
    const QRect cell = grid_->currentCellRect();
    const QPoint origin = grid_->mapTo(box_->parentWidget(), QPoint(0, 0));
    box_->setGeometry(QRect(origin + cell.topLeft(), cell.size()));
}

void FlexGridCellEditor::enterPressed() {
    grid_->takeFocus();
    writeBack();
    if (editedColour_.isValid())
        grid_->setCellBackColor(editedColour_);
    if (grid_->Rows() == grid_->Row() + 1)
        grid_->AddItem(QString::number(grid_->Rows()));
    if (grid_->Col() < grid_->Cols() - 1)
        grid_->setCol(grid_->Col() + 1);
    else
        grid_->setCurrentCell(grid_->Row() + 1, std::min(1, grid_->Cols() - 1));
    if (nextColour_.isValid())
        grid_->setCellBackColor(nextColour_);
}

void FlexGridCellEditor::escapePressed() {
    box_->setText(grid_->TextMatrix(editRow_, editCol_));
    grid_->takeFocus();
    writeBack();
}

bool FlexGridCellEditor::handleBoxKey(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        paste(QGuiApplication::clipboard()->text());
        return true;
    }
    const FlexGridKey key = flexGridKeyOf(*event);
    if (key.code == 0 || !grid_)
        return false;
    bool swallowed = true;
    if (key.code == kKeyEnter) {
        enterPressed();
    } else if (key.code == kKeyEscape) {
        // Swallowed: Esc must not reach the window, which would close on it.
        escapePressed();
    } else if (key.code == kKeyBackspace) {
        swallowed = false; // an edit of the text, not a character typed into it
    } else {
        const QValidator* validator = box_->validator();
        QString text = key.text;
        int position = 0;
        swallowed = validator && validator->validate(text, position) == QValidator::Invalid;
    }
    if (selChangeAfterKey_)
        grid_->runSelChange();
    return swallowed;
}

// A middle click pastes the X11 selection, as the box itself would, but by the paste rules: a block
// fills the cells, and a text the box refuses is refused with its reason.
bool FlexGridCellEditor::handleMiddleClick(const QMouseEvent& event) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (event.button() != Qt::MiddleButton || !clipboard->supportsSelection())
        return false;
    box_->deselect();
    paste(clipboard->text(QClipboard::Selection));
    return true;
}

// A text dropped from elsewhere goes in by the paste rules; the box's own text moved within it is
// the box's business.
bool FlexGridCellEditor::handleDrop(QDropEvent& event) {
    if (event.source() == box_ || !event.mimeData()->hasText())
        return false;
    event.acceptProposedAction();
    paste(event.mimeData()->text());
    return true;
}

bool FlexGridCellEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == box_) {
        if (event->type() == QEvent::KeyPress)
            return handleBoxKey(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::MouseButtonRelease)
            return handleMiddleClick(*static_cast<QMouseEvent*>(event));
        if (event->type() == QEvent::Drop)
            return handleDrop(*static_cast<QDropEvent*>(event));
        // The box's own menu takes the focus for a moment: the edit goes on behind it.
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            writeBack();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ostrel
