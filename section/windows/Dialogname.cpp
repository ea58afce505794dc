/*
 * Builds the rename dialog: a reason label, a name box filled with the proposed name, and a red
 * note for refused names. ask runs it modally and reads name() only after acceptance.
 * OKButton_Click checks the typed text with itemNameProblem before accepting, so a refused name
 * never closes the dialog.
 */
#include "section/windows/Dialogname.h"

#include "platform/FocusSelection.h"
#include "state/ItemNames.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ostrel {

namespace {

constexpr int kSelectedOnFocus = 15; // characters selected when the box gets the focus

} // namespace

Dialogname::Dialogname(const QString& DMfile, const QString& reason, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("重命名断面"));
    Reason = new QLabel(reason, this);
    // An empty reason is hidden, so the layout gives it no room.
    Reason->setVisible(!reason.isEmpty());
    Label1 = new QLabel(QStringLiteral("断面名称:"), this);
    TextDMfile = new QLineEdit(this);
    Note = new QLabel(this);
    Note->setStyleSheet(QStringLiteral("color: red"));
    Note->hide();
    OKButton = new QPushButton(QStringLiteral("确定"), this);
    CancelButton = new QPushButton(QStringLiteral("取消"), this);
    OKButton->setDefault(true);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(Label1);
    nameRow->addWidget(TextDMfile);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Reason);
    layout->addLayout(nameRow);
    layout->addWidget(Note);
    layout->addLayout(buttons);

    if (!DMfile.isEmpty())
        TextDMfile->setText(DMfile);
    selectValueOnOpening(TextDMfile, kSelectedOnFocus);
    connect(OKButton, &QPushButton::clicked, this, &Dialogname::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<QString> Dialogname::ask(QWidget* parent, const QString& DMfile, const QString& reason) {
    Dialogname dialog(DMfile, reason, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The dialog object still exists after exec returns, so name() can read the box here.
    return dialog.name();
}

QString Dialogname::name() const {
    // The result is the text passed through itemName, not the raw text of the box.
    return itemName(TextDMfile->text());
}

void Dialogname::OKButton_Click() {
    const QString problem = itemNameProblem(TextDMfile->text());
    if (!problem.isEmpty()) {
        Note->setText(problem);
        Note->show();
        // Focus goes back to the box so the name can be corrected at once. The note stays shown
        // until a later try accepts or replaces it.
        TextDMfile->setFocus();
        return;
    }
    accept();
}

} // namespace ostrel
