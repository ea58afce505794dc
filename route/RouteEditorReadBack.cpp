#include "route/RouteEditorReadBack.h"

#include "route/RouteEditorSaveChecks.h"
#include "route/RouteNames.h"
#include "state/SavedCellText.h"

namespace ostrel {

namespace {

// A first field that the reader takes for the start of a block or the end of the file, wherever
// it stands, with blanks around it and in any letter case ("end"); the method title counts only on
// the first line, which no row is written to.
bool isBlockMarker(const QString& field) {
    const QString title = routeLineTitle(field);
    return !title.isEmpty() && !isMethodTitle(title);
}

// Why a saved text would not read back as typed; empty when it would.
QString textFault(const SavedText& saved) {
    if (QString fault = cellTextReadBackFault(saved.text); !fault.isEmpty())
        return fault;
    if (saved.field == 0 && isBlockMarker(saved.text))
        return QStringLiteral("“%1”是线路参数文件的块标题，读入时会被当作块标题").arg(saved.text);
    return {};
}

} // namespace

QString readBackCellFault(const RouteEditorTexts& texts, bool intersectionMethod) {
    return firstSavedTextFault(texts, intersectionMethod, [](const SavedText& saved) -> QString {
        const QString fault = textFault(saved);
        if (fault.isEmpty())
            return {};
        return QStringLiteral("%1“%2”：%3，不能保存。").arg(saved.where, saved.title(), fault);
    });
}

} // namespace ostrel
