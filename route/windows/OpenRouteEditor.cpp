#include "route/windows/OpenRouteEditor.h"

#include "route/RouteFile.h"
#include "route/RouteNames.h"
#include "state/TextFile.h"

#include <QFile>
#include <QLineEdit>

#include <algorithm>

namespace ostrel {

namespace {

QString cellText(const Table& rows, int row, int col) {
    return rows.contains(row, col) ? rows.at(row, col).toText() : QString();
}

bool rowIsEmpty(const Table& rows, int row) {
    for (int c = 0; c < rows.columnCount(); ++c) {
        if (rows.at(row, c).isSet())
            return false;
    }
    return true;
}

// One past the last row that holds anything.
int usedRowCount(const Table& rows) {
    int count = rows.rowCount();
    while (count > 0 && rowIsEmpty(rows, count - 1))
        --count;
    return count;
}

// Rows first..last (inclusive) of the table into grid rows 1.., at least one data row.
void fillGrid(FlexGrid& grid, const Table& rows, int first, int last) {
    const int count = std::max(last - first + 1, 0);
    grid.setRows(std::max(count, 1) + 1);
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < grid.Cols(); ++c)
            grid.setTextMatrix(i + 1, c, cellText(rows, first + i, c));
    }
    if (count == 0)
        grid.setTextMatrix(1, 0, QStringLiteral("1"));
}

// The first of the given rows that lies after `after`, or `fallback`.
int nextBoundary(int after, std::initializer_list<int> candidates, int fallback) {
    int next = fallback;
    for (const int row : candidates) {
        if (row > after && row < next)
            next = row;
    }
    return next;
}

Table rowsOfLines(const QStringList& lines) {
    int lastColumn = kRouteTableLastColumn;
    for (const QString& line : lines)
        lastColumn = std::max<int>(lastColumn, static_cast<int>(splitFields(line).size()) - 1);
    Table rows("routeFileRows");
    // One empty row after the file's lines, as the route loader leaves it.
    rows.redim(static_cast<int>(lines.size()), lastColumn);
    for (int r = 0; r < lines.size(); ++r) {
        const QStringList fields = splitFields(lines.at(r));
        for (int c = 0; c < fields.size(); ++c)
            rows.at(r, c) = fields.at(c);
    }
    return rows;
}

} // namespace

RouteBlockRows findRouteBlocks(const Table& rows) {
    RouteBlockRows blocks;
    for (int r = 0; r < rows.rowCount() && rows.columnCount() > 0; ++r) {
        const QString text = rows.at(r, 0).toText();
        if (text == intersectionMethodTitle() || text == elementMethodTitle())
            blocks.title = r;
        else if (text == verticalCurveMarker())
            blocks.vertical = r;
        else if (text == superelevationMarker())
            blocks.superelevation = r;
        else if (text == routeEndMarker())
            blocks.end = r;
    }
    return blocks;
}

QString routeMethodTitle(const Table& rows) {
    const QString title = cellText(rows, 0, 0);
    return title == intersectionMethodTitle() || title == elementMethodTitle() ? title : QString();
}

void fillRouteEditor(XLcanshu& editor, const Table& rows) {
    const RouteBlockRows b = findRouteBlocks(rows);
    const int used = usedRowCount(rows);
    const QString title = routeMethodTitle(rows);

    if (!title.isEmpty()) {
        const int horizontalEnd = nextBoundary(0, {b.vertical, b.superelevation, b.end}, used);
        if (title == intersectionMethodTitle()) {
            editor.TextJiao->setText(cellText(rows, 0, 1));
            fillGrid(*editor.GridJiao, rows, 1, horizontalEnd - 1);
        } else {
            editor.TextJi->setText(cellText(rows, 0, 1));
            editor.TextA->setText(cellText(rows, 0, 2));
            editor.TextX->setText(cellText(rows, 0, 3));
            editor.TextY->setText(cellText(rows, 0, 4));
            fillGrid(*editor.GridJi, rows, 1, horizontalEnd - 1);
        }
    }
    if (b.vertical > 0) {
        const int end = nextBoundary(b.vertical, {b.superelevation, b.end}, used);
        fillGrid(*editor.GridShu, rows, b.vertical + 1, end - 1);
    }
    if (b.superelevation > 0) {
        const int end = nextBoundary(b.superelevation, {b.end}, used);
        fillGrid(*editor.GridCho, rows, b.superelevation + 1, end - 1);
    }
}

std::optional<Table> routeEditorRows(Session& session, Prompter& prompter) {
    if (routeIsLoaded(session))
        return session.tables.routeFileRows;
    const QString path = routeParameterPath(session, session.state.XLming.toText());
    if (!QFile::exists(path))
        return Table("routeFileRows");
    const TextReadResult read = readGbkLines(path);
    if (!read.ok()) {
        prompter.inform(read.error, QStringLiteral("线路参数"), MessageIcon::Exclamation);
        return std::nullopt;
    }
    return rowsOfLines(read.lines);
}

void openRouteEditor(Session& session, Prompter& prompter, QWidget* parent,
                     const std::function<void(XLcanshu&)>& prepare) {
    if (session.state.XLming.isEmpty())
        return;
    const std::optional<Table> rows = routeEditorRows(session, prompter);
    if (!rows)
        return;
    // Stored before the editor loads: its load chooses the visible frame by it. A route without
    // method keeps the earlier value.
    const QString title = routeMethodTitle(*rows);
    if (!title.isEmpty())
        session.state.Fangfa = title;
    XLcanshu editor(session, prompter, parent);
    fillRouteEditor(editor, *rows);
    if (prepare)
        prepare(editor);
    editor.exec();
}

} // namespace ostrel
