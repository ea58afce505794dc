/*
 * Registers the main window's command handlers. Each local installer binds a named command, or the
 * analysis hook, on w.commands to a closure that captures the window by reference and calls the
 * route, section, annotation or analysis routine with the window's session, prompter and settings.
 * installSubsystemCommands runs these installers and then those of the other command files in a
 * fixed order. The handlers run later, one per command, so the window must outlive them.
 */
#include "app/SubsystemCommands.h"

#include "analysis/AnnotationChoice.h"
#include "analysis/SectionAnalysis.h"
#include "analysis/windows/DialogBiao.h"
#include "app/CadCommands.h"
#include "app/DesignSectionCommands.h"
#include "app/FieldToolCommands.h"
#include "app/ForwardComputationCommand.h"
#include "app/InstrumentLinkCommands.h"
#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "app/MainWindowImport.h"
#include "app/OutputCommands.h"
#include "app/PrintingCommands.h"
#include "app/SectionEditorCommand.h"
#include "app/dialogs/XYZorYXZ.h"
#include "platform/WaitCursor.h"
#include "route/windows/OpenRouteEditor.h"
#include "section/ChainageSorting.h"
#include "section/windows/ImportCommand.h"
#include "state/Session.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

namespace ostrel {

namespace {

void installRouteEditor(form1& w) {
    w.commands->installCommand(QStringLiteral("bianXL"), [&w] {
        // The callback gets the editor that openRouteEditor shows and registers it under XLcanshu
        // in the window list. It also forwards the status text of each reload that loaded to panel
        // 2; any other status leaves the panel as it is.
        openRouteEditor(w.session(), w.prompter(), &w, [&w](XLcanshu& editor) {
            w.windows().add(QStringLiteral("XLcanshu"), &editor);
            QObject::connect(&editor, &XLcanshu::routeReloaded, &w, [&w](const RouteLoadResult& result) {
                if (result.status == RouteLoadResult::Status::Loaded)
                    w.panel(2)->setText(result.statusText);
            });
        });
    });
}

void installImport(form1& w) {
    w.commands->installCommand(QStringLiteral("daoru"), [&w] {
        daoru_Click(&w, w.session(), w.prompter(), w.originOverride, w.List1, measuredSectionNodeAdder(w));
    });
}

void installSorting(form1& w) {
    // The sorting works in rows of its own: the point list, the sheet and its tables stay as they are.
    w.commands->installCommand(QStringLiteral("zhengli"), [&w] {
        // The order dialog writes its answer to the shared state: an A of "Cancel" becomes
        // nullopt, and otherwise YXZ holds the chosen order. presetYXZ only preselects the YXZ
        // option.
        const CoordinateOrderAsker askOrder = [&w](bool presetYXZ) -> std::optional<bool> {
            SharedState& state = w.session().state;
            XYZorYXZ dialog(state, &w);
            w.windows().add(QStringLiteral("XYZorYXZ"), &dialog);
            if (presetYXZ)
                dialog.OptYXZ->setChecked(true);
            dialog.exec();
            if (state.A == "Cancel")
                return std::nullopt;
            return state.YXZ;
        };
        // The wait cursor covers the whole sorting, including the order dialog that askOrder may
        // open, and is restored once zhengli_Click returns.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        zhengli_Click(w.session(), w.prompter(), askOrder);
        QApplication::restoreOverrideCursor();
    });
}

void installAnnotation(form1& w) {
    // The dialog is made once, at install time, with the window as its parent, and every BIAO
    // command shows that same dialog again.
    auto* dialog = new DialogBiao(w.annotationOptions, &w);
    dialog->setObjectName(QStringLiteral("DialogBiao"));
    w.windows().add(QStringLiteral("DialogBiao"), dialog);
    w.commands->installCommand(QStringLiteral("BIAO"), [&w, dialog] {
        AnnotationCommandView view;
        view.showSheetPane = [&w] { w.Picture2->show(); };
        // The AnnotationOptions argument is ignored; the dialog works on the w.annotationOptions
        // it was built with.
        view.showDialog = [dialog](AnnotationOptions&) {
            dialog->showOptions();
            dialog->exec();
        };
        view.huitu = [&w] { w.huitu(); };
        BIAO_Click(w.session(), w.annotationOptions, view);
    });
}

void installAnalysis(form1& w) {
    w.commands->installAnalysis([&w] {
        AnalysisSettings settings;
        settings.origin = w.originOverride;
        // A chainage counts as typed when the initial Text6 field holds any text at all, even
        // blanks.
        settings.chainageTyped = !w.initialSettings.Text6.isEmpty();
        AnalysisView view;
        view.huitu = [&w] { w.huitu(); };
        view.setWaitCursor = setWaitCursor;
        fenxiFun(w.session(), w.prompter(), settings, view);
    });
}

} // namespace

void installSubsystemCommands(form1& window) {
    installRouteEditor(window);
    installImport(window);
    installSorting(window);
    installAnnotation(window);
    installAnalysis(window);
    installForwardComputation(window);
    installPrintingCommands(window);
    installDesignSectionCommands(window);
    installInstrumentLink(window);
    installFieldToolCommands(window);
    installCadCommands(window);
    installOutputCommands(window);
    installSectionEditor(window);
}

} // namespace ostrel
