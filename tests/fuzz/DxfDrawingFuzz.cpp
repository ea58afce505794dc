// A DXF drawing for the outline pick: read it with dxflib as cadTiQu does, fit it to a window, find
// the entity under a click, and turn every pickable entity into an outline row.

#include "platform/DxfDrawingReader.h"
#include "platform/DxfEntityGeometry.h"
#include "section/OutlineFromDrawing.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace ostrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const DxfDrawing drawing = readDxfDrawingBytes(bytes, QStringLiteral("fuzz.dxf"));
    if (!drawing.ok())
        return 0;
    const std::optional<DxfExtent> extent = drawingExtent(drawing);
    if (extent) {
        const DxfPoint centre{(extent->minX + extent->maxX) / 2, (extent->minY + extent->maxY) / 2};
        (void)pickableEntityNear(drawing, centre, extent->width() / 100 + 1e-9);
        (void)pickableEntityNear(drawing, {extent->minX, extent->maxY}, 1);
    }
    std::vector<int> all;
    for (std::size_t i = 0; i < drawing.entities.size(); ++i)
        all.push_back(static_cast<int>(i));
    const SectionGridRows rows = outlineRowsFromDrawing(drawing, all);
    if (static_cast<int>(rows.size()) != drawing.pickableCount())
        __builtin_trap(); // every pickable entity gives exactly one row
    return 0;
}
