#pragma once
// Writing a route parameter file from the texts of the route editor's text boxes and grids.
//
// The writer neither formats nor checks numbers: every field is the cell text as the editor holds
// it. The file is written whole or not at all (GBK, CR LF, through a temporary file).

#include "state/Session.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace ostrel {

// The data rows of one grid (grid rows 1..n, without the header row), each the texts of its cells
// from column 0 (the row number) to the last column.
using GridTexts = std::vector<QStringList>;

// What the route editor hands to the writer.
struct RouteEditorTexts {
    QString TextJiao;                    // start chainage of an intersection-point route
    QString TextJi, TextA, TextX, TextY; // element route: start chainage, azimuth (d.mmss), X, Y
    GridTexts GridJiao; // intersection points: 序号, 交点名, X, Y, 前缓长, 半径, 后缓长
    GridTexts GridJi;   // elements: 序号, 转向, 长度, 起点半径, 终点半径, 桩号, 方位, X, Y
    GridTexts GridShu;  // grade points: 序号, 桩号, 高程, 竖曲线半径
    GridTexts GridCho;  // change points: 序号, 桩号, 左幅坡度, 右幅坡度, 中分带宽
};

// Whether a grid row is written: its column-1 cell (the key: point name, chainage, turn) is not empty.
bool writesRow(const QStringList& row);

// One line per grid row that writesRow: its cells joined with ",".
QStringList OutDataToText(const GridTexts& rows);

// The lines of the whole file. The intersection-point method is written when the first row of
// GridJiao has a name (column 1), the element method otherwise. A block that writes no row gets the
// empty-table marker "1," (the intersection-point block never needs it).
QStringList routeFileLines(const RouteEditorTexts& texts);

// Writes the file of the route XLming in <FilePosition>/线路参数. Returns an error text naming the
// file (the editor shows it and stays open), or an empty text.
QString SaveRouteParameters(const Session& session, const RouteEditorTexts& texts);

} // namespace ostrel
