#include "app/CadCommands.h"

#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "output/SheetCad.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

#include <memory>

namespace ostrel {

void installCadCommands(form1& w) {
    // The drawing lives for the run, like the open drawing of a running CAD program.
    auto cad = std::make_shared<CadSession>(
        w.prompter(), [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); });
    w.commands->installCommand(QStringLiteral("CAD"), [&w, cad] {
        CadCommandView view;
        view.setWaitCursor = [](bool busy) {
            if (busy)
                QApplication::setOverrideCursor(Qt::WaitCursor);
            else
                QApplication::restoreOverrideCursor();
        };
        CAD_Click(w.session(), w.titleBlock, w.annotationOptions, *cad, w.prompter(), view);
    });
}

} // namespace ostrel
