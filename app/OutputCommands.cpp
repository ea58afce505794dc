/*
 * Installs the main window's graph-file opener and its shuju, Open, xls and bmp commands. Each is
 * a lambda holding a reference to the window that passes its session, prompter and annotation
 * options to the output layer, with structs of callbacks standing in for widgets. shuju, xls and
 * bmp do nothing when sheetDesignSectionUsable refuses.
 */
#include "app/OutputCommands.h"

#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "app/SheetView.h"
#include "output/GraphDataFile.h"
#include "output/SheetBitmap.h"
#include "output/WorkbookExport.h"
#include "state/Session.h"

namespace ostrel {

namespace {

// The full view of the Open command: tree marks cleared, sheet pane shown, then a redraw.
GraphFileView graphFileView(form1& w) {
    GraphFileView view;
    view.clearTreeMarks = [&w] { w.clearTreeMarks(); };
    view.showSheetPane = [&w] { w.Picture2->show(); };
    view.huitu = [&w] { w.huitu(); };
    return view;
}

} // namespace

void installOutputCommands(form1& w) {
    // Start-up and the hand-off have cleared the tree marks and shown the sheet pane already.
    w.setGraphFileOpener([&w](const QString& path) {
        // Only huitu is set here, unlike graphFileView, because the tree marks and the sheet pane
        // are already as an open needs them.
        GraphFileView view;
        view.huitu = [&w] { w.huitu(); };
        OpenTu(w.session(), w.prompter(), w.annotationOptions, path, view);
    });
    w.commands->installCommand(QStringLiteral("shuju"), [&w] {
        if (sheetDesignSectionUsable(w.session(), w.prompter()))
            shuju_Click(w.session(), w.prompter());
    });
    w.commands->installCommand(QStringLiteral("Open"), [&w] {
        open_Click(w.session(), w.prompter(), w.annotationOptions, graphFileView(w));
    });
    w.commands->installCommand(QStringLiteral("xls"), [&w] {
        if (sheetDesignSectionUsable(w.session(), w.prompter()))
            xls_Click(w.session(), w.prompter());
    });
    w.commands->installCommand(QStringLiteral("bmp"), [&w] {
        if (!sheetDesignSectionUsable(w.session(), w.prompter()))
            return;
        SheetBitmapView view;
        view.huitu = [&w] { w.huitu(); };
        view.render = [&w] { return renderSheetBitmap(w.session(), w.titleBlock, w.annotationOptions); };
        bmp_Click(w.session(), w.prompter(), view);
    });
}

} // namespace ostrel
