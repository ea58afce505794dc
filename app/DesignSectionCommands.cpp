/*
 * Installs the bianDM command, which opens the design-section editor through bianDM_Click. Each
 * editor is registered in the window list and carries the save dialog's file name over from one
 * editor to the next. When an editor saves the file of the selected design section, that section
 * is loaded again.
 */
#include "app/DesignSectionCommands.h"

#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "section/DesignSectionFile.h"
#include "section/windows/OpenDesignSectionEditor.h"
#include "state/Session.h"

#include <QFileInfo>
#include <memory>

namespace ostrel {

namespace {

// Compares canonical paths, so two spellings of one existing file match; a path that does not
// exist has an empty canonical path and never matches.
bool sameFile(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace

void installDesignSectionCommands(form1& w) {
    // The save dialog CommonDialog8 belongs to the main window: its file name outlives the editor.
    auto saveAsName = std::make_shared<QString>();
    w.commands->installCommand(QStringLiteral("bianDM"), [&w, saveAsName] {
        bianDM_Click(w.session(), w.prompter(), &w, [&w, saveAsName](DM& editor) {
            w.windows().add(QStringLiteral("DM"), &editor);
            editor.CommonDialog8FileName = *saveAsName;
            QObject::connect(&editor, &QDialog::finished, &w,
                             [saveAsName, &editor] { *saveAsName = editor.CommonDialog8FileName; });
            QObject::connect(&editor, &DM::designSectionSaved, &w, [&w](const QString& path) {
                const SharedState& state = w.session().state;
                // With no selected section or no loader there is nothing to reload.
                if (state.DMming.isEmpty() || !w.selectionLoads.LoadDesignSection)
                    return;
                // The selected section's file is built from FilePosition and DMming; only a save
                // to that same file reloads.
                if (sameFile(path, designSectionPath(state.FilePosition.toText(), state.DMming.toText())))
                    w.selectionLoads.LoadDesignSection();
            });
        });
    });
}

} // namespace ostrel
