#pragma once
// The drawing of a CAD session, held in memory for the run as a running CAD program holds its open
// drawing: lines, arcs, texts, points and light-weight polylines in model space, each with an
// AutoCAD colour index (or BYLAYER) and, for lines, a lineweight. Coordinates are drawing units,
// angles radians; every entity lies in the plane z = 0.
//
// The drawing knows its extents, the box a CAD program's "zoom to extents" shows; CadDrawingDxf
// writes it as a DXF file.

#include <QPointF>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace ostrel {

// Colour "by layer": the entity takes its layer's colour (white/black on layer 0).
inline constexpr int kColorByLayer = 256;

// The width factor of every text: characters as wide as their font makes them.
inline constexpr double kTextWidthFactor = 1.0;

enum class CadEntityKind { Line, Arc, Text, Point, Polyline };

struct CadEntity {
    CadEntityKind kind = CadEntityKind::Line;
    QPointF start;           // line start; arc centre; text insertion point; point
    QPointF end;             // line end
    double radius = 0.0;     // arc
    double startAngle = 0.0; // arc, radians, counter-clockwise from start to end
    double endAngle = 0.0;
    QString text;                  // text
    double height = 0.0;           // text height, drawing units
    double rotation = 0.0;         // text rotation, radians
    std::vector<double> vertices;  // polyline: x1, y1, x2, y2, ...
    int color = kColorByLayer;     // AutoCAD colour index 1..255, or kColorByLayer
    std::optional<int> lineweight; // hundredths of a millimetre (50 is 0.50 mm); none: by layer

    // An arc whose start and end angles are the same after reduction to [0, 2·pi) (to within 1e-9 rad)
    // is a full circle.
    bool isFullCircle() const;
};

// An axis-parallel box in drawing units; empty until something is added to it.
struct CadBox {
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    bool empty = true;

    void add(double x, double y);
    void add(const CadBox& other);
};

// An angle in radians reduced to [0, 2·pi).
double reducedAngle(double radians);

// The box that encloses what a CAD program draws for the entity. Lines, points and polylines by their
// points, arcs by their end points and the quadrant points they pass; a text by an estimate of its
// glyphs (see CadDrawing.cpp), which errs on the side of enclosing.
CadBox extentsOf(const CadEntity& entity);

class CadDrawing {
public:
    // Each Add returns the new entity, to set its colour, rotation, height or lineweight.
    CadEntity& AddLine(QPointF start, QPointF end);
    CadEntity& AddArc(QPointF centre, double radius, double startAngle, double endAngle);
    CadEntity& AddText(const QString& text, QPointF insertion, double height);
    CadEntity& AddPoint(QPointF point);
    CadEntity& AddLightWeightPolyline(const std::vector<double>& vertices);

    const std::vector<CadEntity>& entities() const { return entities_; }
    std::size_t size() const { return entities_.size(); }
    bool isEmpty() const { return entities_.empty(); }
    void clear() { entities_.clear(); }
    // Keeps the first `count` entities: takes back what was added after them.
    void truncate(std::size_t count);

    // The box around every entity; empty for an empty drawing.
    CadBox extents() const;

private:
    CadEntity& add(CadEntity entity);
    std::vector<CadEntity> entities_;
};

} // namespace ostrel
