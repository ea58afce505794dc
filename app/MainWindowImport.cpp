#include "app/MainWindowImport.h"

#include "app/MainWindow.h"
#include "platform/DialogOwner.h"

namespace ostrel {

SectionNodeAdder measuredSectionNodeAdder(form1& w) {
    return [&w](const QString& key, const QString& text) { w.addMeasuredSectionNode(key, text); };
}

std::function<void(const QString& path)> mainWindowImport(form1& w) {
    return [&w](const QString& path) {
        // Its dialogs in front of the tool window that hands the points over (DialogOwner.h).
        importPointFile(dialogOwner(&w), w.session(), w.prompter(), w.originOverride, path, w.List1,
                        measuredSectionNodeAdder(w));
    };
}

} // namespace ostrel
