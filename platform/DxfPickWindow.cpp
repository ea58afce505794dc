/*
 * The canvas maps drawing units to pixels through scale_ (pixels per unit) and offset_ (the pixel
 * position of the drawing's origin), with y flipped; painting, hit testing and both zooms all go
 * through toWidget and toDrawing. Picks are indices into drawing_.entities, kept in picked_ in the
 * order they were made and capped at mostPicks_. Press, move and release tell a click from a pan,
 * and only a release without a pan toggles the entity near the pointer. The window puts buttons
 * and a count label round the canvas and turns its signals into the label text and prompter
 * messages. pickDxfEntities runs it modally and returns the order on accept; the drawing is held
 * by reference and must outlive the window.
 */
#include "platform/DxfPickWindow.h"

#include "platform/DxfEntityGeometry.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ostrel {

namespace {

const QString kTitle = QStringLiteral("CAD中提取参数");

const QColor kBackground(255, 255, 255);
const QColor kPickable(0, 0, 0);
const QColor kOther(170, 170, 170);
const QColor kPicked(220, 0, 0);

constexpr double kPickTolerancePixels = 6;
constexpr double kDragThresholdPixels = 4;
constexpr double kFitMarginPixels = 24;

// std::fmod keeps the sign of its first operand, so a sweep through 0 comes out negative and is
// moved up: start 350, end 10 gives fmod(-340, 360) = -340, then 20. Equal angles give 0 and
// become 360, a full turn.
double sweepDegrees(const DxfEntity& arc) {
    double sweep = std::fmod(arc.endAngle - arc.startAngle, 360.0);
    if (sweep <= 0)
        sweep += 360.0;
    return sweep;
}

// Points along an arc in drawing units, about every 2 degrees: arcs are drawn as polylines mapped
// point by point, so the y flip of the view cannot turn them round.
std::vector<DxfPoint> arcPoints(const DxfEntity& arc) {
    const double sweep = sweepDegrees(arc);
    // About one step per 2 degrees, but never fewer than 4 or more than 180: a 90° arc takes 45
    // steps, a 5° arc ceil(2.5) = 3 raised to 4, a full turn 180; the loop then yields steps + 1
    // points, both ends included.
    const int steps = std::clamp(static_cast<int>(std::ceil(sweep / 2.0)), 4, 180);
    std::vector<DxfPoint> points;
    for (int i = 0; i <= steps; ++i) {
        const double a = arc.startAngle + sweep * i / steps;
        points.push_back(
            {arc.centre.x + arc.radius * cosDegrees(a), arc.centre.y + arc.radius * sinDegrees(a)});
    }
    return points;
}

// The point that carries a pick's number: an arc's middle at half its sweep, otherwise the middle
// of start and end.
DxfPoint labelPoint(const DxfEntity& e) {
    if (e.kind == DxfEntityKind::Arc) {
        const double a = e.startAngle + sweepDegrees(e) / 2;
        return {e.centre.x + e.radius * cosDegrees(a), e.centre.y + e.radius * sinDegrees(a)};
    }
    return {(e.start.x + e.end.x) / 2, (e.start.y + e.end.y) / 2};
}

} // namespace

DxfPickCanvas::DxfPickCanvas(const DxfDrawing& drawing, int mostPicks, QWidget* parent)
    : QWidget(parent), drawing_(drawing), mostPicks_(mostPicks) {
    setObjectName(QStringLiteral("DxfPickCanvas"));
    setMinimumSize(480, 360);
    // Mouse tracking delivers move events with no button held, which mouseMoveEvent needs to
    // switch the cursor over pickable entities.
    setMouseTracking(true);
    setAutoFillBackground(false);
}

// An index out of range or an entity that cannot be picked returns true, so clickAt treats it as
// no refusal and nothing changes; only adding can be refused, unpicking always succeeds. Erasing
// from the vector moves later picks up one place, so their badges renumber.
bool DxfPickCanvas::togglePick(int index) {
    if (index < 0 || index >= static_cast<int>(drawing_.entities.size()) ||
        !drawing_.entities[static_cast<std::size_t>(index)].pickable())
        return true;
    const auto found = std::find(picked_.begin(), picked_.end(), index);
    if (found == picked_.end()) {
        if (static_cast<int>(picked_.size()) >= mostPicks_)
            return false;
        picked_.push_back(index);
    } else {
        picked_.erase(found);
    }
    update();
    emit pickChanged();
    return true;
}

bool DxfPickCanvas::pickAll() {
    // The limit is checked before clearing, so a refused "pick all" keeps the current picks; an
    // accepted one replaces the user's order with file order.
    if (drawing_.pickableCount() > mostPicks_)
        return false;
    picked_.clear();
    for (std::size_t i = 0; i < drawing_.entities.size(); ++i) {
        if (drawing_.entities[i].pickable())
            picked_.push_back(static_cast<int>(i));
    }
    update();
    emit pickChanged();
    return true;
}

void DxfPickCanvas::clearPicks() {
    picked_.clear();
    update();
    emit pickChanged();
}

void DxfPickCanvas::zoomToFit() {
    // Set first, so paintEvent does not fit again over a view the user has since zoomed or panned.
    fitted_ = true;
    const std::optional<DxfExtent> extent = drawingExtent(drawing_);
    // At least 1 pixel, so a widget smaller than the margins cannot give a zero or negative scale.
    const double w = std::max(width() - 2 * kFitMarginPixels, 1.0);
    const double h = std::max(height() - 2 * kFitMarginPixels, 1.0);
    if (!extent) {
        scale_ = 1;
        offset_ = QPointF(width() / 2.0, height() / 2.0);
        update();
        return;
    }
    // A drawing with no extent across one axis (one line along an axis) is fitted along the other;
    // a drawing of one point shows at one pixel per unit.
    const double inf = std::numeric_limits<double>::infinity();
    // The smaller of the two ratios fits both axes: a 100 × 50 extent in a 648 × 448 widget leaves
    // 600 × 400 pixels, giving 6 by width and 8 by height, so scale_ is 6.
    const double byWidth = extent->width() > 0 ? w / extent->width() : inf;
    const double byHeight = extent->height() > 0 ? h / extent->height() : inf;
    scale_ = std::min(byWidth, byHeight);
    if (!std::isfinite(scale_) || scale_ <= 0)
        scale_ = 1;
    const double cx = (extent->minX + extent->maxX) / 2;
    const double cy = (extent->minY + extent->maxY) / 2;
    // Chosen so that toWidget puts the extent's centre at the widget's centre; y is added because
    // toWidget subtracts p.y * scale_.
    offset_ = QPointF(width() / 2.0 - cx * scale_, height() / 2.0 + cy * scale_);
    update();
}

void DxfPickCanvas::zoomAbout(const QPointF& widgetPoint, double factor) {
    // The drawing point under the pointer is taken before the scale changes and offset_ is then
    // solved so toWidget maps it back to the same pixel, which keeps that point fixed under the
    // mouse.
    const DxfPoint fixed = toDrawing(widgetPoint);
    const double scale = scale_ * factor;
    // A scale outside 1e-12 to 1e12 leaves the view as it was instead of clamping it.
    if (!std::isfinite(scale) || scale <= 1e-12 || scale >= 1e12)
        return;
    scale_ = scale;
    offset_ = QPointF(widgetPoint.x() - fixed.x * scale_, widgetPoint.y() + fixed.y * scale_);
    update();
}

QPointF DxfPickCanvas::toWidget(const DxfPoint& p) const {
    return {offset_.x() + p.x * scale_, offset_.y() - p.y * scale_};
}

// The exact inverse of toWidget for the same scale_ and offset_; scale_ is never 0, since
// zoomToFit and zoomAbout both keep it positive.
DxfPoint DxfPickCanvas::toDrawing(const QPointF& w) const {
    return {(w.x() - offset_.x()) / scale_, (offset_.y() - w.y()) / scale_};
}

void DxfPickCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Every resize fits the whole drawing again, dropping any zoom and pan the user made.
    zoomToFit();
}

void DxfPickCanvas::paintEvent(QPaintEvent*) {
    // Fits before the first drawing when no resize or button has fitted yet.
    if (!fitted_)
        zoomToFit();
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    painter.setRenderHint(QPainter::Antialiasing);

    const auto polyline = [&](const std::vector<DxfPoint>& points, bool closed) {
        QPainterPath path;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (i == 0)
                path.moveTo(toWidget(points[i]));
            else
                path.lineTo(toWidget(points[i]));
        }
        if (closed)
            path.closeSubpath();
        painter.drawPath(path);
    };
    const auto drawEntity = [&](const DxfEntity& e) {
        switch (e.kind) {
        case DxfEntityKind::Line:
            painter.drawLine(toWidget(e.start), toWidget(e.end));
            break;
        case DxfEntityKind::Arc:
            polyline(arcPoints(e), false);
            break;
        case DxfEntityKind::Circle: {
            // The scale is the same on both axes, so a circle stays a circle with its radius
            // simply scaled.
            const double r = e.radius * scale_;
            painter.drawEllipse(toWidget(e.centre), r, r);
            break;
        }
        case DxfEntityKind::Polyline:
            polyline(e.vertices, e.closed);
            break;
        case DxfEntityKind::Text: {
            QFont font = painter.font();
            // The text height in pixels, held between 6 and 200: a height of 2.5 units at 10
            // pixels per unit gives 25 pixels; QPainter places the text with its baseline at the
            // point.
            font.setPixelSize(std::clamp(static_cast<int>(std::abs(e.height) * scale_), 6, 200));
            painter.setFont(font);
            painter.drawText(toWidget(e.position), e.text);
            break;
        }
        case DxfEntityKind::Point:
            painter.drawEllipse(toWidget(e.position), 2, 2);
            break;
        }
    };

    painter.setBrush(Qt::NoBrush);
    for (const DxfEntity& e : drawing_.entities) {
        // Such arcs are not drawn at all, grey or otherwise.
        if (e.kind == DxfEntityKind::Arc && !e.inDrawingPlane)
            continue; // its place in the drawing plane is not an arc
        painter.setPen(QPen(e.pickable() ? kPickable : kOther, 1.2));
        drawEntity(e);
    }

    QFont labelFont = font();
    labelFont.setBold(true);
    painter.setFont(labelFont);
    // Picked entities are drawn again after all the others, in thick red on top, each with a
    // 22-pixel round badge centred on its label point; the badge is filled with the background so
    // lines beneath do not cross the number, which is its 1-based place in the pick order.
    for (std::size_t n = 0; n < picked_.size(); ++n) {
        const DxfEntity& e = drawing_.entities[static_cast<std::size_t>(picked_[n])];
        painter.setPen(QPen(kPicked, 3));
        drawEntity(e);
        const QPointF at = toWidget(labelPoint(e));
        const QRectF badge(at.x() - 11, at.y() - 11, 22, 22);
        painter.setPen(QPen(kPicked, 1.5));
        painter.setBrush(kBackground);
        painter.drawEllipse(badge);
        painter.setBrush(Qt::NoBrush);
        painter.drawText(badge, Qt::AlignCenter, QString::number(n + 1));
    }
}

void DxfPickCanvas::clickAt(const QPointF& widgetPoint) {
    // The 6-pixel tolerance is turned into drawing units, so it stays the same on screen at every
    // zoom: at 2 pixels per unit it is 3 units.
    const std::optional<int> hit =
        pickableEntityNear(drawing_, toDrawing(widgetPoint), kPickTolerancePixels / scale_);
    if (hit && !togglePick(*hit))
        emit pickRefused();
}

void DxfPickCanvas::mousePressEvent(QMouseEvent* event) {
    pressPoint_ = event->position();
    lastPoint_ = event->position();
    pressButton_ = event->button();
    // The right and middle buttons pan from the press; a left press pans only once it is dragged
    // past the threshold.
    panning_ = event->button() == Qt::RightButton || event->button() == Qt::MiddleButton;
    if (panning_)
        setCursor(Qt::ClosedHandCursor);
}

void DxfPickCanvas::mouseMoveEvent(QMouseEvent* event) {
    // Manhattan distance from the press: 3 pixels right and 2 down is 5, beyond 4, so the press
    // becomes a pan and its release no longer clicks.
    if (pressButton_ == Qt::LeftButton && !panning_ &&
        (event->position() - pressPoint_).manhattanLength() > kDragThresholdPixels) {
        panning_ = true;
        setCursor(Qt::ClosedHandCursor);
    }
    if (panning_ && event->buttons() != Qt::NoButton) {
        // Moves the origin by the pointer's travel since the last event, which is why lastPoint_
        // is updated after every move.
        offset_ += event->position() - lastPoint_;
        update();
    } else if (event->buttons() == Qt::NoButton) {
        const bool over =
            pickableEntityNear(drawing_, toDrawing(event->position()), kPickTolerancePixels / scale_)
                .has_value();
        setCursor(over ? Qt::PointingHandCursor : Qt::CrossCursor);
    }
    lastPoint_ = event->position();
}

void DxfPickCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && pressButton_ == Qt::LeftButton && !panning_)
        clickAt(event->position());
    // Clears the press state so the next press starts a fresh click or pan.
    panning_ = false;
    pressButton_ = Qt::NoButton;
    setCursor(Qt::CrossCursor);
}

void DxfPickCanvas::wheelEvent(QWheelEvent* event) {
    // One wheel notch reports 120, so a notch forward zooms by 1.25 and one back by 0.8; finer
    // deltas give fractional steps, and a purely horizontal wheel gives 0 and does nothing.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0)
        zoomAbout(event->position(), std::pow(1.25, steps));
    event->accept();
}

DxfPickWindow::DxfPickWindow(const DxfDrawing& drawing, const QString& fileName, int mostPicks,
                             Prompter& prompter, QWidget* parent)
    : QDialog(parent), drawing_(drawing), prompter_(prompter), mostPicks_(mostPicks) {
    setObjectName(QStringLiteral("DxfPickWindow"));
    setWindowTitle(QStringLiteral("%1 - %2").arg(kTitle, QDir::toNativeSeparators(fileName)));
    setModal(true);

    hint = new QLabel(QStringLiteral("依次单击轮廓的直线和圆弧（再次单击取消选择）；滚轮缩放，"
                                     "按住右键或中键拖动平移。灰色图元不能选择。"),
                      this);
    hint->setWordWrap(true);
    canvas = new DxfPickCanvas(drawing, mostPicks, this);
    count = new QLabel(this);
    selectAllButton = new QPushButton(QStringLiteral("全部选择"), this);
    clearButton = new QPushButton(QStringLiteral("清除选择"), this);
    fitButton = new QPushButton(QStringLiteral("全图"), this);
    okButton = new QPushButton(QStringLiteral("确定"), this);
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    // With no button taking the default role when it has the focus, Enter always reaches okButton.
    for (QPushButton* b : {selectAllButton, clearButton, fitButton, okButton, cancelButton})
        b->setAutoDefault(false);
    okButton->setDefault(true); // Enter ends the pick, as it ends a selection in a CAD program

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(count, 1);
    buttons->addWidget(selectAllButton);
    buttons->addWidget(clearButton);
    buttons->addWidget(fitButton);
    buttons->addSpacing(16);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(canvas, 1);
    layout->addLayout(buttons);
    resize(820, 640);

    connect(selectAllButton, &QPushButton::clicked, this, &DxfPickWindow::selectAll);
    connect(clearButton, &QPushButton::clicked, canvas, &DxfPickCanvas::clearPicks);
    connect(fitButton, &QPushButton::clicked, canvas, &DxfPickCanvas::zoomToFit);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(canvas, &DxfPickCanvas::pickChanged, this, &DxfPickWindow::showCount);
    connect(canvas, &DxfPickCanvas::pickRefused, this, &DxfPickWindow::sayPickIsFull);
    // Shows the count once before any pick signal arrives.
    showCount();
}

void DxfPickWindow::selectAll() {
    // The prompter is used only when pickAll refuses because the pickable entities exceed the
    // limit.
    if (canvas->pickAll())
        return;
    prompter_.inform(QStringLiteral("图形中有%1条直线和圆弧，多于一次最多可以选择的%2个，不能全部选择。"
                                    "请依次单击轮廓的直线和圆弧。")
                         .arg(drawing_.pickableCount())
                         .arg(mostPicks_),
                     kTitle);
}

void DxfPickWindow::sayPickIsFull() {
    prompter_.inform(QStringLiteral("一次最多选择%1个图元，已经选满。").arg(mostPicks_), kTitle);
}

void DxfPickWindow::showCount() {
    count->setText(QStringLiteral("已选择 %1 个图元").arg(canvas->pickedOrder().size()));
}

std::optional<std::vector<int>> pickDxfEntities(const DxfDrawing& drawing, const QString& fileName,
                                                int mostPicks, Prompter& prompter, QWidget* parent) {
    // The window lives on the stack; the pick order is copied into the returned optional before it
    // is destroyed.
    DxfPickWindow window(drawing, fileName, mostPicks, prompter, parent);
    if (window.exec() != QDialog::Accepted)
        return std::nullopt;
    return window.pickedOrder();
}

} // namespace ostrel
