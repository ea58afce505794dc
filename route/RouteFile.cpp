#include "route/RouteFile.h"

#include "route/AngleText.h"
#include "route/IntersectionCurves.h"
#include "route/RouteNames.h"
#include "state/NumberText.h"
#include "state/ProgramFolder.h"
#include "state/TextFile.h"

#include <QDir>
#include <cmath>
#include <optional>
#include <vector>

namespace ostrel {

namespace {

constexpr double kStraightRadius = 1E+99;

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

// A load error: the text and the file line (1-based) it concerns.
struct LoadError {
    int line = 0;
    QString text;
};

// Rows of the file where the blocks end; 0 for a marker that does not occur (the last occurrence
// counts when one occurs more than once).
struct BlockMarkers {
    int vertical = 0, superelevation = 0, end = 0;
};

// A block's rows from first to last (file rows), without the rows whose field 1 is empty.
std::vector<int> keyedRows(const Table& fileRows, int first, int last) {
    std::vector<int> rows;
    for (int r = first; r <= last; ++r) {
        if (fileRows.at(r, 1).isSet()) {
            rows.push_back(r);
        }
    }
    return rows;
}

double field(const Table& fileRows, int row, int column) {
    return fileRows.at(row, column).toNumber();
}

std::optional<LoadError> splitLines(const QStringList& lines, RouteTables& t) {
    const int u = static_cast<int>(lines.size());
    for (Table* table : {&t.routeFileRows, &t.horizontalRows, &t.jdCurveTable, &t.elementTable,
                         &t.verticalCurveTable, &t.superelevationTable}) {
        table->redim(u, kRouteTableLastColumn);
    }
    t.distanceList.redimList(u);
    for (int r = 0; r < u; ++r) {
        const QStringList fields = splitFields(lines.at(r));
        if (fields.size() > kMaxRouteFileFields) {
            return LoadError{r + 1, QStringLiteral("字段多于%1个").arg(kMaxRouteFileFields)};
        }
        for (int c = 0; c < fields.size(); ++c) {
            t.routeFileRows.at(r, c) = fields.at(c);
        }
    }
    return std::nullopt;
}

BlockMarkers findMarkers(const Table& fileRows) {
    BlockMarkers m;
    for (int r = 0; r <= fileRows.lastRow(); ++r) {
        const QString text = fileRows.at(r, 0).toText();
        if (text == verticalCurveMarker()) {
            m.vertical = r;
        } else if (text == superelevationMarker()) {
            m.superelevation = r;
        } else if (text == routeEndMarker()) {
            m.end = r;
        }
    }
    return m;
}

std::optional<LoadError> loadIntersectionRoute(RouteTables& t, int lastRow, double pi) {
    const double startChainage = field(t.horizontalRows, 0, 1);
    std::vector<IntersectionInput> points;
    const std::vector<int> rows = keyedRows(t.horizontalRows, 1, lastRow);
    for (int r : rows) {
        points.push_back({r + 1, t.horizontalRows.at(r, 1).toText(), field(t.horizontalRows, r, 2),
                          field(t.horizontalRows, r, 3), field(t.horizontalRows, r, 4),
                          field(t.horizontalRows, r, 5), field(t.horizontalRows, r, 6)});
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

std::optional<LoadError> loadElementRoute(RouteTables& t, int lastRow, double pi) {
    int element = 0;
    for (int r : keyedRows(t.horizontalRows, 1, lastRow)) {
        Table& h = t.horizontalRows;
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
    }
    return std::nullopt;
}

std::optional<LoadError> loadVerticalCurves(RouteTables& t, const BlockMarkers& m) {
    t.verticalCurveTable.at(0, 0) = verticalCurveMarker();
    if (m.vertical == 0 || m.superelevation <= m.vertical) {
        return std::nullopt;
    }
    const Table& f = t.routeFileRows;
    const std::vector<int> rows = keyedRows(f, m.vertical + 1, m.superelevation - 1);
    for (std::size_t k = 1; k < rows.size(); ++k) {
        if (field(f, rows[k], 1) == field(f, rows[k - 1], 1)) {
            return LoadError{rows[k] + 1, QStringLiteral("变坡点桩号与前一变坡点相同")};
        }
    }
    auto grade = [&](int from, int to) {
        return (field(f, to, 2) - field(f, from, 2)) / (field(f, to, 1) - field(f, from, 1)) * 100.0;
    };
    for (std::size_t k = 1; k < rows.size(); ++k) {
        const int j = static_cast<int>(k);
        const int point = rows[k];
        const double i1 = grade(rows[k - 1], point);
        // Beyond the last grade point the profile continues its last grade.
        const double i2 = k + 1 < rows.size() ? grade(point, rows[k + 1]) : i1;
        const double Rv = field(f, point, 3);
        const double T = std::fabs(Rv * (i1 - i2) / 100.0 / 2.0);
        Table& v = t.verticalCurveTable;
        v.at(j, 1) = j;
        v.at(j, 2) = field(f, point, 1);
        v.at(j, 3) = field(f, point, 2);
        v.at(j, 4) = Rv;
        v.at(j, 5) = T;
        v.at(j, 6) = T;
        v.at(j, 7) = i1;
        v.at(j, 8) = i2;
    }
    return std::nullopt;
}

void loadSuperelevation(RouteTables& t, const BlockMarkers& m) {
    t.superelevationTable.at(0, 0) = superelevationMarker();
    if (m.superelevation == 0 || m.end <= m.superelevation) {
        return;
    }
    const Table& f = t.routeFileRows;
    const std::vector<int> rows = keyedRows(f, m.superelevation + 1, m.end - 1);
    for (std::size_t k = 0; k + 1 < rows.size(); ++k) {
        const int j = static_cast<int>(k) + 1;
        const int a = rows[k];
        const int b = rows[k + 1];
        const double values[] = {static_cast<double>(j), field(f, a, 1), field(f, a, 2), field(f, b, 1),
                                 field(f, b, 2),         field(f, a, 1), field(f, a, 3), field(f, b, 1),
                                 field(f, b, 3),         field(f, a, 4)};
        for (int c = 1; c <= 10; ++c) {
            t.superelevationTable.at(j, c) = values[c - 1];
        }
    }
}

std::optional<LoadError> buildRouteTables(const QStringList& lines, double pi, RouteTables& t) {
    if (auto error = splitLines(lines, t)) {
        return error;
    }
    const BlockMarkers m = findMarkers(t.routeFileRows);
    for (int r = 0; r < m.vertical; ++r) {
        for (int c = 0; c <= 8; ++c) {
            t.horizontalRows.at(r, c) = t.routeFileRows.at(r, c).toText();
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
    loadSuperelevation(t, m);
    return std::nullopt;
}

RouteLoadResult failed(Session& session, const QString& text) {
    session.tables.routeTablesOwner.clear();
    return {RouteLoadResult::Status::Failed, text, {}};
}

} // namespace

QString routeParameterPath(const Session& session, const QString& routeName) {
    return QDir(routeFolder(session.state.FilePosition.toText()))
        .filePath(routeName + QStringLiteral(".psc"));
}

bool routeIsLoaded(const Session& session) {
    const QString& owner = session.tables.routeTablesOwner;
    return !owner.isEmpty() && owner == session.state.XLming.toText();
}

RouteLoadResult loadRouteFromLines(Session& session, const QString& fileLabel, const QStringList& lines) {
    const QString routeName = session.state.XLming.toText();
    if (routeName.isEmpty()) {
        return {};
    }
    RouteTables t;
    if (const std::optional<LoadError> error = buildRouteTables(lines, session.state.PI, t)) {
        return failed(session, QStringLiteral("线路参数文件“%1”第%2行有误：%3")
                                   .arg(fileLabel)
                                   .arg(error->line)
                                   .arg(error->text));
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
    return {RouteLoadResult::Status::Loaded, {}, QStringLiteral("线路:") + routeName};
}

RouteLoadResult LoadRouteParameters(Session& session) {
    const QString routeName = session.state.XLming.toText();
    if (routeName.isEmpty()) {
        return {};
    }
    const QString path = routeParameterPath(session, routeName);
    const TextReadResult file = readGbkLines(path);
    if (!file.ok()) {
        return failed(session, QStringLiteral("无法读取线路参数文件：%1").arg(file.error));
    }
    return loadRouteFromLines(session, path, file.lines);
}

} // namespace ostrel
