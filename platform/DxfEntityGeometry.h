#pragma once
// Plane geometry of the entities of a DXF drawing, for drawing them to fit a window and for finding
// the entity under a click: the extent of a drawing and the distance from a point to a LINE or ARC.

#include "platform/DxfDrawingReader.h"

#include <optional>

namespace ostrel {

struct DxfExtent {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    double width() const { return maxX - minX; }
    double height() const { return maxY - minY; }
};

// The smallest axis-parallel rectangle that holds every entity (a text counts with its insertion
// point and one text height above it); nothing when the drawing holds no entity.
std::optional<DxfExtent> drawingExtent(const DxfDrawing& drawing);

// True when the direction `degrees` (from the centre) lies on the arc, which runs counter-clockwise
// from its start angle to its end angle. An arc whose two angles are equal is a full circle.
bool arcContainsAngle(const DxfEntity& arc, double degrees);

// The shortest distance from point p to a LINE (the segment) or to an ARC (the arc itself, not its
// full circle); for other entities the distance to their points. Exact up to rounding.
double distanceToEntity(const DxfEntity& entity, const DxfPoint& p);

// The index of the pickable entity nearest to p, when one lies within `tolerance`; the first in file
// order wins a tie.
std::optional<int> pickableEntityNear(const DxfDrawing& drawing, const DxfPoint& p, double tolerance);

} // namespace ostrel
