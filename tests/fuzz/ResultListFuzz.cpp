// A result list file through the point plot's "从文件读取": read into the point tables and drawn into
// a drawing in memory with the labels, the polyline and the XY swap, and what the plot leaves out
// told. The first byte picks the label interval and the parts drawn.

#include "FuzzProject.h"

#include "platform/CadDrawing.h"
#include "state/TextFile.h"
#include "tools/PointPlot.h"

using namespace ostrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session& session = fuzz::freshSession();
    const uint8_t options = size > 0 ? data[0] : 0;
    const QString path = fuzz::pathIn(QStringLiteral("temp/list.txt"));
    fuzz::writeInput(QStringLiteral("temp/list.txt"), fuzz::inputBytes(data, size));
    const TextReadResult file = readTextLines(path);
    if (!file.ok())
        return 0;
    const int plotted = fillPointTables(session.tables, file.lines);
    pointPlotLeftOutText(file.lines, plotted);
    PointPlotOptions plot;
    plot.interval = kPlotIntervals[options % kPlotIntervals.size()];
    plot.coordinates = (options & 8) != 0;
    plot.elevation = (options & 16) != 0;
    plot.swapXY = (options & 32) == 0;
    plot.textHeight = (options & 64) ? 0 : 2;
    CadDrawing drawing;
    CADtu(session.tables.cadPointTable, plotted, drawing, plot);
    drawing.extents();
    return 0;
}
