/*
 * form1 builds the main window's widgets by hand and places them with the pure layout functions.
 * One event filter routes the mouse and key input of the bars, the sheet, the table and the two
 * keyboard sinks. The constructor makes the controls first and only then ProjectItems,
 * MainCommands and the subsystem commands, each of which is given the window. startUp resets the
 * shared state and fills the project tree and title block from the program folder. Every resize
 * runs Form_Resize, which lays out both panes and redraws through huitu; splitter and bar drags
 * store leftPaneWidth_ and horizontalBarTop_ for later passes to read.
 */
#include "app/MainWindow.h"

#include "analysis/FramePainter.h"
#include "analysis/SheetPainter.h"
#include "analysis/SheetRedraw.h"
#include "analysis/ValueTablePainter.h"
#include "app/CommandLine.h"
#include "app/MainCommands.h"
#include "app/MainLayout.h"
#include "app/ProjectItems.h"
#include "app/ProjectListing.h"
#include "app/ProjectSettingsFile.h"
#include "app/SheetView.h"
#include "app/ShutdownOrder.h"
#include "app/SubsystemCommands.h"
#include "app/TreeImages.h"
#include "app/ValueTableView.h"
#include "app/VerticalCaptionButton.h"
#include "platform/Prompter.h"
#include "platform/UniformListRows.h"
#include "state/Session.h"
#include "state/TextFile.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

#include <cstdio>

namespace ostrel {

namespace {

// Each tree node keeps its key in this role of column 0; nodeKey reads it and findNode compares
// against it.
constexpr int kKeyRole = Qt::UserRole;
// The left strip's command buttons: 435 x 1875 twips at 15 twips a pixel, one below the other at
// tops 0, 1860 and 3720 twips (each overlaps the one above by a pixel), in a strip just wider.
constexpr int kFrameButtonWidth = 29;
constexpr int kFrameButtonHeight = 125;
constexpr int kFrameButtonStep = 124;
// The buttons sit at x 1, so the strip leaves one pixel on each side of them.
constexpr int kStripWidth = kFrameButtonWidth + 2; // ToolbarV
const QColor kRightPaneColour(0xC0, 0xC0, 0xFF);   // light blue
const QColor kBarDragColour(0x80, 0x80, 0x80);
// The window's size where the screen has room for it, pixels.
constexpr int kPreferredWidth = 1200;
// The constructor's resize and placeOnScreen both start from this preferred size.
constexpr int kPreferredHeight = 860;

// A plain QWidget paints no background of its own, so the palette colour shows only with auto-fill
// switched on.
void setBackground(QWidget* widget, const QColor& colour) {
    widget->setAutoFillBackground(true);
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    widget->setPalette(p);
}

void applyRect(QWidget* widget, const PixelRect& r) {
    widget->setGeometry(r.x, r.y, r.width, r.height);
}

} // namespace

form1::form1(Session& session, Prompter& prompter, QWidget* parent)
    : QMainWindow(parent), session_(session), prompter_(prompter) {
    setObjectName(QStringLiteral("form1"));
    setWindowTitle(QStringLiteral("Ostrel 隧道开挖测量控制"));
    buildControls();
    buildStatusBar();
    connectSheetDrawing();
    connectProjectTree();
    installSelectionLoads();
    items = new ProjectItems(*this);
    commands = new MainCommands(*this);
    installSubsystemCommands(*this);
    resize(kPreferredWidth, kPreferredHeight);
}

// The result excludes the frame, and setGeometry on a top-level window takes the geometry without
// the frame, so the two match.
void form1::placeOnScreen(const QRect& availableArea) {
    const PixelRect place = initialWindowGeometry(
        {availableArea.x(), availableArea.y(), availableArea.width(), availableArea.height()},
        kPreferredWidth, kPreferredHeight);
    setGeometry(place.x, place.y, place.width, place.height);
}

void form1::buildControls() {
    ToolbarH = addToolBar(QStringLiteral("ToolbarH"));
    ToolbarH->setObjectName(QStringLiteral("ToolbarH"));
    ToolbarH->setMovable(false);

    central_ = new QWidget(this);
    setCentralWidget(central_);

    ToolbarV = new QWidget(central_);
    ToolbarV->setObjectName(QStringLiteral("ToolbarV"));
    FrameXL =
        buildCommandFrame(QStringLiteral("FrameXL"), {QStringLiteral("增加线路"), QStringLiteral("删除线路"),
                                                      QStringLiteral("编辑线路参数")});
    FrameDM = buildCommandFrame(
        QStringLiteral("FrameDM"),
        {QStringLiteral("增加设计断面"), QStringLiteral("删除设计断面"), QStringLiteral("编辑断面参数")});
    FrameShice = buildCommandFrame(
        QStringLiteral("FrameShice"),
        {QStringLiteral("导入断面数据"), QStringLiteral("删除当前所选"), QStringLiteral("删除全部断面")});

    Picture4 = new QWidget(central_);
    Picture4->setObjectName(QStringLiteral("Picture4"));
    setBackground(Picture4, Qt::white);
    // Picture4 is watched only for its resizes, which re-run the left pane's layout.
    Picture4->installEventFilter(this);
    TV1 = new QTreeWidget(Picture4);
    TV1->setObjectName(QStringLiteral("TV1"));
    TV1->setHeaderHidden(true);
    PictureH = new QWidget(Picture4);
    PictureH->setObjectName(QStringLiteral("PictureH"));
    PictureH->setCursor(Qt::SizeVerCursor);
    setBackground(PictureH, palette().color(QPalette::Button));
    PictureH->installEventFilter(this);
    // With mouse tracking on, moves arrive without a pressed button too; the bar handler moves the
    // bar only while the left button is held.
    PictureH->setMouseTracking(true);
    List1 = new QListWidget(Picture4);
    List1->setObjectName(QStringLiteral("List1"));
    sizeRowsByTheWidest(List1); // a section's points are up to 50005 lines

    Splitter = new QWidget(central_);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    Splitter->setCursor(Qt::SizeHorCursor);
    setBackground(Splitter, palette().color(QPalette::Button));
    Splitter->installEventFilter(this);

    Picture2 = new QWidget(central_);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    setBackground(Picture2, kRightPaneColour);
    Picture1 = new SheetView(Picture2);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->installEventFilter(this);
    tableArea = new ValueTableView(session_, titleBlock, kRightPaneColour, Picture2);
    tableArea->setObjectName(QStringLiteral("Picture3Area"));
    Picture3 = tableArea->table();
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->installEventFilter(this);
    // At start the sheet is visible and the value table is hidden.
    showValueTable(false);

    // Keyboard sinks: they take the focus so that the arrow keys zoom the sheet and scroll the table.
    Combo1 = new QComboBox(central_);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->installEventFilter(this);
    Combo2 = new QComboBox(central_);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->installEventFilter(this);
}

void form1::connectSheetDrawing() {
    // The painter reads the session and title block each time it paints, so a redraw only needs
    // Picture1->update().
    Picture1->setPainter([this](QPainter& painter, const QSize& size) {
        paintSheet(painter, size, boxWidthTwipsOf(*Picture1), session_, titleBlock, annotationOptions);
    });
    // The value table paints its own pages (ValueTableView).
}

// Three captions give tops 0, 124 and 248, so the last button ends at 248 + 125 = 373, the height
// startUp gives FrameShice. Each frame starts hidden; startUp shows only FrameShice.
QWidget* form1::buildCommandFrame(const QString& name, const QStringList& captions) {
    auto* frame = new QWidget(ToolbarV);
    frame->setObjectName(name);
    int top = 0;
    for (const QString& caption : captions) {
        auto* button = new VerticalCaptionButton(caption, frame);
        button->setGeometry(1, top, kFrameButtonWidth, kFrameButtonHeight);
        button->setEnabled(false); // each command is switched on where it is built
        top += kFrameButtonStep;
    }
    frame->hide();
    return frame;
}

void form1::buildStatusBar() {
    const QString texts[5] = {QStringLiteral("就绪"), QStringLiteral("线路:"), QStringLiteral("断面:"),
                              QStringLiteral("工程:"), QStringLiteral("Ostrel")};
    for (int i = 0; i < 5; ++i) {
        panels_[i] = new QLabel(texts[i], this);
        panels_[i]->setObjectName(QStringLiteral("sbarPanel%1").arg(i + 1));
        // The first and last panels keep their natural width; panels 2 to 4 share the spare width.
        statusBar()->addWidget(panels_[i], i == 0 || i == 4 ? 0 : 1);
    }
}

QLabel* form1::panel(int number) const {
    // Panel numbers are 1-based; any number outside 1 to 5 gives null.
    return number >= 1 && number <= 5 ? panels_[number - 1] : nullptr;
}

void form1::startUp(const QString& programFolder) {
    SharedState& s = session_.state;
    // The state is reset first, so the values set below override the start values.
    s.resetToStartValues();
    s.FilePosition = programFolder;
    prompter_.folders().setStartFolder(programFolder);
    session_.tables.sizeStartTables();
    Picture2->show();
    ToolbarV->setFixedWidth(kStripWidth);
    // The frame starts 19 pixels down and is 373 high, the bottom edge of its third button.
    FrameShice->setGeometry(0, 19, kStripWidth, 373);
    FrameShice->show();
    s.DMpian = 0;
    s.DMgao = 0;
    // The section-chainage box of the initial settings is empty at start.
    s.DMhao = QString();
    removeProjectLeftoverTemporaries(programFolder);
    fillProjectTree(programFolder);
    fillTitleBlock(programFolder);
    s.BL = 100;
    s.PI = PI_LITERAL;
}

void form1::fillProjectTree(const QString& programFolder) {
    TV1->clear();
    QTreeWidgetItem* parentItem = nullptr;
    for (const TreeNodeSpec& spec : listProjectNodes(programFolder)) {
        // A node with an empty parentKey becomes a top-level node and the parent of the nodes
        // after it. A child goes under the latest top-level node, not the node its parentKey
        // names; a child listed before any top-level node is added at the top level.
        QTreeWidgetItem* item =
            addTreeNode(spec.parentKey.isEmpty() ? nullptr : parentItem, spec.key, spec.text, spec.image);
        if (spec.parentKey.isEmpty())
            parentItem = item;
    }
    TV1->expandAll();
}

void form1::fillTitleBlock(const QString& programFolder) {
    // The installation supplies the settings file; a missing or short one leaves the values empty.
    // One that exists but cannot be read is said, and the values stay empty too.
    const ProjectSettingsRead settings = readProjectSettings(programFolder);
    if (!settings.error.isEmpty())
        prompter_.inform(settings.error, QStringLiteral("项目设置"));
    titleBlock = titleBlockFromSettings(settings.lines);
    session_.state.Cs1 = settings.lines[0];
    session_.state.Cs2 = settings.lines[1];
    session_.state.Cs3 = settings.lines[2];
}

QTreeWidgetItem* form1::addTreeNode(QTreeWidgetItem* parent, const QString& key, const QString& text,
                                    int image) {
    // A null parent puts the node at the top level of TV1.
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TV1);
    item->setText(0, text);
    item->setData(0, kKeyRole, key);
    setNodeImage(item, image);
    item->setForeground(0, QColor(Qt::black));
    return item;
}

void form1::addMeasuredSectionNode(const QString& key, const QString& text) {
    // A key already in the tree is ignored, so a section is listed once; without the
    // measured-sections root nothing is added.
    if (findNode(key))
        return;
    QTreeWidgetItem* root = findNode(kMeasuredRootKey);
    if (!root)
        return;
    addTreeNode(root, key, text, kImageItem);
    root->setExpanded(true);
}

QTreeWidgetItem* form1::findNode(const QString& key) const {
    // Walks the whole tree in pre-order and returns the first node with the key.
    for (QTreeWidgetItemIterator it(TV1); *it; ++it)
        if (nodeKey(*it) == key)
            return *it;
    return nullptr;
}

QString form1::nodeKey(const QTreeWidgetItem* item) {
    return item->data(0, kKeyRole).toString();
}

void form1::setNodeImage(QTreeWidgetItem* item, int image) {
    item->setIcon(0, treeImage(image));
}

void form1::clearTreeMarks() {
    // Every node goes back to black text and the plain item image.
    for (QTreeWidgetItemIterator it(TV1); *it; ++it) {
        (*it)->setForeground(0, QColor(Qt::black));
        setNodeImage(*it, kImageItem);
    }
}

void form1::openCommandLine(const QString& commandLine) {
    // The marks are cleared and the right pane is shown even when the command line holds no path.
    clearTreeMarks();
    Picture2->show();
    const std::optional<QString> path = pathFromCommandLine(commandLine);
    if (!path)
        return;
    session_.state.filename = *path;
    OpenTu(*path);
}

void form1::Form_LinkExecute(const QString& command) {
    // "Max", "Count" and "ShowTime" are accepted and do nothing; so does anything unknown.
    if (const std::optional<QString> commandLine = commandLineFromExecuteString(command))
        openCommandLine(*commandLine);
}

void form1::OpenTu(const QString& path) {
    // With no opener installed, the path is reported on standard error and nothing is opened.
    if (!graphFileOpener_) {
        std::fprintf(stderr, "Ostrel: graph data files cannot be opened in this build: %s\n",
                     qPrintable(path));
        return;
    }
    graphFileOpener_(path);
}

void form1::huitu() {
    // The summary values and the title values first; the paint handlers then draw from them.
    huituValues(session_);
    Picture1->update();
    tableArea->layOutPages(); // a table may take more pages or fewer now
    emit sheetRedrawn();
}

void form1::kantu_Click() {
    Picture1->show();
    showValueTable(false);
}

void form1::kanbiao_Click() {
    Picture1->hide();
    showValueTable(true);
    // Combo2 takes the focus so that the arrow keys scroll the table.
    Combo2->setFocus();
}

void form1::showValueTable(bool shown) {
    Picture3->setVisible(shown);
    tableArea->setVisible(shown);
}

void form1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void form1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // A resize while minimised made no layout pass: the window back takes the one of its size now.
    if (event->type() == QEvent::WindowStateChange && !isMinimized())
        Form_Resize();
}

void form1::Form_Resize() {
    if (isMinimized())
        return; // no layout pass while minimised
    // The toolbar and status heights stay 0 because the central widget's size already excludes the
    // toolbar and the status bar; the panes then start at y 1.
    MainLayoutInput in;
    in.stripWidth = ToolbarV->width();
    in.leftPaneWidth = leftPaneWidth_;
    in.innerWidth = central_->width();
    in.innerHeight = central_->height();
    const MainLayout layout = layoutMainWindow(in);
    // The strip takes the full height of the central widget.
    ToolbarV->setGeometry(0, 0, in.stripWidth, central_->height());
    applyRect(Picture4, layout.leftPane);
    applyRect(Splitter, layout.splitter);
    applyRect(Picture2, layout.rightPane);
    applyRect(Picture1, layout.sheet);
    // The table page gets the same rectangle as the sheet, so switching between them keeps the
    // place.
    tableArea->placePage(QRect(layout.sheet.x, layout.sheet.y, layout.sheet.width, layout.sheet.height));
    // The keyboard sinks sit just beyond the right edge.
    Combo1->move(central_->width(), 0);
    Combo2->move(central_->width(), 0);
    layoutLeftPane();
    // Every layout pass ends with a redraw.
    huitu();
}

void form1::layoutLeftPane() {
    // The bar keeps the place it was given (at start, or by dragging it); a pane too small for it
    // only shows it higher, so the tree gets its height back when the window grows again.
    const int barTop = clampHorizontalBarTop(horizontalBarTop_, Picture4->height());
    const LeftPaneLayout layout = ostrel::layoutLeftPane(Picture4->width(), Picture4->height(), barTop);
    applyRect(TV1, layout.tree);
    applyRect(PictureH, layout.horizontalBar);
    applyRect(List1, layout.pointList);
}

void form1::closeEvent(QCloseEvent* event) {
    // An editor holding unsaved work asks whether to save it; its user may choose to stay, and the
    // program then stays too, every other window untouched.
    QString refused;
    // The windows that may ask are unloaded first. If one of them refuses, refused is non-empty
    // and the close is ignored before the shutdown order runs.
    windows_.unloadInOrder(windowsAskingBeforeShutdown(), &refused);
    if (!refused.isEmpty()) {
        event->ignore();
        return;
    }
    windows_.unloadInOrder(shutdownOrder());
    event->accept();
}

// A handler that returns true consumes the event. A resize of Picture4 is relaid out and then
// still passed on to the base filter.
bool form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Splitter)
        return splitterEvent(event);
    if (watched == PictureH)
        return horizontalBarEvent(event);
    if (watched == Picture1)
        return sheetEvent(event);
    if (watched == Picture3)
        return tableEvent(event);
    if (watched == Combo1)
        return zoomKeyEvent(event);
    if (watched == Combo2)
        return tableKeyEvent(event);
    if (watched == Picture4 && event->type() == QEvent::Resize)
        layoutLeftPane();
    return QMainWindow::eventFilter(watched, event);
}

bool form1::splitterEvent(QEvent* event) {
    // Events other than mouse events pass on; the position is in the splitter's own coordinates.
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse)
        return false;
    const int x = static_cast<int>(mouse->position().x());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            draggingSplitter_ = true;
            splitterGrabX_ = x;
            setBackground(Splitter, kBarDragColour);
            // The bar is raised so it draws above the panes while it is dragged.
            Splitter->raise();
        }
        return true;
    case QEvent::MouseMove:
        if (draggingSplitter_ && mouse->buttons() == Qt::LeftButton && x != splitterGrabX_)
            Splitter->move(Splitter->x() + x - splitterGrabX_, Splitter->y());
        return true;
    case QEvent::MouseButtonRelease:
        // A release without a press on the bar is consumed and changes nothing.
        if (!draggingSplitter_)
            return true;
        draggingSplitter_ = false;
        setBackground(Splitter, palette().color(QPalette::Button));
        // The left edge under the pointer becomes the new pane width; Form_Resize then lays out
        // every pane with it.
        leftPaneWidth_ = leftPaneWidthAfterSplitterRelease(Splitter->x() + x - splitterGrabX_, Picture4->x(),
                                                           central_->width());
        Form_Resize();
        return true;
    default:
        return false;
    }
}

bool form1::horizontalBarEvent(QEvent* event) {
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse)
        return false;
    const int y = static_cast<int>(mouse->position().y());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            draggingBar_ = true;
            barGrabY_ = y;
            setBackground(PictureH, kBarDragColour);
        }
        return true;
    case QEvent::MouseMove:
        if (draggingBar_ && mouse->buttons() == Qt::LeftButton && y != barGrabY_)
            PictureH->move(0, clampHorizontalBarTop(PictureH->y() + y - barGrabY_, Picture4->height()));
        return true;
    case QEvent::MouseButtonRelease:
        if (!draggingBar_)
            return true;
        draggingBar_ = false;
        setBackground(PictureH, palette().color(QPalette::Button));
        // The bar's place is kept for later passes; layoutLeftPane clamps it again against the
        // pane's current height.
        horizontalBarTop_ = PictureH->y();
        layoutLeftPane();
        return true;
    default:
        return false;
    }
}

bool form1::sheetEvent(QEvent* event) {
    // mouse is null for events other than mouse events; only the mouse cases below use it.
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        sheetPressPoint_ = mouse->position().toPoint();
        // Combo1 takes the focus so the Up and Down keys zoom the sheet.
        Combo1->setFocus();
        return true;
    case QEvent::MouseButtonRelease: {
        // Panning keeps the sheet under the pointer; it is not redrawn.
        const QPoint moved = mouse->position().toPoint() - sheetPressPoint_;
        // A press at (10, 10) and a release at (60, 30) move the sheet 50 to the right and 20
        // down.
        Picture1->move(Picture1->pos() + moved);
        return true;
    }
    case QEvent::MouseButtonDblClick:
        Picture1->hide();
        showValueTable(true);
        Combo2->setFocus();
        return true;
    default:
        return false;
    }
}

bool form1::tableEvent(QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        Combo2->setFocus(); // so that the keys scroll the table
        // Returns false so the table still receives the press.
        return false;
    }
    if (event->type() != QEvent::MouseButtonDblClick)
        return false;
    showValueTable(false);
    Picture1->show();
    Combo1->setFocus();
    return true;
}

bool form1::tableKeyEvent(QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    // Whether the key is consumed is left to scrollByKey.
    return tableArea->scrollByKey(static_cast<QKeyEvent*>(event)->key());
}

bool form1::zoomKeyEvent(QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    const ZoomKey zoom = key == Qt::Key_Up     ? ZoomKey::Up
                         : key == Qt::Key_Down ? ZoomKey::Down
                                               : ZoomKey::Other;
    const QRect g = Picture1->geometry();
    // Down stops once the sheet is no taller than the right pane.
    const PixelRect r = zoomSheet({g.x(), g.y(), g.width(), g.height()}, Picture2->height(), zoom);
    applyRect(Picture1, r);
    huitu();
    // Every key press is consumed, Other included, and the sheet is redrawn even when its size did
    // not change.
    return true;
}

} // namespace ostrel
