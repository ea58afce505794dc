#include "app/ProjectItems.h"

#include "app/MainWindow.h"
#include "app/ProjectListing.h"
#include "app/dialogs/AddItemDialog.h"
#include "platform/Prompter.h"
#include "state/AtomicFile.h"
#include "state/ProgramFolder.h"
#include "state/Session.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>

namespace ostrel {

namespace {

const QColor kMarked(Qt::red);

QString deletePrompt(const QString& nodeText) {
    return QStringLiteral("确定删除:") + nodeText;
}

// Detaches a node from its parent (or the tree's top level) and frees it.
void removeNode(QTreeWidgetItem* node) {
    delete node;
}

} // namespace

QString ProjectItems::programFolder() const {
    return window_.session().state.FilePosition.toText();
}

std::unique_ptr<AddItemDialog> ProjectItems::makeAddDialog(const AddItemSpec& spec) {
    AddItemDialog::Actions actions;
    actions.isDuplicate = [this, spec](const QString& name) { return isDuplicate(spec, name); };
    actions.add = [this, spec](const QString& name) { return addItem(spec, name); };
    return std::make_unique<AddItemDialog>(spec, window_.prompter(), std::move(actions), &window_);
}

void ProjectItems::showAddDialog(const AddItemSpec& spec) {
    std::unique_ptr<AddItemDialog> dialog = makeAddDialog(spec);
    window_.windows().add(spec.dialogName, dialog.get());
    dialog->exec();
}

void ProjectItems::zengXL_Click() {
    showAddDialog(routeAddSpec());
}

void ProjectItems::zengDM_Click() {
    showAddDialog(designSectionAddSpec());
}

bool ProjectItems::isDuplicate(const AddItemSpec& spec, const QString& name) const {
    for (QTreeWidgetItemIterator it(window_.TV1); *it; ++it)
        if (form1::nodeKey(*it).startsWith(spec.keyPrefix) && (*it)->text(0) == name)
            return true;
    // A file of that name without a node counts too: adding must never empty an existing file. On a
    // file system that ignores letter case this also catches names that differ only in case.
    return QFileInfo::exists(itemFilePath(programFolder(), spec.kind, name));
}

QString ProjectItems::addItem(const AddItemSpec& spec, const QString& name) {
    QTreeWidgetItem* root = window_.findNode(spec.rootKey);
    if (!root)
        return QStringLiteral("项目树中没有\"%1\"").arg(spec.rootKey);
    const QString error = createItemFile(itemFilePath(programFolder(), spec.kind, name));
    if (!error.isEmpty())
        return error;
    window_.addTreeNode(root, spec.keyPrefix + name, name, kImageItem);
    return QString();
}

QTreeWidgetItem* ProjectItems::lastMarkedNode(const QString& keyPrefix) const {
    QTreeWidgetItem* marked = nullptr;
    for (QTreeWidgetItemIterator it(window_.TV1); *it; ++it)
        if (form1::nodeKey(*it).startsWith(keyPrefix) && (*it)->foreground(0).color() == kMarked)
            marked = *it;
    return marked;
}

bool ProjectItems::deleteMarkedItem(ItemKind kind, const QString& keyPrefix, const QString& title) {
    QTreeWidgetItem* node = lastMarkedNode(keyPrefix);
    if (!node)
        return false;
    Prompter& prompter = window_.prompter();
    if (!prompter.confirmDestructive(deletePrompt(node->text(0)), title))
        return false;
    // The file first: when it cannot be deleted the node stays, so the tree still shows the file.
    const QString error = deleteItemFile(itemFilePath(programFolder(), kind, node->text(0)));
    if (!error.isEmpty()) {
        prompter.inform(error, title);
        return false;
    }
    removeNode(node);
    return true;
}

void ProjectItems::writeRouteListAfterDeletion() {
    QStringList names;
    for (QTreeWidgetItemIterator it(window_.TV1); *it; ++it)
        if (form1::nodeKey(*it).startsWith(kRouteKeyPrefix))
            names.append((*it)->text(0));
    const QString error = writeRouteList(programFolder(), names);
    if (!error.isEmpty())
        window_.prompter().inform(error, QStringLiteral("删除线路"));
}

void ProjectItems::shanXL_Click() {
    if (!deleteMarkedItem(ItemKind::Route, kRouteKeyPrefix, QStringLiteral("删除线路")))
        return;
    writeRouteListAfterDeletion();
    window_.session().state.XLming = QString();
    window_.panel(2)->setText(QStringLiteral("线路:")); // it named the route just deleted
}

void ProjectItems::shanDM_Click() {
    if (!deleteMarkedItem(ItemKind::DesignSection, kDesignKeyPrefix, QStringLiteral("删除设计断面")))
        return;
    window_.session().state.DMming = QString();
    window_.panel(3)->setText(QStringLiteral("断面:"));
}

void ProjectItems::CommandMove_Click() {
    deleteMarkedItem(ItemKind::MeasuredSection, kMeasuredKeyPrefix, QStringLiteral("删除所选断面"));
    // Also after No and without a selection: no measured section is selected any more.
    window_.session().state.shujuF = QString();
    window_.List1->clear();
}

void ProjectItems::CommandMoveAll_Click() {
    const QString title = QStringLiteral("删除全部实测断面");
    Prompter& prompter = window_.prompter();
    if (!prompter.confirmDestructive(QStringLiteral("此操作将删除全部实测断面,是否继续?"), title))
        return;
    // The files the tree lists: a hidden file in the folder (a temporary file of a save in progress,
    // say) is none of the user's measured sections.
    const QDir folder(measuredFolder(programFolder()));
    const QStringList files = measuredSectionFiles(programFolder());
    QStringList failures;
    for (const QString& file : files) {
        const QString error = deleteItemFile(folder.filePath(file));
        if (!error.isEmpty()) {
            failures.append(error); // its node stays
            continue;
        }
        if (QTreeWidgetItem* node = window_.findNode(kMeasuredKeyPrefix + file))
            removeNode(node);
    }
    if (!failures.isEmpty())
        prompter.inform(failures.join(u'\n'), title);
    window_.session().state.shujuF = QString();
    window_.List1->clear();
}

} // namespace ostrel
