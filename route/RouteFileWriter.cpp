#include "route/RouteFileWriter.h"
namespace ostrel {
QStringList OutDataToText(const GridTexts&) {
    return {};
}
QStringList routeFileLines(const RouteEditorTexts&) {
    return {};
}
QString SaveRouteParameters(const Session&, const RouteEditorTexts&) {
    return "not yet";
}
} // namespace ostrel
