/*
 * Turns a surveyed point (X, Y, Z) into section coordinates. LocateOnRoute gives the chainage and
 * offset, DMdw places the design origin at that chainage, and originElevation runs SQX for the
 * design elevation under the origin. A stage that fails returns the point as far as it got, and
 * status or placement shows which stage stopped it.
 */
#include "analysis/MeasuredPointLocation.h"

#include "route/DesignElevation.h"
#include "state/NumberText.h"

#include <cmath>

namespace ostrel {

namespace {

constexpr int kDecimals = 3; // chainage, offset, elevations and section coordinates: millimetres

double round3(double value) {
    return roundHalfEven(value, kDecimals);
}

// Design elevation under the design origin at chainage P (origin offset DMpian, m).
double originElevation(Session& session, double P, double originOffset) {
    SharedState& state = session.state;
    const double halfWidth = WidthAtChainage(session, P) / 2;
    // Only the origin's own side gets its offset: DMpian −3.5 gives left 3.5, right 0 and the
    // left-side elevation Zz.
    const double left = originOffset < 0 ? std::fabs(originOffset) : 0.0;
    const double right = originOffset > 0 ? originOffset : 0.0;
    SQX(session, P, left, right, halfWidth, halfWidth, session.tables.verticalCurveTable,
        session.tables.superelevationTable);
    // The rounded values are written back into the shared state as well as returned.
    state.z = round3(state.z.toNumber());
    state.Zz = round3(state.Zz.toNumber());
    state.Zy = round3(state.Zy.toNumber());
    if (originOffset < 0)
        return state.Zz.toNumber();
    if (originOffset > 0)
        return state.Zy.toNumber();
    return state.z.toNumber();
}

} // namespace

LocationPolicy analysisLocationPolicy() {
    LocationPolicy policy;
    policy.atPassLimit = LocationPolicy::AtPassLimit::Fail;
    policy.startRows = LocationPolicy::StartRows::AllRows;
    policy.passLimit = 1000;
    return policy;
}

LocatedMeasuredPoint locateMeasuredPoint(Session& session, const OriginOverride& dingwei, double X, double Y,
                                         double Z) {
    LocatedMeasuredPoint point;
    const LocationResult location = LocateOnRoute(session, X, Y, analysisLocationPolicy());
    point.status = location.status;
    if (!location.located())
        return point;

    SharedState& state = session.state;
    // The placement takes the unrounded chainage; only the P it hands back is rounded afterwards.
    point.placement = DMdw(session, dingwei, location.P);
    if (!point.placement.placed())
        return point;
    point.P = round3(point.placement.P);
    point.W = round3(location.W);
    state.P = point.P;
    state.W = point.W;
    const double originOffset = point.placement.DMpian;
    point.elevation = originElevation(session, point.P, originOffset);
    // Example: W 5.200 and DMpian 1.500 give x 3.700; Z 102.350, elevation 100.100 and DMgao 0.200
    // give y 2.050.
    point.x = round3(point.W - originOffset);
    point.y = round3(Z - point.elevation - point.placement.DMgao);
    return point;
}

} // namespace ostrel
