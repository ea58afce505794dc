#include "platform/CadDrawing.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

constexpr double kFullTurn = 2.0 * M_PI;
constexpr double kSameAngle = 1e-9;

// A text's estimated glyph box, in text heights, from its insertion point on the base line. A
// character of a Chinese TrueType font (SimSun) or of an SHX big font is at most one text height
// wide (a full-width character; a half-width one takes half of it), reaches at most one text height
// above the base line and about a third of it below. The box allows one text height a character
// (times the width factor), 1.2 heights above and 0.5 below, so it holds the real glyphs with room to
// spare: it is up to twice as wide as a text of half-width characters, never narrower than the text.
constexpr double kTextAdvance = 1.0;
constexpr double kTextAscent = 1.2;
constexpr double kTextDescent = 0.5;

CadBox pointBox(QPointF p) {
    CadBox box;
    box.add(p.x(), p.y());
    return box;
}

// End points, and every quadrant point (0, pi/2, pi, 3pi/2) the arc passes counter-clockwise from its
// start to its end.
CadBox arcBox(const CadEntity& arc) {
    CadBox box;
    const QPointF c = arc.start;
    const double r = arc.radius;
    auto addAt = [&](double angle) { box.add(c.x() + r * std::cos(angle), c.y() + r * std::sin(angle)); };
    if (arc.isFullCircle()) {
        box.add(c.x() - r, c.y() - r);
        box.add(c.x() + r, c.y() + r);
        return box;
    }
    const double from = reducedAngle(arc.startAngle);
    double to = reducedAngle(arc.endAngle);
    if (to <= from)
        to += kFullTurn;
    addAt(from);
    addAt(to);
    for (int quadrant = 0; quadrant < 8; ++quadrant) {
        const double angle = quadrant * M_PI / 2.0;
        if (angle > from && angle < to) {
            // The quadrant points exactly, not through cos and sin.
            const int q = quadrant % 4;
            box.add(c.x() + (q == 0 ? r : q == 2 ? -r : 0.0), c.y() + (q == 1 ? r : q == 3 ? -r : 0.0));
        }
    }
    return box;
}

CadBox textBox(const CadEntity& text) {
    const double h = std::fabs(text.height);
    const double width = static_cast<double>(text.text.size()) * h * kTextAdvance * kTextWidthFactor;
    const double cosR = std::cos(text.rotation), sinR = std::sin(text.rotation);
    CadBox box;
    for (const double u : {0.0, width})
        for (const double v : {-kTextDescent * h, kTextAscent * h})
            box.add(text.start.x() + u * cosR - v * sinR, text.start.y() + u * sinR + v * cosR);
    return box;
}

CadBox polylineBox(const CadEntity& polyline) {
    CadBox box;
    for (size_t i = 0; i + 1 < polyline.vertices.size(); i += 2)
        box.add(polyline.vertices[i], polyline.vertices[i + 1]);
    return box;
}

} // namespace

double reducedAngle(double radians) {
    double reduced = std::fmod(radians, kFullTurn);
    if (reduced < 0)
        reduced += kFullTurn;
    return reduced;
}

void CadBox::add(double x, double y) {
    if (empty) {
        minX = maxX = x;
        minY = maxY = y;
        empty = false;
        return;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
}

void CadBox::add(const CadBox& other) {
    if (other.empty)
        return;
    add(other.minX, other.minY);
    add(other.maxX, other.maxY);
}

CadBox extentsOf(const CadEntity& e) {
    switch (e.kind) {
    case CadEntityKind::Line: {
        CadBox box = pointBox(e.start);
        box.add(e.end.x(), e.end.y());
        return box;
    }
    case CadEntityKind::Arc:
        return arcBox(e);
    case CadEntityKind::Text:
        return textBox(e);
    case CadEntityKind::Point:
        return pointBox(e.start);
    case CadEntityKind::Polyline:
        return polylineBox(e);
    }
    return {};
}

bool CadEntity::isFullCircle() const {

    if (kind != CadEntityKind::Arc)
        return false;
    // Angles built from the program's PI (3.1415926535898, 7e-15 off the true value) meet the full
    // turn only to within rounding; 1e-9 rad is far below anything a drawing shows.
    const double apart = std::fabs(reducedAngle(startAngle) - reducedAngle(endAngle));
    return apart < kSameAngle || kFullTurn - apart < kSameAngle;
}

CadEntity& CadDrawing::add(CadEntity entity) {
    entities_.push_back(std::move(entity));
    return entities_.back();
}

CadEntity& CadDrawing::AddLine(QPointF start, QPointF end) {
    CadEntity e;
    e.kind = CadEntityKind::Line;
    e.start = start;
    e.end = end;
    return add(std::move(e));
}

CadEntity& CadDrawing::AddArc(QPointF centre, double radius, double startAngle, double endAngle) {
    CadEntity e;
    e.kind = CadEntityKind::Arc;
    e.start = centre;
    e.radius = radius;
    e.startAngle = startAngle;
    e.endAngle = endAngle;
    return add(std::move(e));
}

CadEntity& CadDrawing::AddText(const QString& text, QPointF insertion, double height) {
    CadEntity e;
    e.kind = CadEntityKind::Text;
    e.start = insertion;
    e.text = text;
    e.height = height;
    return add(std::move(e));
}

CadEntity& CadDrawing::AddPoint(QPointF point) {
    CadEntity e;
    e.kind = CadEntityKind::Point;
    e.start = point;
    return add(std::move(e));
}

CadEntity& CadDrawing::AddLightWeightPolyline(const std::vector<double>& vertices) {
    CadEntity e;
    e.kind = CadEntityKind::Polyline;
    e.vertices = vertices;
    if (e.vertices.size() % 2 != 0)
        e.vertices.pop_back();
    return add(std::move(e));
}

void CadDrawing::truncate(std::size_t count) {
    if (count < entities_.size())
        entities_.erase(entities_.begin() + static_cast<std::ptrdiff_t>(count), entities_.end());
}

CadBox CadDrawing::extents() const {
    CadBox box;
    for (const CadEntity& e : entities_)
        box.add(extentsOf(e));
    return box;
}

} // namespace ostrel
