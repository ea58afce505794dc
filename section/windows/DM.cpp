#include "section/windows/DM.h"

#include "platform/DxfGroupCheck.h"
#include "platform/DxfPickWindow.h"
#include "platform/FlexGridRows.h"
#include "platform/SaveBeforeClosing.h"
#include "platform/Twips.h"
#include "section/DesignSectionFile.h"
#include "section/DesignSectionReadBack.h"
#include "section/OutlineFromDrawing.h"
#include "section/windows/DesignSectionGridRules.h"
#include "state/KeyedGridRows.h"
#include "state/NumberText.h"
#include "state/ProgramFolder.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

#include <cmath>

namespace ostrel {

namespace {

// A comma would shift every later field of the saved line (a line break, like every control
// character, no cell takes: platform/RefusedCharacters.h).
const QString kRefusedInCells = QStringLiteral(",");

const QString kSaveTitle = QStringLiteral("保存设计断面数据");
const QString kSaveAsTitle = QStringLiteral("保存数据");
const QString kCadTitle = QStringLiteral("CAD中提取参数");

constexpr int kGridLeft = 120, kGridWidth = 9000;

} // namespace

DM::DM(Session& session, Prompter& prompter, QWidget* parent)
    : QDialog(parent), session_(session), prompter_(prompter) {
    setObjectName(QStringLiteral("DM"));
    setWindowTitle(QStringLiteral("设计断面参数"));
    setModal(true);
    picker_ = [this](const DxfDrawing& drawing, const QString& path) {
        return pickDxfEntities(drawing, path, kMostOutlineElements, prompter_, this);
    };
    buildMenu();
    buildGrids();
}

void DM::buildMenu() {
    menuBar = new QMenuBar(this);
    charuShe = menuBar->addAction(QStringLiteral("插入一行"));
    shanchuShe = menuBar->addAction(QStringLiteral("删除一行"));
    saveShe = menuBar->addAction(QStringLiteral("保存现有参数"));
    lingcun = menuBar->addAction(QStringLiteral("断面参数另存"));
    casiShe = menuBar->addAction(QStringLiteral("取消所有改动"));
    cadTiQu = menuBar->addAction(QStringLiteral("CAD中提取参数"));
    charuShe->setObjectName(QStringLiteral("charuShe"));
    shanchuShe->setObjectName(QStringLiteral("shanchuShe"));
    saveShe->setObjectName(QStringLiteral("saveShe"));
    lingcun->setObjectName(QStringLiteral("lingcun"));
    casiShe->setObjectName(QStringLiteral("casiShe"));
    cadTiQu->setObjectName(QStringLiteral("cadTiQu"));

    connect(charuShe, &QAction::triggered, this, &DM::charuShe_Click);
    connect(shanchuShe, &QAction::triggered, this, &DM::shanchuShe_Click);
    connect(saveShe, &QAction::triggered, this, &DM::saveShe_Click);
    connect(lingcun, &QAction::triggered, this, &DM::lingcun_Click);
    connect(casiShe, &QAction::triggered, this, &DM::casiShe_Click);
    connect(cadTiQu, &QAction::triggered, this, &DM::cadTiQu_Click);
}

void DM::buildGrids() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menuBar);
    auto* body = new QWidget(this);
    body->setFixedSize(twipsToPixels(9240), twipsToPixels(6900));
    layout->addWidget(body);

    Label1 = new QLabel(QStringLiteral("设计断面参数"), body);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(twipsToPixels(kGridLeft), twipsToPixels(120));
    GridShe = new FlexGrid(body);
    GridShe->setObjectName(QStringLiteral("GridShe"));
    GridShe->setGeometry(twipsRect(kGridLeft, 420, kGridWidth, 3600));

    Label2 = new QLabel(QStringLiteral("断面定位参数"), body);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->move(twipsToPixels(kGridLeft), twipsToPixels(4200));
    GridDingwei = new FlexGrid(body);
    GridDingwei->setObjectName(QStringLiteral("GridDingwei"));
    GridDingwei->setGeometry(twipsRect(kGridLeft, 4500, kGridWidth, 2280));

    setUpGrid(GridShe, outlineColumnTitles());
    setUpGrid(GridDingwei, positioningColumnTitles());

    txtShe = new FlexGridCellEditor(GridShe);
    txtShe->setObjectName(QStringLiteral("txtShe"));
    txtShe->box()->setObjectName(QStringLiteral("txtShe"));
    txtShe->setRefusedCharacters(kRefusedInCells);
    connect(txtShe, &FlexGridCellEditor::pasteRefused, this,
            [this](const QString& reason) { prompter_.inform(reason, QStringLiteral("粘贴")); });
    txtShe->setMostDataRows(
        [this](const FlexGrid& pastedInto) {
            return mostSectionGridRows(gridRows(&pastedInto == GridShe ? *GridDingwei : *GridShe));
        },
        QStringLiteral("设计断面文件最多%1行数据").arg(kMostDesignSectionRows));
    connectGrid(GridShe, 1, &lastPaintedShe_);
    connectGrid(GridDingwei, 2, &lastPaintedDingwei_);
}

void DM::setUpGrid(FlexGrid* grid, const QStringList& headers) {
    grid->setCols(kSectionGridColumns);
    grid->setRows(2);
    grid->setHeaderTexts(headers);
    grid->setTextMatrix(1, 0, QStringLiteral("1"));
    grid->setBackColor(designEditorColours::white);
    paintDesignGridWhite(*grid);
    // Each column a seventh of the grid, less 8 twips.
    const int width = twipsToPixels(static_cast<int>(std::lround(kGridWidth / 7.0 - 8)));
    for (int c = 0; c < kSectionGridColumns; ++c) {
        grid->setColWidth(c, width);
        grid->setColAlignment(c, Qt::AlignCenter);
    }
    grid->setCurrentCell(1, 1);
}

void DM::connectGrid(FlexGrid* grid, int gs, int* lastPaintedRow) {
    connect(grid, &FlexGrid::selChange, this,
            [grid, lastPaintedRow] { designGridSelChange(*grid, *lastPaintedRow); });
    connect(grid, &FlexGrid::gotFocus, this, [this, gs] { GS = gs; });
    connect(grid, &FlexGrid::lostFocus, this, [grid] { grid->setCellBackColor(designEditorColours::white); });
    connect(grid, &FlexGrid::keyPress, this, [this, grid](const FlexGridKey& key) {
        if (txtShe->grid() != grid)
            txtShe->setGrid(grid);
        txtShe->open(&key);
    });
}

void DM::fillGrid(FlexGrid& grid, const SectionGridRows& rows) {
    grid.setRows(std::max<int>(static_cast<int>(rows.size()), 1) + 1);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < kSectionGridColumns; ++c)
            grid.setTextMatrix(r + 1, c, rows[static_cast<std::size_t>(r)].value(c));
    }
    paintDesignGridWhite(grid);
    grid.setCurrentCell(1, 1);
}

void DM::fillGrids(const DesignSectionEditorRows& rows) {
    commitCellEdit();
    fillGrid(*GridShe, rows.outline);
    fillGrid(*GridDingwei, rows.positioning);
    lastPaintedShe_ = 1;
    lastPaintedDingwei_ = 1;
}

FlexGrid* DM::currentGrid() const {
    if (GS == 1)
        return GridShe;
    if (GS == 2)
        return GridDingwei;
    return nullptr;
}

void DM::commitCellEdit() {
    txtShe->writeBack();
}

void DM::charuShe_Click() {
    commitCellEdit();
    if (FlexGrid* grid = currentGrid())
        insertRowAtCurrent(*grid);
}

void DM::shanchuShe_Click() {
    commitCellEdit();
    if (FlexGrid* grid = currentGrid())
        deleteCurrentRow(*grid);
}

SectionGridRows DM::gridRows(const FlexGrid& grid) const {
    SectionGridRows rows;
    for (int r = 1; r < grid.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < kSectionGridColumns; ++c)
            cells << grid.TextMatrix(r, c);
        rows.push_back(cells);
    }
    return rows;
}

// A row that holds data while its cell 1 is empty would be left out of the file without a word: the
// save stops there and names the grid, the row and the key column.
bool DM::everyFilledRowHasItsKey(const QString& title) {
    for (const auto& [grid, caption] :
         {std::pair{GridShe, Label1->text()}, std::pair{GridDingwei, Label2->text()}}) {
        if (const std::optional<int> row = firstRowWithDataButNoKey(gridRows(*grid))) {
            prompter_.inform(rowWithoutKeyMessage(caption, *row, grid->TextMatrix(0, 1)), title);
            return false;
        }
    }
    return true;
}

// A cell whose text the file would not give back as typed, or a value the loader needs that a cell
// lacks, stops the save, named by grid, row and column, before any file is chosen or overwritten.
bool DM::everyCellReadsBack(const QString& title) {
    const SectionGridRows outline = gridRows(*GridShe);
    const SectionGridRows positioning = gridRows(*GridDingwei);
    QString fault = designSectionReadBackFault(outline, positioning);
    // A value the loader needs left empty or without a number, or a number it refuses, is named by its
    // cell, where the user types it, before any file is chosen.
    if (fault.isEmpty())
        fault = emptyDesignCellFault(outline, positioning);
    if (fault.isEmpty())
        fault = arcCentreCellFault(outline);
    if (fault.isEmpty())
        return true;
    prompter_.inform(fault, title, MessageIcon::Exclamation);
    return false;
}

// A file that the design section's load would refuse is not written: the old file stays.
bool DM::loaderTakes(const QString& path, const QString& title) {
    const QString error = designSectionLoaderRefusal(path, gridRows(*GridShe), gridRows(*GridDingwei));
    if (error.isEmpty())
        return true;
    prompter_.inform(QStringLiteral("未保存，原文件不变：保存后的文件不能读入。%1").arg(error), title,
                     MessageIcon::Exclamation);
    return false;
}

// Both grids as they stand, written in one go: no window event runs while the file is written.
bool DM::writeFile(const QString& path, const QString& title) {
    const QString error = saveDesignSectionFile(path, gridRows(*GridShe), gridRows(*GridDingwei));
    if (!error.isEmpty()) {
        prompter_.inform(error, title, MessageIcon::Critical);
        return false;
    }
    savedContent_ = content();
    emit designSectionSaved(path);
    return true;
}

void DM::saveShe_Click() {
    saveUnderName();
}

bool DM::saveUnderName() {
    commitCellEdit();
    if (!everyFilledRowHasItsKey(kSaveTitle) || !everyCellReadsBack(kSaveTitle))
        return false;
    const QString name = session_.state.DMming.toText();
    if (name.isEmpty()) {
        // Without a section name the file would be called ".she".
        if (prompter_.message({QStringLiteral("未选择设计断面，不能按断面名称保存。是否另存断面参数？"),
                               kSaveTitle, MessageIcon::Question, MessageButtons::YesNo,
                               MessageAnswer::Yes}) == MessageAnswer::Yes)
            return saveAs();
        return false;
    }
    const QString path = designSectionPath(session_.state.FilePosition.toText(), name);
    if (!loaderTakes(path, kSaveTitle))
        return false;
    if (QFile::exists(path) &&
        !prompter_.confirmDestructive(QStringLiteral("设计断面数据已存在,是否覆盖?"), kSaveTitle))
        return false;
    return writeFile(path, kSaveTitle);
}

void DM::lingcun_Click() {
    saveAs();
}

bool DM::saveAs() {
    commitCellEdit();
    if (!everyFilledRowHasItsKey(kSaveAsTitle) || !everyCellReadsBack(kSaveAsTitle))
        return false;
    FileRequest request;
    request.title = QStringLiteral("保存文件");
    request.filter = QStringLiteral("断面参数(*.she)|*.she|所有文件（*.*)|*.*");
    request.folder = routeFolder(session_.state.FilePosition.toText());
    request.fileName = CommonDialog8FileName;
    request.command = QStringLiteral("DM.lingcun");
    const std::optional<QString> chosen = prompter_.saveFile(request);
    // Cancel writes nothing (the previous name is not reused).
    if (!chosen || chosen->isEmpty())
        return false;
    QString path = *chosen;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".she"); // the dialog's default extension
    CommonDialog8FileName = path;
    if (!loaderTakes(path, kSaveAsTitle))
        return false;
    if (QFile::exists(path) &&
        !prompter_.confirmDestructive(QStringLiteral("文件已存在,是否覆盖?"), kSaveAsTitle))
        return false;
    return writeFile(path, kSaveAsTitle);
}

void DM::casiShe_Click() {
    reject();
}

void DM::cadTiQu_Click() {
    commitCellEdit();
    FileRequest request;
    request.title = QStringLiteral("选择CAD图形文件");
    request.filter = QStringLiteral("CAD图形(*.dxf)|*.dxf|所有文件（*.*)|*.*");
    request.command = QStringLiteral("DM.cadTiQu");
    const std::optional<QString> path = prompter_.openFile(request);
    if (!path || path->isEmpty())
        return;
    const DxfDrawing drawing = readDxfDrawing(*path);
    if (!drawing.ok()) {
        prompter_.inform(drawing.error, kCadTitle);
        return;
    }
    if (drawing.entitiesLeftOut > 0) {
        prompter_.inform(
            QStringLiteral("图形中有%1个图元的坐标或尺寸缺少或不是可用的数（nan、inf，或绝对值大于%2），"
                           "已略去：不显示，也不能选择。")
                .arg(drawing.entitiesLeftOut)
                .arg(generalNumberText(kLargestDrawingValue)),
            kCadTitle);
    }
    if (drawing.pickableCount() == 0) {
        prompter_.inform(
            QStringLiteral("图形中没有可以提取的直线或圆弧：%1").arg(QDir::toNativeSeparators(*path)),
            kCadTitle);
        return;
    }
    const std::optional<std::vector<int>> picked = picker_(drawing, *path);
    if (!picked || picked->empty())
        return; // the grid stays as it was
    const DrawingOutline outline = outlineFromDrawing(drawing, *picked);
    if (outline.pickOrderReversed) {
        prompter_.inform(QStringLiteral("所选直线和圆弧的次序与圆弧的方向相反（设计断面中的圆弧从起点按逆时针"
                                        "到终点），已按相反的次序填入表格。"),
                         kCadTitle, MessageIcon::Information);
    }
    const SectionGridRows& rows = outline.rows;
    for (int r = 1; r < GridShe->Rows(); ++r) {
        for (int c = 0; c < GridShe->Cols(); ++c)
            GridShe->setTextMatrix(r, c, QString());
    }
    GridShe->setRows(outlineGridRowCount(static_cast<int>(rows.size())));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < kSectionGridColumns; ++c)
            GridShe->setTextMatrix(r + 1, c, rows[static_cast<std::size_t>(r)].value(c));
    }
    paintDesignGridWhite(*GridShe);
    GridShe->setCurrentCell(1, 1);
    lastPaintedShe_ = 1;
}

void DM::done(int result) {
    commitCellEdit();
    QDialog::done(result);
}

DM::EditorContent DM::content() const {
    return {withoutSpareRows(gridRows(*GridShe)), withoutSpareRows(gridRows(*GridDingwei))};
}

// The rows the editor opens with are those of the file: what the user may lose is measured from them.
void DM::showEvent(QShowEvent* event) {
    if (!shown_) {
        shown_ = true;
        savedContent_ = content();
    }
    QDialog::showEvent(event);
}

// Closing by the frame, or by the program's shutdown, after a change asks whether to save first (under
// the section's name, as "保存现有参数"); "取消所有改动" closes without a question.
void DM::closeEvent(QCloseEvent* event) {
    commitCellEdit();
    if (isVisible() && content() != savedContent_ &&
        !mayCloseAfterAsking(prompter_, QStringLiteral("设计断面参数已修改，是否保存？"), windowTitle(),
                             [this] { return saveUnderName(); })) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Esc does not close the editor: that would drop every unsaved edit on a stray key. The window
// closes by its menu command or its frame.
void DM::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace ostrel
