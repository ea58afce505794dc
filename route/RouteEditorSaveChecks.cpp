/*
 * Walks every text a route-editor save would write, in the order of the file: the method's start
 * values, then the method's horizontal grid, the vertical-curve grid and the superelevation grid.
 * Each text goes as a SavedText to the caller's check, and the first message stops the walk.
 * numberCellFault plugs in routeFieldFault. mostRowsOfGrid writes the texts with the chosen grid
 * cut to one row to count the file's other lines.
 */
#include "route/RouteEditorSaveChecks.h"

#include "route/RouteFile.h"
#include "route/RouteNames.h"
#include "state/TextFile.h"

#include <algorithm>

namespace ostrel {

namespace {

// The texts of one line: the start values (fields 1 on of the method line) or a grid row (fields 0 on).
QString lineFault(const QStringList& texts, int firstField, const QString& where, const RouteLineShape& shape,
                  const std::function<QString(const SavedText&)>& fault) {
    // The loop runs to the longer of the texts and the shape's titles. A cell the row lacks is
    // then still checked, as an empty text from value(), so a required field left out is caught.
    const int fields =
        std::max(static_cast<int>(texts.size()) + firstField, static_cast<int>(shape.titles.size()));
    for (int field = firstField; field < fields; ++field) {
        if (QString message = fault({where, &shape, field, texts.value(field - firstField)});
            !message.isEmpty())
            return message;
    }
    return {};
}

QString gridFault(const GridTexts& rows, const RouteLineShape& shape,
                  const std::function<QString(const SavedText&)>& fault) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Rows writesRow rejects are not saved and so are not checked, but r still counts them, so
        // the row named matches the grid as shown.
        if (!writesRow(rows[r]))
            continue;
        const QString where = QStringLiteral("%1第%2行").arg(shape.block).arg(r + 1);
        if (QString message = lineFault(rows[r], 0, where, shape, fault); !message.isEmpty())
            return message;
    }
    return {};
}

} // namespace

QString firstSavedTextFault(const RouteEditorTexts& texts, bool intersectionMethod,
                            const std::function<QString(const SavedText&)>& fault) {
    const QString method = intersectionMethod ? intersectionMethodTitle() : elementMethodTitle();
    const RouteLineShape methodLine = methodLineShape(method);
    const QStringList startValues = intersectionMethod
                                        ? QStringList{texts.TextJiao}
                                        : QStringList{texts.TextJi, texts.TextA, texts.TextX, texts.TextY};
    // Start values begin at field 1, after the title in field 0.
    QString message = lineFault(startValues, 1, method, methodLine, fault);
    if (message.isEmpty())
        message =
            gridFault(intersectionMethod ? texts.GridJiao : texts.GridJi, horizontalRowShape(method), fault);
    if (message.isEmpty())
        message = gridFault(texts.GridShu, verticalRowShape(), fault);
    if (message.isEmpty())
        message = gridFault(texts.GridCho, superelevationRowShape(), fault);
    return message;
}

QString numberCellFault(const RouteEditorTexts& texts, bool intersectionMethod) {
    return firstSavedTextFault(texts, intersectionMethod, [](const SavedText& saved) -> QString {
        // Every text the save writes is a field of a written line.
        const RouteFieldFault fault = routeFieldFault(*saved.shape, saved.field, saved.text, true);
        if (fault.text.isEmpty())
            return {};
        // A missing value's fault text follows the title directly (no colon), as in "“变坡点高程”为空".
        const QString form =
            fault.missing ? QStringLiteral("%1“%2”%3，不能保存。") : QStringLiteral("%1“%2”：%3，不能保存。");
        return form.arg(saved.where, saved.title(), fault.text);
    });
}

// `texts` is a copy, so replacing the grid leaves the caller's texts untouched.
int mostRowsOfGrid(RouteEditorTexts texts, GridTexts RouteEditorTexts::*grid) {
    // The grid as one written row: the file then has every other line, and no empty-table marker
    // for this block.
    texts.*grid = {QStringList{QStringLiteral("1"), QStringLiteral("1")}};
    // Less 1 for the placeholder row: if the file would hold 10 data lines, the other lines number
    // 9, and the grid may take the limit less 9.
    const qsizetype others = fieldTextLineCount(routeFileLines(texts)) - 1;
    return static_cast<int>(kMostRouteFileRows - others);
}

} // namespace ostrel
