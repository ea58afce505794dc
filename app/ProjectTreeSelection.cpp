// The project tree's clicks: the root images on any click, and on a node click the red mark of its
// kind, the selection field of its kind and the reload of the whole selection.

#include "app/MainWindow.h"

#include "app/ProjectListing.h"
#include "platform/Prompter.h"
#include "platform/UnselectedLookDelegate.h"
#include "state/FaultMessage.h"
#include "state/Session.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>

#include <exception>
#include <functional>

namespace ostrel {

namespace {

const QColor kMarked(Qt::red); // colour 255: the selected node of its kind
const QColor kUnmarked(Qt::black);

bool isMarked(const QTreeWidgetItem* node) {
    return node->foreground(0).color() == kMarked;
}

Value* selectionFieldOf(SharedState& state, NodeKind kind) {
    switch (kind) {
    case NodeKind::Route:
        return &state.XLming;
    case NodeKind::DesignSection:
        return &state.DMming;
    case NodeKind::MeasuredSection:
        return &state.shujuF;
    case NodeKind::Root:
    case NodeKind::Other:
        break;
    }
    return nullptr;
}

void showRootImages(QTreeWidget* tree) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (form1::nodeKey(*it).startsWith(QStringLiteral("TV1")))
            form1::setNodeImage(*it, (*it)->isExpanded() ? kImageExpandedRoot : kImageCollapsedRoot);
}

// Runs a handler on every click and double click anywhere in the tree: nodes, branches, empty space.
class TreeClickFilter : public QObject {
public:
    TreeClickFilter(QObject* parent, std::function<void()> onClick)
        : QObject(parent), onClick_(std::move(onClick)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick)
            onClick_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onClick_;
};

} // namespace

void form1::connectProjectTree() {
    TV1->setSelectionMode(QAbstractItemView::NoSelection);
    // The selection shows only by the red marks, which the view's own highlight would otherwise paint
    // over, and the node that the view makes current after a delete does not look selected.
    TV1->setItemDelegate(new UnselectedLookDelegate(TV1));
    connect(TV1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { TV1_NodeClick(node); });
    TV1->viewport()->installEventFilter(new TreeClickFilter(TV1, [this] { TV1_Click(); }));
    // Expanding by the branch arrow or the keyboard shows the right root image at once.
    connect(TV1, &QTreeWidget::itemExpanded, this, [this] { showRootImages(TV1); });
    connect(TV1, &QTreeWidget::itemCollapsed, this, [this] { showRootImages(TV1); });
}

void form1::installSelectionLoads() {
    SelectionView view;
    view.designSection.huitu = [this] { huitu(); };
    view.designSection.showSectionStatus = [this](const QString& text) { panel(3)->setText(text); };
    view.showRouteStatus = [this](const QString& text) { panel(2)->setText(text); };
    view.showPointList = [this](const QStringList& lines) {
        List1->clear();
        List1->addItems(lines);
    };
    selectionLoads = selectionLoadsFor(session_, prompter_, originOverride, scaleSetting, view);
}

void form1::TV1_Click() {
    List1->setFocus();
    showRootImages(TV1);
}

void form1::TV1_NodeClick(QTreeWidgetItem* node) {
    if (!node)
        return;
    SharedState& state = session_.state;
    const NodeKind kind = nodeKindOfKey(nodeKey(node));
    if (Value* field = selectionFieldOf(state, kind)) {
        const QString prefix = keyPrefixOf(kind);
        for (QTreeWidgetItemIterator it(TV1); *it; ++it)
            if (nodeKey(*it).startsWith(prefix))
                (*it)->setForeground(0, kUnmarked);
        node->setForeground(0, kMarked);
        if (kind == NodeKind::MeasuredSection)
            setNodeImage(node, kImageSelectedItem);
        *field = node->text(0);
    }
    for (QTreeWidgetItemIterator it(TV1); *it; ++it) {
        if (isMarked(*it))
            setNodeImage(*it, kImageSelectedItem);
        else if (!nodeKey(*it).startsWith(QStringLiteral("TV1")))
            setNodeImage(*it, kImageItem);
    }
    // A table index out of range in a loader ends the reload with a message, never the program.
    try {
        runSelectionLoads(state, selectionLoads);
    } catch (const std::exception& fault) {
        prompter_.inform(faultMessage(fault), QStringLiteral("错误"));
    }
}

} // namespace ostrel
