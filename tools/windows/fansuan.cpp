/*
 * Builds the inverse computation window: a fixed-width left column holds the file-read button, the
 * X, Y and Z boxes of a single point and eight hint labels, and the result list List1 takes the
 * rest of the width. The menu bar repeats the two reading commands and adds save, cancel and
 * return. Both reading paths check for a selected route, hand the work to the inverse computation
 * and append its lines to List1, which the save writes out as a result list file. The window keeps
 * references to the session and the prompter, so both must outlive it.
 */
#include "tools/windows/fansuan.h"

#include "platform/FieldNavigation.h"
#include "platform/FocusSelection.h"
#include "platform/ListTexts.h"
#include "platform/MenuCommands.h"
#include "platform/ObjectNames.h"
#include "platform/TypedNumberBoxes.h"
#include "platform/UniformListRows.h"
#include "platform/WaitCursor.h"
#include "state/NumberText.h"
#include "tools/InverseComputation.h"
#include "tools/PointFileRequest.h"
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
#include <QVBoxLayout>

namespace ostrel {

namespace {

// Number of characters a box selects when it takes the focus, both through chainFields and in
// Command2_Click.
constexpr int kSelectedOnFocus = 15;
// Fixed width of the left column in pixels; List1 gets stretch 1, so it alone grows with the
// window.
constexpr int kLeftColumnWidth = 240;

// The hint beside the commands, one label a piece; line 2 states the fields of the result file in
// the order it holds them (number, the point's X, Y, Z, then chainage, offset, design elevation).
const char* const kHints[] = {
    "提示:",
    "1.读入坐标的文件格式应为“序",
    "号,X坐标,Y坐标,Z坐标”格式",
    "2.计算返回的成果文件的格式为",
    "“序号,X坐标,Y坐标,Z坐标,",
    "桩号,偏距,设计高程”",
    "3.单点反查输入坐标后点击“输",
    "入加点坐标”即可",
};
// Object names of the hint labels, paired by index with kHints; the loop runs over
// std::size(kHints), so each new hint needs a name here too.
const char* const kHintNames[] = {"Label1", "Label2", "Label3", "Label4",
                                  "Label5", "Label6", "Label7", "Label9"};

} // namespace

// WA_DeleteOnClose deletes the window when it closes, which is why the handlers guard with
// QPointer after modal prompts.
fansuan::fansuan(Session& session, Prompter& prompter, QWidget* parent)
    : QMainWindow(parent), session_(session), prompter_(prompter) {
    setObjectName(QStringLiteral("fansuan"));
    setWindowTitle(QStringLiteral("线路桩号反查"));
    setWindowFlag(Qt::Window, true);
    setAttribute(Qt::WA_DeleteOnClose);
    // Must run before buildMenus and chainFields, which use the widget pointers that are still
    // nullptr until it has run.
    buildControls();
    buildMenus();
    // Each triple names a box, the widget after it and the one before it; Text7 has none before
    // it, and Text9 leads on to Command2.
    chainFields(this, {{Text7, Text8, nullptr}, {Text8, Text9, Text7}, {Text9, Command2, Text8}},
                kSelectedOnFocus);
    resize(760, 480);
}

void fansuan::buildControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);

    Frame1 = named(new QGroupBox(QStringLiteral("桩号反查"), central), "Frame1");
    Command1 = named(new QPushButton(QStringLiteral("从文件读入坐标"), Frame1), "Command1");
    auto* fileBox = new QVBoxLayout(Frame1);
    fileBox->addWidget(Command1);

    Frame2 = named(new QGroupBox(QStringLiteral("加点"), central), "Frame2");
    auto* single = new QGridLayout(Frame2);
    // Each row stores its new label and box through these pointers into the member fields, so a
    // single loop creates and places all three rows.
    const std::tuple<QLabel**, QLineEdit**, const char*, const char*, const char*> rows[] = {
        {&Label8, &Text7, "Label8", "Text7", "加点坐标(X):"},
        {&Label13, &Text8, "Label13", "Text8", "加点坐标(Y):"},
        {&Label12, &Text9, "Label12", "Text9", "加点高程(Z):"},
    };
    int row = 0;
    for (const auto& [label, box, labelName, boxName, caption] : rows) {
        *label = named(new QLabel(QString::fromUtf8(caption), Frame2), labelName);
        *box = named(new QLineEdit(Frame2), boxName);
        single->addWidget(*label, row, 0);
        single->addWidget(*box, row, 1);
        ++row;
    }
    Command2 = named(new QPushButton(QStringLiteral("输入加点坐标"), Frame2), "Command2");
    // After the loop, row is 3, so the button spans both columns below the Z row.
    single->addWidget(Command2, row, 0, 1, 2);

    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(Frame1);
    left->addWidget(Frame2);
    for (size_t i = 0; i < std::size(kHints); ++i) {
        auto* hint = named(new QLabel(QString::fromUtf8(kHints[i]), central), kHintNames[i]);
        left->addWidget(hint);
    }
    left->addStretch(1);
    auto* leftColumn = new QWidget(central);
    leftColumn->setLayout(left);
    leftColumn->setFixedWidth(kLeftColumnWidth);

    List1 = named(new QListWidget(central), "List1");
    sizeRowsByTheWidest(List1);

    auto* layout = new QHBoxLayout(central);
    layout->addWidget(leftColumn);
    layout->addWidget(List1, 1);

    connect(Command1, &QPushButton::clicked, this, &fansuan::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &fansuan::Command2_Click);
}

void fansuan::buildMenus() {
    // piliang and jiazhuang call the same handlers as the two buttons.
    addMenuCommands<fansuan>(this, {{&piliang, "piliang", "读取坐标", &fansuan::Command1_Click},
                                    {&jiazhuang, "jiazhuang", "加点", &fansuan::Command2_Click},
                                    {&baocun, "baocun", "保存成果", &fansuan::baocun_Click},
                                    {&quxiao, "quxiao", "取消本次计算", &fansuan::quxiao_Click},
                                    {&fanhui, "fanhui", "返回", &fansuan::fanhui_Click}});
}

QStringList fansuan::resultLines() const {
    return listTexts(List1);
}

void fansuan::showMessage(const QString& text, const QString& title) {
    prompter_.inform(text, title, MessageIcon::Exclamation);
}

// pointStore and List1 are emptied before the route check, so a refused or cancelled read still
// leaves both empty.
void fansuan::Command1_Click() {
    session_.tables.pointStore.clear();
    List1->clear();
    if (session_.state.XLming.isEmpty()) {
        const ForwardMessage m = noRouteSelectedMessage();
        showMessage(m.text, m.title);
        return;
    }
    // The file dialog is modal and the window may be closed, and so deleted, while it is open;
    // alive is null afterwards.
    const QPointer<fansuan> alive(this);
    const std::optional<QString> path =
        prompter_.openFile(pointFileOpenRequest(QStringLiteral("fansuan.Command1")));
    // A missing or empty path means the dialog was cancelled.
    if (!alive || !path || path->isEmpty())
        return;
    InverseRun run;
    {
        // The busy cursor covers only the computation, so it is gone before the list is filled and
        // any message is shown.
        WaitCursor busy;
        run = inverseFromPointFile(session_, *path);
    }
    List1->addItems(run.lines);
    if (const std::optional<ForwardMessage> message = inverseFileMessage(session_, *path, run))
        showMessage(message->text, message->title);
}

void fansuan::Command2_Click() {
    const QPointer<fansuan> alive(this);
    // The X box takes the focus with its text selected before any check, so a refused click still
    // leaves the user in X.
    Text7->setFocus();
    Text7->setSelection(0, kSelectedOnFocus);
    if (session_.state.XLming.isEmpty()) {
        const ForwardMessage m = noRouteSelectedMessage();
        showMessage(m.text, m.title);
        return;
    }
    if (Text7->text().isEmpty()) {
        showMessage(QStringLiteral("请填写X坐标!"), QStringLiteral("X坐标为空"));
        // The message box is modal; the focus is given back only if the window still exists.
        if (alive)
            giveFocusBackSelected(Text7);
        return;
    }
    if (Text8->text().isEmpty()) {
        showMessage(QStringLiteral("请填写Y坐标!"), QStringLiteral("Y坐标为空"));
        if (alive)
            giveFocusBackSelected(Text8);
        return;
    }
    // An empty Z counts as elevation 0 and the box shows that 0.
    if (Text9->text().isEmpty())
        Text9->setText(QStringLiteral("0"));
    // The three boxes are checked together; a refusal leaves the list as it was.
    if (!typedNumbersTaken(prompter_, {{Label8, Text7}, {Label13, Text8}, {Label12, Text9}}))
        return;
    const InverseInput point{leadingNumber(Text7->text()), leadingNumber(Text8->text()),
                             leadingNumber(Text9->text())};
    InverseRun run;
    {
        WaitCursor busy;
        // The computation also receives the number of rows already in List1.
        run = inverseSinglePoint(session_, point, List1->count());
    }
    addRowsInView(List1, run.lines);
    if (run.stop)
        showMessage(run.stop->text, run.stop->title);
}

void fansuan::baocun_Click() {
    saveResultList(prompter_, resultLines(),
                   {QStringLiteral("文件已存在,是否覆盖?"), QStringLiteral("保存数据")},
                   QStringLiteral("fansuan.baocun"));
}

// Only the list is emptied; pointStore stays until the next file read clears it.
void fansuan::quxiao_Click() {
    List1->clear();
}

void fansuan::fanhui_Click() {
    close();
}

} // namespace ostrel
