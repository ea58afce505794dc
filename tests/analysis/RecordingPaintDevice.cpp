/*
 * Gives a QPainter a device that draws nothing and records what it paints: the device reports its
 * size and resolution from the constructor's values and hands out one RecordingPaintEngine it
 * owns. The engine keeps the painter's latest transform and pen from updateState and applies them
 * when text items and lines arrive. Texts and lines are stored in device pixels; pixmaps, paths
 * and polygons are ignored.
 */
#include "RecordingPaintDevice.h"

#include <QTextItem>

#include <cmath>

namespace ostrel::test {

RecordingPaintEngine::RecordingPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

bool RecordingPaintEngine::begin(QPaintDevice*) {
    return true;
}

bool RecordingPaintEngine::end() {
    return true;
}

// Only transform and pen changes are kept, so each draw call maps its coordinates through whatever
// transform was set last.
void RecordingPaintEngine::updateState(const QPaintEngineState& state) {
    if (state.state() & QPaintEngine::DirtyTransform)
        transform_ = state.transform();
    if (state.state() & QPaintEngine::DirtyPen)
        pen_ = state.pen();
}

void RecordingPaintEngine::drawPixmap(const QRectF&, const QPixmap&, const QRectF&) {}

void RecordingPaintEngine::drawTextItem(const QPointF& p, const QTextItem& textItem) {
    // The transform's rotation is clockwise on the device (y down): counter-clockwise on the page.
    const double angle = -std::atan2(transform_.m12(), transform_.m11()) * 180.0 / M_PI;
    // A run joins the previous text only under an identical transform, on the same baseline, and
    // starting within half a pixel of where that run ended; e.g. a run at x 10 with width 40 ends
    // at 50, so one at 50.3 joins.
    const bool continues = haveLastText_ && !texts.empty() && transform_ == lastTextTransform_ &&
                           std::abs(p.y() - lastTextEnd_.y()) < 1e-9 &&
                           std::abs(p.x() - lastTextEnd_.x()) < 0.5;
    if (continues)
        texts.back().text += textItem.text();
    else
        texts.push_back({textItem.text(), transform_.map(p), angle, textItem.font(), pen_.color()});
    // Kept in painter coordinates, unmapped, so it compares directly with the next run's p.
    lastTextEnd_ = QPointF(p.x() + textItem.width(), p.y());
    lastTextTransform_ = transform_;
    haveLastText_ = true;
}

void RecordingPaintEngine::drawLines(const QLineF* drawn, int lineCount) {
    for (int i = 0; i < lineCount; ++i)
        lines.push_back({transform_.map(drawn[i]), pen_});
}

void RecordingPaintEngine::drawPath(const QPainterPath&) {}

void RecordingPaintEngine::drawPolygon(const QPointF*, int, PolygonDrawMode) {}

RecordingPaintDevice::RecordingPaintDevice(int width, int height, int dpi)
    : width_(width), height_(height), dpi_(dpi), engine_(std::make_unique<RecordingPaintEngine>()) {}

RecordingPaintDevice::~RecordingPaintDevice() = default;

const RecordedText* RecordingPaintDevice::findText(const QString& text) const {
    for (const RecordedText& t : engine_->texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

int RecordingPaintDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return width_;
    case PdmHeight:
        return height_;
    case PdmWidthMM:
        // Pixels to whole millimetres, truncated: 960 px at 96 dpi gives 254.
        return static_cast<int>(width_ * 25.4 / dpi_);
    case PdmHeightMM:
        return static_cast<int>(height_ * 25.4 / dpi_);
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return dpi_;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    }
    // Any metric not listed above reports 0.
    return 0;
}

} // namespace ostrel::test
