/*
 * Implements the data-download window: a text buffer of instrument data, six editable lists of
 * port settings, and a two-panel status bar. Its menus download through the serial link into the
 * buffer, upload the buffer GBK-encoded, open and save buffer files, and convert the buffer from
 * several instrument layouts. They also hand the buffer to the import by writing the hand-off file
 * and calling importFile_. Commands that change the buffer or port close any open port first, and
 * the settings lists are locked while a port is open. Several commands check through a QPointer
 * that the window survived their dialogs.
 */
#include "section/windows/InstrumentLinkWindow.h"

#include "platform/DialogOwner.h"
#include "platform/SerialLink.h"
#include "platform/WaitCursor.h"
#include "section/InstrumentBufferFile.h"
#include "section/PointImport.h"
#include "state/AtomicFile.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStatusBar>
#include <QStringEncoder>
#include <QTextCursor>

namespace ostrel {

namespace {

const QString kPortOpen = QStringLiteral("通迅口状态:通迅端口已打开");
const QString kPortClosed = QStringLiteral("通迅口状态:通迅端口已关闭");

// The last row of downloadPointTable; an SDR33 conversion keeps its points there up to this row.
constexpr int kPointTableLastRow = 50005;

// The list's text as the port reads it: the shown text of the list.
QString listText(const QComboBox* list) {
    // The lists are editable, so this can be typed text that matches no item; applySettings passes
    // it on unchanged.
    return list->currentText();
}

// Maps the parity names of ImageComboN to the one-letter codes of the settings string; for
// example, Even becomes e and None becomes n.
QString parityLetter(const QString& parity) {
    if (parity == u"Even")
        return QStringLiteral("e");
    if (parity == u"Odd")
        return QStringLiteral("o");
    if (parity == u"None")
        return QStringLiteral("n");
    if (parity == u"Mark")
        return QStringLiteral("m");
    if (parity == u"Space")
        return QStringLiteral("s");
    return parity; // a typed letter goes to the port as it is, which says whether it knows it
}

} // namespace

// The serial link is created and connected before the controls exist. Form_Load runs last because
// it fills the lists that buildControls creates.
tongxun::tongxun(Session& session, Prompter& prompter, std::function<void(const QString&)> importFile,
                 QWidget* parent)
    : QMainWindow(parent, Qt::Window), session_(session), prompter_(prompter),
      importFile_(std::move(importFile)) {
    setObjectName(QStringLiteral("tongxun"));
    setWindowTitle(QStringLiteral("数据下载"));
    MSComm1 = new SerialLink(this);
    connect(MSComm1, &SerialLink::received, this, &tongxun::MSComm1_OnComm);
    connect(MSComm1, &SerialLink::lost, this, &tongxun::portLost);
    buildControls();
    buildMenus();
    Form_Load();
}

tongxun::~tongxun() = default;

void tongxun::buildControls() {
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    Text1 = new QPlainTextEdit(central);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves on to the settings, as in every other box: no tab goes from the keyboard into the
    // data sent to an instrument. A tab that arrives, is opened or pasted stays part of the data.
    Text1->setTabChangesFocus(true);
    // The filter lets the menu shortcuts take keys before the text box does (see eventFilter).
    Text1->installEventFilter(this);
    layout->addWidget(Text1, 1);

    Frame1 = new QGroupBox(QStringLiteral("通迅参数"), central);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(Frame1);
    auto addList = [&](const QString& name, const QString& label) {
        auto* list = new QComboBox(Frame1);
        list->setObjectName(name);
        list->setEditable(true);
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(label, Frame1), row, 0);
        grid->addWidget(list, row, 1);
        return list;
    };
    ImageComboCom = addList(QStringLiteral("ImageComboCom"), QStringLiteral("通迅口"));
    ImageComboPt = addList(QStringLiteral("ImageComboPt"), QStringLiteral("波特率"));
    ImageCombo8 = addList(QStringLiteral("ImageCombo8"), QStringLiteral("数据位"));
    ImageComboN = addList(QStringLiteral("ImageComboN"), QStringLiteral("校验位"));
    ImageCombo1 = addList(QStringLiteral("ImageCombo1"), QStringLiteral("停止位"));
    ImageComboL = addList(QStringLiteral("ImageComboL"), QStringLiteral("流控制"));
    // A stretch row below the last list keeps the lists packed at the top of the group.
    grid->setRowStretch(grid->rowCount(), 1);
    layout->addWidget(Frame1, 0);
    setCentralWidget(central);

    // Panel1 shows the general state and Panel2 the port state written by showPortState. The
    // second panel gets twice the stretch of the first.
    for (int i = 0; i < 2; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        statusBar()->addWidget(panels_[i], i == 0 ? 1 : 2);
    }
    statusBar()->setObjectName(QStringLiteral("sbar"));
    resize(640, 420);
}

// Each action is recorded in items_ under its object name, so eventFilter can compare its shortcut
// with keys pressed in the buffer.
QAction* tongxun::addItem(QWidget* menu, const QString& name, const QString& caption,
                          const QString& shortcut) {
    auto* item = new QAction(caption, this);
    item->setObjectName(name);
    if (!shortcut.isEmpty())
        item->setShortcut(QKeySequence(shortcut));
    menu->addAction(item);
    items_[name] = item;
    return item;
}

void tongxun::buildMenus() {
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("文件"));
    file->setObjectName(QStringLiteral("file"));
    connect(addItem(file, QStringLiteral("new"), QStringLiteral("新建"), QStringLiteral("Ctrl+N")),
            &QAction::triggered, this, &tongxun::new_Click);
    connect(addItem(file, QStringLiteral("open"), QStringLiteral("打开"), QStringLiteral("Ctrl+O")),
            &QAction::triggered, this, &tongxun::open_Click);
    connect(addItem(file, QStringLiteral("save"), QStringLiteral("保存"), QStringLiteral("Ctrl+S")),
            &QAction::triggered, this, &tongxun::save_Click);
    // An action added straight to the menu bar is a top-level command with no submenu.
    connect(addItem(bar, QStringLiteral("down"), QStringLiteral("下载")), &QAction::triggered, this,
            &tongxun::down_Click);

    QMenu* change = bar->addMenu(QStringLiteral("转换"));
    change->setObjectName(QStringLiteral("change"));
    connect(
        addItem(change, QStringLiteral("leica"), QStringLiteral("徕卡(GSI 16位)"), QStringLiteral("Ctrl+L")),
        &QAction::triggered, this, &tongxun::leica_Click);
    QMenu* sokia = change->addMenu(QStringLiteral("索佳、科力达(SDR33)..."));
    sokia->setObjectName(QStringLiteral("sokia"));
    connect(addItem(sokia, QStringLiteral("ad"), QStringLiteral("原始数据"), QStringLiteral("Ctrl+A")),
            &QAction::triggered, this, &tongxun::ad_Click);
    connect(addItem(sokia, QStringLiteral("XYZ"), QStringLiteral("坐标数据"), QStringLiteral("Ctrl+B")),
            &QAction::triggered, this, &tongxun::XYZ_Click);
    connect(
        addItem(change, QStringLiteral("topcon"), QStringLiteral("拓普康(11位)"), QStringLiteral("Ctrl+T")),
        &QAction::triggered, this, &tongxun::topcon_Click);
    connect(addItem(change, QStringLiteral("nikon"), QStringLiteral("尼康(SDR33)"), QStringLiteral("Ctrl+K")),
            &QAction::triggered, this, &tongxun::nikon_Click);
    connect(addItem(change, QStringLiteral("pentax"), QStringLiteral("宾得(CSV)"), QStringLiteral("Ctrl+P")),
            &QAction::triggered, this, &tongxun::pentax_Click);
    connect(addItem(change, QStringLiteral("sanding"), QStringLiteral("三鼎(txt)"), QStringLiteral("Ctrl+U")),
            &QAction::triggered, this, &tongxun::sanding_Click);

    connect(addItem(bar, QStringLiteral("DaoR"), QStringLiteral("导入断面")), &QAction::triggered, this,
            &tongxun::DaoR_Click);
    connect(addItem(bar, QStringLiteral("OUTPUT"), QStringLiteral("上传")), &QAction::triggered, this,
            &tongxun::OUTPUT_Click);
    connect(addItem(bar, QStringLiteral("stop"), QStringLiteral("关闭通迅口")), &QAction::triggered, this,
            &tongxun::stop_Click);
}

void tongxun::Form_Load() {
    // The fixed Com1 to Com8 entries come first, followed by the ports that
    // SerialLink::systemPorts reports.
    ImageComboCom->addItems({"Com1", "Com2", "Com3", "Com4", "Com5", "Com6", "Com7", "Com8"});
    ImageComboCom->addItems(SerialLink::systemPorts());
    ImageComboPt->addItems({"1200", "2400", "4800", "9600", "14400", "19200"});
    ImageCombo8->addItems({"4", "5", "6", "7", "8"});
    ImageComboN->addItems({"Even", "Odd", "None", "Mark", "Space"});
    ImageCombo1->addItems({"1", "1.5", "2"});
    ImageComboL->addItems({"None", "Xon/Xoff", "RTS", "RTS/Xon/Xoff"});
    // The defaults are Com1, 9600 baud, 8 data bits, no parity, 1 stop bit and no flow control.
    ImageComboCom->setCurrentText(QStringLiteral("Com1"));
    ImageComboPt->setCurrentText(QStringLiteral("9600"));
    ImageCombo8->setCurrentText(QStringLiteral("8"));
    ImageComboN->setCurrentText(QStringLiteral("None"));
    ImageCombo1->setCurrentText(QStringLiteral("1"));
    ImageComboL->setCurrentText(QStringLiteral("None"));
    // The point table is sized to rows up to kPointTableLastRow and 5 columns at load. convert
    // sizes it again for layouts that fill or empty it.
    session_.tables.downloadPointTable.redim(kPointTableLastRow, 5);
    panels_[0]->setText(QStringLiteral("就绪"));
    panels_[1]->setText(QStringLiteral("通迅口状态:"));
}

QList<QComboBox*> tongxun::settingLists() const {
    return {ImageComboCom, ImageComboPt, ImageCombo8, ImageComboN, ImageCombo1, ImageComboL};
}

// The document holds \n line ends, but every user of bufferText gets \r\n, so saved files, uploads
// and conversions see CRLF lines. For example, "a\nb" becomes "a\r\nb".
QString tongxun::bufferText() const {
    QString text = Text1->toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

// Replacing the whole document through one cursor makes the change a single undo step. An empty
// text removes the selection instead of inserting nothing. Converting \r\n back to \n keeps a
// round trip through bufferText stable.
void tongxun::replaceBuffer(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); // in place when handed over
    QTextCursor all(Text1->document());
    all.select(QTextCursor::Document);
    if (text.isEmpty())
        all.removeSelectedText();
    else
        all.insertText(text);
}

void tongxun::setListsEnabled(bool enabled) {
    for (QComboBox* list : settingLists())
        list->setEnabled(enabled);
}

void tongxun::showPortState(bool open) {
    panels_[1]->setText(open ? kPortOpen : kPortClosed);
}

// Builds settings_ as baud,parity,data bits,stop bits; the defaults give "9600,n,8,1".
// handshaking_ gets 0 to 3 by the flow text, and a typed flow text matching none of the four
// leaves handshaking_ as it was. The return value is the port name.
QString tongxun::applySettings() {
    settings_ = listText(ImageComboPt) + u',' + parityLetter(listText(ImageComboN)) + u',' +
                listText(ImageCombo8) + u',' + listText(ImageCombo1);
    const QString flow = listText(ImageComboL);
    if (flow == u"None")
        handshaking_ = 0;
    else if (flow == u"Xon/Xoff")
        handshaking_ = 1;
    else if (flow == u"RTS")
        handshaking_ = 2;
    else if (flow == u"RTS/Xon/Xoff")
        handshaking_ = 3;
    return listText(ImageComboCom);
}

// On failure the lists are unlocked and the port shown closed before the message, so a refused
// open leaves the settings editable. On success the lists stay locked while the port is open.
bool tongxun::openPort(const QString& title) {
    const QString portText = applySettings();
    const QString error = MSComm1->open(portText, settings_, handshaking_);
    if (!error.isEmpty()) {
        setListsEnabled(true);
        showPortState(false);
        prompter_.inform(error, title);
        return false;
    }
    setListsEnabled(false);
    return true;
}

// A port that is already closed counts as success. Otherwise the close waits as long as the
// pending bytes need at the current settings, and any bytes still unsent are reported. The result
// is false only when the window was destroyed during that message.
bool tongxun::closePort() {
    if (!MSComm1->isOpen())
        return true;
    const qint64 pending = MSComm1->bytesToWrite();
    qint64 unsent = 0;
    {
        WaitCursor wait;
        unsent = MSComm1->close(sendingTimeMs(pending, MSComm1->settings()));
    }
    if (unsent == 0)
        return true;
    const QPointer<tongxun> alive(this);
    prompter_.inform(QStringLiteral("通迅口关闭时还有 %1 字节数据没有发送出去。").arg(unsent),
                     QStringLiteral("上传"));
    return alive;
}

// A lost port unlocks the settings and shows the port closed before the reason is given.
void tongxun::portLost(const QString& reason) {
    const CommandWindowScope command(this); // no click of the user's brings the message
    setListsEnabled(true);
    showPortState(false);
    prompter_.inform(reason, QStringLiteral("数据下载"));
}

void tongxun::down_Click() {
    // A false result means the window went away during closePort's message, so nothing more may
    // touch it.
    if (!closePort())
        return;
    // received_ starts afresh for this download.
    received_.reset();
    // The buffer is emptied only once the port is open: a port that cannot be opened leaves the data
    // as it was. Emptied as one edit, so Ctrl+Z brings it back.
    if (!openPort(QStringLiteral("下载")))
        return;
    replaceBuffer(QString());
    showPortState(true);
}

// Each chunk is appended at the document's end through its own cursor, wherever the user's cursor
// stands.
void tongxun::MSComm1_OnComm(const QByteArray& bytes) {
    QTextCursor end(Text1->document());
    end.movePosition(QTextCursor::End);
    end.insertText(received_.feed(bytes));
}

// The buffer is encoded before the port is touched, so a character GBK cannot encode stops the
// upload with the port left as it was.
void tongxun::OUTPUT_Click() {
    QStringEncoder encoder("GBK");
    const QByteArray bytes = encoder.encode(bufferText());
    if (encoder.hasError()) {
        prompter_.inform(QStringLiteral("数据中有不能用 GBK 编码的字符,无法上传。"), QStringLiteral("上传"));
        return;
    }
    // Each upload closes the port and opens it again with the settings the lists show now.
    if (!closePort() || !openPort(QStringLiteral("上传")))
        return;
    const QPointer<tongxun> alive(this);
    {
        WaitCursor wait;
        const QString error = MSComm1->write(bytes);
        if (!error.isEmpty())
            prompter_.inform(error, QStringLiteral("上传"));
    }
    // The port state is shown only if the window survived the error message.
    if (alive)
        showPortState(true);
}

void tongxun::stop_Click() {
    // The lists are unlocked first; the panel is updated only when closePort reports that the
    // window is still there.
    setListsEnabled(true);
    if (closePort())
        showPortState(false);
}

void tongxun::new_Click() {
    if (!closePort())
        return;
    showPortState(false);
    replaceBuffer(QString()); // one edit: Ctrl+Z brings a download back
}

void tongxun::open_Click() {
    if (!closePort())
        return;
    showPortState(false);
    const QPointer<tongxun> alive(this);
    const std::optional<QString> path = prompter_.openFile(
        {QStringLiteral("打开文件"),
         QStringLiteral(
             "Text(*.txt)|*.txt|GSI(*.gsi)|*.gsi|CSV(*.csv)|*.csv|SDR(*.sdr)|*.sdr|所有文件(*.*)|*.*"),
         QString(), QString(), QStringLiteral("tongxun.open")});
    // The file is read only when the window still exists and a non-empty path was chosen.
    if (!alive || !path || path->isEmpty())
        return;
    InstrumentBufferRead file;
    {
        WaitCursor wait;
        file = readInstrumentBufferFile(*path);
    }
    if (!file.ok()) {
        prompter_.inform(file.error, QStringLiteral("打开文件"));
        return;
    }
    replaceBuffer(std::move(file.text)); // one edit: Ctrl+Z brings the buffer before back
}

// Writes the CRLF buffer, as instrumentBufferFileBytes encodes it, with writeFileAtomically. A
// failure is shown under `title` and makes the result false.
bool tongxun::writeBuffer(const QString& path, const QString& title) {
    const QString error = writeFileAtomically(path, instrumentBufferFileBytes(bufferText()));
    if (!error.isEmpty())
        prompter_.inform(error, title);
    return error.isEmpty();
}

void tongxun::save_Click() {
    // The buffer saved is the one of a window still there after each dialog.
    const QPointer<tongxun> alive(this);
    std::optional<QString> path = prompter_.saveFile(
        {QStringLiteral("保存文件"), QStringLiteral("Text(*.txt)|*.txt|CSV(*.csv)|*.csv|所有文件（*.*)|*.*"),
         QString(), QString(), QStringLiteral("tongxun.save")});
    if (!alive)
        return;
    if (path && !path->isEmpty()) {
        // A name without a suffix gets .txt before the existence check, so the overwrite question
        // is about the file actually written. For example, "data" becomes "data.txt".
        if (QFileInfo(*path).suffix().isEmpty())
            *path += QStringLiteral(".txt");
        const bool write = !QFileInfo::exists(*path) ||
                           prompter_.confirmDestructive(QStringLiteral("数据文件已存在,是否覆盖?"),
                                                        QStringLiteral("保存数据"));
        if (alive && write)
            writeBuffer(*path, QStringLiteral("保存文件"));
        if (!alive)
            return;
    }
    // The port is closed after saving, whether or not a file was chosen.
    if (closePort())
        showPortState(false);
}

// The buffer reaches the import only through the hand-off file. Nothing is imported when that
// write fails, and an empty importFile_ only writes the file.
void tongxun::DaoR_Click() {
    const QString path = importHandOffPath(session_);
    if (!writeBuffer(path, QStringLiteral("导入断面")))
        return;
    if (importFile_)
        importFile_(path);
}

// Sizes the point table unless the layout leaves it alone, then saves the unconverted buffer to
// the hand-off file. It runs the converter, fills the table for Filled layouts, and replaces the
// buffer only when points were found. Refusals and skipped-line notes are reported after the wait
// cursor is gone.
void tongxun::convert(Converter converter, PointTable table) {
    GlobalTables& tables = session_.tables;
    if (table != PointTable::LeftAlone)
        tables.downloadPointTable.redim(kPointTableLastRow, 5);
    InstrumentConversion result;
    {
        WaitCursor wait;
        // The work file holds the data as it was before the conversion.
        if (!writeBuffer(importHandOffPath(session_), QStringLiteral("数据转换")))
            return;
        // A final \r\n is added so the last line ends like all the others.
        result = converter(bufferText() + QStringLiteral("\r\n"));
        if (table == PointTable::Filled) {
            // Point i goes to row i+1, with column 1 holding the row number and columns 2 to 4
            // holding X, Y and Z. For example, three points fill rows 1 to 3. Points past
            // kPointTableLastRow are not stored.
            for (size_t i = 0; i < result.points.size() && i < size_t(kPointTableLastRow); ++i) {
                const int row = static_cast<int>(i) + 1;
                tables.downloadPointTable.at(row, 1) = row;
                tables.downloadPointTable.at(row, 2) = result.points[i].X;
                tables.downloadPointTable.at(row, 3) = result.points[i].Y;
                tables.downloadPointTable.at(row, 4) = result.points[i].Z;
            }
        }
        // Data in which the layout finds no point stays (a wrong layout picked must not wipe a
        // download); otherwise the points replace it as one edit, which Ctrl+Z takes back.
        if (!result.points.empty())
            replaceBuffer(result.text());
    }
    // A refusal is reported on its own, and any skipped-line note is then left out.
    if (!result.refusal.isEmpty()) {
        prompter_.inform(result.refusal, QStringLiteral("数据转换"));
        return;
    }
    QString message = skippedLinesMessage(result);
    // When no point was found, the notice that the data is unchanged comes first and any
    // skipped-line text follows on a new line.
    if (result.points.empty())
        message = QStringLiteral("数据中没有找到这种格式的测点,数据保持不变。") +
                  (message.isEmpty() ? QString() : QStringLiteral("\n") + message);
    if (!message.isEmpty())
        prompter_.inform(message, QStringLiteral("数据转换"), MessageIcon::Information);
}

void tongxun::leica_Click() {
    convert(&convertGsi16, PointTable::Emptied);
}

void tongxun::ad_Click() {
    convert(&convertSdr33Raw, PointTable::Filled);
}

void tongxun::XYZ_Click() {
    convert(&convertSdr33Coordinates, PointTable::Filled);
}

void tongxun::topcon_Click() {
    convert(&convertTopcon, PointTable::Emptied);
}

void tongxun::nikon_Click() {
    // The Nikon item runs the SDR33 coordinate conversion of XYZ_Click, filling the table as well.
    XYZ_Click();
}

void tongxun::pentax_Click() {
    // The Pentax and Sanding layouts leave downloadPointTable as it is.
    convert(&convertPentaxCsv, PointTable::LeftAlone);
}

void tongxun::sanding_Click() {
    convert(&convertSanding, PointTable::LeftAlone);
}

// The menu shortcuts win over the buffer's own keys: Ctrl+A converts SDR33 raw data and Ctrl+K runs
// the Nikon conversion, where the text box would select all or delete to the end of the line.
bool tongxun::eventFilter(QObject* watched, QEvent* event) {
    // ShortcutOverride arrives before the text box handles a key. Returning true with the event
    // ignored keeps the key from the box and lets the matching action's shortcut fire.
    if (watched == Text1 && event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const auto& [name, item] : items_) {
            // Only actions that have a shortcut take part; any other key goes to the buffer as
            // usual.
            if (!item->shortcut().isEmpty() && item->shortcut() == pressed) {
                event->ignore();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void tongxun::closeEvent(QCloseEvent* event) {
    // A window that is closing is not deleted under its own message.
    closePort();
    // The close is accepted whatever closePort reports.
    showPortState(false);
    event->accept();
}

} // namespace ostrel
