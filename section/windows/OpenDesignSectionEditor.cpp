/*
 * Loads the selected design section's rows from its file in the FilePosition folder, or starts
 * from empty rows, then fills a DM editor with them and runs it modally, after the caller's
 * optional preparation.
 */
#include "section/windows/OpenDesignSectionEditor.h"

#include "section/DesignSectionEditorRows.h"
#include "section/DesignSectionFile.h"

namespace ostrel {

void bianDM_Click(Session& session, Prompter& prompter, QWidget* parent,
                  const std::function<void(DM&)>& prepare) {
    DesignSectionEditorRows rows = emptyEditorRows();
    const QString name = session.state.DMming.toText();
    if (!name.isEmpty()) {
        const EditorRowsRead read =
            readDesignSectionForEditor(designSectionPath(session.state.FilePosition.toText(), name));
        // An empty read.rows means the read failed; returning here means the editor is never
        // built, so prepare never runs.
        if (!read.rows) {
            prompter.inform(read.error, QStringLiteral("设计断面参数"));
            return;
        }
        rows = *read.rows;
    }
    DM editor(session, prompter, parent);
    editor.fillGrids(rows);
    if (prepare)
        prepare(editor);
    editor.exec();
}

} // namespace ostrel
