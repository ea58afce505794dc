/*
 * Holds a chainage against the route's ends. place clamps a chainage just outside an end onto that
 * end and refuses one farther out. labelled maps a rounded label back to the end it names.
 * shownStart and shownEnd round the ends inward for messages.
 */
#include "route/ChainageRange.h"

#include "state/NumberText.h"

#include <cmath>

namespace ostrel {

namespace {

// One unit of the last shown decimal, m.
const double kShownUnit = std::pow(10.0, -ChainageRange::kShownDecimals);
constexpr double kTakenAsEnd = ChainageRange::kTakenAsEnd;
constexpr double kNoise = ChainageRange::kNoise;

} // namespace

std::optional<double> ChainageRange::place(double P) const {
    // kNoise widens the accepted band so binary rounding never refuses a shown end.
    if (!std::isfinite(P) || P < start - kTakenAsEnd - kNoise || P > end + kTakenAsEnd + kNoise)
        return std::nullopt;
    if (P < start)
        return start;
    if (P > end)
        return end;
    return P;
}

double ChainageRange::labelled(double P, int decimals) const {
    if (P > end && std::fabs(P - roundHalfEven(end, decimals)) <= kNoise)
        return end;
    if (P < start && std::fabs(P - roundHalfEven(start, decimals)) <= kNoise)
        return start;
    return P;
}

double ChainageRange::shownStart() const {
    const double rounded = roundHalfEven(start, kShownDecimals);
    // A start of 100.0004 rounds to 100.000, which lies below it, so one unit is added to give
    // 100.001.
    return rounded < start - kNoise ? roundHalfEven(rounded + kShownUnit, kShownDecimals) : rounded;
}

double ChainageRange::shownEnd() const {
    const double rounded = roundHalfEven(end, kShownDecimals);
    return rounded > end + kNoise ? roundHalfEven(rounded - kShownUnit, kShownDecimals) : rounded;
}

} // namespace ostrel
