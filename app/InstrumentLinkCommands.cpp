#include "app/InstrumentLinkCommands.h"

#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "app/MainWindowImport.h"
#include "section/windows/InstrumentLinkWindow.h"

#include <QPointer>

#include <memory>

namespace ostrel {

void installInstrumentLink(form1& w) {
    auto window = std::make_shared<QPointer<tongxun>>();
    w.commands->installWindow(QStringLiteral("tongxun"), [&w, window]() -> QWidget* {
        if (!*window) {
            // Closing the window unloads it: the next download command makes a new one.
            *window = new tongxun(w.session(), w.prompter(), mainWindowImport(w), &w);
            (*window)->setAttribute(Qt::WA_DeleteOnClose);
        }
        return *window;
    });
}

} // namespace ostrel
