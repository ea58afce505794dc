/*
 * Builds the blast-hole window: a group box holds the chainage, the spacing (0.5 m by default) and
 * the random error (0 by default), together with the compute and save buttons, and List1 sits
 * below it. OKButton_Click checks the three numbers and passes their texts, the optional seed and
 * the origin override to layoutBlastHoles. The layout decides whether List1 is replaced and
 * whether a message is shown. The save writes List1 as a result list file, and 导入断面 writes it to
 * the import hand-off file for importPoints. The session, prompter and dingwei references must
 * outlive the window.
 */
#include "tools/windows/paokong.h"

#include "platform/FieldNavigation.h"
#include "platform/ListTexts.h"
#include "platform/MenuCommands.h"
#include "platform/ObjectNames.h"
#include "platform/TypedNumberBoxes.h"
#include "platform/UniformListRows.h"
#include "platform/WaitCursor.h"
#include "section/PointImport.h"
#include "section/SectionNaming.h"
#include "tools/ResultListFile.h"
#include "tools/windows/ToolWindowFonts.h"

#include <QAction>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace ostrel {

namespace {

// Number of characters a box selects when it takes the focus.
constexpr int kSelectedOnFocus = 15;

} // namespace

paokong::paokong(Session& session, Prompter& prompter, const OriginOverride& dingwei, QWidget* parent)
    : QMainWindow(parent), session_(session), prompter_(prompter), dingwei_(dingwei) {
    setObjectName(QStringLiteral("paokong"));
    setWindowTitle(QStringLiteral("周边眼炮位计算"));
    setWindowFlag(Qt::Window, true);
    setAttribute(Qt::WA_DeleteOnClose);
    // The font is set before the children exist, so the widgets inherit it unless they set their
    // own, as List1 does.
    setFont(toolWindowFont());
    buildControls();
    buildMenus();
    // Enter and arrow links: Text3 leads to OKButton, although the tab order set in buildControls
    // puts OKButton between Text2 and Text3.
    chainFields(this, {{Text1, Text2, nullptr}, {Text2, Text3, Text1}, {Text3, OKButton, Text2}},
                kSelectedOnFocus);
    resize(460, 520);
}

void paokong::buildControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    Frame1 = named(new QGroupBox(QStringLiteral("周边眼炮位设置"), central), "Frame1");
    Label5 = named(new QLabel(QStringLiteral("断面桩号:"), Frame1), "Label5");
    Text1 = named(new QLineEdit(Frame1), "Text1");
    Label1 = named(new QLabel(QStringLiteral("炮孔间距:"), Frame1), "Label1");
    Text2 = named(new QLineEdit(QStringLiteral("0.5"), Frame1), "Text2");
    Label3 = named(new QLabel(QStringLiteral("m"), Frame1), "Label3");
    Label8 = named(new QLabel(QStringLiteral("随机误差:"), Frame1), "Label8");
    Text3 = named(new QLineEdit(QStringLiteral("0"), Frame1), "Text3");
    Text3->setToolTip(QStringLiteral("计算炮位在断面法线方向上的偏差值"));
    Label7 = named(new QLabel(QStringLiteral("m"), Frame1), "Label7");
    OKButton = named(new QPushButton(QStringLiteral("计算"), Frame1), "OKButton");
    SaveButton = named(new QPushButton(QStringLiteral("保存"), Frame1), "SaveButton");

    // Three rows of label, box, unit and button; only the box column stretches.
    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(Label5, 0, 0);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(Text2, 1, 1);
    grid->addWidget(Label3, 1, 2);
    grid->addWidget(OKButton, 1, 3);
    grid->addWidget(Label8, 2, 0);
    grid->addWidget(Text3, 2, 1);
    grid->addWidget(Label7, 2, 2);
    grid->addWidget(SaveButton, 2, 3);
    grid->setColumnStretch(1, 1);

    List1 = named(new QListWidget(central), "List1");
    sizeRowsByTheWidest(List1);
    List1->setFont(resultListFont());

    auto* layout = new QVBoxLayout(central);
    layout->addWidget(Frame1);
    layout->addWidget(List1, 1);
    // The tab order follows the grid row by row: Text1, Text2, OKButton, Text3, SaveButton, List1.
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, OKButton);
    setTabOrder(OKButton, Text3);
    setTabOrder(Text3, SaveButton);
    setTabOrder(SaveButton, List1);

    connect(OKButton, &QPushButton::clicked, this, &paokong::OKButton_Click);
    connect(SaveButton, &QPushButton::clicked, this, &paokong::SaveButton_Click);
}

void paokong::buildMenus() {
    addMenuCommands<paokong>(this, {{&ji, "ji", "计算", &paokong::OKButton_Click},
                                    {&bao, "bao", "保存", &paokong::SaveButton_Click},
                                    {&dao, "dao", "导入断面", &paokong::dao_Click}});
}

QStringList paokong::listRows() const {
    return listTexts(List1);
}

void paokong::showMessage(const ForwardMessage& message) {
    showForwardMessage(prompter_, message);
}

void paokong::OKButton_Click() {
    const QPointer<paokong> alive(this);
    if (!typedNumbersTaken(prompter_, {{Label5, Text1}, {Label1, Text2}, {Label8, Text3}})) {
        // A refusal may have shown a modal message during which the window closed, so the list is
        // touched only if the window is still alive.
        if (alive)
            List1->clear(); // as a refused layout: no list of other boxes stays in view
        return;
    }
    BlastHoleLayout layout;
    {
        WaitCursor busy;
        // An unset seed leaves the random generator to the clock, so two runs with the same boxes
        // can give different holes.
        layout = layoutBlastHoles(session_, dingwei_, {Text1->text(), Text2->text(), Text3->text(), seed});
    }
    // Text3 is rewritten after every run, whether or not the holes were laid.
    Text3->setText(layout.errorText);
    // A refused layout empties the list, so that no list of another chainage or spacing stays in
    // view as if it were this one's.
    if (layout.replacesList()) {
        List1->clear();
        List1->addItems(layout.lines);
    }
    // When the holes were not laid, only the message is shown and the focus stays where it was.
    if (!layout.laid()) {
        showMessage(blastHoleMessage(session_, layout));
        return;
    }
    // On success, the focus moves to SaveButton while Text1 keeps its first characters selected
    // for the next chainage.
    SaveButton->setFocus();
    Text1->setSelection(0, kSelectedOnFocus);
}

void paokong::SaveButton_Click() {
    const QPointer<paokong> alive(this);
    const ResultListSave saved =
        saveResultList(prompter_, listRows(),
                       {QStringLiteral("断面数据文件已存在,是否覆盖?"), QStringLiteral("保存断面数据文件")},
                       QStringLiteral("paokong.SaveButton"));
    // The focus goes back to Text1 only after a completed save; a cancel or a failure leaves it
    // where it was.
    if (alive && saved == ResultListSave::Saved)
        Text1->setFocus();
}

void paokong::dao_Click() {
    // The import names the sections to the millimetre unless the user ticks 桩号取整 in its dialog,
    // which opens unticked.
    session_.state.ZhuanghaoWeishu = kMetresToMillimetre;
    const QString path = importHandOffPath(session_);
    const QString error = writeResultListFile(path, listRows());
    // A failed write shows its error under 导入断面, and the import is not started.
    if (!error.isEmpty()) {
        showMessage({error, QStringLiteral("导入断面")});
        return;
    }
    // When no import is supplied, the file is written but nothing is imported.
    if (importPoints)
        importPoints(path);
}

} // namespace ostrel
