#include "route/RouteFile.h"

#include "route/AngleText.h"
#include "route/CentreLineIndex.h"
#include "route/ElementRoutePoints.h"
#include "route/ElementSequence.h"
#include "route/IntersectionCurves.h"
#include "route/ProfileRows.h"
#include "route/RouteFileLayout.h"
#include "route/RouteLineShape.h"
#include "route/RouteNames.h"
#include "route/WrittenRounding.h"
#include "state/NumberBounds.h"
#include "state/NumberText.h"
#include "state/ProgramFolder.h"
#include "state/TextFile.h"

#include <QDir>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace ostrel {

namespace {

constexpr double kStraightRadius = 1E+99;
// Largest turn of the tangent along one element, radians.
constexpr double kMaxElementTurn = 1e6;

// The route tables of one load, built aside and put in place only when the whole file is good.
struct RouteTables {
    Table routeFileRows{"routeFileRows"};
    Table horizontalRows{"horizontalRows"};
    Table jdCurveTable{"jdCurveTable"};
    Table elementTable{"elementTable"};
    Table verticalCurveTable{"verticalCurveTable"};
    Table superelevationTable{"superelevationTable"};
    Table distanceList{"distanceList"};
};

// A load error: the file line (1-based) it concerns, 0 for the file as a whole, and the text.
using LoadError = RowFault;

// Whether any field after field 1 of a row holds text.
bool holdsDataAfterField1(const Table& fileRows, int row) {
    for (int c = 2; c <= fileRows.lastColumn(); ++c) {
        if (!fileRows.at(row, c).toText().trimmed().isEmpty()) {
            return true;
        }
    }
    return false;
}

// A block's rows from first to last (file rows) whose field 1 holds the row's key (point name,
// chainage). A row whose field 1 is empty is skipped when nothing follows it (the empty-table marker
// "1,", a row number alone); with data after it, it is an error, not a row silently dropped.
std::optional<LoadError> keyedRows(const Table& fileRows, int first, int last, std::vector<int>& rows) {
    rows.clear();
    for (int r = first; r <= last; ++r) {
        if (fileRows.at(r, 1).isSet()) {
            rows.push_back(r);
        } else if (holdsDataAfterField1(fileRows, r)) {
            return LoadError{r + 1, QStringLiteral("第2个字段为空，该行的数据无法读入")};
        }
    }
    return std::nullopt;
}

// A value that went non-finite in the computation (an extreme radius, a turn of 180°) makes no route.
bool allFinite(std::initializer_list<double> values) {
    for (double v : values) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

double field(const Table& fileRows, int row, int column) {
    return fileRows.at(row, column).toNumber();
}

// The first field of a line, without splitting it.
QStringView firstField(const QString& line) {
    const qsizetype comma = line.indexOf(u',');
    return comma < 0 ? QStringView(line) : QStringView(line).left(comma);
}

// The method title or block marker a line stands for (routeLineTitle); empty for any other line.
QString titleOf(const QString& line) {
    return routeLineTitle(firstField(line));
}

// Whether a line holds data: a field other than blanks. A line that holds none (an empty line, a line
// of blanks or of commas alone) is no row of any block.
bool holdsData(QStringView line) {
    for (const QChar c : line)
        if (c != u',' && !c.isSpace())
            return true;
    return false;
}

RouteFileLayout layoutOf(const QStringList& lines) {
    return routeFileLayout(
        static_cast<int>(lines.size()), [&](int r) { return firstField(lines.at(r)); },
        [&](int r) { return holdsData(lines.at(r)); });
}

// The editor writes the method line first and the three markers after the blocks in this order: a
// file without one of them is cut off or no route file, and would load without its profile or its
// superelevation. Line 0 of an error means the file as a whole.
std::optional<LoadError> structureFault(const QStringList& lines, const RouteFileLayout& m) {
    // An empty first line is a route without method (a file holding only a profile); any other text
    // there is a method line cut off or mistyped, whose horizontal block would be left out unread.
    if (!firstField(lines.at(0)).trimmed().isEmpty() && !isMethodTitle(titleOf(lines.at(0)))) {
        return LoadError{
            1, QStringLiteral("第一行应为“%1”或“%2”行").arg(intersectionMethodTitle(), elementMethodTitle())};
    }
    const std::pair<int, QString> markers[] = {
        {m.vertical, verticalCurveMarker()},
        {m.superelevation, superelevationMarker()},
        {m.end, routeEndMarker()},
    };
    for (const auto& [row, marker] : markers) {
        if (row < 0) {
            return LoadError{
                0, QStringLiteral("没有“%1”行（文件不完整；线路参数文件依次有“%2”“%3”和“%4”行）")
                       .arg(marker, verticalCurveMarker(), superelevationMarker(), routeEndMarker())};
        }
    }
    if (m.superelevation < m.vertical) {
        return LoadError{
            m.superelevation + 1,
            QStringLiteral("“%1”行在“%2”行之前").arg(superelevationMarker(), verticalCurveMarker())};
    }
    if (m.end < m.superelevation) {
        return LoadError{m.end + 1,
                         QStringLiteral("“%1”行在“%2”行之前").arg(routeEndMarker(), superelevationMarker())};
    }
    return std::nullopt;
}

// The shapes of the lines of one file (RouteLineShape.h), made once a load.
class LineShapes {
public:
    explicit LineShapes(const RouteFileLayout& m, const QString& method)
        : m_(m), noMethod_(method.isEmpty()), methodLine_(methodLineShape(method)),
          horizontal_(horizontalRowShape(method)), vertical_(verticalRowShape()),
          superelevation_(superelevationRowShape()), markers_{markerLineShape(verticalCurveMarker()),
                                                              markerLineShape(superelevationMarker()),
                                                              markerLineShape(routeEndMarker())} {}

    // The shape of line r; nothing for a line that the load does not read: after "END", and before
    // the vertical marker of a route without method.
    const RouteLineShape* of(int r) const {
        if (r < m_.vertical && noMethod_)
            return nullptr;
        if (r == 0)
            return &methodLine_;
        if (r == m_.vertical)
            return &markers_[0];
        if (r == m_.superelevation)
            return &markers_[1];
        if (r == m_.end)
            return &markers_[2];
        if (r < m_.vertical)
            return &horizontal_;
        if (r < m_.superelevation)
            return &vertical_;
        if (r < m_.end)
            return &superelevation_;
        return nullptr;
    }

private:
    RouteFileLayout m_;
    bool noMethod_;
    RouteLineShape methodLine_, horizontal_, vertical_, superelevation_;
    RouteLineShape markers_[3];
};

// Whether the required fields of a line apply (RouteLineShape::written).
bool isWritten(const QStringList& fields, RouteLineShape::Written rule) {
    switch (rule) {
    case RouteLineShape::Written::Always:
        return true;
    case RouteLineShape::Written::ByAnyField:
        for (qsizetype c = 1; c < fields.size(); ++c)
            if (!fields.at(c).trimmed().isEmpty())
                return true;
        return false;
    }
    return true;
}

// Why the fields of a line cannot be taken as its block's row: a field beyond the block's columns
// that holds text (a decimal comma, "12600,000", shifts every field after it), a required field that
// is missing, or a field routeFieldFault refuses. Empty when the line is good.
QString lineFault(const QStringList& fields, const RouteLineShape& shape) {
    const qsizetype columns = shape.titles.size();
    const bool written = isWritten(fields, shape.written);
    for (qsizetype c = 0; c < std::max(fields.size(), columns); ++c) {
        if (c >= columns) {
            const QString& extra = fields.at(c);
            if (!extra.trimmed().isEmpty())
                return QStringLiteral("第%1个字段“%2”多余：“%3”的行只有%4个字段（%5）")
                    .arg(c + 1)
                    .arg(extra, shape.block)
                    .arg(columns)
                    .arg(shape.titles.join(u','));
            continue;
        }
        const QString title = shape.titles.at(c);
        if (c >= fields.size()) {
            if (written && shape.required.contains(static_cast<int>(c)))
                return QStringLiteral("缺少第%1个字段（%2）：该行只有%3个字段")
                    .arg(c + 1)
                    .arg(title)
                    .arg(fields.size());
            continue;
        }
        if (const RouteFieldFault fault = routeFieldFault(shape, static_cast<int>(c), fields.at(c), written);
            !fault.text.isEmpty())
            return QStringLiteral("第%1个字段（%2）%3").arg(c + 1).arg(title, fault.text);
    }
    return {};
}

// Splits every line into routeFileRows, each checked against its block as it is split.
std::optional<LoadError> splitLines(const QStringList& lines, const RouteFileLayout& m, RouteTables& t) {
    const int u = static_cast<int>(lines.size());
    for (Table* table : {&t.routeFileRows, &t.horizontalRows, &t.jdCurveTable, &t.elementTable,
                         &t.verticalCurveTable, &t.superelevationTable}) {
        table->redim(u, kRouteTableLastColumn);
    }
    t.distanceList.redimList(u);
    const LineShapes shapes(m, titleOf(lines.at(0)));
    for (int r = 0; r < u; ++r) {
        // Counted before the line is split: a line of many thousand commas is refused without
        // making a text of every empty field.
        if (findFields(lines.at(r)).count > kMaxRouteFileFields) {
            return LoadError{r + 1, QStringLiteral("字段多于%1个").arg(kMaxRouteFileFields)};
        }
        // A line that holds no data gives its row no cells: no row of its block, never a row of 0s.
        if (!holdsData(lines.at(r)))
            continue;
        const QStringList fields = splitFields(lines.at(r));
        if (const RouteLineShape* shape = shapes.of(r)) {
            if (const QString fault = lineFault(fields, *shape); !fault.isEmpty())
                return LoadError{r + 1, fault};
        }
        // An empty or blank field is an empty cell. A title or marker is kept as the program writes
        // it, so that every reader of the tables finds it.
        for (int c = 0; c < fields.size(); ++c) {
            if (!fields.at(c).trimmed().isEmpty()) {
                t.routeFileRows.at(r, c) = fields.at(c);
            }
        }
        if (const QString title = titleOf(lines.at(r)); !title.isEmpty())
            t.routeFileRows.at(r, 0) = title;
    }
    return std::nullopt;
}

std::optional<LoadError> loadIntersectionRoute(RouteTables& t, int lastRow, double pi) {
    const double startChainage = field(t.horizontalRows, 0, 1);
    std::vector<IntersectionInput> points;
    std::vector<int> rows;
    if (auto error = keyedRows(t.horizontalRows, 1, lastRow, rows)) {
        return error;
    }
    const Table& h = t.horizontalRows;
    auto halfUnit = [&](int r, int c) { return writtenHalfUnit(h.at(r, c).toText()); };
    for (int r : rows) {
        points.push_back({r + 1, h.at(r, 1).toText(), field(h, r, 2), field(h, r, 3), field(h, r, 4),
                          field(h, r, 5), field(h, r, 6), halfUnit(r, 2), halfUnit(r, 3), halfUnit(r, 4),
                          halfUnit(r, 5), halfUnit(r, 6)});
    }
    const IntersectionCurves curves = computeIntersectionCurves(points, startChainage, pi);
    if (!curves.error.isEmpty()) {
        return LoadError{curves.errorLine, curves.error};
    }
    if (!rows.empty()) {
        t.horizontalRows.at(rows.front(), 7) = 0;
        t.horizontalRows.at(rows.front(), 8) = startChainage;
    }
    // Rows of the intersection points proper (a route of two points has none: its one curve row is
    // the end point's angle point).
    for (std::size_t k = 1; k + 1 < rows.size(); ++k) {
        t.horizontalRows.at(rows[k], 7) = curves.rows[k - 1].J;
        t.horizontalRows.at(rows[k], 8) = curves.rows[k - 1].chainage;
    }
    fillJdCurveTable(t.jdCurveTable, curves.rows);
    return std::nullopt;
}

// Whether the element in row `element` gives finite points: its values, and its point and azimuth
// halfway and at its end as the point routine computes them.
bool elementIsComputable(const Table& elementTable, int element) {
    Table alone("elementTable");
    alone.redim(1, elementTable.lastColumn());
    for (int c = 1; c <= 9; ++c) {
        const double v = elementTable.at(element, c).toNumber();
        if (!std::isfinite(v)) {
            return false;
        }
        alone.at(1, c) = v;
    }
    const double start = alone.at(1, 6).toNumber();
    const double length = alone.at(1, 3).toNumber();
    if (!std::isfinite(start + length)) {
        return false;
    }
    // The turn of the tangent along the element, length / radius, must stay where a double still
    // carries the azimuth to 1e-9 rad or better (a radius of 1e-300 turns it by 1e302 rad: no
    // azimuth at all).
    for (int c : {4, 5}) {
        const double radius = std::fabs(alone.at(1, c).toNumber());
        if (radius != 0.0 && !(std::fabs(length) / radius <= kMaxElementTurn)) {
            return false;
        }
    }
    for (double P : {start + length / 2.0, start + length}) {
        const std::optional<CentreLinePoint> point = elementCentrePoint(alone, P);
        if (point && !allFinite({point->X, point->Y, point->K})) {
            return false;
        }
    }
    return true;
}

// A radius is a length: the side an element turns to is its turn field's (-1 left, 1 right). A
// negative radius would bend the element against its turn, so it is refused as an intersection
// point's is, before the radii of 0 become straights.
std::optional<LoadError> negativeElementRadius(const Table& h, int r) {
    if (h.at(r, 2).isEmpty()) {
        return std::nullopt; // no element
    }
    const QStringList titles = elementColumnTitles();
    for (int c : {3, 4}) {
        if (h.at(r, c).toNumber() < 0.0) {
            return LoadError{
                r + 1, QStringLiteral("第%1个字段（%2）为负：半径不能为负，线元的转向由第2个字段（%3）给出"
                                      "（左偏-1，右偏1）")
                           .arg(c + 1)
                           .arg(titles.value(c), titles.value(1))};
        }
    }
    return std::nullopt;
}

// Element `element` of elementTable, from file row `r`, with the half units of its written values.
WrittenElement writtenElement(const RouteTables& t, int r, int element, double pi) {
    auto value = [&](int column) { return t.elementTable.at(element, column).toNumber(); };
    auto text = [&](int field) { return t.routeFileRows.at(r, field).toText(); };
    WrittenElement e;
    e.line = r + 1;
    e.turn = value(2);
    e.length = value(3);
    e.startRadius = value(4);
    e.endRadius = value(5);
    e.start = value(6);
    e.azimuth = value(7);
    e.x = value(8);
    e.y = value(9);
    e.azimuthText = text(6);
    e.lengthHalfUnit = writtenHalfUnit(text(2));
    e.startRadiusHalfUnit = writtenHalfUnit(text(3));
    e.endRadiusHalfUnit = writtenHalfUnit(text(4));
    e.startHalfUnit = writtenHalfUnit(text(5));
    e.azimuthHalfUnit = writtenAzimuthHalfUnit(text(6), pi);
    e.xHalfUnit = writtenHalfUnit(text(7));
    e.yHalfUnit = writtenHalfUnit(text(8));
    return e;
}

// Every row with a length is an element; an empty turn field reads 0, a straight. The element's end
// point must come out finite: a radius such as 1e-300 gives a curvature no point can follow.
std::optional<LoadError> loadElementRoute(RouteTables& t, int lastRow, double pi) {
    int element = 0;
    std::vector<WrittenElement> elements;
    for (int r = 1; r <= lastRow; ++r) {
        Table& h = t.horizontalRows;
        if (auto error = negativeElementRadius(h, r)) {
            return error;
        }
        for (int c : {3, 4}) {
            if (h.at(r, c).toNumber() == 0.0) {
                h.at(r, c) = kStraightRadius;
            }
        }
        const std::optional<double> azimuth = dmsToRadians(h.at(r, 6).toNumber(), pi);
        if (!azimuth) {
            return LoadError{r + 1, QStringLiteral("线元起点方位角不能为负")};
        }
        h.at(r, 6) = *azimuth;
        if (h.at(r, 2).isEmpty()) {
            continue;
        }
        if (h.at(r, 2).toNumber() < 0.0) {
            return LoadError{r + 1, QStringLiteral("线元长度不能为负")};
        }
        ++element;
        for (int c = 0; c <= 8; ++c) {
            t.elementTable.at(element, c + 1) = h.at(r, c).toNumber();
        }
        if (!elementIsComputable(t.elementTable, element)) {
            return LoadError{r + 1, QStringLiteral("线元要素超出可计算的范围（半径、长度、桩号或坐标）")};
        }
        elements.push_back(writtenElement(t, r, element, pi));
    }
    return elementSequenceFault(elements, pi);
}

std::optional<LoadError> loadVerticalCurves(RouteTables& t, const RouteFileLayout& m) {
    t.verticalCurveTable.at(0, 0) = verticalCurveMarker();
    if (m.vertical < 0 || m.superelevation <= m.vertical) {
        return std::nullopt;
    }
    const Table& f = t.routeFileRows;
    std::vector<int> rows;
    if (auto error = keyedRows(f, m.vertical + 1, m.superelevation - 1, rows)) {
        return error;
    }
    std::vector<GradePoint> points;
    for (int r : rows) {
        auto halfUnit = [&](int c) { return writtenHalfUnit(f.at(r, c).toText()); };
        points.push_back(
            {r + 1, field(f, r, 1), field(f, r, 2), field(f, r, 3), halfUnit(1), halfUnit(2), halfUnit(3)});
    }
    if (auto error = gradePointFault(points, verticalCurveMarker())) {
        return error;
    }
    for (std::size_t k = 1; k < points.size(); ++k) {
        const GradePoint& p = points[k];
        const GradesAt g = gradesAt(points, k);
        if (!allFinite({p.K, p.H, p.Rv, g.T, g.i1, g.i2})) {
            return LoadError{p.line, QStringLiteral("竖曲线要素超出可计算的范围（桩号、高程或竖曲线半径）")};
        }
        const int j = static_cast<int>(k);
        Table& v = t.verticalCurveTable;
        v.at(j, 1) = j;
        v.at(j, 2) = p.K;
        v.at(j, 3) = p.H;
        v.at(j, 4) = p.Rv;
        v.at(j, 5) = g.T;
        v.at(j, 6) = g.T;
        v.at(j, 7) = g.i1;
        v.at(j, 8) = g.i2;
    }
    return verticalCurveOverlap(points);
}

std::optional<LoadError> loadSuperelevation(RouteTables& t, const RouteFileLayout& m) {
    t.superelevationTable.at(0, 0) = superelevationMarker();
    if (m.superelevation < 0 || m.end <= m.superelevation) {
        return std::nullopt;
    }
    const Table& f = t.routeFileRows;
    std::vector<int> rows;
    if (auto error = keyedRows(f, m.superelevation + 1, m.end - 1, rows)) {
        return error;
    }
    std::vector<ChangePoint> points;
    for (int r : rows) {
        if (!allFinite({field(f, r, 1), field(f, r, 2), field(f, r, 3), field(f, r, 4)})) {
            return LoadError{r + 1, QStringLiteral("超高参数超出可计算的范围")};
        }
        points.push_back({r + 1, field(f, r, 1), field(f, r, 2), field(f, r, 3), field(f, r, 4)});
    }
    if (auto error =
            changePointFault(points, superelevationMarker(), superelevationColumnTitles().value(4))) {
        return error;
    }
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const int j = static_cast<int>(k) + 1;
        const ChangePoint& a = points[k];
        const ChangePoint& b = points[k + 1];
        const double values[] = {
            static_cast<double>(j), a.K, a.left, b.K, b.left, a.K, a.right, b.K, b.right, a.width};
        for (int c = 1; c <= 10; ++c) {
            t.superelevationTable.at(j, c) = values[c - 1];
        }
    }
    return std::nullopt;
}

std::optional<LoadError> buildRouteTables(const QStringList& lines, const RouteFileLayout& m, double pi,
                                          RouteTables& t) {
    if (auto error = structureFault(lines, m)) {
        return error;
    }
    if (auto error = splitLines(lines, m, t)) {
        return error;
    }
    const Table& fileRows = t.routeFileRows;
    for (int r = 0; r < m.vertical; ++r) {
        for (int c = 0; c <= 8; ++c) {
            if (fileRows.at(r, c).isSet()) {
                t.horizontalRows.at(r, c) = fileRows.at(r, c).toText();
            }
        }
    }
    if (m.vertical > 0) {
        const QString title = t.horizontalRows.at(0, 0).toText();
        std::optional<LoadError> error;
        if (title == intersectionMethodTitle()) {
            error = loadIntersectionRoute(t, m.vertical - 1, pi);
        } else if (title == elementMethodTitle()) {
            error = loadElementRoute(t, m.vertical - 1, pi);
        }
        if (error) {
            return error;
        }
    }
    if (auto error = loadVerticalCurves(t, m)) {
        return error;
    }
    return loadSuperelevation(t, m);
}

// Whether any line's first field is one of the lines a route parameter file is built of (a method
// title, a block marker or "END"). A file without one holds no route: an empty file, a drawing or any
// other file put there by mistake.
bool holdsRouteLines(const QStringList& lines) {
    for (const QString& line : lines) {
        if (!titleOf(line).isEmpty())
            return true;
    }
    return false;
}

// The lines as the loader takes them into `t`, or why it refuses them (naming `fileLabel`).
QString buildCheckedTables(const QStringList& lines, const QString& fileLabel, double pi, RouteTables& t) {
    if (QString error = routeFileRowsError(lines, fileLabel); !error.isEmpty()) {
        return error;
    }
    if (!holdsRouteLines(lines)) {
        return QStringLiteral("线路参数文件“%1”中没有线路：其中没有“%2”“%3”“%4”“%5”或“%6”行"
                              "（空文件，或不是线路参数文件）。请用“编辑线路参数”输入线路。")
            .arg(fileLabel, intersectionMethodTitle(), elementMethodTitle(), verticalCurveMarker(),
                 superelevationMarker(), routeEndMarker());
    }
    // Blank lines before the method line go after it, where they are no rows of the horizontal block
    // (else the file would read as a route without method, its horizontal block left unread): every
    // other line keeps its place, and so its number in the messages.
    const RouteFileLayout layout = layoutOf(lines);
    const int methodLine = layout.method;
    QStringList routeLines = lines;
    if (methodLine > 0)
        routeLines.swapItemsAt(0, methodLine);
    // The markers keep their lines.
    if (const std::optional<LoadError> error = buildRouteTables(routeLines, layout, pi, t)) {
        if (error->line == 0)
            return QStringLiteral("线路参数文件“%1”有误：%2").arg(fileLabel, error->text);
        return QStringLiteral("线路参数文件“%1”第%2行有误：%3")
            .arg(fileLabel)
            .arg(error->line == 1 ? methodLine + 1 : error->line)
            .arg(error->text);
    }
    return {};
}

// The route tables stay as they were, and so does the route they hold: it counts as loaded whenever
// XLming names it, so no command works on its tables under another route's name. A route refused under
// its own name (its file spoiled since it was loaded) leaves them under no name: no command computes
// with what was loaded of it.
RouteLoadResult failed(Session& session, const QString& text) {
    if (routeIsLoaded(session))
        session.tables.routeTablesOwner.clear();
    return {RouteLoadResult::Status::Failed, text, {}};
}

} // namespace

QString routeFileRowsError(const QStringList& lines, const QString& fileLabel) {
    return fieldTextRowsError(lines, fileLabel, kMostRouteFileRows, QStringLiteral("线路参数文件"));
}

QString routeLinesError(const QStringList& lines, const QString& fileLabel, double pi) {
    RouteTables t;
    return buildCheckedTables(lines, fileLabel, pi, t);
}

QString routeParameterPath(const Session& session, const QString& routeName) {
    return QDir(routeFolder(session.state.FilePosition.toText()))
        .filePath(routeName + QStringLiteral(".psc"));
}

bool routeIsLoaded(const Session& session) {
    const QString& owner = session.tables.routeTablesOwner;
    if (owner.isEmpty()) {
        return false;
    }
    // The route name read in place when it is a text (this runs for every route point).
    const Value& name = session.state.XLming;
    const QString* text = name.heldText();
    return text ? owner == *text : owner == name.toText();
}

RouteLoadResult loadRouteFromLines(Session& session, const QString& fileLabel, const QStringList& lines) {
    const QString routeName = session.state.XLming.toText();
    if (routeName.isEmpty()) {
        return {};
    }
    RouteTables t;
    if (const QString error = buildCheckedTables(lines, fileLabel, session.state.PI, t); !error.isEmpty()) {
        return failed(session, error);
    }
    GlobalTables& g = session.tables;
    g.routeFileRows = std::move(t.routeFileRows);
    g.horizontalRows = std::move(t.horizontalRows);
    g.jdCurveTable = std::move(t.jdCurveTable);
    g.elementTable = std::move(t.elementTable);
    g.verticalCurveTable = std::move(t.verticalCurveTable);
    g.superelevationTable = std::move(t.superelevationTable);
    g.distanceList = std::move(t.distanceList);
    g.routeTablesOwner = routeName;
    // The point routines prepare the new tables when first asked.
    g.intersectionRoute.reset();
    g.elementRoute.reset();
    g.centreLineIndex = buildCentreLineIndex(g, session.state.PI);
    return {RouteLoadResult::Status::Loaded, {}, QStringLiteral("线路:") + routeName};
}

namespace {

// The reader's refusal said of the route file: "无法读取线路参数文件：<path>（<reason>）" once, not the
// reader's own "无法读取文件：" after it.
QString routeFileReadFailure(const QString& readerError) {
    const QString title = QStringLiteral("无法读取线路参数文件：");
    const QString readerTitle = QStringLiteral("无法读取文件：");
    if (readerError.startsWith(readerTitle))
        return title + readerError.mid(readerTitle.size());
    return title + readerError;
}

} // namespace

RouteLoadResult LoadRouteParameters(Session& session) {
    const QString routeName = session.state.XLming.toText();
    if (routeName.isEmpty()) {
        return {};
    }
    const QString path = routeParameterPath(session, routeName);
    const TextReadResult file = readTextLines(path);
    if (!file.ok()) {
        return failed(session, routeFileReadFailure(file.error));
    }
    return loadRouteFromLines(session, path, file.lines);
}

} // namespace ostrel
