/*
 * Connects the point import daoruF to the windows. importDialogHandlers wraps the two dialogs and
 * the point list as ImportHandlers, importPointFile runs the import under a wait cursor, and
 * daoru_Click checks the route and asks for the file first. Each dialog call pushes an arrow
 * cursor for as long as the dialog is open.
 */
#include "section/windows/ImportCommand.h"

#include "section/SectionNaming.h"
#include "section/windows/Dialogname.h"
#include "section/windows/Dialogxiancha.h"

#include <QGuiApplication>
#include <QListWidget>

namespace ostrel {

namespace {

// The wait cursor for the length of the import; a dialog of the import lifts it while it is open.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // Override cursors stack. Pushing the arrow and popping it after the dialog returns restores
    // the wait cursor of the enclosing scope, and the dialog's answer is returned as it came.
    template <typename Dialog> static auto lifted(Dialog&& dialog) {
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        auto answer = dialog();
        QGuiApplication::restoreOverrideCursor();
        return answer;
    }
};

} // namespace

ImportHandlers importDialogHandlers(QWidget* parent, Prompter& prompter, QListWidget* List1,
                                    SectionNodeAdder addSectionNode) {
    ImportHandlers handlers;
    handlers.showPointList = [List1](const QStringList& lines) {
        // A null list only skips the display; the import itself still runs.
        if (!List1)
            return;
        List1->clear();
        List1->addItems(lines);
    };
    // prompter is captured by reference, so these handlers must not be called after the caller's
    // Prompter is gone.
    handlers.askOptions = [parent, &prompter](const ImportOptions& current) {
        return WaitCursor::lifted([&] { return Dialogxiancha::ask(parent, prompter, current); });
    };
    handlers.askSectionName = [parent](const QString& proposed, const QString& reason) {
        return WaitCursor::lifted([&] { return Dialogname::ask(parent, proposed, reason); });
    };
    handlers.addSectionNode = std::move(addSectionNode);
    return handlers;
}

PointImportResult importPointFile(QWidget* parent, Session& session, Prompter& prompter,
                                  const OriginOverride& dingwei, const QString& path, QListWidget* List1,
                                  SectionNodeAdder addSectionNode) {
    // The handlers are built before the wait cursor is set, so the cursor covers only daoruF.
    const ImportHandlers handlers = importDialogHandlers(parent, prompter, List1, std::move(addSectionNode));
    WaitCursor wait;
    return daoruF(session, prompter, dingwei, path, handlers);
}

void daoru_Click(QWidget* parent, Session& session, Prompter& prompter, const OriginOverride& dingwei,
                 QListWidget* List1, SectionNodeAdder addSectionNode) {
    // The rounding is reset to millimetres before the route check, so this happens even when the
    // command stops for a missing route.
    session.state.ZhuanghaoWeishu = kMetresToMillimetre;
    if (session.state.XLming.isEmpty()) {
        prompter.inform(QStringLiteral("请选择线路"), QStringLiteral("线路未选择"));
        return;
    }
    const std::optional<QString> path = prompter.openFile(
        {QStringLiteral("打开文件"), QStringLiteral("Text(*.txt)|*.txt|CSV(*.csv)|*.csv|所有文件(*.*)|*.*"),
         QString(), QString(), QStringLiteral("daoru")});
    if (!path || path->isEmpty())
        return;
    importPointFile(parent, session, prompter, dingwei, *path, List1, std::move(addSectionNode));
}

} // namespace ostrel
