#pragma once
// DM: the modal design-section editor ("设计断面参数"). Its outline grid GridShe holds one row per
// outline element, its positioning grid GridDingwei one row per stretch of route; one in-place
// editor txtShe serves both. The menu inserts and deletes rows, saves under the selected section's
// name or under a chosen name, closes without saving, and takes the outline from lines and arcs
// picked in a DXF drawing. Closing it by its frame (or by the program's shutdown) after a change asks
// whether to save first (是/否/取消); "取消所有改动" is the explicit discard.
//
// The window is thin: the file is written by section/DesignSectionWriter, the rows it opens with
// come from section/DesignSectionEditorRows, the rows of a pick from section/OutlineFromDrawing.

#include "platform/DxfDrawingReader.h"
#include "platform/FlexGrid.h"
#include "platform/Prompter.h"
#include "section/DesignSectionEditorRows.h"
#include "state/Session.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QMenuBar;

namespace ostrel {

class DM : public QDialog {
    Q_OBJECT
public:
    // The opening state: both grids with their headers, widths and one data row, all white.
    DM(Session& session, Prompter& prompter, QWidget* parent = nullptr);

    // Fills the grids (bianDM does this before it shows the window).
    void fillGrids(const DesignSectionEditorRows& rows);

    // --- Menu commands.
    void charuShe_Click();
    void shanchuShe_Click();
    void saveShe_Click();
    void lingcun_Click();
    void casiShe_Click();
    void cadTiQu_Click();

    // The data rows of a grid, columns 0 to 6.
    SectionGridRows gridRows(const FlexGrid& grid) const;
    // Writes an open cell edit back into its grid.
    void commitCellEdit();

    // Which grid insert, delete and the edit box act on: 1 GridShe, 2 GridDingwei, 0 neither yet.
    int GS = 0;

    // The file name of the save dialog CommonDialog8, kept between two uses.
    QString CommonDialog8FileName;

    // How the lines and arcs are picked in a drawing: by default the pick window. The picked
    // entities in pick order, or nothing when the pick was cancelled.
    using EntityPicker =
        std::function<std::optional<std::vector<int>>(const DxfDrawing&, const QString& path)>;
    void setEntityPicker(EntityPicker picker) { picker_ = std::move(picker); }

    // --- Controls, by their names.
    QMenuBar* menuBar = nullptr;
    QAction *charuShe = nullptr, *shanchuShe = nullptr, *saveShe = nullptr, *lingcun = nullptr,
            *casiShe = nullptr, *cadTiQu = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    FlexGrid *GridShe = nullptr, *GridDingwei = nullptr;
    FlexGridCellEditor* txtShe = nullptr;

signals:
    // A design-section file was written (by either save command).
    void designSectionSaved(const QString& path);

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void buildGrids();
    void setUpGrid(FlexGrid* grid, const QStringList& headers);
    void connectGrid(FlexGrid* grid, int gs, int* lastPaintedRow);
    FlexGrid* currentGrid() const;
    bool everyFilledRowHasItsKey(const QString& title);
    bool everyCellReadsBack(const QString& title);
    bool loaderTakes(const QString& path, const QString& title);
    bool writeFile(const QString& path, const QString& title);
    void fillGrid(FlexGrid& grid, const SectionGridRows& rows);
    // The two save commands; whether the file was written.
    bool saveUnderName(); // "保存现有参数"
    bool saveAs();        // "断面参数另存"

    // What closing would lose: the rows of both grids (without the spare rows below them).
    using EditorContent = std::pair<SectionGridRows, SectionGridRows>;
    EditorContent content() const;

    Session& session_;
    Prompter& prompter_;
    EntityPicker picker_;
    int lastPaintedShe_ = 1;
    int lastPaintedDingwei_ = 1;
    bool shown_ = false;
    EditorContent savedContent_; // as opened, or as saved last
};

} // namespace ostrel
