#pragma once
// The arc check of the design outline: an arc runs about its centre from its start point to its end
// point, so the centre lies as far from the one as from the other. The two distances a file gives
// differ only by what writing the coordinates to their decimals makes of them; a centre farther off
// (a mistyped digit, a centre moved) would draw and measure against a circle of another radius, so
// such a row is refused.
//
// The bound, for each row from the decimals written in it: a coordinate stands for a value within half
// a unit h of its last written decimal, as a route file's values do (route/WrittenRounding.h: a whole
// number is a round design value, counted as written to the millimetre). Rounding moves the difference
// of a point and the centre by at most h_point + h_centre along each axis, so each distance changes by
// at most e = hypot(hx_point + hx_centre, hy_point + hy_centre), and the two distances of a right arc
// differ by at most e_start + e_end after rounding. The sample's arcs, written to 0.1 mm, allow
// 0.28 mm and differ by 0.01 mm; a centre written "0.5" allows some 0.1 m.

#include "section/DesignSectionFile.h"

#include <QString>
#include <QStringList>

namespace ostrel {

// Why the arc of an outline row (fields 1 to 4 start and end point, 5 and 6 the centre) cannot be
// taken: its centre is farther from the one end than from the other by more than the decimals written
// allow. The text names the distances, their difference and the bound, without the row; empty for a
// straight element, for an arc that passes and for a row with a value missing or no data number
// (which the checks of the number fields name).
QString arcCentreFault(const QStringList& fields);

// The error for the first outline row of the file whose arc fails arcCentreFault, naming
// `pathForMessages` and the line (counted from 1); empty when there is none.
QString arcCentreError(const DesignSectionText& text, const QString& pathForMessages);

} // namespace ostrel
