// The route editor's reading of a route parameter file ("编辑线路参数"): from the file on disk while
// no route is loaded (the loader refused it, or it was never selected), and from routeFileRows once
// the loader takes it. Every row it gives is no wider than its grid, and no block has more rows
// than the file has lines.

#include "FuzzProject.h"

#include "route/RouteEditorRows.h"
#include "route/RouteFile.h"
#include "route/RouteNames.h"
#include "state/TextFile.h"

using namespace ostrel;

namespace {

void checkBlock(const GridTexts& rows, int columns, qsizetype lines) {
    if (static_cast<qsizetype>(rows.size()) > lines)
        __builtin_trap(); // a row the file does not have
    for (const QStringList& row : rows) {
        if (row.isEmpty() || row.size() > columns)
            __builtin_trap(); // every row holds text, and no more cells than its grid shows
    }
}

void checkRows(const RouteEditorRows& rows, qsizetype lines) {
    if (rows.startValues.size() > 4)
        __builtin_trap();
    const int horizontal =
        rows.method == elementMethodTitle() ? kElementGridColumns : kIntersectionGridColumns;
    checkBlock(rows.horizontal, horizontal, lines);
    checkBlock(rows.vertical.value_or(GridTexts{}), kVerticalGridColumns, lines);
    checkBlock(rows.superelevation.value_or(GridTexts{}), kSuperelevationGridColumns, lines);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session& session = fuzz::freshSession();
    session.state.XLming = QStringLiteral("F");
    const QByteArray bytes = fuzz::inputBytes(data, size);
    fuzz::writeInput(QStringLiteral("线路参数/F.psc"), bytes);
    const QStringList lines = decodeTextLines(bytes).lines;

    session.tables.routeTablesOwner.clear(); // no route loaded: the editor reads the file
    const RouteEditorRead fromFile = readRouteForEditor(session);
    if (!fromFile.rows)
        return 0;
    checkRows(*fromFile.rows, lines.size());

    if (!loadRouteFromLines(session, QStringLiteral("F.psc"), lines).loaded())
        return 0;
    const RouteEditorRead fromTables = readRouteForEditor(session);
    if (!fromTables.rows)
        __builtin_trap(); // the tables are always there to read
    checkRows(*fromTables.rows, lines.size());
    return 0;
}
