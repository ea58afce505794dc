#include "route/windows/XLcanshu.h"

#include "platform/FlexGridRows.h"
#include "platform/FocusSelection.h"
#include "platform/RefusedCharacters.h"
#include "platform/SaveBeforeClosing.h"
#include "route/ElementStart.h"
#include "route/RouteEditorReadBack.h"
#include "route/RouteEditorSaveChecks.h"
#include "route/RouteNames.h"
#include "state/KeyedGridRows.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace ostrel {

namespace {

// A comma would shift every later field of the route parameter file (a line break, like every control
// character, no box takes: platform/RefusedCharacters.h).
const QString kRefusedInCells = QStringLiteral(",");

const QString kSaveTitle = QStringLiteral("保存线路参数");
const QString kPasteTitle = QStringLiteral("粘贴");
const QString kTurnHint = QStringLiteral("左偏为-1,直线为0,右偏为1");

// The grids' geometry in twips: left, top, width, height inside their frames.
constexpr int kFrameLeft = 120, kFrameTop = 150, kFrameWidth = 8955, kFrameHeight = 5895;
// W: the width of the element grid, from which the even column widths are taken.
constexpr int kGridWidth = 8775;

int evenColumnWidth(int columns) {
    return static_cast<int>(std::lround((kGridWidth - 150) / static_cast<double>(columns)));
}

QList<int> evenWidths(int columns) {
    return QList<int>(columns, evenColumnWidth(columns));
}

// A button whose caption runs over several lines, broken where the caption leaves blanks (the
// element-start button's caption is two lines, set apart by blanks).
class WrappingButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        const QString lines = text().simplified().replace(u' ', u'\n');
        painter.drawText(rect(), Qt::AlignCenter, lines);
    }
};

GridTexts gridTexts(const FlexGrid& grid) {
    GridTexts rows;
    for (int r = 1; r < grid.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.Cols(); ++c)
            cells << grid.TextMatrix(r, c);
        rows.push_back(cells);
    }
    return rows;
}

} // namespace

XLcanshu::XLcanshu(Session& session, Prompter& prompter, QWidget* parent)
    : QDialog(parent), session_(session), prompter_(prompter) {
    setObjectName(QStringLiteral("XLcanshu"));
    setWindowTitle(QStringLiteral("线路参数编辑"));
    setModal(true);
    buildMenu();
    buildFrames();

    const QString fangfa = session_.state.Fangfa;
    if (fangfa == elementMethodTitle()) {
        method_ = elementMethodTitle();
        showFrame(FraJi);
    } else {
        // Empty (a route without method yet) or the intersection-point title.
        method_ = intersectionMethodTitle();
        showFrame(FraJiao);
    }
}

void XLcanshu::buildMenu() {
    menuBar = new QMenuBar(this);
    xuan = menuBar->addMenu(QStringLiteral("选项"));
    pin = xuan->addMenu(QStringLiteral("平曲线参数"));
    jiao = pin->addAction(QStringLiteral("交点法"));
    ji = pin->addAction(QStringLiteral("线元法"));
    shu = xuan->addAction(QStringLiteral("竖曲线参数"));
    cho = xuan->addAction(QStringLiteral("超高参数"));
    Duanlian = xuan->addAction(QStringLiteral("断链参数")); // has no command behind it
    charu = menuBar->addAction(QStringLiteral("插入一行"));
    shanchu = menuBar->addAction(QStringLiteral("删除一行"));
    baocun = menuBar->addAction(QStringLiteral("保存现有参数"));
    quxiao = menuBar->addAction(QStringLiteral("取消参数改动"));

    connect(jiao, &QAction::triggered, this, &XLcanshu::jiao_Click);
    connect(ji, &QAction::triggered, this, &XLcanshu::ji_Click);
    connect(shu, &QAction::triggered, this, &XLcanshu::shu_Click);
    connect(cho, &QAction::triggered, this, &XLcanshu::cho_Click);
    connect(charu, &QAction::triggered, this, &XLcanshu::charu_Click);
    connect(shanchu, &QAction::triggered, this, &XLcanshu::shanchu_Click);
    connect(baocun, &QAction::triggered, this, &XLcanshu::baocun_Click);
    connect(quxiao, &QAction::triggered, this, &XLcanshu::quxiao_Click);
}

QLineEdit* XLcanshu::startValueBox(QWidget* frame, const QString& name, int leftTwips, int topTwips) {
    auto* box = new QLineEdit(frame);
    box->setObjectName(name);
    box->setGeometry(twipsRect(leftTwips, topTwips, 1635, 315));
    box->setValidator(refusingValidator(kRefusedInCells, box));
    selectOnFocus(box, 15); // typing replaces the first 15 characters
    return box;
}

void XLcanshu::buildFrames() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menuBar);
    auto* body = new QWidget(this);
    // The window is 9285 by 6900 twips with its border, title and menu; the body is what is left.
    body->setFixedSize(twipsToPixels(9285) - 8, twipsToPixels(6900) - 50);
    layout->addWidget(body);

    const auto makeFrame = [&](const QString& name, const QString& caption) {
        auto* frame = new QGroupBox(caption, body);
        frame->setObjectName(name);
        frame->setGeometry(twipsRect(kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight));
        return frame;
    };
    const auto makeLabel = [](QWidget* frame, const QString& name, const QString& text, int left, int top) {
        auto* label = new QLabel(text, frame);
        label->setObjectName(name);
        label->move(twipsToPixels(left), twipsToPixels(top));
        label->setFixedHeight(twipsToPixels(285));
        label->adjustSize();
        return label;
    };

    FraJiao = makeFrame(QStringLiteral("FraJiao"), intersectionMethodTitle());
    FraJi = makeFrame(QStringLiteral("FraJi"), elementMethodTitle());
    FraShu = makeFrame(QStringLiteral("FraShu"), verticalCurveMarker());
    FraCho = makeFrame(QStringLiteral("FraCho"), superelevationMarker());

    Label5 = makeLabel(FraJiao, QStringLiteral("Label5"), QStringLiteral("线路起点桩号:"), 1800, 300);
    TextJiao = startValueBox(FraJiao, QStringLiteral("TextJiao"), 3240, 270);

    Label1 = makeLabel(FraJi, QStringLiteral("Label1"), QStringLiteral("起点桩号:"), 150, 330);
    TextJi = startValueBox(FraJi, QStringLiteral("TextJi"), 1380, 270);
    Label4 = makeLabel(FraJi, QStringLiteral("Label4"), QStringLiteral("起点方位角:"), 150, 720);
    TextA = startValueBox(FraJi, QStringLiteral("TextA"), 1380, 660);
    TextA->setToolTip(QStringLiteral("度为整数,分秒值为小数"));
    Label2 = makeLabel(FraJi, QStringLiteral("Label2"), QStringLiteral("起点X(m):"), 3300, 330);
    TextX = startValueBox(FraJi, QStringLiteral("TextX"), 4260, 270);
    Label3 = makeLabel(FraJi, QStringLiteral("Label3"), QStringLiteral("起点Y(m):"), 3300, 750);
    TextY = startValueBox(FraJi, QStringLiteral("TextY"), 4260, 690);
    Command1 = new WrappingButton(QStringLiteral("   计算线路起点     桩号、方位、坐标"), FraJi);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twipsRect(6150, 270, 2655, 705));
    // Enter in a box must not press the button.
    Command1->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &XLcanshu::Command1_Click);

    GridJiao = new FlexGrid(FraJiao);
    GridJiao->setObjectName(QStringLiteral("GridJiao"));
    GridJiao->setGeometry(twipsRect(90, 690, 8775, 5115));
    GridJi = new FlexGrid(FraJi);
    GridJi->setObjectName(QStringLiteral("GridJi"));
    GridJi->setGeometry(twipsRect(90, 1080, 8775, 4725));
    GridShu = new FlexGrid(FraShu);
    GridShu->setObjectName(QStringLiteral("GridShu"));
    GridShu->setGeometry(twipsRect(90, 360, 8775, 5445));
    GridCho = new FlexGrid(FraCho);
    GridCho->setObjectName(QStringLiteral("GridCho"));
    GridCho->setGeometry(twipsRect(90, 330, 8775, 5475));

    const QColor horizontalHeader(241, 204, 141);
    setUpGrid(GridJiao, intersectionColumnTitles(), evenWidths(7), horizontalHeader);
    setUpGrid(GridJi, elementColumnTitles(), {500, 500, 865, 865, 865, 1200, 1200, 1350, 1300},
              horizontalHeader);
    setUpGrid(GridShu, verticalColumnTitles(), evenWidths(4), QColor(193, 242, 140));
    setUpGrid(GridCho, superelevationColumnTitles(), evenWidths(5), QColor(165, 198, 218));

    txtjiao = setUpCellEditor(GridJiao, QStringLiteral("txtjiao"));
    txtji = setUpCellEditor(GridJi, QStringLiteral("txtji"));
    txtshu = setUpCellEditor(GridShu, QStringLiteral("txtshu"));
    txtcho = setUpCellEditor(GridCho, QStringLiteral("txtcho"));

    // The turn-column hint follows the current column, not the column under the mouse.
    connect(GridJi, &FlexGrid::mouseMove, this,
            [this] { GridJi->setToolTipText(GridJi->Col() == 1 ? kTurnHint : QString()); });
}

void XLcanshu::setUpGrid(FlexGrid* grid, const QStringList& headers, const QList<int>& widthsTwips,
                         const QColor& headerColour) {
    grid->setCols(static_cast<int>(headers.size()));
    grid->setRows(2);
    grid->setHeaderTexts(headers);
    grid->setTextMatrix(1, 0, QStringLiteral("1"));
    grid->setHeaderBackColor(headerColour);
    grid->setBackColor(routeEditorColours::white);
    for (int c = 0; c < grid->Cols(); ++c) {
        grid->setColWidth(c, twipsToPixels(widthsTwips.value(c)));
        grid->setColAlignment(c, Qt::AlignCenter);
    }
    connect(grid, &FlexGrid::selChange, this, [this, grid] { gridSelChange(*grid, highlighted_); });
}

FlexGridCellEditor* XLcanshu::setUpCellEditor(FlexGrid* grid, const QString& name) {
    auto* editor = new FlexGridCellEditor(grid);
    editor->setObjectName(name);
    editor->box()->setObjectName(name);
    editor->setRefusedCharacters(kRefusedInCells);
    editor->setEnterColours(routeEditorColours::editedCell, routeEditorColours::enteredCell);
    connect(grid, &FlexGrid::click, editor, [editor] { editor->open(); });
    connect(grid, &FlexGrid::keyPress, editor, [editor](const FlexGridKey& key) { editor->open(&key); });
    connect(editor, &FlexGridCellEditor::pasteRefused, this,
            [this](const QString& reason) { prompter_.inform(reason, kPasteTitle); });
    editor->setMostDataRows([this](const FlexGrid& pastedInto) { return mostRowsOf(pastedInto); },
                            QStringLiteral("线路参数文件最多%1行数据").arg(kMostRouteFileRows));
    return editor;
}

void XLcanshu::showFrame(QGroupBox* frame) {
    for (QGroupBox* f : {FraJiao, FraJi, FraShu, FraCho})
        f->setVisible(f == frame);
}

void XLcanshu::commitCellEdits() {
    for (FlexGridCellEditor* editor : {txtjiao, txtji, txtshu, txtcho})
        editor->writeBack();
}

void XLcanshu::resetCurrentCells() {
    for (FlexGrid* grid : {GridJiao, GridJi, GridShu, GridCho})
        grid->setCurrentCell(1, 1);
    highlighted_ = {1, 1};
}

void XLcanshu::switchMethod(const QString& title) {
    commitCellEdits();
    const bool toIntersection = title == intersectionMethodTitle();
    const QString question = toIntersection ? QStringLiteral("此操作将清除所有线元法数据,是否继续?")
                                            : QStringLiteral("此操作将清除所有交点法数据,是否继续?");
    const bool yes = prompter_.confirmDestructive(question, QStringLiteral("变换平曲线参数类型"));
    resetCurrentCells();
    if (!yes)
        return;
    FlexGrid* shown = toIntersection ? GridJiao : GridJi;
    FlexGrid* emptied = toIntersection ? GridJi : GridJiao;
    showFrame(toIntersection ? FraJiao : FraJi);
    paintDataCells(*shown, routeEditorColours::white);
    shown->setTextMatrix(1, 0, QStringLiteral("1"));
    shown->setCol(1);
    shown->takeFocus();
    emptyDataCells(*emptied);
    method_ = title;
}

void XLcanshu::jiao_Click() {
    switchMethod(intersectionMethodTitle());
}

void XLcanshu::ji_Click() {
    switchMethod(elementMethodTitle());
}

void XLcanshu::showTableFrame(QGroupBox* frame, FlexGrid* grid) {
    commitCellEdits();
    resetCurrentCells();
    showFrame(frame);
    paintDataCells(*grid, routeEditorColours::white);
    grid->setTextMatrix(1, 0, QStringLiteral("1"));
    grid->setCol(1);
    grid->takeFocus();
}

void XLcanshu::shu_Click() {
    showTableFrame(FraShu, GridShu);
}

void XLcanshu::cho_Click() {
    showTableFrame(FraCho, GridCho);
}

void XLcanshu::charu_Click() {
    commitCellEdits();
    // Each frame is tested on its own; exactly one is visible.
    if (!FraJiao->isHidden())
        insertGridRow(*GridJiao);
    if (!FraJi->isHidden())
        insertGridRow(*GridJi);
    if (!FraShu->isHidden())
        insertGridRow(*GridShu);
    if (!FraCho->isHidden())
        insertGridRow(*GridCho);
}

void XLcanshu::shanchu_Click() {
    commitCellEdits();
    if (!FraJiao->isHidden())
        deleteGridRow(*GridJiao);
    if (!FraJi->isHidden())
        deleteGridRow(*GridJi);
    if (!FraShu->isHidden())
        deleteGridRow(*GridShu);
    if (!FraCho->isHidden())
        deleteGridRow(*GridCho);
}

RouteEditorTexts XLcanshu::editorTexts() const {
    RouteEditorTexts texts;
    texts.TextJiao = TextJiao->text();
    texts.TextJi = TextJi->text();
    texts.TextA = TextA->text();
    texts.TextX = TextX->text();
    texts.TextY = TextY->text();
    texts.GridJiao = gridTexts(*GridJiao);
    texts.GridJi = gridTexts(*GridJi);
    texts.GridShu = gridTexts(*GridShu);
    texts.GridCho = gridTexts(*GridCho);
    return texts;
}

// The texts as the save writes them: the method shown decides, so the element method writes no
// intersection rows and the intersection-point method starts with its first named point.
RouteEditorTexts XLcanshu::savedTexts(const QString& method) const {
    RouteEditorTexts texts = editorTexts();
    if (method == elementMethodTitle())
        texts.GridJiao.clear();
    else
        texts.GridJiao = rowsWithKey(texts.GridJiao);
    return texts;
}

// The most data rows a paste may leave in `grid`: the file's limit less every other line the save
// would write with the grid's method.
int XLcanshu::mostRowsOf(const FlexGrid& grid) const {
    if (&grid == GridJiao)
        return mostRowsOfGrid(savedTexts(intersectionMethodTitle()), &RouteEditorTexts::GridJiao);
    if (&grid == GridJi)
        return mostRowsOfGrid(savedTexts(elementMethodTitle()), &RouteEditorTexts::GridJi);
    return mostRowsOfGrid(savedTexts(method_),
                          &grid == GridShu ? &RouteEditorTexts::GridShu : &RouteEditorTexts::GridCho);
}

// Rows that the writer would leave out although they hold data stop the save, naming grid and row.
bool XLcanshu::saveChecksPass(const RouteEditorTexts& texts) {
    const bool intersection = method_ == intersectionMethodTitle();
    struct CheckedGrid {
        const GridTexts* rows;
        QString caption;
        const FlexGrid* grid;
    };
    const CheckedGrid checked[] = {
        intersection ? CheckedGrid{&texts.GridJiao, intersectionMethodTitle(), GridJiao}
                     : CheckedGrid{&texts.GridJi, elementMethodTitle(), GridJi},
        {&texts.GridShu, verticalCurveMarker(), GridShu},
        {&texts.GridCho, superelevationMarker(), GridCho},
    };
    for (const auto& grid : checked) {
        if (const std::optional<int> row = firstRowWithDataButNoKey(*grid.rows)) {
            prompter_.inform(rowWithoutKeyMessage(grid.caption, *row, grid.grid->TextMatrix(0, 1)),
                             kSaveTitle);
            return false;
        }
    }
    // The file names its method only through the first intersection point: without one it cannot
    // hold an intersection-point route.
    if (intersection && rowsWithKey(texts.GridJiao).empty()) {
        prompter_.inform(QStringLiteral("交点法平曲线参数中没有交点，不能保存。请至少填写线路起点。"),
                         kSaveTitle);
        return false;
    }
    // A text the file would not give back as typed, named by its cell before anything is asked.
    if (const QString fault = readBackCellFault(texts, intersection); !fault.isEmpty()) {
        prompter_.inform(fault, kSaveTitle, MessageIcon::Exclamation);
        return false;
    }
    if (const QString fault = numberCellFault(texts, intersection); !fault.isEmpty()) {
        prompter_.inform(fault, kSaveTitle, MessageIcon::Exclamation);
        return false;
    }
    return true;
}

// A file that the route's load would refuse is not written: the old file stays, and the route with it.
bool XLcanshu::loaderTakes(const RouteEditorTexts& texts) {
    const QString path = routeParameterPath(session_, session_.state.XLming.toText());
    const QString error = routeLinesError(routeFileLines(texts), path, session_.state.PI);
    if (error.isEmpty())
        return true;
    prompter_.inform(QStringLiteral("未保存，原文件不变：保存后的文件不能读入。%1").arg(error), kSaveTitle,
                     MessageIcon::Exclamation);
    return false;
}

void XLcanshu::baocun_Click() {
    save();
}

bool XLcanshu::save() {
    commitCellEdits();
    if (!saveChecksPass(editorTexts()))
        return false;
    const RouteEditorTexts texts = savedTexts(method_);
    if (!loaderTakes(texts))
        return false;

    const QString routeName = session_.state.XLming.toText();
    if (!routeName.isEmpty() && QFile::exists(routeParameterPath(session_, routeName)) &&
        !prompter_.confirmDestructive(QStringLiteral("线路参数文件已存在,是否覆盖?"), kSaveTitle))
        return false;

    // Written whole or not at all; no window event runs meanwhile.
    const QString error = SaveRouteParameters(session_, texts);
    if (!error.isEmpty()) {
        prompter_.inform(error, kSaveTitle, MessageIcon::Critical);
        return false;
    }
    savedContent_ = content();
    reloadRoute();
    return true;
}

XLcanshu::EditorContent XLcanshu::content() const {
    const RouteEditorTexts t = editorTexts();
    return {method_,
            {t.TextJiao, t.TextJi, t.TextA, t.TextX, t.TextY},
            {withoutSpareRows(t.GridJiao), withoutSpareRows(t.GridJi), withoutSpareRows(t.GridShu),
             withoutSpareRows(t.GridCho)}};
}

// The texts the editor opens with are those of the file: what the user may lose is measured from them.
void XLcanshu::showEvent(QShowEvent* event) {
    if (!shown_) {
        shown_ = true;
        savedContent_ = content();
    }
    QDialog::showEvent(event);
}

// Closing by the frame, or by the program's shutdown, after a change asks whether to save first;
// "取消参数改动" closes without a question.
void XLcanshu::closeEvent(QCloseEvent* event) {
    commitCellEdits();
    if (isVisible() && content() != savedContent_ &&
        !mayCloseAfterAsking(prompter_, QStringLiteral("线路参数已修改，是否保存？"), windowTitle(),
                             [this] { return save(); })) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// The route tables (and so a reopened editor) follow the file just saved.
void XLcanshu::reloadRoute() {
    const RouteLoadResult result = LoadRouteParameters(session_);
    if (result.status == RouteLoadResult::Status::Failed)
        prompter_.inform(result.error, kSaveTitle, MessageIcon::Exclamation);
    emit routeReloaded(result);
}

void XLcanshu::quxiao_Click() {
    reject();
}

void XLcanshu::done(int result) {
    commitCellEdits();
    resetCurrentCells();
    QDialog::done(result);
}

// Esc does not close the editor: that would drop every unsaved edit on a stray key. The window
// closes by its menu command or its frame.
void XLcanshu::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void XLcanshu::Command1_Click() {
    commitCellEdits();
    const int row = GridJi->Row();
    if (row == 1) {
        GridJi->setTextMatrix(1, 5, TextJi->text());
        GridJi->setTextMatrix(1, 6, TextA->text());
        GridJi->setTextMatrix(1, 7, TextX->text());
        GridJi->setTextMatrix(1, 8, TextY->text());
    } else if (row > 1) {
        QStringList previous;
        for (int c = 0; c < GridJi->Cols(); ++c)
            previous << GridJi->TextMatrix(row - 1, c);
        const ElementStartResult start = elementStartFromPrevious(session_, previous);
        if (start.ok) {
            GridJi->setTextMatrix(row, 5, start.texts.chainage);
            GridJi->setTextMatrix(row, 6, start.texts.azimuth);
            GridJi->setTextMatrix(row, 7, start.texts.x);
            GridJi->setTextMatrix(row, 8, start.texts.y);
        } else {
            prompter_.inform(start.message, start.title, MessageIcon::Exclamation);
        }
    }
    GridJi->takeFocus();
}

} // namespace ostrel
