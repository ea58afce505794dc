#include "app/ForwardComputationCommand.h"

#include "app/CadCommands.h"
#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "app/dialogs/XiaoShuWeiShu.h"
#include "tools/windows/zhengsuan.h"

#include <QListWidget>
#include <QPointer>

#include <memory>

namespace ostrel {

void installForwardComputation(form1& w) {
    // The window is made on first use and again after 返回 has unloaded it.
    auto window = std::make_shared<QPointer<zhengsuan>>();
    // One point-plot drawing for the run, whichever forward window plots into it.
    const auto showPointPlot = pointPlotOpener(w);
    auto make = [&w, window, showPointPlot]() -> QWidget* {
        if (!*window) {
            auto* forward = new zhengsuan(w.session(), w.prompter(), &w);
            forward->showDecimalsDialog = [&w, forward] {
                XiaoShuWeiShu::ask(w.session().state, w.prompter(), forward);
            };
            forward->showPointPlot = showPointPlot;
            *window = forward;
        }
        return window->data();
    };
    auto clearList = [window] {
        if (*window)
            (*window)->List1->clear();
    };
    w.commands->installWindow(QStringLiteral("zhengsuan"), make, clearList);
}

} // namespace ostrel
