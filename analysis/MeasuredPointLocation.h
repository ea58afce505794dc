#pragma once
// Route location of one measured point for the analysis: chainage, offset, the design-section origin
// at that chainage and the design elevation under the origin, and from them the point's section
// coordinates.
//
// The chainage comes from the route core's location iteration (LocateOnRoute) with the analysis's
// policy: at most 1000 passes, then the point counts as not located (the caller shows
// "桩号超出线路范围", title "错误"). Then:
//  - DMdw at the unrounded chainage places the design origin (DMpian, DMgao); when it reads the
//    positioning rows it hands the chainage back rounded to 0.01 m. A section it does not place (its
//    file refused, no positioning row, the chainage in a gap between two rows) leaves the point
//    unplaced, with the placement's refusal, and nothing further is computed;
//  - P and W are rounded to 0.001 m (half to even);
//  - the width DMfen at P (WidthAtChainage), and SQX with half that width on both sides, at the origin's
//    offset on its side: z (origin on the centre line), Zz (origin left, DMpian < 0) or Zy (right);
//    z, Zz and Zy are rounded to 0.001 m;
//  - section coordinates x = W − DMpian and y = Z − elevation − DMgao, rounded to 0.001 m.
// The shared fields P, W, DMpian, DMgao, DMfen, z, Zz, Zy are left as the last point set them.

#include "route/RouteLocation.h"
#include "section/DesignSectionPositioning.h"
#include "section/OriginOverride.h"
#include "state/Session.h"

namespace ostrel {

struct LocatedMeasuredPoint {
    LocationResult::Status status = LocationResult::Status::NoRoute;
    SectionPlacement placement; // the design origin; when not placed, the fields below are not set
    double P = 0.0;             // chainage, m (3 decimals, or 2 when the origin is interpolated)
    double W = 0.0;             // offset from the centre line, m, right positive (3 decimals)
    double elevation = 0.0;     // design elevation under the design origin, m (3 decimals)
    double x = 0.0, y = 0.0;    // section coordinates, m (3 decimals)
    bool located() const { return status == LocationResult::Status::Located; }
    bool placed() const { return located() && placement.placed(); }
};

// The policy of the analysis at the pass limit: give up after 1000 passes.
LocationPolicy analysisLocationPolicy();

LocatedMeasuredPoint locateMeasuredPoint(Session& session, const OriginOverride& dingwei, double X, double Y,
                                         double Z);

} // namespace ostrel
