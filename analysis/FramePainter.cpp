#include "analysis/FramePainter.h"

#include "analysis/TextDrawingContext.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPen>

#include <cmath>

namespace ostrel {

namespace {

constexpr double kTwipsPerInch = 1440.0;
// Box width in twips at which size k is k points.
constexpr double kReferenceBoxTwips = 6855.0;
// Coordinates beyond this many device pixels are no drawing anybody can see; such values come from
// broken cells (a sentinel distance, a text read as a huge number) and are left out.
constexpr double kLargestDeviceCoordinate = 1.0e7;

bool drawable(QPointF p) {
    return std::isfinite(p.x()) && std::isfinite(p.y()) && std::abs(p.x()) < kLargestDeviceCoordinate &&
           std::abs(p.y()) < kLargestDeviceCoordinate;
}

} // namespace

QFont sheetFont(double size, double boxWidthTwips, bool bold) {
    QFont font(QString::fromLatin1(kSongtiFamily));
    const double points = size * boxWidthTwips / kReferenceBoxTwips;
    font.setPointSizeF(points > 0.01 ? points : 0.01);
    font.setBold(bold);
    return font;
}

double boxWidthTwipsOf(const QPaintDevice& device) {
    const int dpi = device.logicalDpiX() > 0 ? device.logicalDpiX() : 96;
    return device.width() * kTwipsPerInch / dpi;
}

FramePainter::FramePainter(QPainter& painter, const QTransform& frameToDevice)
    : painter_(painter), frame_(frameToDevice) {
    painter_.resetTransform();
}

void FramePainter::setPen(const QColor& color, int width, Qt::PenStyle style) {
    QPen pen(color);
    pen.setWidth(width);
    pen.setStyle(style);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
}

void FramePainter::line(QPointF from, QPointF to, const QColor& color, int width, Qt::PenStyle style) {
    const QPointF a = toDevice(from);
    const QPointF b = toDevice(to);
    if (!drawable(a) || !drawable(b))
        return;
    setPen(color, width, style);
    painter_.drawLine(a, b);
}

void FramePainter::rectangle(QPointF corner, QPointF oppositeCorner, const QColor& color, int width) {
    const QPointF a = toDevice(corner);
    const QPointF b = toDevice(oppositeCorner);
    if (!drawable(a) || !drawable(b))
        return;
    setPen(color, width, Qt::SolidLine);
    painter_.drawRect(QRectF(a, b).normalized());
}

void FramePainter::circle(QPointF centre, double radius, const QColor& color, int width) {
    const QPointF c = toDevice(centre);
    const double rx = std::abs(radius * frame_.m11());
    const double ry = std::abs(radius * frame_.m22());
    if (!drawable(c) || !std::isfinite(rx) || !std::isfinite(ry) || rx > kLargestDeviceCoordinate ||
        ry > kLargestDeviceCoordinate)
        return;
    setPen(color, width, Qt::SolidLine);
    painter_.drawEllipse(c, rx, ry);
}

void FramePainter::arc(QPointF centre, double radius, double startAngle, double endAngle, const QColor& color,
                       int width) {
    const QPointF c = toDevice(centre);
    const double rx = std::abs(radius * frame_.m11());
    const double ry = std::abs(radius * frame_.m22());
    if (!drawable(c) || !std::isfinite(rx) || !std::isfinite(ry) || rx > kLargestDeviceCoordinate ||
        ry > kLargestDeviceCoordinate || !std::isfinite(startAngle) || !std::isfinite(endAngle))
        return;
    // The frame's y axis points up and the device's down; Qt's angles on the device run
    // counter-clockwise as seen, which is the frame's counter-clockwise, so the angles carry over
    // unchanged once the centre and radii are on the device.
    const double fullTurn = 2.0 * M_PI;
    double sweep = std::fmod(endAngle - startAngle, fullTurn);
    if (sweep <= 0.0)
        sweep += fullTurn;
    const QRectF box(c.x() - rx, c.y() - ry, 2.0 * rx, 2.0 * ry);
    QPainterPath path;
    path.arcMoveTo(box, startAngle * 180.0 / M_PI);
    path.arcTo(box, startAngle * 180.0 / M_PI, sweep * 180.0 / M_PI);
    setPen(color, width, Qt::SolidLine);
    painter_.drawPath(path);
}

void FramePainter::text(QPointF topLeft, const QString& text, const QFont& font, const QColor& color) {
    const QPointF p = toDevice(topLeft);
    if (text.isEmpty() || !drawable(p))
        return;
    const FontMeasures& measures = measuresOf(font);
    if (!lineMayShow(p, measures.lineSpacing))
        return;
    useFont(font);
    painter_.setPen(color);
    painter_.drawText(QPointF(p.x(), p.y() + measures.ascent), text);
}

double FramePainter::lineHeightInFrame(const QFont& font) {
    const double perUnit = std::abs(frame_.m22());
    return perUnit > 0 ? measuresOf(font).lineSpacing / perUnit : 0.0;
}

const FramePainter::FontMeasures& FramePainter::measuresOf(const QFont& font) {
    if (!measures_ || !(measures_->font == font)) {
        const QFontMetricsF metrics(font, painter_.device());
        measures_ = FontMeasures{font, metrics.ascent(), metrics.lineSpacing()};
    }
    return *measures_;
}

void FramePainter::useFont(const QFont& font) {
    if (fontAsked_ && *fontAsked_ == font && painter_.font() == fontSet_)
        return;
    painter_.setFont(font);
    fontAsked_ = font;
    fontSet_ = painter_.font();
}

bool FramePainter::lineMayShow(QPointF topLeft, double lineSpacing) const {
    if (!visibleBox_)
        return true;
    // The ink of a line stays within a line's height above its cell and two below its top.
    return topLeft.y() - lineSpacing <= visibleBox_->bottom() &&
           topLeft.y() + 2.0 * lineSpacing >= visibleBox_->top() &&
           topLeft.x() - lineSpacing <= visibleBox_->right();
}

} // namespace ostrel
