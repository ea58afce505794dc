#pragma once
// The drawing-scale setting of the scale dialog: the sheet is drawn at 1:Text1. The dialog writes
// the text; the design-section loader reads it into BL. It lives for the run only.

#include <QString>

namespace ostrel {

struct ScaleSetting {
    QString Text1 = QStringLiteral("100"); // scale denominator as typed
};

} // namespace ostrel
