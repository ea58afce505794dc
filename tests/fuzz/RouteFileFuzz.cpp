// The route parameter file: load it, then use the route: points on the centre line and beside it,
// the width, the design elevations, and the location of a point back onto the route.

#include "FuzzProject.h"

#include "route/DesignElevation.h"
#include "route/RouteFile.h"
#include "route/RouteLocation.h"
#include "route/RoutePoint.h"
#include "state/TextFile.h"

using namespace ostrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session& session = fuzz::freshSession();
    session.state.XLming = QStringLiteral("F");
    const QStringList lines = decodeTextLines(fuzz::inputBytes(data, size)).lines;
    if (!loadRouteFromLines(session, QStringLiteral("F.psc"), lines).loaded())
        return 0;
    if (loadedRouteMethod(session) == RouteMethod::None)
        return 0;
    const double start = session.tables.horizontalRows.at(0, 1).toNumber();
    for (const double along : {0.0, 0.5, 37.25, 400.0, 2500.0, -20.0}) {
        const double P = start + along;
        if (routePointAt(session, P, 3.0, 4.0) != RoutePointStatus::Computed)
            continue;
        const double X = session.state.X.toNumber();
        const double Y = session.state.Y.toNumber();
        const double width = WidthAtChainage(session, P);
        SQX(session, P, 3.0, 4.0, width / 2, width / 2, session.tables.verticalCurveTable,
            session.tables.superelevationTable);
        LocateOnRoute(session, X + 1.0, Y - 2.0);
    }
    return 0;
}
