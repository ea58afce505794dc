#pragma once
// Routes that turn back on themselves, for the tests of the route location: as route file lines, and
// as chains of straights and arcs whose nearest foot is known in closed form (ElementChain.h).

#include "ElementChain.h"

#include <QString>
#include <QStringList>

#include <cmath>

namespace routetest {

// Hairpin: north 400 m, two right turns of 90° (R 19 m, spirals 10 m: tangents of 24.2 m) 50 m apart,
// back south.
inline QStringList hairpinRoute() {
    return {QStringLiteral("交点法平曲线参数,0"),
            QStringLiteral("1,QD,0,0,0,0,0"),
            QStringLiteral("2,JD1,400,0,10,19,10"),
            QStringLiteral("3,JD2,400,50,10,19,10"),
            QStringLiteral("4,ZD,0,50,0,0,0"),
            QStringLiteral("竖曲线参数"),
            QStringLiteral("超高参数"),
            QStringLiteral("END")};
}

// One turn of 150° on R 15 m: the two legs close in on each other like a "V".
inline QStringList sharpTurnRoute() {
    const double a = 150.0 * M_PI / 180.0;
    return {QStringLiteral("交点法平曲线参数,100"),
            QStringLiteral("1,QD,0,0,0,0,0"),
            QStringLiteral("2,JD1,300,0,0,15,0"),
            QStringLiteral("3,ZD,%1,%2,0,0,0")
                .arg(300 + 300 * std::cos(a), 0, 'f', 6)
                .arg(300 * std::sin(a), 0, 'f', 6),
            QStringLiteral("竖曲线参数"),
            QStringLiteral("超高参数"),
            QStringLiteral("END")};
}

// A loop of a spiral tunnel as elements, starting at X = 0: north 100 m, five arcs of 60° on R 30 m
// turning right (300° in all), then 150 m straight at azimuth 300°.
inline QStringList loopRoute() {
    QStringList lines{QStringLiteral("线元法平曲线参数,0,0,0,0"), QStringLiteral("1,0,100,0,0,0,0,0,0")};
    const double R = 30, arc = R * M_PI / 3;
    for (int k = 0; k < 5; ++k) {
        const double theta = k * M_PI / 3;
        lines << QStringLiteral("%1,1,%2,30,30,%3,%4,%5,%6")
                     .arg(k + 2)
                     .arg(arc, 0, 'f', 9)
                     .arg(100 + k * arc, 0, 'f', 9)
                     .arg(k * 60)
                     .arg(100 + R * std::sin(theta), 0, 'f', 9)
                     .arg(R - R * std::cos(theta), 0, 'f', 9);
    }
    const double end = 100 + 5 * arc;
    lines << QStringLiteral("7,0,150,0,0,%1,300,%2,%3")
                 .arg(end, 0, 'f', 9)
                 .arg(100 + R * std::sin(5 * M_PI / 3), 0, 'f', 9)
                 .arg(R - R * std::cos(5 * M_PI / 3), 0, 'f', 9)
          << QStringLiteral("竖曲线参数") << QStringLiteral("超高参数") << QStringLiteral("END");
    return lines;
}

// A spiral tunnel in plan: north 100 m, a right-hand arc of R 300 m for 330° about (100, 300), then,
// tangent to it, an arc of R 288 m for 300° that runs inside the first, up to 24 m from it.
inline ElementChain spiralBackRoute() {
    ElementChain route(0, 0, 0);
    route.straight(100);
    route.arc(+1, 300, 330);
    route.arc(+1, 288, 300);
    return route;
}

// North 200 m, a right-hand arc of R 3000 m for 18° about (200, 3000), a right-hand turn of 180° on
// R 8 m, and back along a straight that starts 16 m inside the arc; the arc comes nearer the straight
// as the straight goes on.
inline ElementChain arcAndStraightRoute() {
    ElementChain route(0, 0, 0);
    route.straight(200);
    route.arc(+1, 3000, 18);
    route.arc(+1, 8, 180);
    route.straight(300);
    return route;
}

// North 300 m, back south on a turn of 180° (R 50 m) 100 m to the east, then west on a turn of 90°
// (R 50 m) towards the first leg, ending 8 m beside it at (100, 8).
inline ElementChain endBesideTheFirstLegRoute() {
    ElementChain route(0, 0, 0);
    route.straight(300);
    route.arc(+1, 50, 180);
    route.straight(150);
    route.arc(+1, 50, 90);
    route.straight(42);
    return route;
}

} // namespace routetest
