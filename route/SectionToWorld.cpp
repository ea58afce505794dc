#include "route/SectionToWorld.h"

#include "route/CentreLineIndex.h"
#include "route/DesignElevation.h"
#include "route/RoutePoint.h"
#include "state/NumberText.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

// The left and right distances of a signed offset d (m): at most one of them is not 0.
struct SideDistances {
    double left = 0.0;
    double right = 0.0;
};

SideDistances sides(double d) {
    return {d < 0 ? std::fabs(d) : 0.0, d > 0 ? d : 0.0};
}

} // namespace

SetupOutcome sectionToWorldSetup(Session& session, const SectionOrigin& origin) {
    SharedState& state = session.state;
    SetupOutcome outcome;
    const std::optional<ChainageRange> range = routeChainageRange(session);
    if (!range)
        return outcome;
    if (!range->covers(origin.asked.value_or(origin.P))) {
        outcome.status = SetupOutcome::Status::OutOfRange;
        return outcome;
    }
    // A chainage just outside an end, as asked or after DMdw's rounding, is taken as that end.
    const double at = std::clamp(origin.P, range->start, range->end);
    const double DMpian = origin.DMpian;
    const SideDistances side = sides(DMpian);
    if (routePointAt(session, at, side.left, side.right) != RoutePointStatus::Computed) {
        outcome.status = SetupOutcome::Status::OutOfRange;
        return outcome;
    }
    // Read the plan values before SQX, which may use shared fields of its own.
    const double X = state.X.toNumber(), Y = state.Y.toNumber(), K = state.K.toNumber();
    const double Xz = state.Xz.toNumber(), Yz = state.Yz.toNumber();
    const double Xy = state.Xy.toNumber(), Yy = state.Yy.toNumber();
    const double halfWidth = WidthAtChainage(session, at) / 2;
    SQX(session, at, side.left, side.right, halfWidth, halfWidth, session.tables.verticalCurveTable,
        session.tables.superelevationTable);

    const int decimals = state.fixtDecimals();
    SectionToWorldSetup& s = outcome.setup;
    s.P = at;
    s.DMpian = DMpian;
    s.DMgao = origin.DMgao;
    s.K = K;
    double Xr = X, Yr = Y, Zr = state.z.toNumber();
    if (side.left != 0.0) {
        Xr = Xz;
        Yr = Yz;
        Zr = state.Zz.toNumber();
    } else if (side.right != 0.0) {
        Xr = Xy;
        Yr = Yy;
        Zr = state.Zy.toNumber();
    }
    s.Xr = roundHalfEven(Xr, decimals);
    s.Yr = roundHalfEven(Yr, decimals);
    s.Zr = roundHalfEven(Zr, decimals);
    outcome.status = SetupOutcome::Status::Ready;
    return outcome;
}

WorldPoint worldPointNormalForm(const SectionToWorldSetup& setup, double x, double y, double pi) {
    const double turn = x <= 0 ? 3 * pi / 2 : pi / 2;
    const double distance = std::fabs(x);
    return {setup.Xr + distance * std::cos(setup.K + turn), setup.Yr + distance * std::sin(setup.K + turn),
            setup.Zr + setup.DMgao + y};
}

WorldPoint worldPointOffsetForm(Session& session, const SectionToWorldSetup& setup, double x, double y,
                                int decimals) {
    const SharedState& state = session.state;
    const double d = x + setup.DMpian;
    const SideDistances side = sides(d);
    // The setup computed the route point at this chainage, and whether it can is decided by the
    // chainage alone, not by the offsets: so this one is computed too.
    [[maybe_unused]] const RoutePointStatus status = routePointAt(session, setup.P, side.left, side.right);
    Q_ASSERT(status == RoutePointStatus::Computed);
    double X = state.X.toNumber(), Y = state.Y.toNumber();
    if (d < 0) {
        X = state.Xz.toNumber();
        Y = state.Yz.toNumber();
    } else if (d > 0) {
        X = state.Xy.toNumber();
        Y = state.Yy.toNumber();
    }
    return {roundHalfEven(X, decimals), roundHalfEven(Y, decimals), setup.Zr + setup.DMgao + y};
}

} // namespace ostrel
