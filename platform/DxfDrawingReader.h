#pragma once
// Reading a DXF drawing for the outline pick: the entities of the model space as plain geometry,
// read with dxflib (the library maps the group codes; this file maps its entities).
//
// LINE and ARC are the entities a user may pick. CIRCLE, LWPOLYLINE / POLYLINE, TEXT / MTEXT and
// POINT are kept too, so the pick window can draw them grey for orientation; every other entity
// type is passed over. Entities inside block definitions are not part of the drawing's own
// geometry and are passed over as well.
//
// Only a text DXF whose lines dxflib can take reaches the library, and an entity whose coordinates or
// sizes are not finite numbers of a sensible size is left out and counted (platform/DxfGroupCheck.h).
//
// Coordinates are the drawing's X and Y (Z is not used). An ARC is stored in the drawing plane seen
// from +Z, counter-clockwise from its start angle to its end angle (degrees). An ARC whose extrusion
// is (0, 0, -1) lies in a plane seen from below: its x is mirrored, and since the mirror turns its
// direction of travel round, its start and end swap so that it still runs counter-clockwise from
// start to end. An ARC whose extrusion is neither (0, 0, 1) nor (0, 0, -1) does not lie in the
// drawing plane; it is kept as a grey entity that cannot be picked, as is an ARC of radius 0.

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>

#include <vector>

namespace ostrel {

struct DxfPoint {
    double x = 0;
    double y = 0;
    bool operator==(const DxfPoint&) const = default;
};

enum class DxfEntityKind { Line, Arc, Circle, Polyline, Text, Point };

struct DxfEntity {
    DxfEntityKind kind = DxfEntityKind::Line;
    DxfPoint start, end;            // Line
    DxfPoint centre;                // Arc, Circle
    double radius = 0;              // Arc, Circle
    double startAngle = 0;          // Arc: degrees, counter-clockwise from +x, 0 <= a < 360
    double endAngle = 0;            // Arc
    bool inDrawingPlane = true;     // Arc: false when its extrusion is tilted
    std::vector<DxfPoint> vertices; // Polyline (straight segments between the vertices)
    bool closed = false;            // Polyline
    DxfPoint position;              // Text, Point
    double height = 0;              // Text
    QString text;                   // Text
    QLatin1StringView typeName;     // "LINE", "ARC", "CIRCLE", "POLYLINE", "TEXT", "MTEXT", "POINT"

    // LINE, and ARC of a positive radius in the drawing plane.
    bool pickable() const;
};

struct DxfDrawing {
    std::vector<DxfEntity> entities; // in file order
    int entitiesLeftOut = 0;         // entities whose values are no usable numbers, not in `entities`
    QString error;                   // empty when the file was read
    bool ok() const { return error.isEmpty(); }
    // The number of entities that can be picked.
    int pickableCount() const;
};

// Reads the DXF file at `path`. A file that cannot be opened, one over the 64 MB of every reader
// (refused before it is read), and one that is no text DXF dxflib can read (a binary DXF, a DWG, any
// other file, over-long lines, a drawing cut off before its EOF) is an error naming the file that
// says what to do.
DxfDrawing readDxfDrawing(const QString& path);

// Cosine and sine of an angle in degrees. Exact (0, 1 or -1) at whole multiples of 90 degrees, so
// an arc that starts straight above its centre does not get an x of 6E-17; elsewhere within one
// unit in the last place of the library functions.
double cosDegrees(double degrees);
double sinDegrees(double degrees);

// The end points of an arc: centre + radius (cos a, sin a) at its start and end angle.
DxfPoint arcStartPoint(const DxfEntity& arc);
DxfPoint arcEndPoint(const DxfEntity& arc);

} // namespace ostrel
