#pragma once
// Route location: the chainage P of a point's foot on the centre line and its signed offset W.
//
// From a start chainage on the sampled centre line (CentreLineIndex.h), the chainage is corrected by
// the projection of the point onto the tangent, V = cos K·(Xp - X) + sin K·(Yp - Y), until |V| is at
// most the tolerance (0.001 m); W = cos K·(Yp - Y) - sin K·(Xp - X) from the last pass, right of the
// direction of increasing chainage positive. On an intersection-point route a K above 6.283185307 is
// reduced by 6.283185307 once per pass. Nothing is rounded here; callers round P and W to 3 decimals.
//
// The foot is the nearest one: the point of the centre line nearest to the point whose normal passes
// through it. The iteration starts at the nearest chord of the sampled centre line, then at every
// other chord nearest along its stretch whose distance less its deviation bound could still hold a
// nearer foot (another leg of a route that turns back beside itself); the nearest foot reached is
// kept, and of two within 1 µm the first. When the first iteration finds no foot (it runs off the
// route at its start or end, or reaches the pass limit), every such chord is tried before the
// location fails. The further starts share the passes of one iteration at the limit, nearest first.
//
// A foot point that lies before the route's start or past its end (by more than the tolerance) is
// OutOfRange, on both kinds of route: the route does not cover the point there. So is a foot in a
// gap between two elements of an element route (ElementRoutePoints.h, elementGapAt).
//
// What happens at the pass limit (1000 passes) is the caller's policy; a further start does not
// restart from the curve rows. A failed location is returned, not shown: callers show
// routeOutOfRangeMessage() / routeOutOfRangeTitle() (RouteNames.h).

#include "state/Session.h"

namespace ostrel {

struct LocationPolicy {
    enum class AtPassLimit {
        // Give up after pass 1001 (a point is located when one of passes 1..1000 converges):
        // measured sections, import, analysis, setting-out, single-point inverse, element-route
        // inverse file.
        Fail,
        // After every 1000 passes start again from the curve start of jdCurveTable row 1, then row 2,
        // and so on, counting passes afresh; fail when the rows run out (intersection-point route,
        // inverse file command). On an element route this acts as Fail.
        RestartAtNextCurve,
        // Iterate until the correction is below the rounding noise (1e-9 m); after pass 1003 take the
        // mean of the chainages after passes 1001 and 1002 (point sorting). Never fails at the limit.
        SettleOnMean,
    };
    enum class StartRows {
        AllRows,         // every row whose X is not 0
        UntilFirstZeroX, // rows from 1 until the first row whose X is 0 (inverse computation)
    };
    AtPassLimit atPassLimit = AtPassLimit::Fail;
    StartRows startRows = StartRows::AllRows;
    int passLimit = 1000;
};

struct LocationResult {
    enum class Status {
        Located,
        PassLimit,  // no convergence within the policy's passes
        OutOfRange, // the foot point lies before the route's start, past its end or in an element gap
        NoRoute,    // no route with a method is loaded; P and W of the Session are unchanged
    };
    Status status = Status::NoRoute;
    double P = 0.0; // chainage of the foot point, m
    double W = 0.0; // offset, m, right positive
    int passes = 0; // passes of the last start of the iteration that gave the result
    bool located() const { return status == Status::Located; }
};

// Locates (Xp, Yp) on the loaded route. Sets P, V, W, X, Y, K of the shared state as the last pass
// left them (unless NoRoute) and refills distanceList with the distances to the intersection points
// or element starts (the start of a route that could not be sampled).
LocationResult LocateOnRoute(Session& session, double Xp, double Yp, const LocationPolicy& policy = {});

} // namespace ostrel
