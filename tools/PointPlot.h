#pragma once
// The point plot: computed points drawn into a CAD drawing: a point entity per point, a polyline
// through them and, beside every chosen point, its label lines (chainage, offset, the two
// coordinates, the elevation) in chosen colours and text height.
//
// The points come from forward result lines ("n,X,Y,Z,chainage,offset,..."), read from a file or
// from the forward window's list, into cadRawRows (the fields) and cadPointTable (column 1 chainage,
// 3 offset, 4 X, 5 Y, 6 elevation, as the texts of the line). The points plotted are the rows from 1
// whose column 4 reads as a number other than 0 and whose X and Y the number rule of a data file
// takes (state/NumberBounds.h: no nan, inf or 1e308); the first other row ends the list.

#include "platform/CadDrawing.h"
#include "state/GlobalTables.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace ostrel {

// The colours of the dialog's lists, in their order, with their AutoCAD colour indices.
struct PlotColour {
    const char* name;
    char key;
    int index;
};
inline constexpr std::array<PlotColour, 7> kPlotColours = {{
    {"白色", 'W', 7},
    {"红色", 'R', 1},
    {"黄色", 'Y', 2},
    {"绿色", 'G', 3},
    {"青色", 'Q', 4},
    {"蓝色", 'B', 5},
    {"洋红", 'F', 6},
}};
// The colour index of a list item's name; nothing for a name that is none of the seven.
std::optional<int> plotColourIndex(const QString& name);

struct PointPlotOptions {
    bool points = true;       // chePoint
    bool chainage = true;     // cheZhuanghao
    bool offset = true;       // chePianju
    bool coordinates = false; // cheZuobiao
    bool elevation = false;   // cheGaocheng
    bool polyline = true;     // 连  线
    bool swapXY = true;       // cheDuidiao: the drawing's x is the easting Y
    int interval = 1;         // Jiange: 1, 2, 5, 10, 20, 50; kNoLabels for none
    int textHeight = 1;       // H, drawing units
    // Colours of the points, chainage, offset, coordinate and elevation lines and the polyline.
    std::array<std::optional<int>, 6> colours = {7, 1, 2, 3, 4, 5};
};
inline constexpr int kNoLabels = 1000;
// The label intervals of the option buttons 全部标注 ... 全部不标.
inline constexpr std::array<int, 7> kPlotIntervals = {1, 2, 5, 10, 20, 50, kNoLabels};

// The text height typed: its leading number rounded half to even to a whole number.
int plotTextHeight(const QString& typed);

// The most points one plot takes: as many as a result list of the program holds (the forward, inverse
// and setting-out windows compute at most the rows of pointStore at a time). The two point tables keep
// about 2 KB a point, so a plot stays within some 100 MB whatever file it reads.
inline constexpr int kMostPlotPoints = GlobalTables::kPointStoreLastRow;

// Fills cadRawRows and cadPointTable from the lines (both sized rows 0..count + 1, columns 0..30,
// emptied first). Fields past column 30 are not kept. The rows end with the line that ends the points
// (see plottedPointCount) or with the kMostPlotPoints-th point: the lines after it are never plotted,
// and are not kept. Returns the number of points plotted (plottedPointCount of the table filled):
// each point's X and Y are read by the number rule once, here.
int fillPointTables(GlobalTables& tables, const QStringList& lines);

// The number of points plotted: leading rows from 1 whose column 4 is a number other than 0, X and Y
// within the number rule.
int plottedPointCount(const Table& cadPointTable);

// What a plot of `lines` (the lines fillPointTables was given, `plotted` of them plotted) leaves out, or
// an empty text when nothing is: the points end at the first line whose X is 0 or not a number,
// whose X or Y the number rule refuses (the message names the field and its text), or that is blank,
// or after kMostPlotPoints points; the lines with text from there on are not plotted, and the message
// counts them. A blank last line (a result list file ends with one) leaves nothing out. With no point
// at all: "没有可展绘的点…".
QString pointPlotLeftOutText(const QStringList& lines, int plotted);

// The points labelled: 1, 1 + interval, ... up to n, and n itself when the steps miss it.
std::vector<int> labelledPoints(int n, int interval);

// Adds the plot of the first `plotted` points of cadPointTable (as fillPointTables counted them) to the
// drawing (CADtu). With fewer than two points no polyline is drawn. cadPointTable is left as it was
// (the XY swap is undone).
void CADtu(Table& cadPointTable, int plotted, CadDrawing& acadspace, const PointPlotOptions& options);

} // namespace ostrel
