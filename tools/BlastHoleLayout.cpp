#include "tools/BlastHoleLayout.h"

#include "route/Azimuth.h"

#include <chrono>
#include <cmath>

namespace ostrel {

namespace {

// Far above the hole table; keeps counts of absurd spacings inside a long long.
constexpr double kCountCeiling = 1e15;
// Relative slack on L / s: a length typed as a multiple of the spacing keeps its end hole.
constexpr double kMultipleSlack = 1e-9;

long long holeCount(double quotient) {
    const double n = std::floor(quotient + kMultipleSlack);
    if (!(n < kCountCeiling))
        return static_cast<long long>(kCountCeiling);
    return n < 0 ? 0 : static_cast<long long>(n) + 1;
}

struct ArcGeometry {
    double startAngle = 0.0; // a0, rad
    double sweep = 0.0;      // rad, in [0, 2π)
    double radius = 0.0;     // R, m
};

ArcGeometry arcGeometry(const OutlineElement& e, double pi) {
    const AzimuthDistance start = azimuthBetween(e.x1, e.y1, e.xc, e.yc, pi, 0.0);
    const AzimuthDistance end = azimuthBetween(e.x2, e.y2, e.xc, e.yc, pi, start.azimuth);
    ArcGeometry arc;
    arc.startAngle = start.azimuth;
    arc.radius = start.distance;
    arc.sweep = end.azimuth - start.azimuth;
    if (arc.sweep < 0)
        arc.sweep += 2 * pi;
    return arc;
}

// Position of hole k (from 0) on the element, without displacement.
struct Position {
    double x = 0.0, y = 0.0;
};

Position holeOnElement(const OutlineElement& e, long long k, double spacing, double pi) {
    const double along = spacing * static_cast<double>(k);
    if (e.isArc) {
        const ArcGeometry arc = arcGeometry(e, pi);
        const double a = arc.radius > 0 ? arc.startAngle + along / arc.radius : arc.startAngle;
        return {e.xc + arc.radius * std::cos(a), e.yc + arc.radius * std::sin(a)};
    }
    const double H = azimuthBetween(e.x2, e.y2, e.x1, e.y1, pi, 0.0).azimuth;
    return {e.x1 + along * std::cos(H), e.y1 + along * std::sin(H)};
}

} // namespace

HoleRandom::HoleRandom(std::uint64_t seed) : state_(seed) {}

std::uint64_t HoleRandom::clockSeed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// SplitMix64: a 64-bit generator of full period whose outputs pass the usual statistical tests; the
// top 53 bits make a double in [0, 1).
double HoleRandom::next() {
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

long long holesOnElement(const OutlineElement& element, double spacing, double pi) {
    if (element.isArc) {
        const ArcGeometry arc = arcGeometry(element, pi);
        return holeCount(arc.radius * arc.sweep / spacing);
    }
    const double length = std::hypot(element.x2 - element.x1, element.y2 - element.y1);
    return holeCount(length / spacing);
}

SectionHoleLayout layoutSectionHoles(const std::vector<OutlineElement>& elements, double spacing,
                                     double error, double pi, std::optional<std::uint64_t> seed) {
    SectionHoleLayout layout;
    if (!(spacing > 0)) {
        layout.status = SectionHoleLayout::Status::SpacingNotPositive;
        return layout;
    }
    // Count first: a layout that does not fit is refused whole, before any hole is drawn.
    long long needed = 0;
    for (const OutlineElement& element : elements) {
        needed += holesOnElement(element, spacing, pi);
        if (needed > kHoleTableRows) {
            layout.status = SectionHoleLayout::Status::TooManyHoles;
            layout.holesNeeded = needed;
            return layout;
        }
    }
    HoleRandom random(seed ? *seed : HoleRandom::clockSeed());
    const double r = error / std::sqrt(2.0);
    layout.holes.reserve(static_cast<std::size_t>(needed));
    for (const OutlineElement& element : elements) {
        const long long count = holesOnElement(element, spacing, pi);
        for (long long k = 0; k < count; ++k) {
            const Position at = holeOnElement(element, k, spacing, pi);
            const double e = r * (2 * random.next()) - r;
            SectionHole hole;
            hole.k = static_cast<int>(layout.holes.size()) + 1;
            hole.x = at.x + e;
            hole.y = at.y + e;
            hole.displacement = e;
            layout.holes.push_back(hole);
        }
    }
    return layout;
}

} // namespace ostrel
