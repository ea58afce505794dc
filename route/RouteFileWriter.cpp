/*
 * Turns the route editor's texts into the lines of a route parameter file and writes them.
 * routeFileLines puts the method line and horizontal block first, then each marker followed by its
 * block, ending with the end marker. Only rows with a non-empty field 1 are written.
 * SaveRouteParameters refuses any text holding a comma or line break before writing, so every cell
 * stays one field on one line.
 */
#include "route/RouteFileWriter.h"

#include "route/RouteFile.h"
#include "route/RouteNames.h"
#include "state/TextFile.h"

namespace ostrel {

namespace {

// A block's lines, or the empty-table marker when it has none.
void appendBlock(QStringList& lines, const GridTexts& rows) {
    const QStringList blockLines = OutDataToText(rows);
    lines += blockLines;
    // A block with no written row still gets the empty-table marker, which the loader reads as a
    // block without rows.
    if (blockLines.isEmpty()) {
        lines << emptyTableMarker();
    }
}

// A cell text that would break the line into other fields or lines.
QString checkCells(const GridTexts& rows, const QString& gridName) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (const QString& cell : rows[r]) {
            if (cell.contains(u',') || cell.contains(u'\n') || cell.contains(u'\r')) {
                // Rows are counted from 1 in the message, so grid row 0 is reported as row 1.
                return QStringLiteral("%1第%2行的单元格含有逗号或换行，不能保存：%3")
                    .arg(gridName)
                    .arg(r + 1)
                    .arg(cell);
            }
        }
    }
    return {};
}

} // namespace

bool writesRow(const QStringList& row) {
    // A row such as {"3", ""} is dropped, matching the loader, which makes no row from a line
    // whose field 1 is empty.
    return row.size() > 1 && !row.at(1).isEmpty();
}

QStringList OutDataToText(const GridTexts& rows) {
    QStringList lines;
    for (const QStringList& row : rows) {
        if (writesRow(row)) {
            lines << row.join(u',');
        }
    }
    return lines;
}

QStringList routeFileLines(const RouteEditorTexts& texts) {
    QStringList lines;
    // Only the first grid row decides: when it is not written, the element method is used even if
    // later intersection rows hold text.
    if (!texts.GridJiao.empty() && writesRow(texts.GridJiao.front())) {
        lines << intersectionMethodTitle() + u',' + texts.TextJiao;
        lines += OutDataToText(texts.GridJiao);
    } else {
        lines << QStringList{elementMethodTitle(), texts.TextJi, texts.TextA, texts.TextX, texts.TextY}.join(
            u',');
        appendBlock(lines, texts.GridJi);
    }
    lines << verticalCurveMarker();
    appendBlock(lines, texts.GridShu);
    lines << superelevationMarker();
    appendBlock(lines, texts.GridCho);
    lines << routeEndMarker();
    return lines;
}

QString SaveRouteParameters(const Session& session, const RouteEditorTexts& texts) {
    const QString routeName = session.state.XLming.toText();
    if (routeName.isEmpty()) {
        return QStringLiteral("未选择线路，不能保存线路参数");
    }
    // These boxes are joined into the method line, so the same rule applies to them.
    for (const QString& box : {texts.TextJiao, texts.TextJi, texts.TextA, texts.TextX, texts.TextY}) {
        if (box.contains(u',') || box.contains(u'\n') || box.contains(u'\r')) {
            return QStringLiteral("起点参数含有逗号或换行，不能保存：%1").arg(box);
        }
    }
    const std::pair<const GridTexts*, QString> grids[] = {{&texts.GridJiao, QStringLiteral("交点表")},
                                                          {&texts.GridJi, QStringLiteral("线元表")},
                                                          {&texts.GridShu, QStringLiteral("竖曲线表")},
                                                          {&texts.GridCho, QStringLiteral("超高表")}};
    for (const auto& [rows, name] : grids) {
        const QString error = checkCells(*rows, name);
        if (!error.isEmpty()) {
            return error;
        }
    }
    return writeGbkLines(routeParameterPath(session, routeName), routeFileLines(texts));
}

} // namespace ostrel
