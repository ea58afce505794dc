#include "section/OutlineFromDrawing.h"

#include "state/NumberText.h"

#include <algorithm>

namespace ostrel {

namespace {

// -0 (an x mirrored from 0) is written as 0.
QString coordinateText(double value) {
    return generalNumberText(value == 0 ? 0.0 : value);
}

} // namespace

SectionGridRows outlineRowsFromDrawing(const DxfDrawing& drawing, const std::vector<int>& picked) {
    SectionGridRows rows;
    for (const int index : picked) {
        if (index < 0 || index >= static_cast<int>(drawing.entities.size()))
            continue;
        const DxfEntity& e = drawing.entities[static_cast<std::size_t>(index)];
        if (!e.pickable())
            continue;
        QStringList row(kSectionGridColumns);
        row[0] = QString::number(rows.size() + 1);
        const bool arc = e.kind == DxfEntityKind::Arc;
        const DxfPoint start = arc ? arcStartPoint(e) : e.start;
        const DxfPoint end = arc ? arcEndPoint(e) : e.end;
        row[1] = coordinateText(start.x);
        row[2] = coordinateText(start.y);
        row[3] = coordinateText(end.x);
        row[4] = coordinateText(end.y);
        if (arc) {
            row[5] = coordinateText(e.centre.x);
            row[6] = coordinateText(e.centre.y);
        }
        rows.push_back(row);
    }
    return rows;
}

int outlineGridRowCount(int elements) {
    return std::max(elements + 1, 3);
}

} // namespace ostrel
