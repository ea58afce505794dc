#include "route/ElementStart.h"

#include "route/AngleText.h"
#include "route/ElementRoutePoints.h"
#include "route/RouteNames.h"
#include "state/NumberBounds.h"
#include "state/NumberText.h"

#include <optional>

namespace ostrel {

namespace {

double cellNumber(const QStringList& row, int col) {
    return col < row.size() ? leadingNumber(row.at(col)) : 0.0;
}

// Half up to 4 decimals, as the start coordinates are shown: Int(v·10000 + 0.5) / 10000.
double roundCoordinate(double value) {
    return wholeFloor(value * 10000.0 + 0.5) / 10000.0;
}

struct ElementEnd {
    double x = 0, y = 0, azimuth = 0;
};

// The end of one element by the route's own integrator: a one-element table in the layout of
// elementTable, asked for the point at the element's end chainage. No shared field changes.
std::optional<ElementEnd> integrateElement(double turn, double length, double startRadius, double endRadius,
                                           double startChainage, double startAzimuth, double startX,
                                           double startY) {
    Table element("elementStart");
    element.redim(1, 9);
    const double values[] = {1,      turn,  length, startRadius, endRadius, startChainage, startAzimuth,
                             startX, startY};
    for (int c = 1; c <= 9; ++c)
        element.at(1, c) = values[c - 1];

    const std::optional<CentreLinePoint> end = elementCentrePoint(element, startChainage + length);
    if (!end)
        return std::nullopt;
    return ElementEnd{end->X, end->Y, end->K};
}

ElementStartResult failure(const QString& message, const QString& title) {
    ElementStartResult result;
    result.message = message;
    result.title = title;
    return result;
}

} // namespace

double packElementAzimuth(double radians, double pi) {
    const double fullTurn = 2.0 * pi;
    double a = radians;
    for (int i = 0; i < 100; ++i) {
        if (a >= fullTurn)
            a -= fullTurn;
    }
    for (int i = 0; i < 100; ++i) {
        if (a < 0.0)
            a += fullTurn;
    }
    const double g = a * 180.0 / pi;
    double D = wholeFloor(g);
    double M = wholeFloor((g - D) * 60.0);
    double S100 = wholeFloor(100.0 * (3600.0 * g - 3600.0 * D - 60.0 * M) + 0.5);
    // Seconds that round to 60.00 carry into the minutes, and 60 minutes into the degrees: a packed
    // 60 would be no d.mmss, refused when the file is read.
    if (S100 >= 6000.0) {
        S100 -= 6000.0;
        M += 1.0;
    }
    if (M >= 60.0) {
        M -= 60.0;
        D += 1.0;
    }
    if (D >= 360.0)
        D -= 360.0;
    return D + M / 100.0 + S100 / 1000000.0;
}

ElementStartResult elementStartFromPrevious(Session& session, const QStringList& previousRow) {
    // A value that is no data would be read as 0 (or as it stands) and give a start nobody meant.
    const QStringList titles = elementColumnTitles();
    for (int c = 1; c < titles.size(); ++c) {
        if (const QString fault = numberFieldFault(previousRow.value(c)); !fault.isEmpty())
            return failure(QStringLiteral("上一段线元的“%1”：%2").arg(titles[c], fault),
                           QStringLiteral("数据错误"));
    }
    if (const QString fault = packedDmsFault(previousRow.value(6)); !fault.isEmpty())
        return failure(QStringLiteral("上一段线元的“%1”：%2").arg(titles[6], fault),
                       QStringLiteral("数据错误"));
    const double pi = session.state.PI;
    const double turn = cellNumber(previousRow, 1);
    const double length = cellNumber(previousRow, 2);
    if (length == 0.0)
        return failure(QStringLiteral("请输入上一段线元参数"), QStringLiteral("数据不全"));
    if (length < 0.0)
        return failure(QStringLiteral("线元长度不能为负"), QStringLiteral("数据错误"));
    const std::optional<double> startAzimuth = dmsToRadians(cellNumber(previousRow, 6), pi);
    if (!startAzimuth)
        return failure(QStringLiteral("线元起点方位角不能为负"), QStringLiteral("数据错误"));

    const double startChainage = cellNumber(previousRow, 5);
    const std::optional<ElementEnd> end =
        integrateElement(turn, length, cellNumber(previousRow, 3), cellNumber(previousRow, 4), startChainage,
                         *startAzimuth, cellNumber(previousRow, 7), cellNumber(previousRow, 8));
    if (!end)
        return failure(QStringLiteral("请输入上一段线元参数"), QStringLiteral("数据不全"));

    ElementStartResult result;
    result.ok = true;
    result.texts.chainage = generalNumberText(startChainage + length);
    result.texts.azimuth = generalNumberText(packElementAzimuth(end->azimuth, pi));
    result.texts.x = generalNumberText(roundCoordinate(end->x));
    result.texts.y = generalNumberText(roundCoordinate(end->y));
    return result;
}

} // namespace ostrel
