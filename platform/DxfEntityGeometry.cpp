/*
 * Computes a drawing's bounding box and point-to-entity distances, and finds the nearest pickable
 * entity within a tolerance. drawingExtent grows one rectangle through include. distanceToEntity
 * measures lines and polylines with distanceToSegment and arcs with arcContainsAngle.
 * pickableEntityNear keeps the smallest of those distances over the pickable entities.
 */
#include "platform/DxfEntityGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ostrel {

namespace {

// The first point sets all four bounds, and `any` records that, so the zeroed default extent never
// counts as a point.
void include(DxfExtent& extent, bool& any, const DxfPoint& p) {
    if (!any) {
        extent = {p.x, p.y, p.x, p.y};
        any = true;
        return;
    }
    extent.minX = std::min(extent.minX, p.x);
    extent.minY = std::min(extent.minY, p.y);
    extent.maxX = std::max(extent.maxX, p.x);
    extent.maxY = std::max(extent.maxY, p.y);
}

double distance(const DxfPoint& a, const DxfPoint& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

double distanceToSegment(const DxfPoint& a, const DxfPoint& b, const DxfPoint& p) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    if (length2 == 0)
        return distance(a, p);
    // t projects p onto the line, clamped to the segment: a=(0,0), b=(2,0), p=(4,0) gives t=2,
    // clamped to 1, so the distance is 2, to b.
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
    return distance({a.x + t * dx, a.y + t * dy}, p);
}

double positiveDegrees(double degrees) {
    const double a = std::fmod(degrees, 360.0);
    return a < 0 ? a + 360.0 : a;
}

} // namespace

bool arcContainsAngle(const DxfEntity& arc, double degrees) {
    // Both differences are reduced to [0, 360), so an arc across 0 works: start 350, end 10 gives
    // sweep 20, and angle 5 gives 15 <= 20, on the arc.
    const double sweep = positiveDegrees(arc.endAngle - arc.startAngle);
    if (sweep == 0)
        return true;
    return positiveDegrees(degrees - arc.startAngle) <= sweep;
}

std::optional<DxfExtent> drawingExtent(const DxfDrawing& drawing) {
    DxfExtent extent;
    bool any = false;
    for (const DxfEntity& e : drawing.entities) {
        switch (e.kind) {
        case DxfEntityKind::Line:
            include(extent, any, e.start);
            include(extent, any, e.end);
            break;
        case DxfEntityKind::Arc:
            if (!e.inDrawingPlane)
                break;
            include(extent, any, arcStartPoint(e));
            include(extent, any, arcEndPoint(e));
            // An arc can bulge beyond its end points, so each axis direction it passes adds its
            // extreme point to the box.
            for (const double quadrant : {0.0, 90.0, 180.0, 270.0}) {
                if (arcContainsAngle(e, quadrant))
                    include(extent, any,
                            {e.centre.x + e.radius * cosDegrees(quadrant),
                             e.centre.y + e.radius * sinDegrees(quadrant)});
            }
            break;
        case DxfEntityKind::Circle:
            include(extent, any, {e.centre.x - e.radius, e.centre.y - e.radius});
            include(extent, any, {e.centre.x + e.radius, e.centre.y + e.radius});
            break;
        case DxfEntityKind::Polyline:
            for (const DxfPoint& v : e.vertices)
                include(extent, any, v);
            break;
        case DxfEntityKind::Text:
            include(extent, any, e.position);
            include(extent, any, {e.position.x, e.position.y + std::abs(e.height)});
            break;
        case DxfEntityKind::Point:
            include(extent, any, e.position);
            break;
        }
    }
    if (!any)
        return std::nullopt;
    return extent;
}

double distanceToEntity(const DxfEntity& e, const DxfPoint& p) {
    switch (e.kind) {
    case DxfEntityKind::Line:
        return distanceToSegment(e.start, e.end, p);
    case DxfEntityKind::Arc: {
        // atan2 gives degrees in (-180, 180], which arcContainsAngle reduces. Within the arc's
        // angles the nearest point lies on the arc, so the distance is the gap to the radius;
        // outside them it is the nearer end point.
        const double angle = std::atan2(p.y - e.centre.y, p.x - e.centre.x) * 180.0 / M_PI;
        if (arcContainsAngle(e, angle))
            return std::abs(distance(e.centre, p) - e.radius);
        return std::min(distance(arcStartPoint(e), p), distance(arcEndPoint(e), p));
    }
    case DxfEntityKind::Circle:
        return std::abs(distance(e.centre, p) - e.radius);
    case DxfEntityKind::Polyline: {
        double best = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i + 1 < e.vertices.size(); ++i)
            best = std::min(best, distanceToSegment(e.vertices[i], e.vertices[i + 1], p));
        // A single vertex has no segment, so the loop leaves infinity; a polyline with no vertices
        // stays infinitely far.
        if (e.vertices.size() == 1)
            best = distance(e.vertices.front(), p);
        return best;
    }
    case DxfEntityKind::Text:
    case DxfEntityKind::Point:
        return distance(e.position, p);
    }
    return std::numeric_limits<double>::infinity();
}

std::optional<int> pickableEntityNear(const DxfDrawing& drawing, const DxfPoint& p, double tolerance) {
    std::optional<int> best;
    double bestDistance = tolerance;
    for (std::size_t i = 0; i < drawing.entities.size(); ++i) {
        const DxfEntity& e = drawing.entities[i];
        if (!e.pickable())
            continue;
        const double d = distanceToEntity(e, p);
        // Only a strictly smaller distance replaces the best, so the earlier entity keeps a tie;
        // the first candidate needs only d <= tolerance.
        if (d <= bestDistance && (!best || d < bestDistance)) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

} // namespace ostrel
