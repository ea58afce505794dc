#pragma once
// What the commands of the forward computation window read from its text boxes, and how the window
// lets them show the wait cursor. The commands hand back what the boxes hold afterwards.

#include "state/NumberText.h"

#include <QString>

#include <cmath>
#include <functional>

namespace ostrel {

// The batch frame: start chainage, end chainage, interval, left and right distance.
struct BatchBoxes {
    QString Text2, Text3, Text4, Text5, Text6;
};

// The single-station frame: chainage, left and right distance.
struct SingleStationBoxes {
    QString Text7, Text8, Text9;
};

// Shows (true) or takes away (false) the wait cursor; may be empty.
using WaitCursorSetter = std::function<void(bool busy)>;

// A number typed into a box: its leading number; text without one reads 0.
inline double boxNumber(const QString& text) {
    return leadingNumber(text);
}

// A distance typed into a box, without its sign: -5 is the distance 5.
inline double boxDistance(const QString& text) {
    return std::fabs(leadingNumber(text));
}

// An empty distance box becomes "0" before a station is computed.
inline void zeroWhenEmpty(QString& box) {
    if (box.isEmpty())
        box = QStringLiteral("0");
}

} // namespace ostrel
