#pragma once
// What the route editor checks before it writes a route parameter file, so that it never replaces a
// good file with one the loader refuses: a value that is no number to compute with, named by the
// grid, row and column the user typed it in, and the rows each grid may still take within the
// file's limit. No widgets here.

#include "route/RouteFileWriter.h"

#include <QString>

namespace ostrel {

// The first value the editor would save that the loader refuses: one that is no data ("nan", "inf",
// "1e308", "1.#INF"), or one left empty that the loader needs (the intersection route's start
// chainage; a coordinate, chainage, elevation, azimuth or length of a saved row, RouteNames.h). It
// is a start value of the method, or a cell of a saved row (its key filled) of the method's grid,
// the vertical-curve grid or the superelevation grid; and an element azimuth (the start value or a
// row's) of 60 minutes or seconds or more (AngleText.h). The message names the block, the grid row and
// the column title, and the text: "竖曲线参数第2行“变坡点高程”为空，不能保存。". Empty when there is none.
// Row numbers are those of the grids as shown, so `texts` are the grids' rows as they stand.
QString numberCellFault(const RouteEditorTexts& texts, bool intersectionMethod);

// The most data rows the grid `grid` of `texts` may hold so that the file written from `texts` keeps
// within kMostRouteFileRows lines holding data: the limit less every other line the file would have.
// `texts` are as the save writes them (the other method's grid empty).
int mostRowsOfGrid(RouteEditorTexts texts, GridTexts RouteEditorTexts::*grid);

} // namespace ostrel
