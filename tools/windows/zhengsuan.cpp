/*
 * Builds the forward computation window and connects each button and menu command through
 * runGuarded, so a std::exception thrown by any of them ends in a message rather than ending the
 * program. The batch and single-station handlers copy their boxes into structs that the
 * computation may rewrite, then write the offset boxes back and replace List1 through showList.
 * Command3_Click streams lines into List1 through a callback that checks the window still exists.
 * The decimals dialog and the point plot are hooks that the owner fills in; when they are unset,
 * their commands do nothing or show a message.
 */
#include "tools/windows/zhengsuan.h"

#include "platform/FieldNavigation.h"
#include "platform/FocusSelection.h"
#include "platform/ListTexts.h"
#include "platform/ObjectNames.h"
#include "platform/TypedNumberBoxes.h"
#include "platform/UniformListRows.h"
#include "platform/WaitCursor.h"
#include "state/FaultMessage.h"
#include "tools/BatchStations.h"
#include "tools/ChainageListFile.h"
#include "tools/ForwardMessages.h"
#include "tools/ResultListFile.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

namespace ostrel {

namespace {

// A box selects this many characters when it gets the focus.
constexpr int kSelectedOnFocus = 15;
// Fixed width of the left column in pixels; List1 takes the remaining width.
constexpr int kLeftColumnWidth = 230;

// Tooltip shared by every single-station control and by the file button Command3.
const char kSingleStationTip[] = "单点计算直接在加桩内输入";

} // namespace

zhengsuan::zhengsuan(Session& session, Prompter& prompter, QWidget* parent)
    : QMainWindow(parent), session_(session), prompter_(prompter) {
    setObjectName(QStringLiteral("zhengsuan"));
    setWindowTitle(QStringLiteral("线路坐标计算"));
    setWindowFlag(Qt::Window, true);
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    buildMenus();
    // Must follow buildControls, because the chain uses the box pointers it fills in.
    setFieldOrder();
    resize(720, 480);
}

void zhengsuan::buildControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);

    Frame2 = named(new QGroupBox(QStringLiteral("计算设置"), central), "Frame2");
    Option1 = named(new QRadioButton(QStringLiteral("计算中桩坐标"), Frame2), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("不计算中桩坐标"), Frame2), "Option2");
    // The two radio buttons share Frame2 and so exclude each other; Option1->isChecked() is the
    // flag passed to both computations.
    Option1->setChecked(true);
    auto* options = new QVBoxLayout(Frame2);
    options->addWidget(Option1);
    options->addWidget(Option2);

    Frame5 = named(new QGroupBox(QStringLiteral("批量计算"), central), "Frame5");
    auto* batch = new QGridLayout(Frame5);
    // Five rows for start, end, step, left and right; Command1 then lands in row 5, spanning both
    // columns.
    const std::tuple<QLabel**, QLineEdit**, const char*, const char*, const char*> batchRows[] = {
        {&Label1, &Text2, "Label1", "Text2", "起始桩号:"}, {&Label2, &Text3, "Label2", "Text3", "终止桩号:"},
        {&Label3, &Text4, "Label3", "Text4", "桩号间距:"}, {&Label4, &Text5, "Label4", "Text5", "左边桩距:"},
        {&Label7, &Text6, "Label7", "Text6", "右边桩距:"},
    };
    int row = 0;
    for (const auto& [label, box, labelName, boxName, caption] : batchRows) {
        *label = named(new QLabel(QString::fromUtf8(caption), Frame5), labelName);
        *box = named(new QLineEdit(Frame5), boxName);
        batch->addWidget(*label, row, 0);
        batch->addWidget(*box, row, 1);
        ++row;
    }
    Command1 = named(new QPushButton(QStringLiteral("批量计算"), Frame5), "Command1");
    batch->addWidget(Command1, row, 0, 1, 2);

    Frame4 = named(new QGroupBox(QStringLiteral("加桩"), central), "Frame4");
    auto* single = new QGridLayout(Frame4);
    const std::tuple<QLabel**, QLineEdit**, const char*, const char*, const char*> singleRows[] = {
        {&Label8, &Text7, "Label8", "Text7", "加桩桩号:"},
        {&Label13, &Text8, "Label13", "Text8", "左边桩距:"},
        {&Label12, &Text9, "Label12", "Text9", "右边桩距:"},
    };
    // Restarted for the Frame4 grid, so Command2 sits in row 3.
    row = 0;
    for (const auto& [label, box, labelName, boxName, caption] : singleRows) {
        *label = named(new QLabel(QString::fromUtf8(caption), Frame4), labelName);
        *box = named(new QLineEdit(Frame4), boxName);
        single->addWidget(*label, row, 0);
        single->addWidget(*box, row, 1);
        ++row;
    }
    Command2 = named(new QPushButton(QStringLiteral("加桩计算"), Frame4), "Command2");
    single->addWidget(Command2, row, 0, 1, 2);

    Command3 = named(new QPushButton(QStringLiteral("从文件读取桩号、偏距"), central), "Command3");

    const QString tip = QString::fromUtf8(kSingleStationTip);
    // The casts give the braced list a single element type, QWidget*, so it forms one initializer
    // list.
    for (QWidget* widget :
         {static_cast<QWidget*>(Frame4), static_cast<QWidget*>(Label8), static_cast<QWidget*>(Text7),
          static_cast<QWidget*>(Label13), static_cast<QWidget*>(Text8), static_cast<QWidget*>(Label12),
          static_cast<QWidget*>(Text9), static_cast<QWidget*>(Command2), static_cast<QWidget*>(Command3)})
        widget->setToolTip(tip);

    List1 = named(new QListWidget(central), "List1");
    sizeRowsByTheWidest(List1);

    auto* left = new QVBoxLayout;
    left->addWidget(Frame2);
    left->addWidget(Frame5);
    left->addWidget(Frame4);
    left->addWidget(Command3);
    left->addStretch(1);
    auto* leftColumn = new QWidget(central);
    leftColumn->setLayout(left);
    leftColumn->setFixedWidth(kLeftColumnWidth);
    left->setContentsMargins(0, 0, 0, 0);

    auto* layout = new QHBoxLayout(central);
    layout->addWidget(leftColumn);
    layout->addWidget(List1, 1);

    // Every button runs its handler through runGuarded.
    connect(Command1, &QPushButton::clicked, this, [this] { runGuarded(&zhengsuan::Command1_Click); });
    connect(Command2, &QPushButton::clicked, this, [this] { runGuarded(&zhengsuan::Command2_Click); });
    connect(Command3, &QPushButton::clicked, this, [this] { runGuarded(&zhengsuan::Command3_Click); });
}

void zhengsuan::buildMenus() {
    const std::tuple<QAction**, const char*, const char*, void (zhengsuan::*)()> items[] = {
        {&JSJD, "JSJD", "计算成果位数设定", &zhengsuan::JSJD_Click},
        {&piliang, "piliang", "批量计算", &zhengsuan::piliang_Click},
        {&jiazhuang, "jiazhuang", "加桩计算", &zhengsuan::jiazhuang_Click},
        {&baocun, "baocun", "保存计算成果", &zhengsuan::baocun_Click},
        {&CAD, "CAD", "展点到CAD", &zhengsuan::CAD_Click},
        {&quxiao, "quxiao", "取消本次计算", &zhengsuan::quxiao_Click},
        {&fanhui, "fanhui", "返回", &zhengsuan::fanhui_Click},
    };
    for (const auto& [action, name, caption, handler] : items) {
        *action = named(menuBar()->addAction(QString::fromUtf8(caption)), name);
        // The init-capture copies the structured binding, which a C++17 lambda cannot capture
        // directly.
        connect(*action, &QAction::triggered, this, [this, handler = handler] { runGuarded(handler); });
    }
}

void zhengsuan::setFieldOrder() {
    // The first box of a frame keeps the focus on Left and Up.
    chainFields(this,
                {{Text2, Text3, nullptr},
                 {Text3, Text4, Text2},
                 {Text4, Text5, Text3},
                 {Text5, Text6, Text4},
                 {Text6, Command1, Text5},
                 {Text7, Text8, nullptr},
                 {Text8, Text9, Text7},
                 {Text9, Command2, Text8}},
                kSelectedOnFocus);
}

void zhengsuan::runGuarded(void (zhengsuan::*command)()) {
    // A fault in a command ends that command with a message, never the program.
    try {
        (this->*command)();
    } catch (const std::exception& fault) {
        // Every override cursor still set is popped, so the fault message does not appear under a
        // busy cursor left by the failed command.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        // Only std::exception is caught; any other exception still propagates.
        prompter_.inform(faultMessage(fault), QStringLiteral("错误"));
    }
}

QStringList zhengsuan::resultLines() const {
    return listTexts(List1);
}

void zhengsuan::showList(const QStringList& lines) {
    replaceRowsShowingChange(List1, lines);
}

// Unlike the Command1 button, the menu entry does not move the focus to Text7 afterwards.
void zhengsuan::piliang_Click() {
    runBatch();
}

void zhengsuan::jiazhuang_Click() {
    runSingleStation();
}

bool zhengsuan::runBatch() {
    const QPointer<zhengsuan> alive(this);
    Table& pointStore = session_.tables.pointStore;
    // The list is emptied before validation, so a refused batch shows no old rows.
    List1->clear();
    if (!typedNumbersTaken(
            prompter_,
            {{Label1, Text2}, {Label2, Text3}, {Label3, Text4}, {Label4, Text5}, {Label7, Text6}})) {
        // Refused like a batch with an empty box: no stations of an earlier batch stay stored.
        pointStore.clear();
        return false;
    }
    BatchBoxes boxes{Text2->text(), Text3->text(), Text4->text(), Text5->text(), Text6->text()};
    // batchStations may rewrite the boxes, and it may show prompts during which the window closes;
    // alive is checked before any widget is touched.
    const BatchOutcome outcome =
        batchStations(session_, prompter_, boxes, Option1->isChecked(), WaitCursorSetter(setWaitCursor));
    if (!alive)
        return false;
    // Only the two offset boxes are written back; the start, end and step boxes keep their text.
    Text5->setText(boxes.Text5);
    Text6->setText(boxes.Text6);
    showList(outcome.List1);
    // A box the computation names keeps the focus with its text selected and the run counts as
    // failed; Unchanged counts as success.
    switch (outcome.focus) {
    case BatchFocus::Text2:
        giveFocusBackSelected(Text2);
        return false;
    case BatchFocus::Text3:
        giveFocusBackSelected(Text3);
        return false;
    case BatchFocus::Text4:
        giveFocusBackSelected(Text4);
        return false;
    case BatchFocus::Unchanged:
        break;
    }
    return true;
}

bool zhengsuan::runSingleStation() {
    // Unlike runBatch, a refusal here leaves List1 and pointStore as they were.
    if (!typedNumbersTaken(prompter_, {{Label8, Text7}, {Label13, Text8}, {Label12, Text9}}))
        return false;
    const QPointer<zhengsuan> alive(this);
    SingleStationBoxes boxes{Text7->text(), Text8->text(), Text9->text()};
    const std::optional<QStringList> lines = singleStation(session_, prompter_, boxes, Option1->isChecked());
    if (!alive)
        return false;
    Text8->setText(boxes.Text8);
    Text9->setText(boxes.Text9);
    // With no lines, List1 keeps its rows, yet the method still returns true, so Command2_Click
    // moves the focus to Text7.
    if (lines)
        showList(*lines);
    return true;
}

void zhengsuan::Command1_Click() {
    if (runBatch())
        Text7->setFocus();
}

void zhengsuan::Command2_Click() {
    if (runSingleStation())
        Text7->setFocus();
}

void zhengsuan::Command3_Click() {
    const QPointer<zhengsuan> alive(this);
    List1->clear();
    ChainageListView view;
    // setWaitCursor is passed on so that the computation can show the busy cursor while it reads
    // the file.
    view.setWaitCursor = setWaitCursor;
    // The lines come after the file dialog, while which the window may have closed.
    view.addLine = [alive](const QString& line) {
        if (alive)
            alive->List1->addItem(line);
    };
    // The namespace prefix calls the free function of that name, not this member, which would call
    // itself.
    const ChainageListOutcome outcome = ostrel::Command3_Click(session_, prompter_, view);
    if (!alive)
        return;
    // Single-station boxes come back only when the outcome carries them; otherwise the boxes keep
    // their text.
    if (outcome.boxes) {
        Text7->setText(outcome.boxes->Text7);
        Text8->setText(outcome.boxes->Text8);
        Text9->setText(outcome.boxes->Text9);
    }
}

void zhengsuan::baocun_Click() {
    saveResultList(prompter_, resultLines(),
                   {QStringLiteral("文件已存在,是否覆盖?"), QStringLiteral("保存据数")},
                   QStringLiteral("zhengsuan.baocun"));
}

void zhengsuan::CAD_Click() {
    if (showPointPlot)
        showPointPlot(*this);
    else
        showForwardMessage(prompter_, pointPlotMissingMessage());
}

void zhengsuan::JSJD_Click() {
    const QPointer<zhengsuan> alive(this);
    // The focus moves to Text2 even when no decimals dialog was supplied.
    if (showDecimalsDialog)
        showDecimalsDialog();
    if (alive)
        Text2->setFocus();
}

void zhengsuan::quxiao_Click() {
    // Only the list is emptied; the stations stored in pointStore stay.
    List1->clear();
}

void zhengsuan::fanhui_Click() {
    close();
}

} // namespace ostrel
