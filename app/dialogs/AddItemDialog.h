#pragma once
// The two add dialogs, diaAddXL (a route) and DiaAddDM (a design section): a name box Text2, a label,
// 确定 (addok) and 返回 (addcan). A duplicate name shows the duplicate message in the name box,
// selected so that typing replaces it, and keeps the dialog open; a name that breaks the rule of typed names
// (state/ItemNames.h: empty, blanks only, a leading dot, a separator, an invisible character, no GBK form),
// and the duplicate message itself, are refused with a message and the dialog stays open; otherwise the item
// is added (file first, then the node) and the dialog closes.

#include "app/ProjectItemFiles.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ostrel {

class Prompter;

class AddItemDialog : public QDialog {
    Q_OBJECT
public:
    struct Actions {
        // True when the name is taken: a node of the kind with this text, or a file on disk.
        std::function<bool(const QString& name)> isDuplicate;
        // Creates the file and adds the node; an error text, or "" when the item was added.
        std::function<QString(const QString& name)> add;
    };

    AddItemDialog(const AddItemSpec& spec, Prompter& prompter, Actions actions, QWidget* parent = nullptr);

    void addok_Click();
    void addcan_Click();

    QLabel* Label1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* addok = nullptr;
    QPushButton* addcan = nullptr;

private:
    AddItemSpec spec_;
    Prompter& prompter_;
    Actions actions_;
};

} // namespace ostrel
