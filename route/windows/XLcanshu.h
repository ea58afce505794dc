#pragma once
// XLcanshu: the modal route editor. Four frames of equal place, one visible at a time, hold the
// horizontal alignment by intersection points (FraJiao, GridJiao) or by elements (FraJi, GridJi),
// the vertical profile (FraShu, GridShu) and the superelevation (FraCho, GridCho). The menu switches
// between them, inserts and deletes rows, saves the route parameter file of the selected route and
// closes the window. Cells are edited in place (see RouteEditorGridRules.h and FlexGrid.h).
//
// The horizontal method the editor shows is kept as its own state: set from Fangfa when the window
// loads and by the method switch, and written by the save whatever the grid cells hold.
//
// Closing it by its frame (or by the program's shutdown) after a change asks whether to save first
// (是/否/取消); "取消参数改动" is the explicit discard.
//
// The window is thin: the file is written by the route core's writer and the element start is
// computed in ElementStart.h.

#include "platform/FlexGrid.h"
#include "platform/Prompter.h"
#include "platform/Twips.h"
#include "route/RouteFile.h"
#include "route/RouteFileWriter.h"
#include "route/windows/RouteEditorGridRules.h"
#include "state/Session.h"

#include <QDialog>

#include <array>
#include <tuple>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace ostrel {

class XLcanshu : public QDialog {
    Q_OBJECT
public:
    // Loads the window: geometry, grids with their headers, widths and colours, and the frame that
    // Fangfa names (the intersection-point frame when Fangfa is empty).
    XLcanshu(Session& session, Prompter& prompter, QWidget* parent = nullptr);

    // --- Menu commands.
    void jiao_Click(); // switch to the intersection-point method (asks first)
    void ji_Click();   // switch to the element method (asks first)
    void shu_Click();  // show the vertical-curve grid
    void cho_Click();  // show the superelevation grid
    void charu_Click();
    void shanchu_Click();
    void baocun_Click(); // save
    void quxiao_Click(); // close without saving

    // --- The element-start button of the element frame.
    void Command1_Click();

    // The method title the editor shows and saves.
    QString method() const { return method_; }
    HighlightedCell highlightedCell() const { return highlighted_; }
    // The texts of the boxes and grids as the writer takes them (grid data rows 1..n).
    RouteEditorTexts editorTexts() const;
    // Writes every open cell edit back into its grid.
    void commitCellEdits();

    // --- Controls, by their names.
    QMenuBar* menuBar = nullptr;
    QMenu* xuan = nullptr;
    QMenu* pin = nullptr;
    QAction *jiao = nullptr, *ji = nullptr, *shu = nullptr, *cho = nullptr, *Duanlian = nullptr;
    QAction *charu = nullptr, *shanchu = nullptr, *baocun = nullptr, *quxiao = nullptr;
    QGroupBox *FraJiao = nullptr, *FraJi = nullptr, *FraShu = nullptr, *FraCho = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;
    QLineEdit *TextJiao = nullptr, *TextJi = nullptr, *TextA = nullptr, *TextX = nullptr, *TextY = nullptr;
    QPushButton* Command1 = nullptr;
    FlexGrid *GridJiao = nullptr, *GridJi = nullptr, *GridShu = nullptr, *GridCho = nullptr;
    FlexGridCellEditor *txtjiao = nullptr, *txtji = nullptr, *txtshu = nullptr, *txtcho = nullptr;

signals:
    // After a save: the route was loaded again from the file just written (the main window shows
    // result.statusText in its status bar).
    void routeReloaded(const ostrel::RouteLoadResult& result);

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void buildFrames();
    void setUpGrid(FlexGrid* grid, const QStringList& headers, const QList<int>& widthsTwips,
                   const QColor& headerColour);
    FlexGridCellEditor* setUpCellEditor(FlexGrid* grid, const QString& name);
    QLineEdit* startValueBox(QWidget* frame, const QString& name, int leftTwips, int topTwips);
    void showFrame(QGroupBox* frame);
    void resetCurrentCells();
    void switchMethod(const QString& title);
    void showTableFrame(QGroupBox* frame, FlexGrid* grid);
    bool saveChecksPass(const RouteEditorTexts& texts);
    bool loaderTakes(const RouteEditorTexts& texts);
    RouteEditorTexts savedTexts(const QString& method) const;
    int mostRowsOf(const FlexGrid& grid) const;
    void reloadRoute();
    // Saves as "保存现有参数" does; whether the file was written.
    bool save();

    // What closing would lose: the method shown, the start values and every grid's rows (without
    // the spare rows below them).
    using EditorContent = std::tuple<QString, QStringList, std::array<GridTexts, 4>>;
    EditorContent content() const;

    Session& session_;
    Prompter& prompter_;
    QString method_;
    HighlightedCell highlighted_;
    bool shown_ = false;
    EditorContent savedContent_; // as opened, or as saved last
};

} // namespace ostrel
