#pragma once
// Section-to-world conversion: a point given in the frame of the design cross-section (x across the
// route from the design origin, right of the direction of increasing chainage positive; y up from
// the origin; metres) at one chainage of the loaded route becomes X (northing), Y (easting) and Z
// (elevation). It undoes the placement of the analysis (x = offset - DMpian, y = elevation - origin
// elevation - DMgao).
//
// Setup, once per command, at chainage P:
//  1. DMdw(P): the origin's offset DMpian and height DMgao; when it reads the positioning rows it
//     hands P back rounded to 0.01 m, and the conversion goes on with that P.
//  2. The route range: a P outside the loaded route is refused (the route routines would only extend
//     its first or last piece).
//  3. The route point at P with the origin's side distance (left |DMpian| or right DMpian) and the
//     design elevations there, SQX with half the width at P on both sides.
//  4. Reference values Xr, Yr, Zr: the route point and the design elevation under the origin (left,
//     right or centre), each rounded to FIXT decimals (half to even); the azimuth K unrounded.
//
// Point conversion of (x, y), two plan forms that agree up to the rounding to FIXT decimals:
//  - normal form: from the rounded reference point |x| along the normal, left (K + 3π/2) for x <= 0,
//    right (K + π/2) for x > 0; exact apart from that rounding;
//  - offset form: the route point routine at the point's own offset d = x + DMpian, its result
//    rounded to FIXT decimals (half to even).
// Elevation in both forms: Z = Zr + DMgao + y (the origin's design elevation, not the one under the
// point). π is the shared PI.

#include "section/OriginOverride.h"
#include "state/Session.h"

namespace ostrel {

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
        OutOfRange, // P lies outside the loaded route
    };
    Status status = Status::NoRoute;
    SectionToWorldSetup setup;
    bool ready() const { return status == Status::Ready; }
};

struct WorldPoint {
    double X = 0.0, Y = 0.0, Z = 0.0;
};

// The setup at chainage P. Leaves DMpian, DMgao and the route outputs (X, Y, K, Xz, ..., z, Zz, Zy)
// of the shared state as its last calls set them.
SetupOutcome sectionToWorldSetup(Session& session, const OriginOverride& dingwei, double P);

// Normal form; needs no route call. `pi` is the shared PI.
WorldPoint worldPointNormalForm(const SectionToWorldSetup& setup, double x, double y, double pi);

// Offset form: one route point call at setup.P (its outputs stay in the shared state), the plan
// position rounded to `decimals`. The route was checked by the setup.
WorldPoint worldPointOffsetForm(Session& session, const SectionToWorldSetup& setup, double x, double y,
                                int decimals);

} // namespace ostrel
