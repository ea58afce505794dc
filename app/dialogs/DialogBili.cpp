#include "app/dialogs/DialogBili.h"

#include "app/SettingsValues.h"
#include "platform/FocusSelection.h"
#include "platform/Prompter.h"
#include "platform/TypedNumberBoxes.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace ostrel {

DialogBili::DialogBili(Prompter& prompter, QWidget* parent) : QDialog(parent), prompter_(prompter) {
    setObjectName(QStringLiteral("DialogBili"));
    setWindowTitle(QStringLiteral("绘图比例"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xFF, 0xFF)); // &H00FFFFC0& (blue, green, red)
    setPalette(p);

    Label1 = new QLabel(QStringLiteral("绘图比例 1："), this);
    Text1 = new QLineEdit(QStringLiteral("100"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    selectValueOnOpening(Text1, 15);
    OKButton = new QPushButton(QStringLiteral("确定"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true); // Enter in the scale box confirms the scale typed
    CancelButton = new QPushButton(QStringLiteral("取消"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(OKButton, 1, 0);
    grid->addWidget(CancelButton, 1, 1);
    setFixedSize(sizeHint());

    connect(OKButton, &QPushButton::clicked, this, &DialogBili::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &DialogBili::CancelButton_Click);
}

std::optional<QString> DialogBili::ask(const QString& scaleText) {
    shownText_ = scaleText;
    Text1->setText(scaleText);
    Text2.clear();
    exec();
    if (Text2 != QStringLiteral("OK"))
        return std::nullopt;
    return Text1->text();
}

void DialogBili::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Every opening starts in the scale box, whichever button had the focus when it was hidden, so
    // a scale typed at once goes into the box and Enter confirms it.
    Text1->setFocus(Qt::OtherFocusReason);
}

void DialogBili::OKButton_Click() {
    if (!typedNumbersTaken(prompter_, {{Label1, Text1}}))
        return;
    if (!scaleFromText(Text1->text())) {
        const QPointer<DialogBili> alive(this);
        prompter_.inform(scaleRefusal(), windowTitle());
        if (alive)
            giveFocusBackSelected(Text1);
        return;
    }
    Text2 = QStringLiteral("OK");
    accept();
}

void DialogBili::CancelButton_Click() {
    reject();
}

void DialogBili::reject() {
    // 取消, Esc and the window frame alike: the scale in force stays, in the box too.
    Text2 = QStringLiteral("Ca");
    Text1->setText(shownText_);
    QDialog::reject();
}

} // namespace ostrel
