/*
 * Builds the point-plot dialog and, on its OK button, turns the controls into PointPlotOptions,
 * gets the point lines and plots them. The constructor builds every control once, and options()
 * reads them back at click time, so the controls hold all the choices between opening and
 * plotting. OKButton_Click checks the text height, minimises the forward window, takes lines from
 * pointLines (the current list or a chosen file) and passes them to plot. plot fills the session's
 * point tables, connects to CAD, draws and zooms. After each step that can open a modal message or
 * file dialog, a QPointer is checked before any member is touched.
 */
#include "tools/windows/diaCAD.h"

#include "platform/FocusSelection.h"
#include "platform/IconCache.h"
#include "platform/ObjectNames.h"
#include "platform/TypedNumberBoxes.h"
#include "platform/WaitCursor.h"
#include "state/TextFile.h"
#include "tools/PointFileRequest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ostrel {

namespace {

// The swatch colour of an AutoCAD colour index of the list.
QColor swatchColour(int index) {
    // Indexes 1 to 6 each get their own colour; any other index, 0 or 7 for example, gets white.
    switch (index) {
    case 1:
        return Qt::red;
    case 2:
        return Qt::yellow;
    case 3:
        return Qt::green;
    case 4:
        return Qt::cyan;
    case 5:
        return Qt::blue;
    case 6:
        return Qt::magenta;
    default:
        return Qt::white;
    }
}

// Drawn once for the run, not at every opening of the dialog.
QIcon swatch(int index) {
    // The key includes the index, so each colour index has its own cached icon, and later dialogs
    // reuse it.
    return cachedIcon(QStringLiteral("colour swatch %1").arg(index), [index] {
        QPixmap pixmap(16, 12);
        pixmap.fill(swatchColour(index));
        return QIcon(pixmap);
    });
}

const QString kPlotTitle = QStringLiteral("展点到CAD");

// Seven captions in the order of the Option1 buttons; options() takes kPlotIntervals[i] for the
// checked button i, so this order and that table's order must match.
const char* const kIntervalCaptions[] = {"全部标注", "两点标注", "五点标注", "十点标注",
                                         "20点标注", "50点标注", "全部不标"};
// What each colour list colours, for its tool tip.
const char* const kColourRoles[] = {"点", "桩号", "偏距", "坐标", "高程", "连线"};

} // namespace

diaCAD::diaCAD(Session& session, Prompter& prompter, CadSession& cad, QStringList currentLines,
               QWidget* forwardWindow, QWidget* parent)
    : QDialog(parent), session_(session), prompter_(prompter), cad_(cad),
      currentLines_(std::move(currentLines)), forwardWindow_(forwardWindow) {
    setObjectName(QStringLiteral("diaCAD"));
    setWindowTitle(QStringLiteral("绘图方案"));
    buildControls();
}

void diaCAD::buildControls() {
    Frame1 = named(new QGroupBox(QStringLiteral("坐标数据来源"), this), QStringLiteral("Frame1"));
    Option3 = named(new QRadioButton(QStringLiteral("从文件读取"), Frame1), QStringLiteral("Option3"));
    Option2 = named(new QRadioButton(QStringLiteral("当前计算点"), Frame1), QStringLiteral("Option2"));
    // Reading from a file is the default; pointLines uses currentLines_ only when Option2 is
    // checked.
    Option3->setChecked(true);
    auto* source = new QHBoxLayout(Frame1);
    source->addWidget(Option3);
    source->addWidget(Option2);

    Frame2 = named(new QGroupBox(QStringLiteral("标注信息"), this), QStringLiteral("Frame2"));
    auto* labels = new QGridLayout(Frame2);
    // Six rows, in the order of kColourRoles and ImageCombo: row k's check box, colour list and
    // tool tip share index k. The last field is the initial tick.
    const std::tuple<QCheckBox**, const char*, const char*, bool> boxes[] = {
        {&chePoint, "chePoint", "Point", true},         {&cheZhuanghao, "cheZhuanghao", "点桩号", true},
        {&chePianju, "chePianju", "点偏距", true},      {&cheZuobiao, "cheZuobiao", "点坐标", false},
        {&cheGaocheng, "cheGaocheng", "点高程", false}, {&cheLianxian, "cheLianxian", "连  线", true},
    };
    int row = 0;
    for (const auto& [box, name, caption, ticked] : boxes) {
        *box = named(new QCheckBox(QString::fromUtf8(caption), Frame2), QString::fromUtf8(name));
        (*box)->setChecked(ticked);
        labels->addWidget(*box, row, 0);
        // The object names count from 1 (ImageCombo1 to ImageCombo6), while the array counts from
        // 0.
        ImageCombo[row] = named(new QComboBox(Frame2), QStringLiteral("ImageCombo%1").arg(row + 1));
        ImageCombo[row]->setEditable(false); // a colour is chosen, never typed
        // Each item's data is the one-based row followed by the colour's key character, for
        // example "1" and then the key for the first list. options() reads the item's text, not
        // this data.
        for (size_t k = 0; k < kPlotColours.size(); ++k)
            ImageCombo[row]->addItem(
                swatch(kPlotColours[k].index), QString::fromUtf8(kPlotColours[k].name),
                QStringLiteral("%1%2").arg(row + 1).arg(QLatin1Char(kPlotColours[k].key)));
        // Each list starts on the entry of kPlotColours at its own row, so the first list starts
        // on the first colour and the sixth on the sixth.
        ImageCombo[row]->setCurrentIndex(row);
        ImageCombo[row]->setToolTip(QString::fromUtf8(kColourRoles[row]));
        labels->addWidget(ImageCombo[row], row, 1);
        ++row;
    }
    cheDuidiao = named(new QCheckBox(QStringLiteral("XY对调"), Frame2), QStringLiteral("cheDuidiao"));
    cheDuidiao->setChecked(true);
    labels->addWidget(cheDuidiao, row, 0);
    Label1 = named(new QLabel(QStringLiteral("字高："), Frame2), QStringLiteral("Label1"));
    Text1 = named(new QLineEdit(QStringLiteral("1"), Frame2), QStringLiteral("Text1"));
    auto* height = new QHBoxLayout;
    height->addWidget(Label1);
    height->addWidget(Text1);
    labels->addLayout(height, row, 1);

    Frame3 = named(new QGroupBox(QStringLiteral("标注间隔"), this), QStringLiteral("Frame3"));
    auto* intervals = new QGridLayout(Frame3);
    for (int i = 0; i < 7; ++i) {
        Option1[i] = named(new QRadioButton(QString::fromUtf8(kIntervalCaptions[i]), Frame3),
                           QStringLiteral("Option1_%1").arg(i));
        // Two buttons to a grid row: i = 5 goes to row 2, column 1, and i = 6 sits alone in row 3.
        intervals->addWidget(Option1[i], i / 2, i % 2);
    }
    // All seven buttons share Frame3, so Qt keeps them exclusive, and with one checked here,
    // options() always finds exactly one.
    Option1[0]->setChecked(true);

    OKButton = named(new QPushButton(QStringLiteral("确  定"), this), QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &diaCAD::OKButton_Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);
    layout->addWidget(Frame3);
    layout->addWidget(OKButton, 0, Qt::AlignRight);
}

PointPlotOptions diaCAD::options() const {
    PointPlotOptions o;
    o.points = chePoint->isChecked();
    o.chainage = cheZhuanghao->isChecked();
    o.offset = chePianju->isChecked();
    o.coordinates = cheZuobiao->isChecked();
    o.elevation = cheGaocheng->isChecked();
    o.polyline = cheLianxian->isChecked();
    o.swapXY = cheDuidiao->isChecked();
    // There is no break, but the buttons are exclusive, so at most one matches. If none did,
    // o.interval keeps its PointPlotOptions default.
    for (size_t i = 0; i < Option1.size(); ++i)
        if (Option1[i]->isChecked())
            o.interval = kPlotIntervals[i];
    o.textHeight = plotTextHeight(Text1->text());
    for (size_t i = 0; i < ImageCombo.size(); ++i)
        o.colours[i] = plotColourIndex(ImageCombo[i]->currentText());
    return o;
}

std::optional<QStringList> diaCAD::pointLines() {
    if (Option2->isChecked())
        return currentLines_;
    // The file dialog is modal and the dialog can be destroyed while it is open; the check below
    // then returns nothing before any member is used.
    const QPointer<diaCAD> alive(this);
    const std::optional<QString> path =
        prompter_.openFile(pointFileOpenRequest(QStringLiteral("diaCAD.OKButton")));
    // A cancelled choice and an empty path both mean no points, with no message.
    if (!alive || !path || path->isEmpty())
        return std::nullopt;
    const TextReadResult file = readTextLines(*path);
    // After the read error is shown, nothing is returned: OKButton_Click skips the plot but still
    // closes the dialog.
    if (!file.ok()) {
        prompter_.inform(file.error, kPointFileOpenTitle);
        return std::nullopt;
    }
    return file.lines;
}

void diaCAD::OKButton_Click() {
    // The dialog goes with the forward window when that closes while a message or the file dialog
    // is open (at shutdown): after each, the dialog must still be there.
    const QPointer<diaCAD> alive(this);
    if (!typedNumbersTaken(prompter_, {{Label1, Text1}}))
        return; // the dialog stays for another height
    const PointPlotOptions o = options();
    // A height of 0 or less would draw texts nobody can read: the dialog stays for another.
    if (o.interval != kNoLabels && o.textHeight <= 0 &&
        (o.chainage || o.offset || o.coordinates || o.elevation)) {
        prompter_.inform(QStringLiteral("字高必须大于0"), QStringLiteral("绘图方案"));
        // inform is modal, so the dialog may be gone when it returns.
        if (alive)
            giveFocusBackSelected(Text1);
        return;
    }
    // forwardWindow_ is a QPointer, so a forward window that has already closed is skipped.
    if (forwardWindow_)
        forwardWindow_->showMinimized();
    const std::optional<QStringList> lines = pointLines();
    if (!alive)
        return;
    if (lines)
        plot(*lines, o);
    if (!alive)
        return;
    // The dialog closes whether or not anything was drawn (file cancelled or unreadable, no
    // points, CAD refused), after any message.
    hide();
    accept();
}

void diaCAD::plot(const QStringList& lines, const PointPlotOptions& o) {
    // fillPointTables returns how many points went into the session's tables. pointPlotLeftOutText
    // names the lines that were not used; with no points, that is the only message and CAD is
    // never contacted.
    const int plotted = fillPointTables(session_.tables, lines);
    const QString leftOut = pointPlotLeftOutText(lines, plotted);
    if (plotted == 0) {
        prompter_.inform(leftOut, kPlotTitle);
        return;
    }
    // The drawing's file may be asked for here, in a dialog under which this dialog can go.
    const QPointer<diaCAD> alive(this);
    // A refused connection ends the plot without a message from this method.
    if (!cad_.ConnectToAcad() || !alive)
        return;
    QString error;
    {
        // The wait cursor covers only the drawing and the zoom, so it is gone before any message
        // below.
        WaitCursor busy;
        // Draws the first `plotted` rows of cadPointTable into the drawing's space with the chosen
        // options.
        CADtu(session_.tables.cadPointTable, plotted, cad_.acadspace(), o);
        error = cad_.ZoomAll();
    }
    // ZoomAll returns an empty string on success. A non-empty one is shown as critical, and then
    // the status and left-out messages are skipped.
    if (!error.isEmpty()) {
        prompter_.inform(error, kPlotTitle, MessageIcon::Critical);
        return;
    }
    // showStatus may be unset; then the saved status is not shown anywhere.
    if (showStatus)
        showStatus(cad_.savedStatus());
    // Lines that were left out are reported only after a plot that drew at least one point.
    if (!leftOut.isEmpty())
        prompter_.inform(leftOut, kPlotTitle);
}

} // namespace ostrel
