/*
 * Builds the annotation dialog as ten radio buttons in three exclusive groups: interval (buttons 1
 * to 6), style (7 and 8) and point numbers (9 and 10, boxed inside the style frame but grouped
 * apart). showOptions writes the shared AnnotationOptions into the buttons and readSelection reads
 * them back. done runs readSelection on every ending and calls takeAnnotationChoice only when the
 * dialog is accepted.
 */
#include "analysis/windows/DialogBiao.h"

#include "analysis/AnnotationChoice.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ostrel {

namespace {

// Caption i belongs to button Option(i + 1); the first six are the intervals 1 to 6, in the order
// readSelection counts them.
const char* const kCaptions[10] = {"全部标注",   "隔一点标注", "隔二点标注", "隔三点标注", "隔四点标注",
                                   "隔五点标注", "法线标注",   "水平标注",   "标注点号",   "不标点号"};

} // namespace

DialogBiao::DialogBiao(AnnotationOptions& options, QWidget* parent) : QDialog(parent), settings_(options) {
    setWindowTitle(QStringLiteral("标注"));
    setObjectName(QStringLiteral("DialogBiao"));
    setModal(true);
    for (int i = 0; i < 10; ++i) {
        options_[i] = new QRadioButton(QString::fromUtf8(kCaptions[i]), this);
        options_[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
    }

    // Three separate option groups: interval, style, point numbers.
    auto* intervalFrame = new QGroupBox(QStringLiteral("标注间距"), this);
    auto* intervalLayout = new QVBoxLayout(intervalFrame);
    auto* intervalGroup = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        intervalLayout->addWidget(options_[i]);
        intervalGroup->addButton(options_[i]);
    }
    auto* styleFrame = new QGroupBox(QStringLiteral("标注方式"), this);
    auto* styleLayout = new QVBoxLayout(styleFrame);
    auto* styleGroup = new QButtonGroup(this);
    for (int i = 6; i < 8; ++i) {
        styleLayout->addWidget(options_[i]);
        styleGroup->addButton(options_[i]);
    }
    auto* numberFrame = new QGroupBox(styleFrame);
    auto* numberLayout = new QVBoxLayout(numberFrame);
    auto* numberGroup = new QButtonGroup(this);
    for (int i = 8; i < 10; ++i) {
        numberLayout->addWidget(options_[i]);
        numberGroup->addButton(options_[i]);
    }
    styleLayout->addWidget(numberFrame);

    OKButton = new QPushButton(QStringLiteral("确定"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("取消"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(intervalFrame);
    layout->addWidget(styleFrame);
    layout->addLayout(buttons);

    connect(OKButton, &QPushButton::clicked, this, &DialogBiao::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &DialogBiao::CancelButton_Click);
    // The buttons start out showing the options as they stand when the dialog is built.
    showOptions();
}

void DialogBiao::showOptions() {
    // An interval outside 1 to 6 shows as button 1, and the setting itself changes only when
    // readSelection runs.
    const int interval =
        settings_.selectedInterval >= 1 && settings_.selectedInterval <= 6 ? settings_.selectedInterval : 1;
    options_[interval - 1]->setChecked(true);
    // Style 8 checks 水平标注 and any other style checks 法线标注, which readSelection then turns into 7.
    options_[settings_.selectedStyle == 8 ? 7 : 6]->setChecked(true);
    options_[settings_.Option9 ? 8 : 9]->setChecked(true);
}

void DialogBiao::readSelection() {
    // If no interval button is checked, the interval keeps its value.
    for (int i = 0; i < 6; ++i)
        if (options_[i]->isChecked())
            settings_.selectedInterval = i + 1;
    settings_.selectedStyle = options_[7]->isChecked() ? 8 : 7;
    settings_.Option9 = options_[8]->isChecked();
}

void DialogBiao::OKButton_Click() {
    accept();
}

void DialogBiao::CancelButton_Click() {
    reject();
}

void DialogBiao::done(int result) {
    // The options are the controls themselves: whatever the user selected stays, also on Cancel;
    // only OK takes the interval and the style into Label1 and Label2.
    readSelection();
    if (result == QDialog::Accepted)
        takeAnnotationChoice(settings_);
    QDialog::done(result);
}

void DialogBiao::closeEvent(QCloseEvent* event) {
    // Closed by the title bar: the dialog is unloaded, and its next use starts from the load values.
    loadAnnotationDialog(settings_);
    // The load values are shown before the base closeEvent runs. That call rejects a visible
    // dialog, so done reads these buttons back, and the load values, not the user's last clicks,
    // end up in the options.
    showOptions();
    QDialog::closeEvent(event);
}

} // namespace ostrel
