#pragma once
// The order in which closing the main window closes the program's other windows.

#include <QStringList>

namespace ostrel {

inline QStringList shutdownOrder() {
    return {QStringLiteral("DiaAddDM"),      QStringLiteral("diaAddXL"),
            QStringLiteral("DialogBiao"),    QStringLiteral("DialogBili"),
            QStringLiteral("Dialogname"),    QStringLiteral("Dialogxiancha"),
            QStringLiteral("dingwei"),       QStringLiteral("DM"),
            QStringLiteral("XLcanshu"),      QStringLiteral("tongxun"),
            QStringLiteral("zhengsuan"),     QStringLiteral("fansuan"),
            QStringLiteral("paokong"),       QStringLiteral("forXiugai"),
            QStringLiteral("fangyang"),      QStringLiteral("diaCAD"),
            QStringLiteral("XiaoShuWeiShu"), QStringLiteral("XYZorYXZ")};
}

// The windows that may hold work not saved yet and ask about it as they close: the route and
// design-section editors. Shutdown closes them first, so that a user who chooses to stay finds every
// other window as it was.
inline QStringList windowsAskingBeforeShutdown() {
    return {QStringLiteral("DM"), QStringLiteral("XLcanshu")};
}

} // namespace ostrel
