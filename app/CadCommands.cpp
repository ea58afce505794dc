/*
 * Gives the main window one CadCommands object, made as its child on first request and found again
 * afterwards, so the sheet's session and the point plot's session each last for the run. CAD_Click
 * first checks that the sheet's design section is usable, then hands the sheet's session and a
 * view to the free CAD_Click; the view carries the wait-cursor setter and the status-panel setter.
 * showPointPlot runs the point-plot dialog modally over a forward window, plotting into the point
 * plot's session.
 */
#include "app/CadCommands.h"

#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "output/SheetCad.h"
#include "platform/WaitCursor.h"
#include "tools/windows/diaCAD.h"
#include "tools/windows/zhengsuan.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QUrl>

namespace ostrel {

namespace {

// The status bar panel that says what the last command did.
constexpr int kMessagePanel = 1;

} // namespace

// Both sessions reach showDrawing through `this` at call time, so the default set below, or a
// test's later replacement, is what they call.
CadCommands::CadCommands(form1& window)
    : QObject(&window), window_(window),
      sheet_(window.prompter(), [this](const QString& path) { showDrawing(path); }),
      pointPlot_(window.prompter(), [this](const QString& path) { showDrawing(path); }) {
    setObjectName(QStringLiteral("CadCommands"));
    showDrawing = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
}

void CadCommands::showStatus(const QString& text) {
    window_.panel(kMessagePanel)->setText(text);
}

void CadCommands::CAD_Click() {
    if (!sheetDesignSectionUsable(window_.session(), window_.prompter()))
        return;
    CadCommandView view;
    view.setWaitCursor = setWaitCursor;
    view.showStatus = [this](const QString& text) { showStatus(text); };
    ostrel::CAD_Click(window_.session(), window_.titleBlock, window_.annotationOptions, sheet_,
                      window_.prompter(), view);
}

void CadCommands::showPointPlot(zhengsuan& forward) {
    // Owned by the forward window, which takes the dialog with it when it closes while the dialog is
    // open (at shutdown): so not on the stack.
    const QPointer<diaCAD> dialog = new diaCAD(window_.session(), window_.prompter(), pointPlot_,
                                               forward.resultLines(), &forward, &forward);
    dialog->showStatus = [this](const QString& text) { showStatus(text); };
    dialog->exec();
    delete dialog.data();
}

CadCommands& cadCommands(form1& window) {
    // Only direct children count; the first call makes one whose parent is the window, so later
    // calls return that same object.
    if (auto* made = window.findChild<CadCommands*>(QString(), Qt::FindDirectChildrenOnly))
        return *made;
    return *new CadCommands(window);
}

std::function<void(zhengsuan&)> pointPlotOpener(form1& w) {
    CadCommands& cad = cadCommands(w);
    // The lambda holds a reference to the child, which lives as long as the window does.
    return [&cad](zhengsuan& forward) { cad.showPointPlot(forward); };
}

void installCadCommands(form1& w) {
    CadCommands& cad = cadCommands(w);
    w.commands->installCommand(QStringLiteral("CAD"), [&cad] { cad.CAD_Click(); });
}

} // namespace ostrel
