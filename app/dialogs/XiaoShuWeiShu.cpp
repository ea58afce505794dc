/*
 * Asks for the number of decimals used for computed results and stores it through
 * SharedState::setDecimals. ask builds a fresh dialog on the stack and runs it modally, so each
 * showing starts again from the default. 默认 writes the default at once and closes. 确定 first lets
 * typedNumbersTaken refuse texts such as nan, then lets decimalsFromText decide the count. On a
 * refusal the dialog stays open and the box is selected again.
 */
#include "app/dialogs/XiaoShuWeiShu.h"

#include "app/SettingsValues.h"
#include "platform/FocusSelection.h"
#include "platform/Prompter.h"
#include "platform/TypedNumberBoxes.h"
#include "state/SharedState.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace ostrel {

namespace {
// Used both as the box's starting text and by 默认, so the two always agree.
constexpr int kDefaultDecimals = 3;
constexpr int kSelectedOnFocus = 15;
} // namespace

XiaoShuWeiShu::XiaoShuWeiShu(SharedState& state, Prompter& prompter, QWidget* parent)
    : QDialog(parent), state_(state), prompter_(prompter) {
    setObjectName(QStringLiteral("XiaoShuWeiShu"));
    setWindowTitle(QStringLiteral("FIXT"));
    Label1 = new QLabel(QStringLiteral("请输入成果小数位数"), this);
    Text2 = new QLineEdit(QString::number(kDefaultDecimals), this);
    Text2->setObjectName(QStringLiteral("Text2"));
    selectValueOnOpening(Text2, kSelectedOnFocus); // 4 typed at once replaces the 3
    Command5 = new QPushButton(QStringLiteral("默认"), this);
    Command5->setObjectName(QStringLiteral("Command5"));
    Command9 = new QPushButton(QStringLiteral("确定"), this);
    Command9->setObjectName(QStringLiteral("Command9"));
    // Enter after typing the decimals accepts them; "默认" only when it is pressed itself.
    Command9->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(Text2, 1, 0, 1, 2);
    grid->addWidget(Command5, 2, 0);
    grid->addWidget(Command9, 2, 1);
    setFixedSize(sizeHint());

    connect(Command5, &QPushButton::clicked, this, &XiaoShuWeiShu::Command5_Click);
    connect(Command9, &QPushButton::clicked, this, &XiaoShuWeiShu::Command9_Click);
}

void XiaoShuWeiShu::ask(SharedState& state, Prompter& prompter, QWidget* parent) {
    XiaoShuWeiShu dialog(state, prompter, parent);
    dialog.exec();
}

void XiaoShuWeiShu::Command5_Click() {
    Text2->setText(QString::number(kDefaultDecimals));
    state_.setDecimals(kDefaultDecimals);
    accept();
}

void XiaoShuWeiShu::Command9_Click() {
    if (!typedNumbersTaken(prompter_, {{Label1, Text2}}))
        return;
    const std::optional<int> decimals = decimalsFromText(Text2->text());
    if (!decimals) {
        // The message box runs its own event loop, and the dialog may be destroyed during it. The
        // QPointer then turns null, so the focus is only given back to a box that still exists.
        const QPointer<XiaoShuWeiShu> alive(this);
        prompter_.inform(decimalsRefusal(), windowTitle());
        if (alive)
            giveFocusBackSelected(Text2);
        return;
    }
    // Only a count that decimalsFromText accepted reaches the shared state; a refused text leaves
    // the stored decimals unchanged.
    state_.setDecimals(*decimals);
    accept();
}

} // namespace ostrel
