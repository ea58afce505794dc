#pragma once
// cadTiQu's computation: outline rows of the design-section editor from lines and arcs picked in a
// DXF drawing.
//
// One row per picked LINE or ARC, in the order picked, numbered from 1: start x, start y, end x,
// end y, and for an arc the centre x and y (empty for a line). The drawing's X and Y are the
// section's x (across) and y (up), its units metres. Each value is written as general number text
// (at most 15 significant digits, trailing zeros dropped).

#include "platform/DxfDrawingReader.h"
#include "section/DesignSectionWriter.h"

#include <vector>

namespace ostrel {

SectionGridRows outlineRowsFromDrawing(const DxfDrawing& drawing, const std::vector<int>& picked);

// The outline grid's row count after a pick of n elements: the header and one row per element,
// never fewer than 3.
int outlineGridRowCount(int elements);

} // namespace ostrel
