#pragma once
// What the route editor checks before it writes a route parameter file, so that it never replaces a
// good file with one the loader refuses: a value that is no number to compute with, named by the
// grid, row and column the user typed it in, and the rows each grid may still take within the
// file's limit. No widgets here.

#include "route/RouteFileWriter.h"
#include "route/RouteLineShape.h"

#include <QString>

#include <functional>

namespace ostrel {

// One text the save writes: a start value of the method, or a cell of a written row (writesRow) of
// the method's grid, the vertical-curve grid or the superelevation grid. `where` names it as the
// editor shows it: the block and the grid row ("竖曲线参数第2行"), the block alone for a start value;
// `field` is its field in the file's line of `shape`, whose title names its column or box.
struct SavedText {
    QString where;
    const RouteLineShape* shape = nullptr;
    int field = 0;
    QString text;

    QString title() const { return shape->titles.value(field); }
};

// The first message `fault` gives for the texts the save writes from `texts`, in the order of the
// file (a row's cells from column 0 to the grid's last); empty when it gives none. Row numbers are
// those of the grids as shown, so `texts` are the grids' rows as they stand.
QString firstSavedTextFault(const RouteEditorTexts& texts, bool intersectionMethod,
                            const std::function<QString(const SavedText&)>& fault);

// The first value the editor would save that the loader refuses by routeFieldFault (RouteLineShape.h):
// one that is no data ("nan", "inf", "1e308", "1.#INF"), one left empty that the loader needs (the
// intersection route's start chainage; a coordinate, chainage, elevation, azimuth or length of a saved
// row), or an element azimuth (the start value or a row's) of 60 minutes or seconds or more. The
// message names the block, the grid row and the column title, and the text:
// "竖曲线参数第2行“变坡点高程”为空，不能保存。". Empty when there is none.
QString numberCellFault(const RouteEditorTexts& texts, bool intersectionMethod);

// The most data rows the grid `grid` of `texts` may hold so that the file written from `texts` keeps
// within kMostRouteFileRows lines holding data: the limit less every other line the file would have.
// `texts` are as the save writes them (the other method's grid empty).
int mostRowsOfGrid(RouteEditorTexts texts, GridTexts RouteEditorTexts::*grid);

} // namespace ostrel
