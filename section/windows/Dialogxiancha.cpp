/*
 * Builds the import-options dialog and turns its controls into ImportOptions. The tick box toggles
 * a stored rounding value, the radio buttons give the coordinate order, and the text box gives the
 * tolerance. OKButton_Click accepts only a text that passes the shared number check and parses to
 * a value of at least zero. ask returns options() only after acceptance.
 */
#include "section/windows/Dialogxiancha.h"

#include "platform/FocusSelection.h"
#include "platform/TypedNumberBoxes.h"
#include "section/SectionNaming.h"
#include "state/NumberText.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ostrel {

namespace {

constexpr int kSelectedOnFocus = 15; // characters selected when a box gets the focus

} // namespace

Dialogxiancha::Dialogxiancha(const ImportOptions& current, Prompter& prompter, QWidget* parent)
    : QDialog(parent), prompter_(prompter), ZhuanghaoWeishu_(kMetresToMillimetre) {
    setWindowTitle(QStringLiteral("导入设置"));
    Check1 = new QCheckBox(QStringLiteral("桩号取整"), this);
    Frame1 = new QGroupBox(QStringLiteral("坐标数据格式"), this);
    OptXYZ = new QRadioButton(QStringLiteral("X、Y、Z"), Frame1);
    OptYXZ = new QRadioButton(QStringLiteral("Y、X、Z"), Frame1);
    Label1 = new QLabel(QStringLiteral("规算限差:"), this);
    Textxiancha = new QLineEdit(this);
    Textxiancha->setToolTip(QStringLiteral("同一断面测点桩号偏差允许范围"));
    Label2 = new QLabel(QStringLiteral("m"), this);
    Note = new QLabel(this);
    Note->setStyleSheet(QStringLiteral("color: red"));
    Note->hide();
    OKButton = new QPushButton(QStringLiteral("确定"), this);
    CancelButton = new QPushButton(QStringLiteral("取消"), this);
    OKButton->setDefault(true);

    auto* frameLayout = new QHBoxLayout(Frame1);
    frameLayout->addWidget(OptXYZ);
    frameLayout->addWidget(OptYXZ);
    auto* toleranceRow = new QHBoxLayout;
    toleranceRow->addWidget(Label1);
    toleranceRow->addWidget(Textxiancha);
    toleranceRow->addWidget(Label2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Check1);
    layout->addWidget(Frame1);
    layout->addLayout(toleranceRow);
    layout->addWidget(Note);
    layout->addLayout(buttons);

    // Load: the tolerance and order as last confirmed, the tick box unticked.
    Textxiancha->setText(generalNumberText(current.xiancha));
    (current.YXZ ? OptYXZ : OptXYZ)->setChecked(true);
    // The box is unticked on every opening, whatever the given options held. The toggle connection
    // is made after this line, so ZhuanghaoWeishu_ keeps its initial value.
    Check1->setChecked(false);
    selectValueOnOpening(Textxiancha, kSelectedOnFocus);

    // Only a toggle changes the stored rounding, and options() reports the stored value rather
    // than reading the box.
    connect(Check1, &QCheckBox::toggled, this,
            [this](bool ticked) { ZhuanghaoWeishu_ = ticked ? kWholeMetres : kMetresToMillimetre; });
    connect(OKButton, &QPushButton::clicked, this, &Dialogxiancha::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<ImportOptions> Dialogxiancha::ask(QWidget* parent, Prompter& prompter,
                                                const ImportOptions& current) {
    Dialogxiancha dialog(current, prompter, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.options();
}

ImportOptions Dialogxiancha::options() const {
    ImportOptions options;
    // After 确定, this reads a text that plainNumber has already accepted in OKButton_Click.
    options.xiancha = leadingNumber(Textxiancha->text());
    options.YXZ = OptYXZ->isChecked();
    options.ZhuanghaoWeishu = ZhuanghaoWeishu_;
    return options;
}

void Dialogxiancha::OKButton_Click() {
    // An infinite tolerance (inf, 1e308) would put every point of a file into one section.
    const QPointer<Dialogxiancha> alive(this);
    if (!typedNumbersTaken(prompter_, {{Label1, Textxiancha}})) {
        if (alive)
            Note->hide();
        return;
    }
    const std::optional<double> tolerance = plainNumber(Textxiancha->text());
    // The negated comparison also refuses NaN, since NaN fails every comparison. For example, -1
    // and nan are refused, while 0 and 2.5 pass.
    if (!tolerance || !(*tolerance >= 0.0)) {
        Note->setText(QStringLiteral("规算限差须为不小于0的数值（m）"));
        Note->show();
        giveFocusBackSelected(Textxiancha);
        return;
    }
    accept();
}

} // namespace ostrel
