#pragma once
// form1, the main window: the project tree and point list on the left, the section sheet or the value
// table on the right, the toolbar above and the status bar below. It lives for the whole run; closing
// it closes every other window of the program.

#include "analysis/AnnotationOptions.h"
#include "app/MainLayout.h"
#include "app/SelectionLoads.h"
#include "app/TitleBlock.h"
#include "platform/WindowRegistry.h"
#include "section/OriginOverride.h"
#include "section/ScaleSetting.h"
#include "state/InitialSettings.h"

#include <QMainWindow>

#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace ostrel {

class MainCommands;
class Prompter;
class ProjectItems;
class SheetView;
class ValueTableView;
struct Session;

class form1 : public QMainWindow {
    Q_OBJECT
public:
    form1(Session& session, Prompter& prompter, QWidget* parent = nullptr);

    // Start-up after the hand-off decision: program folder, defaults, the first table sizes, the
    // project tree, the sign-off line and the title block. Shows nothing.
    void startUp(const QString& programFolder);
    // Gives the window its first size and place inside a screen's available area (the screen less
    // its panels): its preferred size where that fits, else smaller, so that its frame and status bar
    // are on the screen.
    void placeOnScreen(const QRect& availableArea);
    // After start-up, when the command line names a file: clear the tree marks and open it.
    void openCommandLine(const QString& commandLine);
    // An execute string from a second instance.
    void Form_LinkExecute(const QString& command);

    // Redraws the sheet and the value table.
    void huitu();
    // Opens a graph data file. The file reader is installed by the output layer; until then there
    // is none and nothing is opened (a warning says so on the error output).
    void OpenTu(const QString& path);
    void setGraphFileOpener(std::function<void(const QString&)> opener) {
        graphFileOpener_ = std::move(opener);
    }

    // Every tree node black with image 1 (the roots too), as a hand-off or command line leaves it.
    void clearTreeMarks();
    // The tree nodes, for the handlers and tests: the item with a key, or null.
    QTreeWidgetItem* findNode(const QString& key) const;
    static QString nodeKey(const QTreeWidgetItem* item);
    static void setNodeImage(QTreeWidgetItem* item, int image);
    // A new black node under `parent` (or a root when parent is null).
    QTreeWidgetItem* addTreeNode(QTreeWidgetItem* parent, const QString& key, const QString& text, int image);
    // A node for a new measured-section file under "断面选择"; an existing node of that key is kept.
    void addMeasuredSectionNode(const QString& key, const QString& text);

    // The status bar panels 1 to 5.
    QLabel* panel(int number) const;
    WindowRegistry& windows() { return windows_; }
    Session& session() { return session_; }
    Prompter& prompter() { return prompter_; }

    // Controls that other parts of the program draw into or read.
    QToolBar* ToolbarH = nullptr;
    QWidget* ToolbarV = nullptr;
    QWidget* Picture4 = nullptr;
    QTreeWidget* TV1 = nullptr;
    QWidget* PictureH = nullptr;
    QListWidget* List1 = nullptr;
    QWidget* Splitter = nullptr;
    QWidget* Picture2 = nullptr;
    SheetView* Picture1 = nullptr;
    SheetView* Picture3 = nullptr;       // the value table's pages, one below the other,
    ValueTableView* tableArea = nullptr; // in this box of one page that scrolls
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QWidget* FrameXL = nullptr;
    QWidget* FrameDM = nullptr;
    QWidget* FrameShice = nullptr;
    TitleBlock titleBlock; // Text10 to Text15

    // Values of the dialogs that other parts read: the annotation choice (DialogBiao), the origin
    // override of the initial settings (dingwei) and the drawing scale (DialogBili). The dialogs
    // write them; readers never touch a widget.
    AnnotationOptions annotationOptions;
    OriginOverride originOverride;
    ScaleSetting scaleSetting;

    // Sheet or table (menu 查看: 断面图 / 数据表).
    void kantu_Click();
    void kanbiao_Click();

    // The texts of the initial settings (dingwei Text6 to Text16) that outlive the hidden dialog.
    InitialSettings initialSettings;

    // The project tree (ProjectTreeSelection.cpp): a click anywhere and a click on a node.
    void TV1_Click();
    void TV1_NodeClick(QTreeWidgetItem* node);
    // What a node click reloads: the section layer's loads, writing to the status bar, the sheet and
    // the point list.
    SelectionLoads selectionLoads;

    MainCommands* commands = nullptr; // menus, toolbar and left frames (MainCommands.cpp)
    ProjectItems* items = nullptr;    // adding and deleting routes and sections (ProjectItems.cpp)

    // The layout pass, callable for tests.
    void Form_Resize();
    int leftPaneWidth() const { return leftPaneWidth_; }

signals:
    // After every redraw (huitu): windows that work on the analysis tables look whether their tables
    // still stand.
    void sheetRedrawn();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void connectSheetDrawing();
    void buildStatusBar();
    QWidget* buildCommandFrame(const QString& name, const QStringList& captions);
    void fillProjectTree(const QString& programFolder);
    void fillTitleBlock(const QString& programFolder);
    void layoutLeftPane();
    void connectProjectTree();
    void installSelectionLoads();

    bool splitterEvent(QEvent* event);
    bool horizontalBarEvent(QEvent* event);
    bool sheetEvent(QEvent* event);
    bool tableEvent(QEvent* event);
    bool tableKeyEvent(QEvent* event);
    // Shows or hides the value table (Picture3 and the box it scrolls in).
    void showValueTable(bool shown);
    bool zoomKeyEvent(QEvent* event);

    Session& session_;
    Prompter& prompter_;
    WindowRegistry windows_;
    std::function<void(const QString&)> graphFileOpener_;
    QLabel* panels_[5] = {};
    QWidget* central_ = nullptr;

    int leftPaneWidth_ = LayoutMetrics::kLeftPaneStartWidth;
    int horizontalBarTop_ = LayoutMetrics::kHorizontalBarStartTop; // as placed, before any clamping
    bool draggingSplitter_ = false;
    int splitterGrabX_ = 0;
    bool draggingBar_ = false;
    int barGrabY_ = 0;
    QPoint sheetPressPoint_;
};

} // namespace ostrel
