#pragma once
// The coordinate frames that the sheet and the value table are laid out in, as transforms to the
// device (pixels of whatever device is painted, y down). Each frame is stretched over the whole
// device, whatever its size, so the same drawing fills any picture in the same proportions.

#include "state/Value.h"

#include <QSizeF>
#include <QTransform>

namespace ostrel {

// Sheet frame: an A4 page in millimetres, 210 wide and 297 high, y up; the left edge is x = -105,
// the right edge x = 105, the top y = 118.5 and the bottom y = -178.5 (the origin lies 30 mm above
// the centre of the page). Axes, frame and every text of the sheet.
QTransform sheetFrameToDevice(QSizeF deviceSize);

// Drawing frame: the sheet frame stretched by scale / 100, so one unit is 0.1 m of the section drawn
// at 1:scale (1 mm of paper at 1:100). Outlines, circles and leaders.
QTransform drawingFrameToDevice(QSizeF deviceSize, double scale);

// Value table frame: an A4 page in millimetres, (0, 0) at the top-left corner and (210, 297) at the
// bottom-right, y down.
QTransform tableFrameToDevice(QSizeF deviceSize);

// The drawing scale denominator BL as the sheet uses it. A scale that is not a positive finite
// number (an empty or broken setting) would collapse the drawing frame; the sheet then draws at the
// start-up scale 1:100.
double sheetScale(const Value& BL);

} // namespace ostrel
