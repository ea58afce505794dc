/*
 * Runs the initial-settings dialog: eleven boxes of project and section settings, plus the
 * optional origin override in Text4 and Text5, which Check1 enables. The owner fills the boxes
 * with showSettings and showOriginOverride and reads them back with typedSettings and
 * typedOriginOverride; the dialog changes nothing outside its own widgets. 确定 checks the override
 * and, if it passes, writes its normalised form back into the boxes before accepting; 取消 only
 * rejects. Key presses in the seven section boxes are caught by eventFilter, which asks nextFocus
 * where Enter and the arrow keys lead.
 */
#include "app/dialogs/dingwei.h"

#include "app/InitialSettingsApply.h"
#include "platform/FocusSelection.h"
#include "platform/LayoutTabOrder.h"
#include "platform/Prompter.h"
#include "platform/RefusedCharacters.h"
#include "platform/TypedNumberBoxes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace ostrel {

namespace {

const QString kTip = QStringLiteral("若由程序自动计算则为空");

} // namespace

dingwei::dingwei(Prompter& prompter, QWidget* parent) : QDialog(parent), prompter_(prompter) {
    setObjectName(QStringLiteral("dingwei"));
    setWindowTitle(QStringLiteral("初始设置"));
    // start is a default-built InitialSettings, so the boxes open with its default texts. Text4
    // and Text5 instead open with kOriginFromFile and disabled, matching the unticked Check1.
    const InitialSettings start;
    Text4 = makeBox("Text4", kOriginFromFile, 15);
    Text5 = makeBox("Text5", kOriginFromFile, 15);
    Text6 = makeBox("Text6", start.Text6, 15);
    Text7 = makeBox("Text7", start.Text7, 15);
    Text8 = makeBox("Text8", start.Text8, 15);
    Text9 = makeBox("Text9", start.Text9, 50);
    Text10 = makeBox("Text10", start.Text10, 15);
    Text11 = makeBox("Text11", start.Text11, 50);
    Text12 = makeBox("Text12", start.Text12, 50);
    Text13 = makeBox("Text13", start.Text13, 50);
    Text14 = makeBox("Text14", start.Text14, 50);
    Text15 = makeBox("Text15", start.Text15, 50);
    Text16 = makeBox("Text16", start.Text16, 50);
    Text4->setEnabled(false);
    Text5->setEnabled(false);
    Text6->setToolTip(kTip);
    Text13->setToolTip(kTip);
    // Only these seven section boxes are steered by eventFilter; the six project boxes Text11 to
    // Text16 are not watched and keep their usual key handling.
    for (QLineEdit* box : {Text4, Text5, Text6, Text7, Text8, Text10, Text9})
        box->installEventFilter(this);

    Check1 = new QCheckBox(QStringLiteral("设计断面后定位"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    dingok = new QPushButton(QStringLiteral("确定"), this);
    dingok->setObjectName(QStringLiteral("dingok"));
    dingcan = new QPushButton(QStringLiteral("取消"), this);
    dingcan->setObjectName(QStringLiteral("dingcan"));
    // Neither button is the default: Enter moves between the boxes instead.
    dingok->setAutoDefault(false);
    dingcan->setAutoDefault(false);
    buildLayout();

    connect(Check1, &QCheckBox::clicked, this, &dingwei::Check1_Click);
    connect(dingok, &QPushButton::clicked, this, &dingwei::dingok_Click);
    connect(dingcan, &QPushButton::clicked, this, &dingwei::dingcan_Click);
}

// The box is parented to the dialog and the validator to the box, so Qt deletes both along with
// the dialog.
QLineEdit* dingwei::makeBox(const char* name, const QString& text, int selected) {
    auto* box = new QLineEdit(text, this);
    box->setObjectName(QString::fromUtf8(name));
    // Each box is a line of the project settings file: a line end pasted into one would shift the
    // lines after it.
    box->setValidator(refusingValidator(QString(), box));
    selectOnFocus(box, selected);
    return box;
}

void dingwei::buildLayout() {
    auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };

    auto* Frame2 = new QGroupBox(QStringLiteral("工程属性"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* project = new QGridLayout(Frame2);
    // Each caption is paired with its box, and the rows of the 工程属性 frame follow this order, one
    // row each.
    const std::pair<const char*, QLineEdit*> rows[] = {{"项目名称:", Text11}, {"合 同 号:", Text12},
                                                       {"建设单位:", Text13}, {"设计单位:", Text14},
                                                       {"施工单位:", Text15}, {"监理单位:", Text16}};
    int row = 0;
    for (const auto& [caption, box] : rows) {
        project->addWidget(label(caption), row, 0);
        project->addWidget(box, row++, 1);
    }

    auto* Frame1 = new QGroupBox(QStringLiteral("断面设置"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* section = new QGridLayout(Frame1);
    Label4_ = label("设计断面原点距设计线距离:");
    Label5_ = label("设计断面原点距路面高差:");
    section->addWidget(Label4_, 0, 0);
    section->addWidget(Text4, 0, 1);
    section->addWidget(Label5_, 0, 2);
    section->addWidget(Text5, 0, 3);
    section->addWidget(label("断面桩号:"), 1, 0);
    section->addWidget(Text6, 1, 1);
    section->addWidget(label("桩号冠名:"), 1, 2);
    section->addWidget(Text7, 1, 3);
    section->addWidget(label("围岩类型:"), 2, 0);
    section->addWidget(Text8, 2, 1);
    section->addWidget(label("断面名称:"), 2, 2);
    section->addWidget(Text10, 2, 3);
    section->addWidget(label("工程名称:"), 3, 0);
    section->addWidget(Text9, 3, 1, 1, 3);
    Text4->setMaximumWidth(70);
    Text5->setMaximumWidth(70);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Check1);
    buttons->addStretch();
    buttons->addWidget(dingok);
    buttons->addWidget(dingcan);

    auto* column = new QVBoxLayout(this);
    column->addWidget(Frame2);
    column->addWidget(Frame1);
    column->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(520, 0)));
    // The boxes were made in the order of the file and the keys, not of the frames.
    tabInLayoutOrder(this);
}

// Text4 and Text5 are not part of InitialSettings; they are read separately by
// typedOriginOverride.
InitialSettings dingwei::typedSettings() const {
    InitialSettings s;
    s.Text6 = Text6->text();
    s.Text7 = Text7->text();
    s.Text8 = Text8->text();
    s.Text9 = Text9->text();
    s.Text10 = Text10->text();
    s.Text11 = Text11->text();
    s.Text12 = Text12->text();
    s.Text13 = Text13->text();
    s.Text14 = Text14->text();
    s.Text15 = Text15->text();
    s.Text16 = Text16->text();
    return s;
}

OriginOverride dingwei::typedOriginOverride() const {
    OriginOverride origin;
    origin.Check1 = Check1->isChecked() ? 1 : 0;
    origin.Text4 = Text4->text();
    origin.Text5 = Text5->text();
    return origin;
}

void dingwei::showSettings(const InitialSettings& s) {
    Text6->setText(s.Text6);
    Text7->setText(s.Text7);
    Text8->setText(s.Text8);
    Text9->setText(s.Text9);
    Text10->setText(s.Text10);
    Text11->setText(s.Text11);
    Text12->setText(s.Text12);
    Text13->setText(s.Text13);
    Text14->setText(s.Text14);
    Text15->setText(s.Text15);
    Text16->setText(s.Text16);
}

void dingwei::showOriginOverride(const OriginOverride& origin) {
    // Enables the two boxes according to the tick, as Check1_Click does, but keeps the given texts
    // instead of resetting them.
    const bool ticked = origin.Check1 == 1;
    Check1->setChecked(ticked);
    Text4->setEnabled(ticked);
    Text5->setEnabled(ticked);
    Text4->setText(origin.Text4);
    Text5->setText(origin.Text5);
}

// Ticking starts both boxes at "0"; unticking puts kOriginFromFile back, so any text typed while
// ticked is lost.
void dingwei::Check1_Click() {
    const bool ticked = Check1->isChecked();
    Text4->setEnabled(ticked);
    Text5->setEnabled(ticked);
    const QString text = ticked ? QStringLiteral("0") : kOriginFromFile;
    Text4->setText(text);
    Text5->setText(text);
}

void dingwei::dingok_Click() {
    // A ticked override of nan or 1e308 is named with its box and the text, as in every window; the
    // override's own rule below refuses what begins with no number.
    if (Check1->isChecked() && !typedNumbersTaken(prompter_, {{Label4_, Text4}, {Label5_, Text5}}))
        return; // the dialog stays open for the correction
    // An empty refusal means the override is accepted; a non-empty one is the message shown to the
    // user.
    const QString refusal = originOverrideRefusal(typedOriginOverride());
    if (!refusal.isEmpty()) {
        // The focus goes to Text5 when originTextTaken accepts Text4's text, and to Text4
        // otherwise, so when both boxes are wrong Text4 is corrected first.
        QLineEdit* refused = originTextTaken(Text4->text()) ? Text5 : Text4;
        const QPointer<dingwei> alive(this);
        prompter_.inform(refusal, windowTitle());
        if (alive)
            giveFocusBackSelected(refused);
        return; // the dialog stays open for the correction
    }
    // The boxes are rewritten with the normalised override before accept, so the owner's next
    // typedOriginOverride reads the normalised texts.
    showOriginOverride(normalisedOriginOverride(typedOriginOverride()));
    accept();
}

void dingwei::dingcan_Click() {
    reject();
}

// Enter, Return, Right and Down go forward; Left and Up go back; any other key gives null, and
// eventFilter then lets the key reach the box. For example, Down in Text6 returns Text7, while Up
// in Text7 returns Text9, not Text6.
QWidget* dingwei::nextFocus(QObject* box, int key) const {
    const bool forward =
        key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Right || key == Qt::Key_Down;
    const bool back = key == Qt::Key_Left || key == Qt::Key_Up;
    if (!forward && !back)
        return nullptr;
    struct Step {
        const QLineEdit* from;
        QWidget* forward;
        QWidget* back;
    };
    // Each entry holds a box, the widget forward leads to and the widget back leads to. Text9's
    // back entry is null because its backward keys are handled separately below.
    const Step steps[] = {
        {Text4, Text5, Text9},  {Text5, Text6, Text4},  {Text6, Text7, Text5},    {Text7, Text8, Text9},
        {Text8, Text10, Text7}, {Text10, Text9, Text8}, {Text9, dingok, nullptr},
    };
    for (const Step& step : steps) {
        if (step.from != box)
            continue;
        if (forward)
            return step.forward;
        // From Text9 only Up goes back (to Text10); Left leaves the focus where it is.
        if (box == Text9)
            return key == Qt::Key_Up ? Text10 : nullptr;
        return step.back;
    }
    return nullptr;
}

bool dingwei::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The key is consumed whenever it has a target, so Left and Right never move the text
        // cursor inside these boxes.
        if (QWidget* next = nextFocus(watched, key)) {
            next->setFocus();
            return true;
        }
        // Left in Text9 is taken and does nothing.
        if (watched == Text9 && key == Qt::Key_Left)
            return true;
    }
    // Other events, and keys with no step, go on to the default handling.
    return QDialog::eventFilter(watched, event);
}

} // namespace ostrel
