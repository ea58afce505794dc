#pragma once
// Routes for the forward computation tests, written out as route parameter files: straights on an
// element route, an intersection point with two spirals; all on a grade of 2 % from elevation 500 at
// chainage 0, crossfall -2 % on both sides and a width of 7 m.

#include <QString>
#include <QStringList>

namespace forwardtest {

inline QStringList profileAndWidth() {
    return {QStringLiteral("竖曲线参数"), QStringLiteral("1,0,500,0"),   QStringLiteral("2,5000,600,0"),
            QStringLiteral("超高参数"),   QStringLiteral("1,0,-2,-2,7"), QStringLiteral("2,5000,-2,-2,7"),
            QStringLiteral("END")};
}

// Design elevation on the centre line: 500 m at chainage 0, rising 2 %.
inline double centreElevation(double P) {
    return 500.0 + 0.02 * P;
}
// At a distance d from the centre line: (d - 7/2)·(-2 %) from the centre elevation.
inline double sideElevation(double P, double d) {
    return centreElevation(P) + (d - 3.5) * -0.02;
}

// One straight element: from (X0, Y0) at `start` chainage with the azimuth `dms` (d.mmss), `length` m.
inline QStringList straightElementRoute(double start, double X0, double Y0, const QString& dms,
                                        double length) {
    const QString s = QString::number(start, 'f', 4);
    const QString x = QString::number(X0, 'f', 4), y = QString::number(Y0, 'f', 4);
    QStringList lines{
        QStringLiteral("线元法平曲线参数,%1,%2,%3,%4").arg(s, dms, x, y),
        QStringLiteral("1,0,%1,0,0,%2,%3,%4,%5").arg(QString::number(length, 'f', 4), s, dms, x, y)};
    return lines + profileAndWidth();
}

// Two straights heading north from (1000, 2000): 100 to 600 and 600 to 950.
inline QStringList routeEndingAt950() {
    return QStringList{QStringLiteral("线元法平曲线参数,100,0,1000,2000"),
                       QStringLiteral("1,0,500,0,0,100,0,1000,2000"),
                       QStringLiteral("2,0,350,0,0,600,0,1500,2000")} +
           profileAndWidth();
}

// From (0, 0) north to JD1 at (1000, 0), spirals of 60 m and a 300 m arc, then east to (1000, 1000);
// chainage 0 at the start point.
inline QStringList spiralRoute() {
    return QStringList{QStringLiteral("交点法平曲线参数,0"), QStringLiteral("1,QD,0,0,0,0,0"),
                       QStringLiteral("2,JD1,1000,0,60,300,60"), QStringLiteral("3,ZD,1000,1000,0,0,0")} +
           profileAndWidth();
}

// A value as the forward computation writes it with three decimals.
inline QString three(double v) {
    return QString::asprintf("%.3f", v);
}

} // namespace forwardtest
