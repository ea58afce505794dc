#include "section/OutlineFromDrawing.h"

#include "state/NumberText.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

struct OutlineElement {
    DxfPoint start, end;
    bool arc = false;
    DxfPoint centre; // arc
};

double distance(const DxfPoint& a, const DxfPoint& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The distance from p to the nearer end of an element.
double distanceToEnds(const DxfPoint& p, const OutlineElement& e) {
    return std::min(distance(p, e.start), distance(p, e.end));
}

std::vector<OutlineElement> pickedElements(const DxfDrawing& drawing, const std::vector<int>& picked) {
    std::vector<OutlineElement> elements;
    for (const int index : picked) {
        if (index < 0 || index >= static_cast<int>(drawing.entities.size()))
            continue;
        const DxfEntity& e = drawing.entities[static_cast<std::size_t>(index)];
        if (!e.pickable())
            continue;
        if (e.kind == DxfEntityKind::Arc)
            elements.push_back({arcStartPoint(e), arcEndPoint(e), true, e.centre});
        else
            elements.push_back({e.start, e.end, false, {}});
    }
    return elements;
}

// Turns each line round whose end, not its start, lies nearer to where the outline has come (the end
// of the element before it; for the first element, the second element). Arcs keep their direction;
// the number of arcs that the outline meets at their end is returned.
int runOn(std::vector<OutlineElement>& elements) {
    int arcsAgainst = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        OutlineElement& e = elements[i];
        bool backwards = false;
        if (i == 0) {
            if (elements.size() < 2)
                break;
            backwards = distanceToEnds(e.start, elements[1]) < distanceToEnds(e.end, elements[1]);
        } else {
            const DxfPoint& reached = elements[i - 1].end;
            backwards = distance(e.end, reached) < distance(e.start, reached);
        }
        if (!backwards)
            continue;
        if (e.arc)
            ++arcsAgainst;
        else
            std::swap(e.start, e.end);
    }
    return arcsAgainst;
}

QStringList outlineRow(int number, const OutlineElement& e) {
    QStringList row(kSectionGridColumns);
    row[0] = QString::number(number);
    row[1] = generalNumberText(e.start.x);
    row[2] = generalNumberText(e.start.y);
    row[3] = generalNumberText(e.end.x);
    row[4] = generalNumberText(e.end.y);
    if (e.arc) {
        row[5] = generalNumberText(e.centre.x);
        row[6] = generalNumberText(e.centre.y);
    }
    return row;
}

} // namespace

DrawingOutline outlineFromDrawing(const DxfDrawing& drawing, const std::vector<int>& picked) {
    std::vector<OutlineElement> elements = pickedElements(drawing, picked);
    std::vector<OutlineElement> reversed(elements.rbegin(), elements.rend());
    DrawingOutline outline;
    const int againstPicks = runOn(elements);
    if (againstPicks > 0 && runOn(reversed) < againstPicks) {
        elements = std::move(reversed);
        outline.pickOrderReversed = true;
    }
    for (const OutlineElement& e : elements)
        outline.rows.push_back(outlineRow(static_cast<int>(outline.rows.size()) + 1, e));
    return outline;
}

int outlineGridRowCount(int elements) {
    return std::max(elements + 1, 3);
}

} // namespace ostrel
