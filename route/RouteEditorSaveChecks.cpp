#include "route/RouteEditorSaveChecks.h"

#include "route/AngleText.h"
#include "route/RouteFile.h"
#include "route/RouteNames.h"
#include "state/NumberBounds.h"
#include "state/TextFile.h"

namespace ostrel {

namespace {

// The column of the element grid that holds the start azimuth (d.mmss).
constexpr int kElementAzimuthColumn = 6;

QString cellFault(const QString& block, int row, const QString& column, const QString& text) {
    const QString fault = numberFieldFault(text);
    if (fault.isEmpty())
        return {};
    return QStringLiteral("%1第%2行“%3”：%4，不能保存。").arg(block).arg(row).arg(column, fault);
}

// A required cell that holds no value: `missing` is missingValueFault's "为空" or "“abc”不是数".
QString missingCellFault(const QString& block, int row, const QString& column, const QString& missing) {
    return QStringLiteral("%1第%2行“%3”%4，不能保存。").arg(block).arg(row).arg(column, missing);
}

// An azimuth cell (d.mmss) whose minutes or seconds are 60 or more.
QString azimuthCellFault(const QString& where, const QString& column, const QString& text) {
    const QString fault = packedDmsFault(text);
    if (fault.isEmpty())
        return {};
    return QStringLiteral("%1“%2”：%3，不能保存。").arg(where, column, fault);
}

// The cells of the rows with a key: a required one (`required`, RouteNames.h) left empty or without a
// number, from column `firstColumn` on a number that is no data, and an azimuth (column `azimuth`,
// -1 for none) that is no d.mmss.
QString gridFault(const GridTexts& rows, const QString& block, const QStringList& titles, int firstColumn,
                  const QList<int>& required, int azimuth = -1) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const QStringList& cells = rows[r];
        if (cells.value(1).isEmpty())
            continue; // not written
        const int row = static_cast<int>(r) + 1;
        for (int c = 1; c < titles.size(); ++c) {
            if (required.contains(c)) {
                if (const QString missing = missingValueFault(cells.value(c)); !missing.isEmpty())
                    return missingCellFault(block, row, titles[c], missing);
            }
            if (c < firstColumn || c >= cells.size())
                continue;
            if (QString fault = cellFault(block, row, titles[c], cells[c]); !fault.isEmpty())
                return fault;
            if (c == azimuth) {
                const QString where = QStringLiteral("%1第%2行").arg(block).arg(row);
                if (QString fault = azimuthCellFault(where, titles[c], cells[c]); !fault.isEmpty())
                    return fault;
            }
        }
    }
    return {};
}

// The start values of the method line; the first `required` of them may not be empty or hold no
// number.
QString startFault(const QStringList& values, const QString& block, const QStringList& titles, int required) {
    for (int i = 0; i < values.size(); ++i) {
        if (i < required) {
            if (const QString missing = missingValueFault(values[i]); !missing.isEmpty())
                return QStringLiteral("%1“%2”%3，不能保存。").arg(block, titles.value(i), missing);
        }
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
        // The start chainage is the route's; the element method's start values only refill the editor.
        fault = startFault({texts.TextJiao}, intersectionMethodTitle(), intersectionStartTitles(), 1);
        if (fault.isEmpty())
            fault = gridFault(texts.GridJiao, intersectionMethodTitle(), intersectionColumnTitles(), 2,
                              intersectionRequiredFields());
    } else {
        fault = startFault({texts.TextJi, texts.TextA, texts.TextX, texts.TextY}, elementMethodTitle(),
                           elementStartTitles(), 0);
        if (fault.isEmpty())
            fault = azimuthCellFault(elementMethodTitle(), elementStartTitles().value(1), texts.TextA);
        if (fault.isEmpty())
            fault = gridFault(texts.GridJi, elementMethodTitle(), elementColumnTitles(), 1,
                              elementRequiredFields(), kElementAzimuthColumn);
    }
    if (fault.isEmpty())
        fault = gridFault(texts.GridShu, verticalCurveMarker(), verticalColumnTitles(), 1,
                          verticalRequiredFields());
    if (fault.isEmpty())
        fault = gridFault(texts.GridCho, superelevationMarker(), superelevationColumnTitles(), 1,
                          superelevationRequiredFields());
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
