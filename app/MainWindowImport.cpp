#include "app/MainWindowImport.h"

#include "app/MainWindow.h"

namespace ostrel {

SectionNodeAdder measuredSectionNodeAdder(form1& w) {
    return [&w](const QString& key, const QString& text) { w.addMeasuredSectionNode(key, text); };
}

std::function<void(const QString& path)> mainWindowImport(form1& w) {
    return [&w](const QString& path) {
        importPointFile(&w, w.session(), w.prompter(), w.originOverride, path, w.List1,
                        measuredSectionNodeAdder(w));
    };
}

} // namespace ostrel
