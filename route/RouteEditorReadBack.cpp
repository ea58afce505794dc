#include "route/RouteEditorReadBack.h"

#include "route/RouteNames.h"
#include "state/SavedCellText.h"

namespace ostrel {

namespace {

// A first field that the reader takes for the start of a block or the end of the file, wherever
// it stands, with blanks around it and in any letter case ("end"); the method title counts only on
// the first line, which no row is written to.
bool isBlockMarker(const QString& field) {
    const QString title = routeLineTitle(field);
    return !title.isEmpty() && !isMethodTitle(title);
}

// Why the cell at `column` of a saved row would not read back as typed; empty when it would.
QString cellFault(const QString& text, int column) {
    if (QString fault = cellTextReadBackFault(text); !fault.isEmpty())
        return fault;
    if (column == 0 && isBlockMarker(text))
        return QStringLiteral("“%1”是线路参数文件的块标题，读入时会被当作块标题").arg(text);
    return {};
}

QString gridFault(const GridTexts& rows, const QString& block, const QStringList& titles) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const QStringList& cells = rows[r];
        if (cells.value(1).isEmpty())
            continue; // not written
        for (int c = 0; c < cells.size(); ++c) {
            if (const QString fault = cellFault(cells[c], c); !fault.isEmpty())
                return QStringLiteral("%1第%2行“%3”：%4，不能保存。")
                    .arg(block)
                    .arg(r + 1)
                    .arg(titles.value(c), fault);
        }
    }
    return {};
}

QString startFault(const QStringList& values, const QString& block, const QStringList& titles) {
    for (int i = 0; i < values.size(); ++i) {
        if (const QString fault = cellTextReadBackFault(values[i]); !fault.isEmpty())
            return QStringLiteral("%1“%2”：%3，不能保存。").arg(block, titles.value(i), fault);
    }
    return {};
}

} // namespace

QString readBackCellFault(const RouteEditorTexts& texts, bool intersectionMethod) {
    QString fault;
    if (intersectionMethod) {
        fault = startFault({texts.TextJiao}, intersectionMethodTitle(), intersectionStartTitles());
        if (fault.isEmpty())
            fault = gridFault(texts.GridJiao, intersectionMethodTitle(), intersectionColumnTitles());
    } else {
        fault = startFault({texts.TextJi, texts.TextA, texts.TextX, texts.TextY}, elementMethodTitle(),
                           elementStartTitles());
        if (fault.isEmpty())
            fault = gridFault(texts.GridJi, elementMethodTitle(), elementColumnTitles());
    }
    if (fault.isEmpty())
        fault = gridFault(texts.GridShu, verticalCurveMarker(), verticalColumnTitles());
    if (fault.isEmpty())
        fault = gridFault(texts.GridCho, superelevationMarker(), superelevationColumnTitles());
    return fault;
}

} // namespace ostrel
