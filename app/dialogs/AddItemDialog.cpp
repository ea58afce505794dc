#include "app/dialogs/AddItemDialog.h"

#include "platform/FocusSelection.h"
#include "platform/Prompter.h"
#include "state/ItemNames.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ostrel {

AddItemDialog::AddItemDialog(const AddItemSpec& spec, Prompter& prompter, Actions actions, QWidget* parent)
    : QDialog(parent), spec_(spec), prompter_(prompter), actions_(std::move(actions)) {
    setObjectName(spec.dialogName);
    setWindowTitle(spec.caption);
    Label1 = new QLabel(spec.label, this);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    addok = new QPushButton(QStringLiteral("确定"), this);
    addok->setObjectName(QStringLiteral("addok"));
    // Enter in the name box presses 确定, as the box is the dialog's only input.
    addok->setDefault(true);
    addcan = new QPushButton(QStringLiteral("返回"), this);
    addcan->setObjectName(QStringLiteral("addcan"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(Text2, 1, 0, 1, 2);
    grid->addWidget(addok, 2, 0);
    grid->addWidget(addcan, 2, 1);
    setFixedSize(sizeHint().expandedTo(QSize(260, 0)));

    connect(addok, &QPushButton::clicked, this, &AddItemDialog::addok_Click);
    connect(addcan, &QPushButton::clicked, this, &AddItemDialog::addcan_Click);
    selectValueOnOpening(Text2, 15);
}

void AddItemDialog::addok_Click() {
    const QString typed = Text2->text();
    // The duplicate message still in the box is no name: say so instead of doing nothing.
    if (typed == spec_.duplicateMessage) {
        prompter_.inform(QStringLiteral("名称重复，请输入另一个名称"), spec_.caption);
        return;
    }
    // The one rule of typed names: an empty name or one of blanks only is a message, not a silent close.
    const QString problem = itemNameProblem(typed);
    if (!problem.isEmpty()) {
        prompter_.inform(problem, spec_.caption);
        return;
    }
    const QString name = itemName(typed);
    if (actions_.isDuplicate(name)) {
        // Selected in the box, so that the next name typed replaces it rather than joins it.
        Text2->setText(spec_.duplicateMessage);
        Text2->setFocus();
        Text2->selectAll();
        return;
    }
    const QString error = actions_.add(name);
    if (!error.isEmpty()) {
        prompter_.inform(error, spec_.caption);
        return;
    }
    accept();
}

void AddItemDialog::addcan_Click() {
    Text2->clear();
    reject();
}

} // namespace ostrel
