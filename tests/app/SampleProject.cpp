/*
 * Copies the bundled sample into the project's temporary folder and drives the main window as a
 * user would. Tree nodes are clicked with the mouse at their place on screen. Tool windows are
 * reused if already open, otherwise opened through their toolbar button or menu item; their text
 * boxes are cleared and typed into before OK is clicked. Results come back as the text lines of
 * each tool window's list. showSample starts the window on the copy and waits until it is exposed,
 * which the later clicks need for item rectangles.
 */
#include "SampleProject.h"

#include "analysis/windows/DialogBiao.h"
#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "tools/windows/fangyang.h"
#include "tools/windows/paokong.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace ostrel {

namespace {

// Walks every file and folder below `from` recursively and recreates each at the same relative
// path below `to`. It stops at the first folder or file that cannot be made, leaving what was
// copied so far. QFile::copy does not overwrite, so a target file that already exists also fails.
bool copyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(source, target))
            return false;
    }
    return true;
}

void typeInto(QLineEdit* box, const QString& text) {
    // Cleared first so the typed text replaces what an earlier call left in a window that is
    // reused.
    box->clear();
    QTest::keyClicks(box, text);
}

QStringList listLines(const QListWidget* list) {
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        lines << list->item(row)->text();
    return lines;
}

// The tool window named `name`, opened by `open` unless it is open already.
template <typename Window, typename Open> Window* toolWindow(form1& window, const QString& name, Open open) {
    // A window already open is returned as it is, keeping its list and fields; the result is null
    // if opening produced no window of that type.
    if (auto* shown = qobject_cast<Window*>(window.windows().find(name)))
        return shown;
    open();
    return qobject_cast<Window*>(window.windows().find(name));
}

} // namespace

bool SampleProject::copy() {
    return dir_.isValid() && copyFolder(QStringLiteral(OSTREL_SOURCE_DIR "/sample"), dir_.path());
}

bool showSample(form1& window, const SampleProject& project, QSize size) {
    window.startUp(project.path());
    if (size.isValid())
        window.resize(size);
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

void clickNode(form1& window, const QString& key) {
    QTreeWidgetItem* node = window.findNode(key);
    QVERIFY2(node, qPrintable(key));
    // Every ancestor is expanded and the node scrolled to, because a collapsed or scrolled-off
    // item has an invalid rectangle and the click at its centre would miss.
    for (QTreeWidgetItem* parent = node->parent(); parent; parent = parent->parent())
        parent->setExpanded(true);
    window.TV1->scrollToItem(node);
    const QRect place = window.TV1->visualItemRect(node);
    QVERIFY2(place.isValid(), qPrintable(key));
    QTest::mouseClick(window.TV1->viewport(), Qt::LeftButton, {}, place.center());
}

void selectSampleSection(form1& window, const QString& chainage) {
    clickNode(window, kSampleRoute);
    clickNode(window, kSampleDesign);
    clickNode(window, QStringLiteral("duanmian") + chainage);
}

void analyse(form1& window) {
    window.commands->menuItem(QStringLiteral("fenxi"))->trigger();
}

void labelPoints(form1& window) {
    auto* dialog = window.findChild<DialogBiao*>(QStringLiteral("DialogBiao"));
    QVERIFY(dialog);
    // The OK click is queued on a zero-delay timer, so it runs only once events are processed
    // after the menu command has started, pressing OK with the dialog's choices as they stand.
    QTimer::singleShot(0, dialog, [dialog] { dialog->OKButton->click(); });
    window.commands->menuItem(QStringLiteral("BIAO"))->trigger();
}

QStringList layOutBlastHoles(form1& window, const QString& chainage) {
    auto* holes = toolWindow<paokong>(window, QStringLiteral("paokong"),
                                      [&window] { window.commands->ToolbarH_ButtonClick(21); });
    if (!holes)
        return {QStringLiteral("no window")};
    typeInto(holes->Text1, chainage);
    typeInto(holes->Text2, QStringLiteral("0.5"));
    typeInto(holes->Text3, QStringLiteral("0"));
    QTest::mouseClick(holes->OKButton, Qt::LeftButton);
    return listLines(holes->List1);
}

QStringList setOut(form1& window, const TypedPoint& point) {
    auto* setting = toolWindow<fangyang>(window, QStringLiteral("fangyang"), [&window] {
        window.commands->menuItem(QStringLiteral("fang"))->trigger();
    });
    if (!setting)
        return {QStringLiteral("no window")};
    typeInto(setting->TextX, point.x);
    typeInto(setting->TextY, point.y);
    typeInto(setting->TextZ, point.z);
    QTest::mouseClick(setting->OKButton, Qt::LeftButton);
    return listLines(setting->List1);
}

QString overUnder(const QString& line) {
    // For example, "…,-0.020 " gives "-0.020"; a line without commas is returned whole, trimmed.
    return line.split(u',').last().trimmed();
}

} // namespace ostrel
