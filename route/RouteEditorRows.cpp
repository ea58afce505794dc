#include "route/RouteEditorRows.h"

#include "route/RouteFile.h"
#include "route/RouteFileLayout.h"
#include "route/RouteNames.h"
#include "state/TextFile.h"

#include <QFile>

#include <algorithm>
#include <initializer_list>

namespace ostrel {

namespace {

// The most cells any grid of the editor shows.
constexpr int kWidestGrid = kElementGridColumns;
static_assert(kWidestGrid < FieldBounds::kKept, "findFields keeps every field a grid shows");

// A line of the file as the editor sees it: its first kWidestGrid fields, without the empty fields
// that end it (a blank line has none).
using ShownLine = QStringList;

void dropEmptyEnd(ShownLine& fields) {
    while (!fields.isEmpty() && fields.back().isEmpty())
        fields.removeLast();
}

// The shown fields up to the last that holds text, from `count` fields read by `fieldAt`; a field of
// blanks alone is an empty cell, as the loader reads it. A line with none (a blank line, a line of
// blanks or commas, most lines of a file) makes no list at all.
template <typename FieldAt> ShownLine shownFields(int count, FieldAt fieldAt) {
    auto shown = [&](int i) {
        QString text = fieldAt(i);
        return text.trimmed().isEmpty() ? QString() : text;
    };
    int used = std::min(count, kWidestGrid);
    while (used > 0 && shown(used - 1).isEmpty())
        --used;
    ShownLine fields;
    for (int i = 0; i < used; ++i)
        fields << shown(i);
    return fields;
}

ShownLine shownFieldsOfLine(QStringView line) {
    const FieldBounds bounds = findFields(line);
    const int count = static_cast<int>(std::min<qsizetype>(bounds.count, kWidestGrid));
    return shownFields(count, [&](int i) { return bounds.field(line, i).toString(); });
}

ShownLine shownFieldsOfRow(const Table& fileRows, int row) {
    return shownFields(fileRows.columnCount(), [&](int c) { return fileRows.at(row, c).toText(); });
}

// The first of the rows that lies after `after`, or `fallback`.
int nextBoundary(int after, std::initializer_list<int> candidates, int fallback) {
    int next = fallback;
    for (const int row : candidates) {
        if (row > after && row < next)
            next = row;
    }
    return next;
}

// The lines first..last (inclusive) that hold anything, each cut to the grid's columns.
GridTexts gridRows(const std::vector<ShownLine>& lines, int first, int last, int columns) {
    GridTexts rows;
    for (int r = std::max(first, 0); r <= last; ++r) {
        ShownLine row = lines[static_cast<std::size_t>(r)].mid(0, columns);
        dropEmptyEnd(row);
        if (!row.isEmpty())
            rows.push_back(row);
    }
    return rows;
}

RouteEditorRows editorRowsOf(const std::vector<ShownLine>& lines) {
    RouteEditorRows rows;
    int used = static_cast<int>(lines.size());
    while (used > 0 && lines[static_cast<std::size_t>(used) - 1].isEmpty())
        --used;
    if (used == 0)
        return rows;
    auto line = [&](int r) -> const ShownLine& { return lines[static_cast<std::size_t>(r)]; };
    const RouteFileLayout b = routeFileLayout(
        used, [&](int r) { return line(r).value(0); }, [&](int r) { return !line(r).isEmpty(); });
    const int method = b.method;
    const ShownLine& methodLine = line(method);
    const QString title = routeLineTitle(methodLine.value(0));
    if (isMethodTitle(title)) {
        rows.method = title;
        for (int c = 1; c <= 4; ++c)
            rows.startValues << methodLine.value(c);
        const int columns =
            title == intersectionMethodTitle() ? kIntersectionGridColumns : kElementGridColumns;
        const int end = nextBoundary(method, {b.vertical, b.superelevation, b.end}, used);
        rows.horizontal = gridRows(lines, method + 1, end - 1, columns);
    }
    if (b.vertical > 0) {
        const int end = nextBoundary(b.vertical, {b.superelevation, b.end}, used);
        rows.vertical = gridRows(lines, b.vertical + 1, end - 1, kVerticalGridColumns);
    }
    if (b.superelevation > 0) {
        const int end = nextBoundary(b.superelevation, {b.end}, used);
        rows.superelevation = gridRows(lines, b.superelevation + 1, end - 1, kSuperelevationGridColumns);
    }
    return rows;
}

} // namespace

RouteEditorRows routeEditorRowsOfTable(const Table& fileRows) {
    std::vector<ShownLine> lines;
    lines.reserve(static_cast<std::size_t>(fileRows.rowCount()));
    for (int r = 0; r < fileRows.rowCount(); ++r)
        lines.push_back(shownFieldsOfRow(fileRows, r));
    return editorRowsOf(lines);
}

RouteEditorRows routeEditorRowsOfLines(const QStringList& lines) {
    std::vector<ShownLine> shown;
    shown.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines)
        shown.push_back(shownFieldsOfLine(line));
    return editorRowsOf(shown);
}

RouteEditorRead readRouteForEditor(const Session& session) {
    RouteEditorRead read;
    if (routeIsLoaded(session)) {
        read.rows = routeEditorRowsOfTable(session.tables.routeFileRows);
        return read;
    }
    const QString path = routeParameterPath(session, session.state.XLming.toText());
    if (!QFile::exists(path)) {
        read.rows = RouteEditorRows{};
        return read;
    }
    const TextReadResult file = readTextLines(path);
    if (!file.ok()) {
        read.error = file.error;
        return read;
    }
    // Never opened cut short: a save would lose the rest.
    read.error = routeFileRowsError(file.lines, path);
    if (!read.error.isEmpty())
        return read;
    read.rows = routeEditorRowsOfLines(file.lines);
    return read;
}

} // namespace ostrel
