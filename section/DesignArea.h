#pragma once
// The design area of a design-section outline (m²): the polygon of the element end points plus the
// circular segments between each arc and its chord.
//
// Both parts are closed formulas (shoelace sum, R²·(B − sin B)/2 per arc); the only error is double
// rounding, far below the 0.001 m² of the area text.

#include "state/Table.h"

#include <QString>

namespace ostrel {

// Sum of the circular segments of every "circleB" row of designDrawList (rows from 1): sweep
// B = end angle − start angle, plus 2·pi when negative; radius = cell 3 / 10 (drawing units of 0.1 m).
double arcSegmentArea(const Table& designDrawList, double pi);

// Area of the chord polygon of designAreaRows (row n − 1 holds x1, y1, x2, y2 of outline element n in
// cells 1 to 4). The polygon's vertices are the start points of rows 1 to N, where N is the first row
// from row 1 on whose cell 1 is empty; row N first receives the end point of row N − 1, which closes
// the polygon when the outline ends where it began. Writes that end point into row N.
double chordPolygonArea(Table& designAreaRows);

// The area text: three decimals, a leading zero, never digit-grouped.
QString designAreaText(double area);

} // namespace ostrel
