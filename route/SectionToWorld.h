#pragma once
// Section-to-world conversion: a point given in the frame of the design cross-section (x across the
// route from the design origin, right of the direction of increasing chainage positive; y up from
// the origin; metres) at one chainage of the loaded route becomes X (northing), Y (easting) and Z
// (elevation). It undoes the placement of the analysis (x = offset - DMpian, y = elevation - origin
// elevation - DMgao).
//
// Setup, once per command, from the design origin at a chainage as DMdw places it (its offset DMpian,
// its height DMgao, and the chainage DMdw hands back: rounded to 0.01 m where it reads the
// positioning rows; section/DesignSectionPositioning.h gives it as SectionPlacement::origin()):
//  1. The route range: a chainage asked for outside the loaded route is refused (the route routines
//     would only extend its first or last piece). The rule holds the chainage as asked, before DMdw's
//     rounding to centimetres, which may carry a chainage the range takes (15495.775 of a route that
//     ends at 15495.7757) up to 5 mm past an end: the conversion then goes on at that end.
//  2. The route point at that chainage with the origin's side distance (left |DMpian| or right
//     DMpian) and the design elevations there, SQX with half the width at P on both sides.
//  3. Reference values Xr, Yr, Zr: the route point and the design elevation under the origin (left,
//     right or centre), each rounded to FIXT decimals (half to even); the azimuth K unrounded.
//
// Point conversion of (x, y), two plan forms that agree up to the rounding to FIXT decimals:
//  - normal form: from the rounded reference point |x| along the normal, left (K + 3π/2) for x <= 0,
//    right (K + π/2) for x > 0; exact apart from that rounding;
//  - offset form: the route point routine at the point's own offset d = x + DMpian, its result
//    rounded to FIXT decimals (half to even).
// Elevation in both forms: Z = Zr + DMgao + y (the origin's design elevation, not the one under the
// point). π is the shared PI.

#include "state/Session.h"

#include <optional>

namespace ostrel {

// The design-section origin at a chainage, as DMdw places it.
struct SectionOrigin {
    double P = 0.0;      // the chainage DMdw hands back, m
    double DMpian = 0.0; // origin offset from the centre line, m, negative left
    double DMgao = 0.0;  // origin height above the design elevation, m
    // The chainage asked for, before DMdw rounded it to centimetres: the one held against the
    // route's range. Nothing: P itself.
    std::optional<double> asked;
};

struct SectionToWorldSetup {
    double P = 0.0;                      // chainage the conversion goes on with, m
    double DMpian = 0.0;                 // origin offset from the centre line, m, negative left
    double DMgao = 0.0;                  // origin height above the design elevation, m
    double Xr = 0.0, Yr = 0.0, Zr = 0.0; // reference point and elevation, rounded to FIXT decimals
    double K = 0.0;                      // tangent azimuth at P, radians
};

struct SetupOutcome {
    enum class Status {
        Ready,
        NoRoute,    // no route with a method is loaded
        OutOfRange, // P lies outside the loaded route, or in a gap between two of its elements
    };
    Status status = Status::NoRoute;
    SectionToWorldSetup setup;
    bool ready() const { return status == Status::Ready; }
};

struct WorldPoint {
    double X = 0.0, Y = 0.0, Z = 0.0;
};

// The setup at the origin's chainage. Leaves the route outputs (X, Y, K, Xz, ..., z, Zz, Zy) of the
// shared state as its last calls set them.
SetupOutcome sectionToWorldSetup(Session& session, const SectionOrigin& origin);

// Normal form; needs no route call. `pi` is the shared PI.
WorldPoint worldPointNormalForm(const SectionToWorldSetup& setup, double x, double y, double pi);

// Offset form: one route point call at setup.P (its outputs stay in the shared state), the plan
// position rounded to `decimals`. The route was checked by the setup.
WorldPoint worldPointOffsetForm(Session& session, const SectionToWorldSetup& setup, double x, double y,
                                int decimals);

} // namespace ostrel
