#pragma once
// Adding and deleting project items from the tree: routes and design sections through their add
// dialogs, and the deletion of a route, a design section, the selected measured section or all
// measured sections. A file is created before its node is added and deleted before its node is
// removed, so the tree never shows an item without a file; a failure is a message.

#include "app/ProjectItemFiles.h"

#include <QString>
#include <memory>

class QTreeWidgetItem;

namespace ostrel {

class AddItemDialog;
class form1;

class ProjectItems {
public:
    explicit ProjectItems(form1& window) : window_(window) {}

    // 增加线路 / 增加设计断面: the add dialog of the kind, modal.
    void zengXL_Click();
    void zengDM_Click();
    // 删除线路 / 删除设计断面 / 删除当前所选 / 删除全部断面.
    void shanXL_Click();
    void shanDM_Click();
    void CommandMove_Click();
    void CommandMoveAll_Click();

    // The add dialog of a kind, not shown (the commands show it; tests drive it).
    std::unique_ptr<AddItemDialog> makeAddDialog(const AddItemSpec& spec);

private:
    QString programFolder() const;
    bool isDuplicate(const AddItemSpec& spec, const QString& name) const;
    QString addItem(const AddItemSpec& spec, const QString& name);
    void showAddDialog(const AddItemSpec& spec);
    QTreeWidgetItem* lastMarkedNode(const QString& keyPrefix) const;
    // Deletes the red node of a kind after the question; true when it was deleted.
    bool deleteMarkedItem(ItemKind kind, const QString& keyPrefix, const QString& title);
    void writeRouteListAfterDeletion();

    form1& window_;
};

} // namespace ostrel
