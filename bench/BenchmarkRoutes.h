#pragma once
// The routes the benchmarks run on, as route file lines. The tests that pin the outputs of the timed
// routines (the import's files, the route's points bit for bit) load the same routes, so that what is
// timed is what is pinned.

#include <QString>
#include <QStringList>

namespace ostrel::benchmarkroutes {

// Ten intersection points zig-zagging north-east, each with 60 m spirals on R 600, with a vertical
// profile and superelevation.
inline QStringList tenPointRoute() {
    QStringList lines{QStringLiteral("交点法平曲线参数,0"), QStringLiteral("1,QD,0,0,0,0,0")};
    for (int k = 1; k <= 10; ++k) {
        const double x = 800.0 * k, y = (k % 2 ? 250.0 : -250.0);
        lines << QStringLiteral("%1,JD%2,%3,%4,60,600,60").arg(k + 1).arg(k).arg(x).arg(y);
    }
    lines << QStringLiteral("12,ZD,8800,0,0,0,0") << QStringLiteral("竖曲线参数")
          << QStringLiteral("1,0,100,0") << QStringLiteral("2,3000,130,20000")
          << QStringLiteral("3,6000,110,20000") << QStringLiteral("4,9000,120,0")
          << QStringLiteral("超高参数") << QStringLiteral("1,0,2,2,10") << QStringLiteral("2,4000,3,-3,10")
          << QStringLiteral("3,9000,2,2,10") << QStringLiteral("END");
    return lines;
}

// Twelve spirals of 100 m from the tangent to R 600, by elements; empty profile and superelevation.
inline QStringList twelveSpirals() {
    QStringList lines{QStringLiteral("线元法平曲线参数,0,0,0,0")};
    for (int k = 0; k < 12; ++k) {
        lines << QStringLiteral("%1,1,100,0,600,%2,0,0,0").arg(k + 1).arg(100 * k);
    }
    lines << QStringLiteral("竖曲线参数") << QStringLiteral("超高参数") << QStringLiteral("END");
    return lines;
}

// The import's route: start point, ten intersection points zigzagging 250 m either side of the
// general direction (north), end point: about 11 km.
inline QStringList importRoute() {
    QStringList lines{QStringLiteral("交点法平曲线参数,0.000"),
                      QStringLiteral("1,QD,3400000.000,500000.000,0,0,0")};
    for (int i = 1; i <= 10; ++i)
        lines << QStringLiteral("%1,JD%2,%3,%4,60,800,60")
                     .arg(i + 1)
                     .arg(i)
                     .arg(3400000.0 + 1000.0 * i, 0, 'f', 3)
                     .arg(500000.0 + (i % 2 ? 250.0 : -250.0), 0, 'f', 3);
    lines << QStringLiteral("12,ZD,3411000.000,500000.000,0,0,0") << QStringLiteral("竖曲线参数")
          << QStringLiteral("1,0.000,400.000,0") << QStringLiteral("2,12000.000,430.000,0")
          << QStringLiteral("超高参数") << QStringLiteral("1,0.000,-2,-2,0")
          << QStringLiteral("2,12000.000,-2,-2,0") << QStringLiteral("END");
    return lines;
}

} // namespace ostrel::benchmarkroutes
