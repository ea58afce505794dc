#pragma once
// The drawing of a CAD session, held in memory for the run as a running CAD program holds its open
// drawing: lines, arcs, texts, points and light-weight polylines in model space, each with an
// AutoCAD colour index (or BYLAYER) and, for lines, a lineweight. Coordinates are drawing units,
// angles radians; every entity lies in the plane z = 0.
//
// writeDxfFile writes the whole drawing as a DXF file of release 2000 (AC1015, so lineweights are
// kept) with dxflib: texts in GBK with the code page ANSI_936 and a text style whose font carries
// the Chinese characters, the drawing's extents in the header. The file is written whole or not at
// all.

#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

namespace ostrel {

// Colour "by layer": the entity takes its layer's colour (white/black on layer 0).
inline constexpr int kColorByLayer = 256;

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

class CadDrawing {
public:
    // Each Add returns the new entity, to set its colour, rotation, height or lineweight.
    CadEntity& AddLine(QPointF start, QPointF end);
    CadEntity& AddArc(QPointF centre, double radius, double startAngle, double endAngle);
    CadEntity& AddText(const QString& text, QPointF insertion, double height);
    CadEntity& AddPoint(QPointF point);
    CadEntity& AddLightWeightPolyline(const std::vector<double>& vertices);

    const std::vector<CadEntity>& entities() const { return entities_; }
    bool isEmpty() const { return entities_.empty(); }
    void clear() { entities_.clear(); }

    // The box around every entity (texts by their insertion point and height); empty for an empty
    // drawing. Arcs count by their whole circle, which the box contains.
    QRectF extents() const;

private:
    CadEntity& add(CadEntity entity);
    std::vector<CadEntity> entities_;
};

// Writes the drawing as a DXF file at `path`, whole or not at all. Returns an error text naming the
// path, or an empty text.
QString writeDxfFile(const CadDrawing& drawing, const QString& path);

} // namespace ostrel
