/*
 * Turns an A4 page of 210 by 297 mm into transforms that stretch it over the whole device,
 * flipping y for the sheet and drawing frames. The sheet frame is the drawing frame at the
 * start-up scale 100.
 */
#include "analysis/SheetFrames.h"

#include <cmath>

namespace ostrel {

namespace {

constexpr double kPageWidthMm = 210.0;
constexpr double kPageHeightMm = 297.0;
constexpr double kSheetLeft = -105.0;
constexpr double kSheetTop = 118.5;
constexpr double kStartScale = 100.0;

} // namespace

QTransform sheetFrameToDevice(QSizeF deviceSize) {
    return drawingFrameToDevice(deviceSize, kStartScale);
}

QTransform drawingFrameToDevice(QSizeF deviceSize, double scale) {
    // x_device = (x * 100 / scale + 105) * width / 210
    // y_device = (118.5 - y * 100 / scale) * height / 297
    const double sx = deviceSize.width() / kPageWidthMm;
    const double sy = deviceSize.height() / kPageHeightMm;
    const double stretch = kStartScale / scale;
    // Example: a 2100 by 2970 device at scale 200 gives stretch 0.5, so drawing point (20, 10)
    // lands at ((20·0.5 + 105)·10, (118.5 − 10·0.5)·10) = (1150, 1135).
    return QTransform(stretch * sx, 0.0, 0.0, -stretch * sy, -kSheetLeft * sx, kSheetTop * sy);
}

QTransform tableFrameToDevice(QSizeF deviceSize) {
    return QTransform::fromScale(deviceSize.width() / kPageWidthMm, deviceSize.height() / kPageHeightMm);
}

double sheetScale(const Value& BL) {
    const double scale = BL.toNumber();
    return std::isfinite(scale) && scale > 0.0 ? scale : kStartScale;
}

} // namespace ostrel
