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

} // namespace ostrel
