#include "app/InstrumentLinkCommands.h"

#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "section/windows/ImportCommand.h"
#include "section/windows/InstrumentLinkWindow.h"

#include <QPointer>

#include <memory>

namespace ostrel {

void installInstrumentLink(form1& w) {
    auto window = std::make_shared<QPointer<tongxun>>();
    w.commands->installWindow(QStringLiteral("tongxun"), [&w, window]() -> QWidget* {
        if (!*window) {
            const auto importFile = [&w](const QString& path) {
                importPointFile(
                    &w, w.session(), w.prompter(), w.originOverride, path, w.List1,
                    [&w](const QString& key, const QString& text) { w.addMeasuredSectionNode(key, text); });
            };
            // Closing the window unloads it: the next download command makes a new one.
            *window = new tongxun(w.session(), w.prompter(), importFile, &w);
            (*window)->setAttribute(Qt::WA_DeleteOnClose);
        }
        return *window;
    });
}

} // namespace ostrel
