#pragma once
// How far from the design origin a measured point of a section can lie: a check that a measured
// section belongs where the route places it.
//
// A measured profile point lies on the excavated face around the design outline: over- or under-
// excavation is centimetres to a metre or two, never the size of the tunnel itself. A point farther
// from the design origin than twice the outline's reach (the largest distance of an outline point from
// the origin) would be "over-excavated" by more than the whole tunnel: the section was measured
// somewhere else (another route, a far-away place beside this one), and its values would be nonsense.

#include "state/Session.h"

#include <QString>

namespace ostrel {

// Largest distance (m) of the loaded design outline (designDrawList: "line" end points, "circleB"
// centre distance + radius, section metres × 10) from the design origin; 0 without outline.
double designOutlineReach(const Table& designDrawList);

// Whether a point at section coordinates (x, y) (m, around the design origin) lies beyond twice the
// reach. With no outline (reach 0) nothing is beyond.
bool beyondDesignSection(double x, double y, double reach);

// "第N个测点（点号 p）距设计断面原点 d 米，设计轮廓只有 r 米：实测断面不在所选线路的这一断面处".
QString beyondDesignSectionMessage(int index, const QString& pointNumber, double x, double y, double reach);

} // namespace ostrel
