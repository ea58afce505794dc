/*
 * Builds the section editor window: the point list on the left and three frames in one place
 * (Frame1 to change labels, Frame3 to delete points, Frame6 to shift the drawing), with the menu
 * commands showing one frame at a time through showFrame. Label changes, deletions and cancels go
 * to editor_, each after followTables, which closes the window once editor_ reports that its
 * tables are no longer current. After a change, the boxes are cleared, the list is rebuilt from
 * the session and the sheet is redrawn through context_.huitu. The shift boxes write HengYD and
 * ShuYD in the session state when a shift is taken and on closing.
 */
#include "analysis/windows/forXiugai.h"

#include "analysis/SectionCoordinateFile.h"
#include "platform/FieldNavigation.h"
#include "platform/FocusSelection.h"
#include "platform/MenuCommands.h"
#include "platform/ObjectNames.h"
#include "platform/Prompter.h"
#include "platform/TypedNumberBoxes.h"
#include "state/Session.h"
#include "state/TypedNumber.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace ostrel {

namespace {

// The window's design is in twips; 15 twips to a pixel at 96 dots per inch.
QRect twips(int left, int top, int width, int height) {
    // Integer division drops the remainders: twips(120, 120, 2415, 4875) is the rectangle (8, 8,
    // 161, 325).
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// The client area is 404 × 344 pixels, and the three frames share the place at (176, 8).
constexpr int kClientWidth = 6060;
constexpr int kClientHeight = 5160;
constexpr int kFrameLeft = 2640;
constexpr int kFrameTop = 120;
// Up to this many leading characters of a box are selected when it is entered or filled from the
// list.
constexpr int kSelectedCharacters = 15;

QFont boxFont() {
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(10.5);
    return font;
}

QLabel* label(QWidget* parent, const QString& text, const QRect& place, bool wrap = false) {
    auto* l = new QLabel(text, parent);
    // Plain text keeps a caption from being read as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(wrap);
    l->setGeometry(place);
    return l;
}

// refused() finds a box by the name an edit refusal carries, so each box needs the name the editor
// uses for it.
QLineEdit* box(QWidget* parent, const char* name, const QRect& place, const QString& text = QString()) {
    auto* b = named(new QLineEdit(text, parent), name);
    b->setGeometry(place);
    b->setFont(boxFont());
    return b;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
    auto* b = named(new QPushButton(caption, parent), name);
    b->setGeometry(place);
    return b;
}

QRadioButton* option(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
    auto* o = named(new QRadioButton(caption, parent), name);
    o->setGeometry(place);
    return o;
}

QGroupBox* frame(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
    auto* f = named(new QGroupBox(caption, parent), name);
    f->setGeometry(place);
    return f;
}

} // namespace

// A window of its own owned by `parent` (a dialog to the desktop, not a modal one): it stays above
// the main window while the user works there, and below the dialogs opened over it, from either.
forXiugai::forXiugai(const SectionEditorContext& context, QWidget* parent)
    : QMainWindow(parent,
                  Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      context_(context), editor_(context.session) {
    setObjectName(QStringLiteral("forXiugai"));
    setWindowTitle(QStringLiteral("修改断面"));
    // Each close deletes the window, so Form_Load runs once per window.
    setAttribute(Qt::WA_DeleteOnClose);
    // makeUniform() is called on each label-change click, and its result is handed to
    // changeValues; by default it is seeded from the clock.
    makeUniform = [] { return clockSeededUniform(); };

    auto* page = new QWidget(this);
    page->setFixedSize(kClientWidth / 15, kClientHeight / 15);
    setCentralWidget(page);

    Frame2 = frame(page, "Frame2", QStringLiteral("选择测点"), twips(120, 120, 2415, 4875));
    List1 = named(new QListWidget(Frame2), "List1");
    List1->setGeometry(twips(90, 270, 2205, 4470));
    List1->setFont(boxFont());
    // The clicked item's row is passed on as it is, row 0 included; List1_Click ignores that row.
    connect(List1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { List1_Click(List1->row(item)); });

    // The frames, the menu and the focus chain must exist before Form_Load, which shows Frame1,
    // checks Option9 and Option1 and fills the list.
    buildFrame1(page);
    buildFrame3(page);
    buildFrame6(page);
    buildMenu();
    buildFocusMap();
    Form_Load();
    // Fixing the main window's layout to the central page's fixed size keeps the window from being
    // resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void forXiugai::buildFrame1(QWidget* page) {
    Frame1 = frame(page, "Frame1", QStringLiteral("修改标注"), twips(kFrameLeft, kFrameTop, 3225, 4875));
    Option9 = option(Frame1, "Option9", QStringLiteral("标注点号"), twips(480, 270, 1215, 375));
    Option10 = option(Frame1, "Option10", QStringLiteral("不标点号"), twips(1740, 270, 1215, 375));
    // Frame1's pair and Frame3's pair are separate groups, and both write the same Option9 setting
    // through setPointNumbers.
    auto* numbers = new QButtonGroup(Frame1);
    numbers->addButton(Option9);
    numbers->addButton(Option10);
    // clicked, unlike toggled, comes only from the user, so checking a button from code redraws
    // nothing.
    connect(Option9, &QRadioButton::clicked, this, [this] { setPointNumbers(true); });
    connect(Option10, &QRadioButton::clicked, this, [this] { setPointNumbers(false); });

    Frame4 = frame(Frame1, "Frame4", QStringLiteral("单点修改"), twips(180, 720, 2835, 1155));
    label(Frame4, QStringLiteral("点    号"), twips(150, 300, 840, 315));
    Text1 = box(Frame4, "Text1", twips(990, 270, 1425, 315));
    label(Frame4, QStringLiteral("标 注 值"), twips(150, 690, 840, 315));
    Text2 = box(Frame4, "Text2", twips(990, 660, 1455, 315));
    label(Frame4, QStringLiteral("m"), twips(2490, 690, 240, 315));

    Frame5 = frame(Frame1, "Frame5", QStringLiteral("全部修改"), twips(180, 1950, 2835, 1185));
    label(Frame5, QStringLiteral("标注加减"), twips(150, 330, 840, 315));
    Text3 = box(Frame5, "Text3", twips(990, 300, 1425, 315));
    label(Frame5, QStringLiteral("m"), twips(2490, 330, 240, 315));
    label(Frame5, QStringLiteral("随机误差"), twips(150, 720, 840, 315));
    Text6 = box(Frame5, "Text6", twips(990, 690, 1425, 315));
    label(Frame5, QStringLiteral("m"), twips(2490, 720, 240, 315));

    CommandXiu = button(Frame1, "CommandXiu", QStringLiteral("确定"), twips(2010, 3390, 1005, 345));
    connect(CommandXiu, &QPushButton::clicked, this, &forXiugai::CommandXiu_Click);
    label(Frame1, QStringLiteral("提示:"), twips(210, 3660, 600, 300));
    label(Frame1,
          QStringLiteral(
              "全部修改时输入正值使标注值                                增大, 输入负值使标注值减小"),
          twips(480, 4020, 2640, 600), true);
}

void forXiugai::buildFrame3(QWidget* page) {
    Frame3 = frame(page, "Frame3", QStringLiteral("删除测点"), twips(kFrameLeft, kFrameTop, 3225, 4875));
    Option1 = option(Frame3, "Option1", QStringLiteral("标注点号"), twips(510, 330, 1215, 375));
    Option2 = option(Frame3, "Option2", QStringLiteral("不标点号"), twips(1770, 330, 1215, 375));
    auto* numbers = new QButtonGroup(Frame3);
    numbers->addButton(Option1);
    numbers->addButton(Option2);
    connect(Option1, &QRadioButton::clicked, this, [this] { setPointNumbers(true); });
    connect(Option2, &QRadioButton::clicked, this, [this] { setPointNumbers(false); });

    label(Frame3, QStringLiteral("起始序号"), twips(420, 960, 900, 315));
    Text4 = box(Frame3, "Text4", twips(1380, 930, 1425, 315));
    label(Frame3, QStringLiteral("终止序号"), twips(420, 1560, 900, 315));
    Text5 = box(Frame3, "Text5", twips(1380, 1530, 1425, 315));
    CommandShan = button(Frame3, "CommandShan", QStringLiteral("确定"), twips(1770, 2160, 1005, 345));
    connect(CommandShan, &QPushButton::clicked, this, &forXiugai::CommandShan_Click);
    label(Frame3, QStringLiteral("提示:"), twips(480, 2700, 600, 300));
    label(Frame3,
          QStringLiteral("1.删除单个点时终止点序号                          为空或者与起始点序号相同!"),
          twips(480, 3120, 2640, 600), true);
    label(Frame3, QStringLiteral("2.断面点数少于三个时不能                          删除."),
          twips(480, 3840, 2640, 600), true);
    // Only Frame1 starts visible; Frame3 and Frame6 wait for their menu commands.
    Frame3->hide();
}

void forXiugai::buildFrame6(QWidget* page) {
    Frame6 = frame(page, "Frame6", QStringLiteral("整体平移"), twips(kFrameLeft, kFrameTop, 3225, 4875));
    Label7_ = label(Frame6, QStringLiteral("横向平移"), twips(390, 480, 900, 315));
    // The shift boxes start at 0 here, and Form_Load then writes the shift in effect.
    Text7 = box(Frame6, "Text7", twips(1350, 450, 1425, 315), QStringLiteral("0"));
    Label8_ = label(Frame6, QStringLiteral("竖向平移"), twips(390, 960, 900, 315));
    Text8 = box(Frame6, "Text8", twips(1350, 930, 1425, 315), QStringLiteral("0"));
    CommandYD = button(Frame6, "CommandYD", QStringLiteral("确定"), twips(1770, 1500, 1005, 345));
    Command1 = button(Frame6, "Command1", QStringLiteral("置零"), twips(420, 1500, 1005, 345));
    connect(CommandYD, &QPushButton::clicked, this, &forXiugai::CommandYD_Click);
    connect(Command1, &QPushButton::clicked, this, &forXiugai::Command1_Click);
    label(Frame6, QStringLiteral("提示:"), twips(480, 2220, 600, 300));
    label(Frame6, QStringLiteral("1.只平移实测断面和设计断面图形,不移动中心点及标尺"),
          twips(480, 2640, 2640, 600), true);
    label(Frame6,
          QStringLiteral(
              "2.竖向平移时向上平移为\"+\",向下平移为\"-\";横向平移时向左平移为\"-\",向右平移为\"+\"."),
          twips(510, 3240, 2640, 900), true);
    Frame6->hide();
}

void forXiugai::buildMenu() {
    // Each entry binds a member action, its object name, its caption and its handler.
    addMenuCommands<forXiugai>(this, {{&xiugai, "xiugai", "修改标注", &forXiugai::xiugai_Click},
                                      {&shanchu, "shanchu", "删除测点", &forXiugai::shanchu_Click},
                                      {&YD, "YD", "整体平移", &forXiugai::YD_Click},
                                      {&quxiao, "quxiao", "取消修改", &forXiugai::quxiao_Click},
                                      {&baocun, "baocun", "完成修改", &forXiugai::baocun_Click},
                                      {&baocunXYZ, "baocunXYZ", "保存坐标", &forXiugai::baocunXYZ_Click}});
}

void forXiugai::buildFocusMap() {
    selectOnFocus(Text1, kSelectedCharacters);
    // Text1, the first box of its frame, only gets selection on focus; the other boxes are chained
    // within their own frame, ending at that frame's 确定 button.
    chainFields(this,
                {{Text2, Text3, Text1},
                 {Text3, Text6, Text2},
                 {Text6, CommandXiu, Text3},
                 {Text4, Text5, Text4},
                 {Text5, CommandShan, Text4},
                 {Text7, Text8, Text7},
                 {Text8, CommandYD, Text7}},
                kSelectedCharacters);
}

void forXiugai::Form_Load() {
    showFrame(Frame1);
    // The editor is opened before the list is filled and before the first redraw.
    editor_.open();
    fillList();
    // setChecked emits no clicked signal, so the point-number option is set directly below instead
    // of through setPointNumbers.
    Option9->setChecked(true);
    Option1->setChecked(true);
    // The shift boxes start from the shift in effect, so that closing never resets it unasked.
    Text7->setText(shiftBoxText(context_.session.state.HengYD));
    Text8->setText(shiftBoxText(context_.session.state.ShuYD));
    context_.annotationOptions.Option9 = true;
    redraw();
}

bool forXiugai::followTables() {
    // Once the tables have been replaced, every later call refuses at once without asking editor_
    // again.
    if (tablesReplaced_)
        return false;
    if (editor_.tablesCurrent())
        return true;
    // The flag is set before close() so that closeEvent, which close() runs, leaves the shift
    // boxes untaken.
    tablesReplaced_ = true;
    // With WA_DeleteOnClose the window is deleted later, after the calling handler has returned on
    // the false result.
    close();
    return false;
}

void forXiugai::fillList() {
    const QStringList rows = pointListRows(context_.session);
    List1->clear();
    List1->addItems(rows);
}

void forXiugai::redraw() {
    if (context_.huitu)
        context_.huitu();
}

bool forXiugai::refused(const EditOutcome& outcome) {
    if (outcome.done)
        return false;
    // The box to blame gets the focus back, unless the window closed while the message was open.
    const QPointer<QLineEdit> box =
        outcome.refusal.box.isEmpty() ? nullptr : findChild<QLineEdit*>(outcome.refusal.box);
    context_.prompter.inform(outcome.refusal.text, outcome.refusal.title);
    if (box)
        giveFocusBackSelected(box);
    return true;
}

void forXiugai::showFrame(QGroupBox* shown) {
    for (QGroupBox* each : {Frame1, Frame3, Frame6}) {
        if (each == shown) {
            each->setGeometry(twips(kFrameLeft, kFrameTop, 3225, 4875));
            each->show();
        } else {
            each->hide();
        }
    }
}

void forXiugai::List1_Click(int row) {
    // Row 0 and rows out of range are not points, and stale tables close the window instead.
    if (!followTables() || row < 1 || row >= List1->count())
        return;
    const PointListEntry entry = readPointListRow(List1->item(row)->text());
    // Frame1 and Frame3 take a clicked point differently, and with Frame6 shown a click does
    // nothing.
    if (Frame1->isVisible()) {
        Text1->setText(entry.number);
        Text2->setText(entry.value);
        Text2->setFocus(Qt::OtherFocusReason);
        // The value is selected from its start, at most 15 characters, so typing replaces it.
        Text2->setSelection(0, std::min<int>(kSelectedCharacters, Text2->text().size()));
    } else if (Frame3->isVisible()) {
        // The first click after the start box was cleared fills both boxes, and later clicks move
        // only the end, so one click marks a single point and two clicks a range.
        if (Text4->text().isEmpty())
            Text4->setText(entry.number);
        Text5->setText(entry.number);
        CommandShan->setFocus(Qt::OtherFocusReason);
    }
}

void forXiugai::setPointNumbers(bool shown) {
    context_.annotationOptions.Option9 = shown;
    redraw();
}

void forXiugai::xiugai_Click() {
    showFrame(Frame1);
}

void forXiugai::shanchu_Click() {
    showFrame(Frame3);
}

void forXiugai::YD_Click() {
    showFrame(Frame6);
    // Reloading the boxes drops any shift that was typed but not taken.
    Text7->setText(shiftBoxText(context_.session.state.HengYD));
    Text8->setText(shiftBoxText(context_.session.state.ShuYD));
}

void forXiugai::CommandXiu_Click() {
    if (!followTables())
        return;
    const ValueChangeInput input{Text1->text(), Text2->text(), Text3->text(), Text6->text()};
    // A generator is made on every click, even when the change is refused, and on refusal the
    // boxes keep their text so it can be corrected.
    if (refused(editor_.changeValues(context_.annotationOptions, input, makeUniform())))
        return;
    // The boxes are cleared only after a change was done.
    for (QLineEdit* each : {Text1, Text2, Text3, Text6})
        each->clear();
    fillList();
    redraw();
}

void forXiugai::CommandShan_Click() {
    if (!followTables())
        return;
    if (refused(editor_.deletePoints(context_.annotationOptions, Text4->text(), Text5->text())))
        return;
    Text4->clear();
    Text5->clear();
    fillList();
    redraw();
}

void forXiugai::CommandYD_Click() {
    // A shift the number rule refuses (nan, 1e308) would draw the sections off to infinity.
    if (!typedNumbersTaken(context_.prompter, {{Label7_, Text7}, {Label8_, Text8}}))
        return;
    takeShift();
}

void forXiugai::Command1_Click() {
    // 置零 takes a zero shift at once, with no number check, since the boxes then hold 0.
    Text7->setText(QStringLiteral("0"));
    Text8->setText(QStringLiteral("0"));
    takeShift();
}

void forXiugai::takeShift() {
    SharedState& state = context_.session.state;
    // The box texts are taken without a check here: CommandYD_Click checks them first, and
    // Command1_Click writes 0.
    state.HengYD = shiftFromBox(Text7->text());
    state.ShuYD = shiftFromBox(Text8->text());
    redraw();
}

void forXiugai::quxiao_Click() {
    if (!followTables())
        return;
    // Cancelling goes through editor_, and the list and the sheet are then rebuilt from the tables
    // it leaves.
    editor_.cancel(context_.annotationOptions);
    fillList();
    redraw();
}

void forXiugai::baocun_Click() {
    // Finishing means closing, and closeEvent takes the typed shift.
    close();
}

void forXiugai::baocunXYZ_Click() {
    if (!followTables())
        return;
    // The window may close while the save dialog or a message is open: the name chosen is kept only
    // by a window still there.
    const QPointer<forXiugai> alive(this);
    QString fileName = coordinateFileName_;
    ostrel::baocunXYZ_Click(context_.session, context_.prompter, context_.originOverride, fileName);
    if (alive)
        coordinateFileName_ = fileName;
}

// The result of followTables is not needed here: when the tables are gone it has already closed
// the window.
void forXiugai::changeEvent(QEvent* event) {
    // Coming back to the editor after work in the main window: are its tables still there?
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        followTables();
    QMainWindow::changeEvent(event);
}

void forXiugai::closeEvent(QCloseEvent* event) {
    // The shift typed in the boxes holds from now on; not when the window closes because its section
    // is gone (the shift then belongs to what replaced it).
    if (!tablesReplaced_ && editor_.tablesCurrent()) {
        SharedState& state = context_.session.state;
        // Both boxes are tried before any message, so a valid box is taken even when the other one
        // is refused.
        const RefusedShift refusals[] = {takeShiftOnClosing(Label7_, Text7, state.HengYD),
                                         takeShiftOnClosing(Label8_, Text8, state.ShuYD)};
        // The sheet shows the shift that holds from now on, the one every save, print and export
        // takes, before a message names a box whose text was not taken.
        redraw();
        for (const RefusedShift& refused : refusals) {
            if (!refused.text.isEmpty())
                context_.prompter.inform(refused.text, refused.title, MessageIcon::Exclamation);
        }
    }
    // The close is never refused, whatever the shift boxes hold.
    event->accept();
}

forXiugai::RefusedShift forXiugai::takeShiftOnClosing(const QLabel* caption, const QLineEdit* box,
                                                      Value& shift) {
    // The caption's text names the box in the message and its title.
    const QString name = boxCaption(caption->text());
    const QString fault = typedNumberFault(name, box->text());
    if (fault.isEmpty()) {
        shift = shiftFromBox(box->text());
        // An empty RefusedShift means the shift was taken; closeEvent shows a message only for a
        // non-empty text.
        return {};
    }
    // The window closes all the same: the shift in effect stays, and the user learns which text was
    // not taken.
    return {QStringLiteral("%1；%2仍为%3 m").arg(fault, name, shiftBoxText(shift)),
            typedNumberFaultTitle(name)};
}

} // namespace ostrel
