#pragma once
// What the design-section editor checks before it writes a design-section file, so that the file
// reads back as the rows its grids hold: no cell text splits a field or a line or loses a character
// to GBK, and none is read as a line of another kind (a field beginning with "END" reads as the
// positioning marker, which would end the outline there). No widgets here.

#include "section/DesignSectionWriter.h"

#include <QString>

namespace ostrel {

// The first cell of a saved row (cell 1 filled) of `outline`, then of `positioning`, that would not
// read back as typed: a "," or a line end, a character GBK cannot hold (named with its code), a text
// beginning with "END", or, in the outline's 序号, the marker "断面定位参数". The message names the
// grid by its caption ("设计断面参数", "断面定位参数"), the row, the column (counted from 1, 序号
// first) with its title. Empty when every cell reads back.
QString designSectionReadBackFault(const SectionGridRows& outline, const SectionGridRows& positioning);

} // namespace ostrel
