#pragma once
// The start of an element from the element before it, for the element grid of the route editor:
// the previous element is integrated over its whole length by the same rule as the points of an
// element route (ZCXJi: Simpson's rule with 8 intervals, turn 0 a straight, radius 0 a straight),
// so the start written here is exactly where the loaded route puts the previous element's end.
//
// No widgets here: the editor hands in the cell texts and writes the result texts back.

#include "state/Session.h"

#include <QString>
#include <QStringList>

namespace ostrel {

// Cell texts of an element row, in the element grid's columns 0..8: number, turn (-1, 0, 1),
// length (m), start radius (m), end radius (m), start chainage (m), start azimuth (d.mmss),
// start X (m), start Y (m).
struct ElementStartTexts {
    QString chainage; // column 5
    QString azimuth;  // column 6, d.mmss
    QString x;        // column 7
    QString y;        // column 8
};

struct ElementStartResult {
    bool ok = false;
    ElementStartTexts texts;
    QString message; // shown when !ok
    QString title;
};

// The start of the element that follows `previousRow`. Cells are read by their leading number (an
// empty cell reads 0). Fails with "请输入上一段线元参数" when the length is 0, and with the loader's
// own texts for a negative length or start azimuth; a cell that names no number to compute with
// ("nan", "inf", "1e308") fails with "数据错误" naming its column and text. The chainage is the previous
// start chainage plus the length, unrounded; X and Y are rounded half up to 4 decimals (0.1 mm); the azimuth
// is packed by packElementAzimuth. A previous azimuth of 60 minutes or seconds or more fails with
// "数据错误" naming it (AngleText.h). Uses PI of the session and leaves every shared field as it was.
ElementStartResult elementStartFromPrevious(Session& session, const QStringList& previousRow);

// Radians -> d.mmss as the element grid shows a computed start azimuth: the angle is brought into
// 0..2π by at most one hundred subtractions and one hundred additions of 2π, then degrees, whole
// minutes and the seconds rounded half up to hundredths S100, packed D + M/100 + S100/1000000 (the
// seconds with two further decimals). Seconds that round to 60.00 carry into the minutes (and 60
// minutes into the degrees, 360° to 0°), so no packed value shows 60 seconds or minutes, which the
// loader refuses.
double packElementAzimuth(double radians, double pi);

} // namespace ostrel
