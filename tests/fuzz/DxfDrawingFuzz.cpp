// A DXF drawing for the outline pick: read it with dxflib as cadTiQu does, fit it to a window, find
// the entity under a click, and turn every pickable entity into an outline row. Whatever the input,
// the reader ends (a file dxflib would loop on is refused before it gets there) and no value that is
// not a finite number of a sensible size reaches an entity.

#include "FuzzProject.h"

#include "platform/DxfDrawingReader.h"
#include "platform/DxfEntityGeometry.h"
#include "platform/DxfGroupCheck.h"
#include "section/OutlineFromDrawing.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

using namespace ostrel;

namespace {

bool usable(double value) {
    return std::isfinite(value) && std::abs(value) <= kLargestDrawingValue;
}

bool usable(const DxfPoint& p) {
    return usable(p.x) && usable(p.y);
}

bool usable(const DxfEntity& e) {
    bool ok = usable(e.start) && usable(e.end) && usable(e.centre) && usable(e.position) &&
              usable(e.radius) && usable(e.startAngle) && usable(e.endAngle) && usable(e.height);
    for (const DxfPoint& v : e.vertices)
        ok = ok && usable(v);
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeInput(QStringLiteral("temp/fuzz.dxf"), fuzz::inputBytes(data, size));
    const DxfDrawing drawing = readDxfDrawing(fuzz::pathIn(QStringLiteral("temp/fuzz.dxf")));
    if (!drawing.ok())
        return 0;
    for (const DxfEntity& e : drawing.entities) {
        if (!usable(e))
            __builtin_trap(); // a value that is no usable number got through
    }
    const std::optional<DxfExtent> extent = drawingExtent(drawing);
    if (extent) {
        const DxfPoint centre{(extent->minX + extent->maxX) / 2, (extent->minY + extent->maxY) / 2};
        (void)pickableEntityNear(drawing, centre, extent->width() / 100 + 1e-9);
        (void)pickableEntityNear(drawing, {extent->minX, extent->maxY}, 1);
    }
    std::vector<int> all;
    for (std::size_t i = 0; i < drawing.entities.size(); ++i)
        all.push_back(static_cast<int>(i));
    const SectionGridRows rows = outlineFromDrawing(drawing, all).rows;
    if (static_cast<int>(rows.size()) != drawing.pickableCount())
        __builtin_trap(); // every pickable entity gives exactly one row
    return 0;
}
