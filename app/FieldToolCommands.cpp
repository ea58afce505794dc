#include "app/FieldToolCommands.h"

#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "section/windows/ImportCommand.h"
#include "tools/windows/fangyang.h"
#include "tools/windows/fansuan.h"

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
            settingOut->importPoints = [&w](const QString& path) {
                importPointFile(
                    &w, w.session(), w.prompter(), w.originOverride, path, w.List1,
                    [&w](const QString& key, const QString& text) { w.addMeasuredSectionNode(key, text); });
            };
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

} // namespace

void installFieldToolCommands(form1& window) {
    installInverse(window);
    installSettingOut(window);
}

} // namespace ostrel
