#pragma once
// The layout of perimeter blast holes along a design outline, in the section frame (x across, right
// positive; y up; metres from the design origin).
//
// Every outline element starts its own spacing s at its start point:
//  - line from (x1, y1) to (x2, y2), length L: holes at s·k along it for k = 0 .. n, n = Int(L / s);
//  - arc about (xc, yc), radius R = |start − centre|, running counter-clockwise from the start point's
//    direction a0 to the end point's direction a1 (sweep a1 − a0, plus 2π when negative, so 350° to
//    10° sweeps 20°): holes at the angles a0 + s·k / R for k = 0 .. n, n = Int(R·sweep / s). The end
//    point's distance from the centre is not used. An arc of radius 0 puts its one hole at its start.
// The rest of an element shorter than s gets no hole; an element whose length is a multiple of s gets
// a hole at its end point, where the next element's first hole lies too. n is taken as
// Int(L / s + 1e-9) so that a length typed as a multiple of the spacing (0.9 m at 0.3 m, whose
// binary quotient is 2.9999999999999996) keeps its end hole; a length short of a multiple by more
// than a billionth of the spacing does not.
//
// Random displacement: the generator is seeded once per layout (from the clock, or with the seed a
// test gives) and one uniform value u in [0, 1) is drawn per hole; e = r·(2u) − r with
// r = error / √2 is added to both x and y, so a hole moves along the 45° diagonal of the section
// frame by |e|·√2, at most the error typed (its absolute value). An error of 0 moves no hole.
//
// Directions are those of FWJ (radians from +x towards +y in [0, 2π), multiples of π from the shared
// PI); positions are exact up to rounding (about 1e-15 relative).

#include "analysis/OutlineDistance.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace ostrel {

// The rows of the hole table: a layout holds at most this many holes.
inline constexpr int kHoleTableRows = 5000;

struct SectionHole {
    int k = 0;               // hole number, 1, 2, ... across all elements
    double x = 0.0;          // section frame, m, displacement included
    double y = 0.0;          // section frame, m, displacement included
    double displacement = 0; // e, added to x and to y, m
};

struct SectionHoleLayout {
    enum class Status {
        Laid,
        SpacingNotPositive, // s <= 0 (or not a number): nothing laid out
        TooManyHoles,       // more than kHoleTableRows holes: nothing laid out
    };
    Status status = Status::Laid;
    std::vector<SectionHole> holes; // in the order of the elements, then along each element
    long long holesNeeded = 0;      // with TooManyHoles: at least this many (the count stops early)
};

// One uniform value in [0, 1) per call, from a generator seeded once.
class HoleRandom {
public:
    explicit HoleRandom(std::uint64_t seed);
    // A seed from the system clock.
    static std::uint64_t clockSeed();
    double next();

private:
    std::uint64_t state_;
};

// The number of holes on one element at spacing s (> 0): n + 1; saturates far above kHoleTableRows.
long long holesOnElement(const OutlineElement& element, double spacing, double pi);

// Lays out the holes of the outline elements at spacing s with the largest displacement `error`.
// No seed: the generator is seeded from the clock.
SectionHoleLayout layoutSectionHoles(const std::vector<OutlineElement>& elements, double spacing,
                                     double error, double pi, std::optional<std::uint64_t> seed = {});

} // namespace ostrel
