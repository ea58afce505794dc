#pragma once
// The elements of an element route follow each other: each starts where the one before it ends, or
// after a gap in chainage. The route parameter file gives every element's start chainage, azimuth
// and point; the loader refuses an element that starts before the one before it ends (its chainage
// less than that element's start plus length), and one that continues it in chainage but starts at
// another point or in another direction than where that element ends, since the route would jump
// there. A gap in chainage is allowed: the elements on either side of it need not meet.
//
// "Where an element ends" is the end the point routine computes (ZCXJi: Simpson's rule with 8
// intervals), from the values as written. A right table written to the file's decimals (the route
// editor's own, which rounds points to 0.1 mm and azimuths to 0.01", or a designer's from the exact
// clothoid) misses it by what that rounding and the routine's series make, and no more:
//  - rounding: the reach of the half units of the values involved (WrittenRounding.h): the element
//    before's start point, azimuth, length and radii through its end, and the element's own start
//    point or azimuth; some 0.1 to 2 mm and 0.01" to 1" for values written to 0.1 mm and 0.01" to 1";
//  - series: the end by the routine against the end by Simpson's rule with 512 intervals (whose own
//    error is 512⁴/8⁴ = 1.7e7 times smaller), some 0.01 mm for the sample's elements, 5 mm for 500 m
//    of arc on R 300.
// So the bound is their sum (with 1e-6 m and 1e-9 rad of binary noise), stated in the message with
// the difference; a digit of the metres (1 m) or of the minutes (1') typed wrong lies far beyond it.

#include "route/ProfileRows.h"

#include <optional>
#include <vector>

namespace ostrel {

// One element as the file gives it: its values as elementTable holds them (radii 1E+99 for a straight
// end, the azimuth in radians), the text of its start azimuth, and half a unit of the last decimal each
// value is written with.
struct WrittenElement {
    int line = 0;
    double turn = 0, length = 0, startRadius = 0, endRadius = 0, start = 0, azimuth = 0, x = 0, y = 0;
    QString azimuthText;
    double lengthHalfUnit = 0, startRadiusHalfUnit = 0, endRadiusHalfUnit = 0, startHalfUnit = 0;
    double azimuthHalfUnit = 0, xHalfUnit = 0, yHalfUnit = 0;
};

// The first element (in file order) that does not follow the one before it, named at its line with
// the line of the one before; nothing when every element follows. `pi` is the shared PI.
std::optional<RowFault> elementSequenceFault(const std::vector<WrittenElement>& elements, double pi);

} // namespace ostrel
