/*
 * Runs the setting-out window. A point typed into X, Y and Z (确定) or read from a file (读入坐标) is
 * computed by the SettingOut functions into the window's own tables_ and listed as a line in List1
 * under a header row. List1 holds the results: listRows reads it back, addSettingOutLine appends
 * to that copy, showRows replaces the list, and the save and hand-off commands write from it.
 * checkSelection must pass before any computation. The window deletes itself on close, so each
 * modal message or file dialog is followed by a QPointer check.
 */
#include "tools/windows/fangyang.h"

#include "platform/FieldNavigation.h"
#include "platform/FocusSelection.h"
#include "platform/ListTexts.h"
#include "platform/MenuCommands.h"
#include "platform/ObjectNames.h"
#include "platform/TypedNumberBoxes.h"
#include "platform/UniformListRows.h"
#include "platform/WaitCursor.h"
#include "section/DesignSectionLoader.h"
#include "section/PointImport.h"
#include "state/NumberText.h"
#include "tools/PointFileRequest.h"
#include "tools/ResultListFile.h"
#include "tools/windows/ToolWindowFonts.h"

#include <QAction>
#include <QApplication>
#include <QFont>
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

// chainFields and OKButton_Click both select the first 15 characters of a box, so a new number
// typed in replaces up to that much of the old text.
constexpr int kSelectedOnFocus = 15;

} // namespace

fangyang::fangyang(Session& session, Prompter& prompter, const OriginOverride& dingwei, QWidget* parent)
    : QMainWindow(parent), session_(session), prompter_(prompter), dingwei_(dingwei) {
    setObjectName(QStringLiteral("fangyang"));
    setWindowTitle(QStringLiteral("放样"));
    setWindowFlag(Qt::Window, true);
    // Closing deletes the window, which is why the handlers hold a QPointer across modal calls.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(toolWindowFont());
    buildControls();
    buildMenus();
    chainFields(this, {{TextX, TextY, nullptr}, {TextY, TextZ, TextX}, {TextZ, OKButton, TextY}},
                kSelectedOnFocus);
    resize(900, 480);
}

void fangyang::buildControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* top = new QHBoxLayout;
    const std::tuple<QLabel**, QLineEdit**, const char*, const char*, const char*> boxes[] = {
        {&Label8, &TextX, "Label8", "TextX", "实测坐标(X):"},
        {&Label13, &TextY, "Label13", "TextY", "实测坐标(Y):"},
        {&Label12, &TextZ, "Label12", "TextZ", "实测高程(Z):"},
    };
    for (const auto& [label, box, labelName, boxName, caption] : boxes) {
        *label = named(new QLabel(QString::fromUtf8(caption), central), labelName);
        *box = named(new QLineEdit(central), boxName);
        top->addWidget(*label);
        top->addWidget(*box, 1);
    }
    OKButton = named(new QPushButton(QStringLiteral("确定"), central), "OKButton");
    top->addWidget(OKButton);

    List1 = named(new QListWidget(central), "List1");
    sizeRowsByTheWidest(List1);
    List1->setFont(resultListFont()); // the result lines line up in columns

    auto* layout = new QVBoxLayout(central);
    layout->addLayout(top);
    layout->addWidget(List1, 1);
    // Tab moves X, Y, Z, 确定, then the list, matching the order of the boxes.
    setTabOrder(TextX, TextY);
    setTabOrder(TextY, TextZ);
    setTabOrder(TextZ, OKButton);
    setTabOrder(OKButton, List1);

    connect(OKButton, &QPushButton::clicked, this, &fangyang::OKButton_Click);
}

void fangyang::buildMenus() {
    addMenuCommands<fangyang>(this, {{&duru, "duru", "读入坐标", &fangyang::duru_Click},
                                     {&baocun, "baocun", "保存成果", &fangyang::baocun_Click},
                                     {&daotu, "daotu", "数据导入断面图", &fangyang::daotu_Click},
                                     {&shanchu, "shanchu", "删除所选测点", &fangyang::shanchu_Click}});
}

QStringList fangyang::listRows() const {
    return listTexts(List1);
}

void fangyang::showRows(const QStringList& rows) {
    List1->clear();
    List1->addItems(rows);
    List1->scrollToBottom();
}

void fangyang::showMessage(const ForwardMessage& message) {
    showForwardMessage(prompter_, message);
}

bool fangyang::checkSelection() {
    // The names are checked before the load, so an empty route or section name gets its own
    // message instead of the not-loaded one.
    if (session_.state.XLming.isEmpty()) {
        showMessage(noRouteSelectedMessage());
        return false;
    }
    if (session_.state.DMming.isEmpty()) {
        showMessage(noDesignSelectedMessage());
        return false;
    }
    // A section refused when it was selected: the design tables hold another one, and the rows listed
    // were set out against a section that is no longer the selected one.
    if (!designSectionIsLoaded(session_)) {
        List1->clear();
        showMessage(designNotLoadedMessage(session_.state.DMming.toText()));
        return false;
    }
    return true;
}

bool fangyang::computeAndList(const SettingOutInput& point) {
    // Results go into the window's tables_, so the main window's tables stay as they are; the
    // point's x and y also take a free row of session_'s pointStore.
    const SettingOutOutcome outcome = computeSettingOutPoint(session_, tables_, dingwei_, point);
    if (!outcome.computed()) {
        // A route or section that sets out no point at all: the rows listed were set out against
        // another one.
        if (outcome.refusesEveryPoint())
            List1->clear();
        // The failure message is modal and may close the window.
        const QPointer<fangyang> alive(this);
        showMessage(settingOutFailureMessage(session_, outcome));
        // The QPointer reads false once the window is deleted; the caller then returns before
        // touching TextX.
        return alive;
    }
    // The list is read back, the line is appended to the copy (with the header row first when the
    // list is empty), and the whole list is replaced.
    QStringList rows = listRows();
    addSettingOutLine(rows, point, tables_.resultTable, session_.state);
    showRows(rows);
    return true;
}

void fangyang::OKButton_Click() {
    const QPointer<fangyang> alive(this);
    // Emptied before any check, so a refused point leaves empty cells rather than the previous
    // point's result.
    sizeSettingOutTables(tables_, 0);
    if (!checkSelection())
        return;
    if (!typedNumbersTaken(prompter_, {{Label8, TextX}, {Label13, TextY}}))
        return;
    // X and Y are taken first. An empty or non-numeric Z is refused here rather than read as 0.
    if (!hasHeight(TextZ->text())) {
        showMessage(typedPointWithoutZMessage(TextZ->text()));
        if (alive)
            giveFocusBackSelected(TextZ);
        return;
    }
    // leadingNumber reads the number at the start of each text, the same number that hasHeight
    // accepted for Z.
    const SettingOutInput point{leadingNumber(TextX->text()), leadingNumber(TextY->text()),
                                leadingNumber(TextZ->text())};
    if (!computeAndList(point))
        return;
    // The next point starts at X with its text selected.
    TextX->setFocus();
    TextX->setSelection(0, kSelectedOnFocus);
}

void fangyang::duru_Click() {
    // pointStore and the list are emptied before the checks, so a refused selection also leaves
    // both empty, and the file's lines are numbered from an empty list.
    session_.tables.pointStore.clear();
    List1->clear();
    if (!checkSelection())
        return;
    const QPointer<fangyang> alive(this);
    const std::optional<QString> path =
        prompter_.openFile(pointFileOpenRequest(QStringLiteral("fangyang.duru")));
    // A cancelled file choice leaves the list empty.
    if (!alive || !path || path->isEmpty())
        return;
    SettingOutRun run;
    {
        // The wait cursor ends before the rows and any message are shown.
        WaitCursor busy;
        run = settingOutFromPointFile(session_, tables_, dingwei_, *path);
    }
    // The rows are shown before the message, so the list already shows the computed points when
    // the stop or left-out message opens. When no point was computed, run.rows is empty.
    showRows(run.rows);
    if (const std::optional<ForwardMessage> message = settingOutFileMessage(session_, *path, run))
        showMessage(*message);
}

void fangyang::baocun_Click() {
    saveResultList(prompter_, listRows(),
                   {QStringLiteral("文件已存在,是否覆盖?"), QStringLiteral("保存数据")},
                   QStringLiteral("fangyang.baocun"));
}

void fangyang::daotu_Click() {
    // mid(1) drops the header row, so the hand-off file holds only result lines; an empty list
    // gives no lines.
    const QString path = importHandOffPath(session_);
    const QString error = writeResultListFile(path, listRows().mid(1));
    if (!error.isEmpty()) {
        showMessage({error, QStringLiteral("数据导入断面图")});
        return;
    }
    // When importPoints is unset, the file is written but not imported.
    if (importPoints)
        importPoints(path);
}

void fangyang::shanchu_Click() {
    // currentRow is -1 with no row and 0 for the header. The current item must also be selected,
    // since a list can have a current item with nothing selected.
    const int row = List1->currentRow();
    // The header row stays: without it the next point's line would take its place and be lost.
    if (row <= 0 || !List1->currentItem() || !List1->currentItem()->isSelected())
        return;
    // takeItem hands the item over, so it is deleted here; the lines below keep their numbers.
    delete List1->takeItem(row);
}

} // namespace ostrel
