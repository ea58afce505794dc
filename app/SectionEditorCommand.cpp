#include "app/SectionEditorCommand.h"

#include "analysis/windows/forXiugai.h"
#include "app/MainCommands.h"
#include "app/MainWindow.h"

namespace ostrel {

void installSectionEditor(form1& w) {
    // editTu_Click checks the tables and places the window; this makes it. An open editor is shown
    // again as it is; one whose tables have been replaced closes and a new one opens on the new tables.
    w.commands->installWindow(QStringLiteral("forXiugai"), [&w]() -> QWidget* {
        if (auto* open = qobject_cast<forXiugai*>(w.windows().find(QStringLiteral("forXiugai")));
            open && open->followTables())
            return open;
        const SectionEditorContext context{w.session(), w.prompter(), w.annotationOptions, w.originOverride,
                                           [&w] { w.huitu(); }};
        auto* editor = new forXiugai(context, &w);
        QObject::connect(&w, &form1::sheetRedrawn, editor, [editor] { editor->followTables(); });
        return editor;
    });
}

} // namespace ostrel
