#include "route/AngleText.h"

#include <cmath>

namespace ostrel {

namespace {

// Int: the whole part towards minus infinity, for |value| < 9e18, without a library call (this runs
// for every route point).
double wholeDown(double value) {
    const double truncated = static_cast<double>(static_cast<long long>(value));
    return truncated > value ? truncated - 1.0 : truncated;
}

} // namespace

std::optional<double> dmsToRadians(double packed, double pi) {
    if (!(packed >= 0.0) || !std::isfinite(packed)) {
        return std::nullopt;
    }
    const double degrees = std::floor(packed);
    const double minutesAndSeconds = (packed - degrees) * 100.0; // mm.ss...
    // (v - d)*100 of a typed 0.29 is 28.999999999999996: a nudge of 1e-9 minute (6e-8 s) lets the
    // whole minutes come out as typed.
    const double minutes = std::floor(minutesAndSeconds + 1e-9);
    double seconds = (minutesAndSeconds - minutes) * 100.0;
    if (seconds < 0.0) {
        seconds = 0.0;
    }
    return (degrees + minutes / 60.0 + seconds / 3600.0) * pi / 180.0;
}

QString packedDmsFault(QStringView text) {
    QStringView rest = text.trimmed();
    if (!rest.isEmpty() && rest.front() == u'+')
        rest = rest.mid(1);
    auto isDigit = [&](qsizetype k) { return k < rest.size() && rest[k] >= u'0' && rest[k] <= u'9'; };
    qsizetype point = 0;
    while (isDigit(point))
        ++point;
    // No decimals: whole degrees (or no number, or negative: other rules). ".72" reads as 0.72, so
    // its decimals are minutes as well.
    if (point >= rest.size() || rest[point] != u'.' || (point == 0 && !isDigit(1)))
        return {};
    qsizetype end = point + 1;
    while (isDigit(end))
        ++end;
    if (end < rest.size() && QStringView(u"eEdD").contains(rest[end]))
        return {}; // an exponent (the number rule reads E and D) moves the digits: not written as d.mmss
    // Decimals 1-2 are the minutes, 3-4 the seconds; a missing decimal is 0.
    auto pair = [&](qsizetype first) {
        const auto digit = [&](qsizetype k) { return k < end ? rest[k].unicode() - u'0' : 0; };
        return digit(first) * 10 + digit(first + 1);
    };
    const int minutes = pair(point + 1);
    const int seconds = pair(point + 3);
    if (minutes < 60 && seconds < 60)
        return {};
    const QString shown = text.trimmed().toString();
    if (minutes >= 60)
        return QStringLiteral("“%1”的分为%2：分须小于60（度.分秒，如45.3012为45°30′12″）")
            .arg(shown)
            .arg(minutes);
    return QStringLiteral("“%1”的秒为%2：秒须小于60（度.分秒，如45.3012为45°30′12″）")
        .arg(shown)
        .arg(seconds);
}

double radiansToPackedDms(double radians, double pi) {
    const double twoPi = pi + pi;
    double value = radians;
    for (int turn = 0; turn < 4; ++turn) {
        if (value > twoPi) {
            value -= twoPi;
        }
    }
    const double degreesDecimal = value * 180.0 / pi;
    if (!(std::fabs(degreesDecimal) < 1e9)) {
        return degreesDecimal; // no finite azimuth; nothing to split
    }
    // Seconds snapped to 1e-6 s, so that a value a hair below a whole minute carries into the minute
    // instead of showing 59.99999 seconds.
    const double totalSeconds = wholeDown(degreesDecimal * 3600.0 * 1e6 + 0.5) / 1e6;
    const double degrees = wholeDown(totalSeconds / 3600.0);
    const double rest = totalSeconds - degrees * 3600.0;
    const double minutes = wholeDown(rest / 60.0);
    const double seconds = rest - minutes * 60.0;
    return degrees + minutes / 100.0 + seconds / 10000.0;
}

} // namespace ostrel
