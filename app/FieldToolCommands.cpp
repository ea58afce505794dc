#include "app/FieldToolCommands.h"

#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "app/MainWindowImport.h"
#include "tools/windows/fangyang.h"
#include "tools/windows/fansuan.h"
#include "tools/windows/paokong.h"

#include <QListWidget>
#include <QPointer>

#include <memory>

namespace ostrel {

namespace {

void installInverse(form1& w) {
    // The window is made on first use and again after 返回 has closed it.
    auto window = std::make_shared<QPointer<fansuan>>();
    auto make = [&w, window]() -> QWidget* {
        if (!*window)
            *window = new fansuan(w.session(), w.prompter(), &w);
        return window->data();
    };
    auto clearList = [window] {
        if (*window)
            (*window)->List1->clear();
    };
    w.commands->installWindow(QStringLiteral("fansuan"), make, clearList);
}

void installSettingOut(form1& w) {
    auto window = std::make_shared<QPointer<fangyang>>();
    auto make = [&w, window]() -> QWidget* {
        if (!*window) {
            // Without an owner, as the setting-out has always stood beside the main window.
            auto* settingOut = new fangyang(w.session(), w.prompter(), w.originOverride);
            settingOut->importPoints = mainWindowImport(w);
            *window = settingOut;
        }
        return window->data();
    };
    auto clearList = [window] {
        if (*window)
            (*window)->List1->clear();
    };
    w.commands->installWindow(QStringLiteral("fangyang"), make, clearList);
}

void installBlastHoles(form1& w) {
    // Made on first use; the main window's command shows it and leaves its list as it is.
    auto window = std::make_shared<QPointer<paokong>>();
    auto make = [&w, window]() -> QWidget* {
        if (!*window) {
            auto* blastHoles = new paokong(w.session(), w.prompter(), w.originOverride, &w);
            blastHoles->importPoints = mainWindowImport(w);
            *window = blastHoles;
        }
        return window->data();
    };
    w.commands->installWindow(QStringLiteral("paokong"), make);
}

} // namespace

void installFieldToolCommands(form1& window) {
    installInverse(window);
    installSettingOut(window);
    installBlastHoles(window);
}

} // namespace ostrel
