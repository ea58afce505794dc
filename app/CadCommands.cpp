#include "app/CadCommands.h"

#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "output/SheetCad.h"
#include "platform/WaitCursor.h"
#include "tools/windows/diaCAD.h"
#include "tools/windows/zhengsuan.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

#include <memory>

namespace ostrel {

namespace {

void openInDesktopViewer(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace

std::function<void(zhengsuan&)> pointPlotOpener(form1& w) {
    auto cad = std::make_shared<CadSession>(w.prompter(), openInDesktopViewer);
    return [&w, cad](zhengsuan& forward) {
        diaCAD dialog(w.session(), w.prompter(), *cad, forward.resultLines(), &forward, &forward);
        dialog.exec();
    };
}

void installCadCommands(form1& w) {
    // The drawing lives for the run, like the open drawing of a running CAD program.
    auto cad = std::make_shared<CadSession>(w.prompter(), openInDesktopViewer);
    w.commands->installCommand(QStringLiteral("CAD"), [&w, cad] {
        CadCommandView view;
        view.setWaitCursor = setWaitCursor;
        CAD_Click(w.session(), w.titleBlock, w.annotationOptions, *cad, w.prompter(), view);
    });
}

} // namespace ostrel
