#pragma once
// The routes the benchmarks run on, as route file lines. The tests that pin the outputs of the timed
// routines (the import's files, the route's points bit for bit) load the same routes, so that what is
// timed is what is pinned.

#include <QString>
#include <QStringList>

#include <cmath>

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

// d.mmss text of an azimuth in degrees (0 <= degrees < 360), the seconds to 1e-6 s: whole seconds
// and minutes carry, so no text shows 60 seconds or 60 minutes.
inline QString dmsText(double degrees) {
    const double totalSeconds = std::round(degrees * 3600.0 * 1e6) / 1e6;
    const double d = std::floor(totalSeconds / 3600.0);
    const double m = std::floor((totalSeconds - d * 3600.0) / 60.0);
    const double s = totalSeconds - d * 3600.0 - m * 60.0;
    return QString::number(d + m / 100.0 + s / 10000.0, 'f', 10);
}

// Twelve spirals of 100 m from the tangent to R 600, turning right, by elements, each starting where
// the one before ends (its curvature back to 0 there); empty profile and superelevation. The ends by
// Simpson's rule with 2000 intervals (error far below 1e-9 m), points written to 1e-6 m.
inline QStringList twelveSpirals() {
    QStringList lines{QStringLiteral("线元法平曲线参数,0,0,0,0")};
    const double length = 100.0, radius = 600.0;
    double x = 0.0, y = 0.0, azimuth = 0.0; // radians from north towards east
    for (int k = 0; k < 12; ++k) {
        lines << QStringLiteral("%1,1,100,0,600,%2,%3,%4,%5")
                     .arg(k + 1)
                     .arg(100 * k)
                     .arg(dmsText(azimuth * 180.0 / M_PI))
                     .arg(x, 0, 'f', 6)
                     .arg(y, 0, 'f', 6);
        const int intervals = 2000;
        const double h = length / intervals;
        double sumCos = 0.0, sumSin = 0.0;
        for (int i = 0; i <= intervals; ++i) {
            const double s = i * h;
            const double theta = azimuth + s * s / (2.0 * radius * length);
            const double weight = i == 0 || i == intervals ? 1.0 : (i % 2 ? 4.0 : 2.0);
            sumCos += weight * std::cos(theta);
            sumSin += weight * std::sin(theta);
        }
        x += h / 3.0 * sumCos;
        y += h / 3.0 * sumSin;
        azimuth += length / (2.0 * radius);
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

// Routes of as many lines as a route parameter file may hold (kMostRouteFileRows lines with data),
// for the load and the editor's save. Each ends with its vertical and superelevation blocks.

// A short vertical profile and superelevation: the blocks that close a long horizontal alignment
// (6 lines with their markers and "END").
inline QStringList shortProfileLines(double length) {
    return {QStringLiteral("竖曲线参数"),
            QStringLiteral("1,0,100,0"),
            QStringLiteral("2,%1,130,0").arg(length, 0, 'f', 3),
            QStringLiteral("超高参数"),
            QStringLiteral("1,0,2,2,10"),
            QStringLiteral("2,%1,2,2,10").arg(length, 0, 'f', 3),
            QStringLiteral("END")};
}

// `points` intersection points (start and end point included) zig-zagging north 250 m either side
// every 800 m, each with 60 m spirals on R 600.
inline QStringList longIntersectionRoute(int points) {
    QStringList lines{QStringLiteral("交点法平曲线参数,0"), QStringLiteral("1,QD,0,0,0,0,0")};
    for (int k = 1; k + 1 < points; ++k) {
        const double x = 800.0 * k, y = (k % 2 ? 250.0 : -250.0);
        lines << QStringLiteral("%1,JD%2,%3,%4,60,600,60").arg(k + 1).arg(k).arg(x).arg(y);
    }
    lines << QStringLiteral("%1,ZD,%2,0,0,0,0").arg(points).arg(800.0 * (points - 1));
    return lines + shortProfileLines(900.0 * points);
}

// `elements` elements of 100 m heading north-east: a straight, an arc of R 600 to the right, a
// straight, an arc of R 600 to the left, and so on, each starting where the one before ends.
inline QStringList longElementRoute(int elements) {
    QStringList lines{QStringLiteral("线元法平曲线参数,0,45,0,0")};
    const double length = 100.0, radius = 600.0;
    double x = 0.0, y = 0.0, azimuth = M_PI / 4; // radians from north towards east
    for (int k = 0; k < elements; ++k) {
        const int turn = k % 2 == 0 ? 0 : (k % 4 == 1 ? 1 : -1);
        lines << QStringLiteral("%1,%2,%3,%4,%4,%5,%6,%7,%8")
                     .arg(k + 1)
                     .arg(turn)
                     .arg(length, 0, 'f', 3)
                     .arg(turn == 0 ? 0.0 : radius, 0, 'f', 3)
                     .arg(length * k, 0, 'f', 3)
                     .arg(dmsText(azimuth * 180.0 / M_PI))
                     .arg(x, 0, 'f', 6)
                     .arg(y, 0, 'f', 6);
        // The end of the element: a chord of the arc at half its turn (the straight's own length).
        const double turnAngle = turn * length / radius;
        const double chord = turn == 0 ? length : 2.0 * radius * std::sin(length / radius / 2.0);
        x += chord * std::cos(azimuth + turnAngle / 2.0);
        y += chord * std::sin(azimuth + turnAngle / 2.0);
        azimuth += turnAngle;
    }
    return lines + shortProfileLines(length * elements);
}

// A route of a few intersection points with `gradePoints` grade points (vertical curves of R 2000
// on grades rising and falling by turns) and `changePoints` superelevation change points, both
// every 50 m.
inline QStringList longProfileRoute(int gradePoints, int changePoints) {
    QStringList lines{QStringLiteral("交点法平曲线参数,0"), QStringLiteral("1,QD,0,0,0,0,0"),
                      QStringLiteral("2,JD1,2000,300,60,600,60"), QStringLiteral("3,ZD,600000,0,0,0,0"),
                      QStringLiteral("竖曲线参数")};
    for (int k = 0; k < gradePoints; ++k)
        lines << QStringLiteral("%1,%2,%3,%4")
                     .arg(k + 1)
                     .arg(50.0 * k, 0, 'f', 3)
                     .arg(k % 2 ? 100.5 : 100.0, 0, 'f', 3)
                     .arg(k == 0 || k + 1 == gradePoints ? 0 : 2000);
    lines << QStringLiteral("超高参数");
    for (int k = 0; k < changePoints; ++k)
        lines << QStringLiteral("%1,%2,%3,%4,10")
                     .arg(k + 1)
                     .arg(50.0 * k, 0, 'f', 3)
                     .arg(k % 3 - 1)
                     .arg(1 - k % 3);
    lines << QStringLiteral("END");
    return lines;
}

} // namespace ostrel::benchmarkroutes
