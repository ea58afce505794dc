#pragma once
// The fonts of the setting-out and blast-hole windows: a serif face for the window, a fixed-width
// one for the result list, so that its lines stand in columns.

#include <QFont>

namespace ostrel {

inline QFont toolWindowFont() {
    QFont font(QStringLiteral("Noto Serif CJK SC"));
    font.setPointSizeF(10.5);
    return font;
}

inline QFont resultListFont() {
    QFont font(QStringLiteral("Noto Sans Mono CJK SC"));
    font.setPointSizeF(10.5);
    return font;
}

} // namespace ostrel
