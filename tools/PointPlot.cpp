/*
 * Reads forward result lines into the two CAD point tables and counts the leading rows that give a
 * plottable point. It explains in one text which lines the plot leaves out, and then draws points,
 * a polyline and label lines for chosen points into a CadDrawing. fillPointTables and
 * plottedPointCount share the plotsPoint rule, so the count taken at fill time matches a later
 * recount. CADtu swaps X and Y in the table for drawing and swaps them back before returning.
 */
#include "tools/PointPlot.h"

#include "state/NumberBounds.h"
#include "state/NumberText.h"
#include "state/TextFile.h"

#include <algorithm>

namespace ostrel {

namespace {

// leadingFields is asked for kLastColumn + 1 fields, so the fields of a line beyond index 30 are
// dropped.
constexpr int kLastColumn = 30;
// The chainage, offset, coordinate and elevation columns of cadPointTable and their fields.
constexpr int kChainage = 1, kOffset = 3, kX = 4, kY = 5, kElevation = 6, kSwap = 7;
// Field 0 of a line is the point number, which the point table does not take. Column kSwap is
// scratch space for swapXY.
constexpr int kChainageField = 4, kOffsetField = 5, kXField = 1, kYField = 2, kElevationField = 3;
// Texts are added at this height and then given the chosen one.
constexpr double kAddedTextHeight = 0.2;

// A missing field reads as an empty text, which plotsPoint refuses, so a short line ends the
// points.
QString field(const QStringList& fields, int i) {
    return i < fields.size() ? fields[i] : QString();
}

// Whether the X and Y texts give a point to plot: X a number other than 0, both held by the number
// rule of a data file (an X or Y of 1e308 would put a point, and the drawing's extents, there).
bool plotsPoint(const QString& x, const QString& y) {
    // The zero test comes first, so an X of 0 ends the points even when it passes the number rule.
    return leadingNumber(x) != 0.0 && numberFieldFault(x).isEmpty() && numberFieldFault(y).isEmpty();
}

// Why the line that ends the points gives none: "的X坐标“1e308”超出可用的范围（…）", or
// "的X坐标为0或不是数字".
QString noPointReason(const QString& line) {
    // Only the number, X and Y fields are split off, since only X and Y are checked.
    const QStringList fields = leadingFields(line, kYField + 1);
    const std::pair<int, const char*> coordinates[] = {{kXField, "X"}, {kYField, "Y"}};
    for (const auto& [index, name] : coordinates)
        if (const QString fault = numberFieldFault(field(fields, index)); !fault.isEmpty())
            return QStringLiteral("的%1坐标%2").arg(QLatin1String(name), fault);
    // This is reached only when neither X nor Y has a number-rule fault, so the line failed
    // plotsPoint on its X value.
    return QStringLiteral("的X坐标为0或不是数字");
}

// Each swap goes through column kSwap, so a second call with the same n restores the table.
void swapXY(Table& table, int n) {
    for (int j = 1; j <= n; ++j) {
        table.at(j, kSwap) = table.at(j, kX);
        table.at(j, kX) = table.at(j, kY);
        table.at(j, kY) = table.at(j, kSwap);
    }
}

void colour(CadEntity& entity, const std::optional<int>& index) {
    if (index)
        entity.color = *index;
}

void addLabel(CadDrawing& cad, const Table& t, int j, const PointPlotOptions& o) {
    const double x = t.at(j, kX).toNumber();
    const double y = t.at(j, kY).toNumber();
    const double H = o.textHeight;
    // Each flag counts 1 or 0, so a label line moves down by one height for each enabled line
    // above it. For example, with H = 1 and chainage and offset on, chainage sits at y - 0.5 and
    // offset at y - 1.7.
    const int z = o.chainage ? 1 : 0, p = o.offset ? 1 : 0, c = o.coordinates ? 1 : 0,
              e = o.elevation ? 1 : 0;
    struct Line {
        bool on;
        int column;
        double y;
        const std::optional<int>& colour;
    };
    const Line lines[] = {
        {o.chainage, kChainage, y - z * H + 0.5 * H, o.colours[1]},
        {o.offset, kOffset, y - (z + p) * H + 0.3 * H, o.colours[2]},
        {o.coordinates, kX, y - (z + p + c) * H + 0.1 * H, o.colours[3]},
        {o.coordinates, kY, y - (z + p + 2 * c) * H - 0.1 * H, o.colours[3]},
        {o.elevation, kElevation, y - (z + p + 2 * c + e) * H - 0.3 * H, o.colours[4]},
    };
    for (const Line& line : lines) {
        if (!line.on)
            continue;
        // The text starts half a height to the right of the point. It is created at
        // kAddedTextHeight and then set to the chosen height H.
        CadEntity& text = cad.AddText(t.at(j, line.column).toText(), {x + H / 2.0, line.y}, kAddedTextHeight);
        text.height = H;
        colour(text, line.colour);
    }
}

} // namespace

// The names are compared as UTF-8 decoded texts. An unknown name gives nullopt, which makes
// colour() leave the entity's colour as it was.
std::optional<int> plotColourIndex(const QString& name) {
    for (const PlotColour& c : kPlotColours)
        if (name == QString::fromUtf8(c.name))
            return c.index;
    return std::nullopt;
}

int plotTextHeight(const QString& typed) {
    // Rounding is half to even: "2.5" gives 2 and "3.5m" gives 4. The result is clamped to the
    // range -32768..32767.
    const double value = roundHalfEven(leadingNumber(typed), 0);
    return value > 32767 ? 32767 : (value < -32768 ? -32768 : static_cast<int>(value));
}

int fillPointTables(GlobalTables& tables, const QStringList& lines) {
    const int count = static_cast<int>(lines.size());
    // Both tables are sized for every line, even though at most kMostPlotPoints rows are filled.
    tables.cadRawRows.redim(count + 1, kLastColumn);
    tables.cadPointTable.redim(count + 1, kLastColumn);
    const int most = std::min(count, kMostPlotPoints);
    for (int r = 1; r <= most; ++r) {
        const QStringList fields = leadingFields(lines[r - 1], kLastColumn + 1);
        // Raw fields are kept from column 0, so cadRawRows column i holds field i of the line.
        for (int i = 0; i < fields.size(); ++i)
            tables.cadRawRows.at(r, i) = fields[i];
        Table& t = tables.cadPointTable;
        t.at(r, kChainage) = field(fields, kChainageField);
        t.at(r, kOffset) = field(fields, kOffsetField);
        t.at(r, kX) = field(fields, kXField);
        t.at(r, kY) = field(fields, kYField);
        t.at(r, kElevation) = field(fields, kElevationField);
        // The failing row r stays filled in the table, but it is not counted, so the returned
        // count matches plottedPointCount.
        if (!plotsPoint(t.at(r, kX).toText(), t.at(r, kY).toText()))
            return r - 1; // the row that ends the points
    }
    return most;
}

int plottedPointCount(const Table& cadPointTable) {
    int n = 0;
    // The column check keeps at() from reaching column kY on a table narrower than five columns.
    while (n + 1 <= cadPointTable.lastRow() && cadPointTable.lastColumn() >= kY &&
           plotsPoint(cadPointTable.at(n + 1, kX).toText(), cadPointTable.at(n + 1, kY).toText()))
        ++n;
    return n;
}

QString pointPlotLeftOutText(const QStringList& lines, int plotted) {
    const qsizetype end = plotted; // the line that ended the points, 0-based
    // A left value above zero means a line exists at index end, which makes lines[end] below
    // valid. A single trailing blank line gives 0, so nothing is reported.
    const int left = nonBlankLineCount(lines, end);
    if (left == 0)
        return plotted > 0 ? QString() : QStringLiteral("没有可展绘的点");
    QString reason;
    // The cap is checked first because at the cap the line at end may be a valid point that was
    // simply not taken.
    if (plotted == kMostPlotPoints)
        reason = QStringLiteral("起超过一次展绘的上限%1个点").arg(kMostPlotPoints);
    else if (lines[end].trimmed().isEmpty())
        reason = QStringLiteral("是空行");
    else
        reason = noPointReason(lines[end]);
    const QString why = QStringLiteral("第%1行%2").arg(end + 1).arg(reason);
    if (plotted == 0)
        return QStringLiteral("没有可展绘的点：%1").arg(why);
    return QStringLiteral("%1，展点到此为止，其后有%2行未展绘").arg(why).arg(left);
}

std::vector<int> labelledPoints(int n, int interval) {
    std::vector<int> points;
    // kNoLabels is tested on its own because an interval of 1000 would otherwise still label
    // points 1 and n.
    if (interval == kNoLabels || interval < 1 || n < 1)
        return points;
    for (int j = 1; j <= n; j += interval)
        points.push_back(j);
    // points is not empty here, since n >= 1 always pushes 1. With n = 7 and interval 5 the result
    // is 1, 6, 7.
    if (points.back() != n)
        points.push_back(n);
    return points;
}

void CADtu(Table& t, int n, CadDrawing& cad, const PointPlotOptions& o) {
    // The swap is done in place, so the points, polyline and labels all use the swapped columns.
    if (o.swapXY)
        swapXY(t, n);
    if (o.points)
        for (int j = 1; j <= n; ++j)
            colour(cad.AddPoint({t.at(j, kX).toNumber(), t.at(j, kY).toNumber()}), o.colours[0]);
    // Each piece x(j-1), y(j-1), x(j), y(j), so the inner points stand twice, as the plot has always
    // drawn them.
    if (o.polyline && n >= 2) {
        std::vector<double> vertices;
        // Each of the n - 1 pieces holds two vertices of two coordinates. For n = 3 the vertex
        // order is 1, 2, 2, 3.
        vertices.reserve(static_cast<size_t>(4 * (n - 1)));
        for (int j = 2; j <= n; ++j)
            for (int k : {j - 1, j}) {
                vertices.push_back(t.at(k, kX).toNumber());
                vertices.push_back(t.at(k, kY).toNumber());
            }
        colour(cad.AddLightWeightPolyline(vertices), o.colours[5]);
    }
    for (int j : labelledPoints(n, o.interval))
        addLabel(cad, t, j, o);
    if (o.swapXY)
        swapXY(t, n);
}

} // namespace ostrel
