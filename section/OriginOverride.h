#pragma once
// The origin override of the initial-settings dialog: when its box "设计断面后定位" is ticked, the
// design-section origin is taken from the two typed values instead of the positioning rows of the
// design section. The dialog writes these values; DMdw reads them. They live for the run only.

#include <QString>

namespace ostrel {

struct OriginOverride {
    int Check1 = 0;                         // 0 unticked, 1 ticked (any other value: not ticked)
    QString Text4 = QStringLiteral("读取"); // origin offset from the centre line, m (left negative)
    QString Text5 = QStringLiteral("读取"); // origin height above the design elevation, m
};

} // namespace ostrel
