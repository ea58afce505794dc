#include "route/ElementSequence.h"

#include "route/ElementRoutePoints.h"
#include "route/ElementStart.h"
#include "route/WrittenRounding.h"
#include "state/NumberText.h"

#include <cmath>

namespace ostrel {

namespace {

// Binary noise of chainages and coordinates of some million metres, and of azimuths: far below any
// written digit.
constexpr double kNoise = 1e-6;      // m
constexpr double kAngleNoise = 1e-9; // rad
// Intervals of the Simpson's rule the routine's end is checked against.
constexpr int kFineIntervals = 512;

struct ElementEnd {
    double x = 0, y = 0, azimuth = 0;
};

ElementPoints pointsOf(const WrittenElement& e) {
    return elementPoints(e.turn, e.length, e.startRadius, e.endRadius, e.start, e.azimuth, e.x, e.y);
}

// The end the point routine gives.
ElementEnd routineEnd(const WrittenElement& e) {
    const CentreLinePoint p = pointOnElement(pointsOf(e), e.start + e.length);
    return {p.X, p.Y, p.K};
}

// The end by Simpson's rule with kFineIntervals intervals over the same direction function
// θ(s) = θ0 + s/R1 + (1/R2 − 1/R1)·s²/(2L).
ElementEnd fineEnd(const WrittenElement& e) {
    const ElementPoints p = pointsOf(e);
    const double h = e.length / kFineIntervals;
    double sumCos = 0, sumSin = 0;
    for (int k = 0; k <= kFineIntervals; ++k) {
        const double s = k * h;
        const double theta = p.startAzimuth + s / p.R1 + p.curvatureChange * s * s / (2.0 * p.length);
        const double weight = k == 0 || k == kFineIntervals ? 1.0 : (k % 2 == 1 ? 4.0 : 2.0);
        sumCos += weight * std::cos(theta);
        sumSin += weight * std::sin(theta);
    }
    return {p.startX + std::fabs(h) / 3.0 * sumCos, p.startY + std::fabs(h) / 3.0 * sumSin, 0.0};
}

// An angle for a message, its seconds to hundredths: 4°00′00.00″, 1′00.00″ or 0.52″.
QString angleText(double radians, double pi) {
    const double hundredths = std::round(std::fabs(radians) * 180.0 / pi * 360000.0);
    const double degrees = std::floor(hundredths / 360000.0);
    const double minutes = std::floor((hundredths - degrees * 360000.0) / 6000.0);
    const double seconds = (hundredths - degrees * 360000.0 - minutes * 6000.0) / 100.0;
    const QString secondsText = QString::number(seconds, 'f', 2);
    if (degrees > 0)
        return QStringLiteral("%1°%2′%3″")
            .arg(degrees)
            .arg(minutes, 2, 'f', 0, u'0')
            .arg(secondsText.rightJustified(5, u'0'));
    if (minutes > 0)
        return QStringLiteral("%1′%2″").arg(minutes).arg(secondsText.rightJustified(5, u'0'));
    return secondsText + QStringLiteral("″");
}

// How far rounding may move the start chainage of `next` from the end chainage of `previous`.
double chainageReach(const WrittenElement& previous, const WrittenElement& next) {
    return previous.startHalfUnit + previous.lengthHalfUnit + next.startHalfUnit + kNoise;
}

// The chainage of `next` against the end of `previous`: before its start, or before its end.
std::optional<RowFault> chainageFault(const WrittenElement& previous, const WrittenElement& next) {
    const double end = previous.start + previous.length;
    const double reach = chainageReach(previous, next);
    if (next.start < previous.start - reach) {
        return RowFault{next.line, QStringLiteral("线元起点桩号%1小于上一线元（第%2行）的起点桩号%3："
                                                  "线元须按桩号由小到大排列")
                                       .arg(generalNumberText(next.start))
                                       .arg(previous.line)
                                       .arg(generalNumberText(previous.start))};
    }
    if (next.start < end - reach) {
        return RowFault{next.line,
                        QStringLiteral("线元起点桩号%1小于上一线元（第%2行）的终点桩号%3（起点桩号%4"
                                       "加长度%5），两线元重叠%6 m：线元须从上一线元的终点起，"
                                       "或者在其后留出间断")
                            .arg(generalNumberText(next.start))
                            .arg(previous.line)
                            .arg(generalNumberText(end), generalNumberText(previous.start),
                                 generalNumberText(previous.length), lengthInMessage(end - next.start))};
    }
    return std::nullopt;
}

// The start point and azimuth of `next`, which continues `previous` in chainage, against where
// `previous` ends. The bound's first terms cost nothing: the end moves with the start point and the
// start azimuth one for one, so their half units and those of `next` are part of it. Only a difference
// beyond them needs the rest: the reach of the length and the radii, and the series.
std::optional<RowFault> continuityFault(const WrittenElement& previous, const WrittenElement& next,
                                        double pi) {
    const ElementEnd end = routineEnd(previous);
    const double pointOff = std::hypot(next.x - end.x, next.y - end.y);
    const double azimuthOff = std::fabs(std::remainder(next.azimuth - end.azimuth, 2.0 * pi));
    const double pointSure =
        previous.xHalfUnit + previous.yHalfUnit + next.xHalfUnit + next.yHalfUnit + kNoise;
    const double azimuthSure = previous.azimuthHalfUnit + next.azimuthHalfUnit + kAngleNoise;
    if (pointOff <= pointSure && azimuthOff <= azimuthSure)
        return std::nullopt;

    WrittenElement moved = previous;
    const RoundedValue values[] = {{&moved.x, previous.xHalfUnit},
                                   {&moved.y, previous.yHalfUnit},
                                   {&moved.azimuth, previous.azimuthHalfUnit},
                                   {&moved.length, previous.lengthHalfUnit},
                                   {&moved.startRadius, previous.startRadiusHalfUnit},
                                   {&moved.endRadius, previous.endRadiusHalfUnit}};
    if (pointOff > pointSure) {
        const ElementEnd fine = fineEnd(previous);
        const double series = std::hypot(end.x - fine.x, end.y - fine.y);
        const double pointBound = roundingReach(values, [&] { return routineEnd(moved).x; }) +
                                  roundingReach(values, [&] { return routineEnd(moved).y; }) +
                                  next.xHalfUnit + next.yHalfUnit + series + kNoise;
        if (pointOff > pointBound) {
            return RowFault{next.line,
                            QStringLiteral("线元起点坐标（%1，%2）与上一线元（第%3行）的终点（%4，%5）相差"
                                           "%6 m，超过数值按所写位数取舍和程序的积分所能造成的%7 m："
                                           "线元须从上一线元的终点起，或者在其后留出桩号的间断")
                                .arg(QString::number(next.x, 'f', 4), QString::number(next.y, 'f', 4))
                                .arg(previous.line)
                                .arg(QString::number(end.x, 'f', 4), QString::number(end.y, 'f', 4),
                                     lengthInMessage(pointOff), lengthInMessage(pointBound))};
        }
    }
    if (azimuthOff > azimuthSure) {
        const double azimuthBound = roundingReach(values, [&] { return routineEnd(moved).azimuth; }) +
                                    next.azimuthHalfUnit + kAngleNoise;
        if (azimuthOff > azimuthBound) {
            return RowFault{next.line,
                            QStringLiteral("线元起点方位%1与上一线元（第%2行）的终点方位%3相差%4，超过数值"
                                           "按所写位数取舍所能造成的%5：线元须沿上一线元终点的切线方向起，"
                                           "或者在其后留出桩号的间断")
                                .arg(next.azimuthText.trimmed())
                                .arg(previous.line)
                                .arg(generalNumberText(packElementAzimuth(end.azimuth, pi)),
                                     angleText(azimuthOff, pi), angleText(azimuthBound, pi))};
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<RowFault> elementSequenceFault(const std::vector<WrittenElement>& elements, double pi) {
    for (std::size_t k = 1; k < elements.size(); ++k) {
        const WrittenElement& previous = elements[k - 1];
        const WrittenElement& next = elements[k];
        if (auto fault = chainageFault(previous, next))
            return fault;
        if (next.start > previous.start + previous.length + chainageReach(previous, next))
            continue; // a gap: the two need not meet
        if (auto fault = continuityFault(previous, next, pi))
            return fault;
    }
    return std::nullopt;
}

} // namespace ostrel
