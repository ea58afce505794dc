#pragma once
// Drawing in a millimetre frame on any device: lines, rectangles, circles, arcs and texts given in
// frame coordinates and mapped to the device before they are drawn. Line widths are device pixels.
//
// Arcs are mapped point by point rather than drawn under a y-up world transform, under which Qt
// would run them the wrong way round. Circles and arcs follow the frame's own stretch, so on a
// device that is not in A4 proportion they stay on the lines they join.
//
// Texts are placed with the top-left corner of their first character cell at the given point and
// are never stretched: their size is a font size, not a frame length.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QString>
#include <QTransform>

namespace ostrel {

// The sheet font: face "宋体" at size k, that is k x (box width in twips) / 6855 points, so the
// texts keep their proportions at any box size (size k is k points on a box 6855 twips wide).
QFont sheetFont(double size, double boxWidthTwips, bool bold);

// Box width in twips of a paint device: its width in pixels at its own resolution.
double boxWidthTwipsOf(const class QPaintDevice& device);

class FramePainter {
public:
    FramePainter(QPainter& painter, const QTransform& frameToDevice);

    void setFrame(const QTransform& frameToDevice) { frame_ = frameToDevice; }
    const QTransform& frame() const { return frame_; }
    QPointF toDevice(QPointF framePoint) const { return frame_.map(framePoint); }

    void line(QPointF from, QPointF to, const QColor& color, int width = 1,
              Qt::PenStyle style = Qt::SolidLine);
    // The unfilled rectangle with these two opposite corners.
    void rectangle(QPointF corner, QPointF oppositeCorner, const QColor& color, int width);
    void circle(QPointF centre, double radius, const QColor& color, int width = 1);
    // The arc of the circle from startAngle counter-clockwise to endAngle, radians measured from
    // +x towards +y of the frame. Equal angles give the whole circle.
    void arc(QPointF centre, double radius, double startAngle, double endAngle, const QColor& color,
             int width = 1);
    void text(QPointF topLeft, const QString& text, const QFont& font, const QColor& color);

    // Height of one line of text in the font, in frame units (vertical).
    double lineHeightInFrame(const QFont& font) const;

private:
    void setPen(const QColor& color, int width, Qt::PenStyle style);

    QPainter& painter_;
    QTransform frame_;
};

} // namespace ostrel
