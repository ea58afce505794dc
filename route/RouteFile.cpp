#include "route/RouteFile.h"
namespace ostrel {
RouteLoadResult LoadRouteParameters(Session&) {
    return {RouteLoadResult::Status::Failed, "not yet", {}};
}
RouteLoadResult loadRouteFromLines(Session&, const QString&, const QStringList&) {
    return {RouteLoadResult::Status::Failed, "not yet", {}};
}
bool routeIsLoaded(const Session& s) {
    return !s.tables.routeTablesOwner.isEmpty();
}
QString routeParameterPath(const Session&, const QString&) {
    return {};
}
} // namespace ostrel
