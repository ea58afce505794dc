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
#include <QRectF>
#include <QString>
#include <QTransform>

#include <optional>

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
    // The part of the device that is seen (device units). A text whose line lies more than a line's
    // height outside it is left out, as it would leave no ink there. Without a box (the default)
    // every text is drawn: a printer's page description keeps even the texts beyond its page.
    void setVisibleBox(const std::optional<QRectF>& box) { visibleBox_ = box; }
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
    double lineHeightInFrame(const QFont& font);

private:
    // A font's measures on this painter's device, kept for the font drawn last: texts come in runs
    // of one font, and measuring a font anew for each text costs more than drawing it.
    struct FontMeasures {
        QFont font;
        double ascent = 0.0;
        double lineSpacing = 0.0;
    };

    void setPen(const QColor& color, int width, Qt::PenStyle style);
    const FontMeasures& measuresOf(const QFont& font);
    // Sets the painter's font unless it still holds the one this frame painter set last.
    void useFont(const QFont& font);
    bool lineMayShow(QPointF topLeft, double lineSpacing) const;

    QPainter& painter_;
    QTransform frame_;
    std::optional<QRectF> visibleBox_;
    std::optional<FontMeasures> measures_;
    std::optional<QFont> fontAsked_; // the font last given to the painter,
    QFont fontSet_;                  // and the painter's font that came of it
};

} // namespace ostrel
