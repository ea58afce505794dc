#pragma once
// cadTiQu's computation: outline rows of the design-section editor from lines and arcs picked in a
// DXF drawing.
//
// One row per picked LINE or ARC, numbered from 1: start x, start y, end x, end y, and for an arc the
// centre x and y (empty for a line). The drawing's X and Y are the section's x (across) and y (up),
// its units metres. Each value is written as general number text (at most 15 significant digits,
// trailing zeros dropped).
//
// The outline runs on from element to element whichever way each line was drawn: a line whose end,
// not its start, lies nearer to the end of the element before it is turned round, and the first line
// runs towards the second element. An arc keeps its direction: the design-section file wants it
// counter-clockwise from start to end, and the same arc written the other way round would be the
// rest of its circle. When the picks meet arcs at their ends rather than their starts (the outline
// was picked clockwise), the rows take the picks in the opposite order, in which the arcs run on.

#include "platform/DxfDrawingReader.h"
#include "section/DesignSectionWriter.h"

#include <vector>

namespace ostrel {

// The most elements one pick takes. A tunnel outline has a few to a few dozen elements, and some
// hundreds where its curves were broken into short lines; a drawing of up to 64 MB can hold two
// million lines, which would take gigabytes in the editor's grid and a measured section's analysis
// (every point against every element) hours.
inline constexpr int kMostOutlineElements = 1000;

struct DrawingOutline {
    SectionGridRows rows;
    bool pickOrderReversed = false; // the rows run in the opposite order of the picks
};

DrawingOutline outlineFromDrawing(const DxfDrawing& drawing, const std::vector<int>& picked);

// The outline grid's row count after a pick of n elements: the header and one row per element,
// never fewer than 3.
int outlineGridRowCount(int elements);

} // namespace ostrel
