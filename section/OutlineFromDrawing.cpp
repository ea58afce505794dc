#include "section/OutlineFromDrawing.h"

#include "state/NumberText.h"

#include <algorithm>

namespace ostrel {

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
        row[1] = generalNumberText(start.x);
        row[2] = generalNumberText(start.y);
        row[3] = generalNumberText(end.x);
        row[4] = generalNumberText(end.y);
        if (arc) {
            row[5] = generalNumberText(e.centre.x);
            row[6] = generalNumberText(e.centre.y);
        }
        rows.push_back(row);
    }
    return rows;
}

int outlineGridRowCount(int elements) {
    return std::max(elements + 1, 3);
}

} // namespace ostrel
