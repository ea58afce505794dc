/*
 * Installs the Ptu and Pbiao commands, which print the sheet and the value table once
 * sheetDesignSectionUsable agrees. Each click builds its own print dialog, owned by the main
 * window.
 */
#include "app/PrintingCommands.h"

#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "output/PrintCommands.h"
#include "output/windows/QtPrintDialog.h"
#include "platform/WaitCursor.h"

#include <QApplication>

namespace ostrel {

namespace {

PrintCommandView printView() {
    PrintCommandView view;
    // Only the wait cursor is filled in; the printing calls get everything else as arguments.
    view.setWaitCursor = setWaitCursor;
    return view;
}

} // namespace

void installPrintingCommands(form1& w) {
    w.commands->installCommand(QStringLiteral("Ptu"), [&w] {
        if (!sheetDesignSectionUsable(w.session(), w.prompter()))
            return;
        QtPrintDialog dialog(&w);
        Ptu_Click(w.session(), w.titleBlock, w.annotationOptions, dialog, w.prompter(), printView());
    });
    w.commands->installCommand(QStringLiteral("Pbiao"), [&w] {
        if (!sheetDesignSectionUsable(w.session(), w.prompter()))
            return;
        QtPrintDialog dialog(&w);
        Pbiao_Click(w.session(), w.titleBlock, dialog, w.prompter(), printView());
    });
}

} // namespace ostrel
