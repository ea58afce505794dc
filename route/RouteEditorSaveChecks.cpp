#include "route/RouteEditorSaveChecks.h"

#include "route/RouteFile.h"
#include "route/RouteNames.h"
#include "state/NumberBounds.h"
#include "state/TextFile.h"

namespace ostrel {

namespace {

QString cellFault(const QString& block, int row, const QString& column, const QString& text) {
    const QString fault = numberFieldFault(text);
    if (fault.isEmpty())
        return {};
    return QStringLiteral("%1第%2行“%3”：%4，不能保存。").arg(block).arg(row).arg(column, fault);
}

// The cells of the rows with a key, from column `firstColumn` on.
QString gridFault(const GridTexts& rows, const QString& block, const QStringList& titles, int firstColumn) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const QStringList& cells = rows[r];
        if (cells.value(1).isEmpty())
            continue; // not written
        for (int c = firstColumn; c < cells.size() && c < titles.size(); ++c) {
            if (QString fault = cellFault(block, static_cast<int>(r) + 1, titles[c], cells[c]);
                !fault.isEmpty())
                return fault;
        }
    }
    return {};
}

QString startFault(const QStringList& values, const QString& block, const QStringList& titles) {
    for (int i = 0; i < values.size(); ++i) {
        const QString fault = numberFieldFault(values[i]);
        if (!fault.isEmpty())
            return QStringLiteral("%1“%2”：%3，不能保存。").arg(block, titles.value(i), fault);
    }
    return {};
}

} // namespace

QString numberCellFault(const RouteEditorTexts& texts, bool intersectionMethod) {
    QString fault;
    if (intersectionMethod) {
        fault = startFault({texts.TextJiao}, intersectionMethodTitle(), intersectionStartTitles());
        if (fault.isEmpty())
            fault = gridFault(texts.GridJiao, intersectionMethodTitle(), intersectionColumnTitles(), 2);
    } else {
        fault = startFault({texts.TextJi, texts.TextA, texts.TextX, texts.TextY}, elementMethodTitle(),
                           elementStartTitles());
        if (fault.isEmpty())
            fault = gridFault(texts.GridJi, elementMethodTitle(), elementColumnTitles(), 1);
    }
    if (fault.isEmpty())
        fault = gridFault(texts.GridShu, verticalCurveMarker(), verticalColumnTitles(), 1);
    if (fault.isEmpty())
        fault = gridFault(texts.GridCho, superelevationMarker(), superelevationColumnTitles(), 1);
    return fault;
}

int mostRowsOfGrid(RouteEditorTexts texts, GridTexts RouteEditorTexts::*grid) {
    // The grid as one written row: the file then has every other line, and no empty-table marker
    // for this block.
    texts.*grid = {QStringList{QStringLiteral("1"), QStringLiteral("1")}};
    const qsizetype others = fieldTextLineCount(routeFileLines(texts)) - 1;
    return static_cast<int>(kMostRouteFileRows - others);
}

} // namespace ostrel
