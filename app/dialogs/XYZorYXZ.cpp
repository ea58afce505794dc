/*
 * Lets the user choose whether coordinate lines are read X, Y, Z or Y, X, Z, and writes the choice
 * into the shared state. The constructor builds the two radio buttons and then, through Form_Load,
 * checks the one that matches state_.YXZ. 确定 copies OptYXZ into YXZ and empties A. Every way of
 * cancelling goes through reject, which sets A to "Cancel" and leaves YXZ alone, so the caller
 * reads A after exec to tell the two outcomes apart.
 */
#include "app/dialogs/XYZorYXZ.h"

#include "state/SharedState.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ostrel {

XYZorYXZ::XYZorYXZ(SharedState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("XYZorYXZ"));
    setWindowTitle(QStringLiteral("数据格式"));
    Frame1 = new QGroupBox(QStringLiteral("坐标数据格式"), this);
    OptXYZ = new QRadioButton(QStringLiteral("X、Y、Z"), Frame1);
    OptXYZ->setObjectName(QStringLiteral("OptXYZ"));
    OptYXZ = new QRadioButton(QStringLiteral("Y、X、Z"), Frame1);
    OptYXZ->setObjectName(QStringLiteral("OptYXZ"));
    auto* options = new QHBoxLayout(Frame1);
    options->addWidget(OptXYZ);
    options->addWidget(OptYXZ);
    OKButton = new QPushButton(QStringLiteral("确定"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true); // Enter takes the order chosen
    CancelButton = new QPushButton(QStringLiteral("取消"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* column = new QVBoxLayout(this);
    column->addWidget(Frame1);
    column->addLayout(buttons);
    setFixedSize(sizeHint());

    connect(OKButton, &QPushButton::clicked, this, &XYZorYXZ::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &XYZorYXZ::CancelButton_Click);
    Form_Load();
}

// Both buttons share Frame1 as their parent, so radio exclusivity leaves exactly one checked at
// opening.
void XYZorYXZ::Form_Load() {
    (state_.YXZ ? OptYXZ : OptXYZ)->setChecked(true);
}

void XYZorYXZ::OKButton_Click() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    state_.YXZ = OptYXZ->isChecked();
    state_.A = QString();
    QApplication::restoreOverrideCursor();
    accept();
}

void XYZorYXZ::CancelButton_Click() {
    reject();
}

// Esc and the window frame also end here, so they set A just as 取消 does.
void XYZorYXZ::reject() {
    state_.A = QStringLiteral("Cancel");
    QDialog::reject();
}

} // namespace ostrel
