#pragma once
// The project the analysis benchmarks work on, written into a throw-away program folder: a straight
// route north from (1000, 2000) at chainage 100, level at 50 m and 10 m wide; a horseshoe outline
// 10.8 m wide with its origin 1.5 m above the route surface; one measured section "K0+150" of points
// on a circle of radius 5.3 about (0, 0.5) in the section frame. Header only: each benchmark is an
// executable of its own.

#include "platform/ScriptedPrompter.h"
#include "route/RouteFile.h"
#include "section/DesignSectionLoader.h"
#include "section/ScaleSetting.h"
#include "state/NumberText.h"
#include "state/ProgramFolder.h"
#include "state/Session.h"
#include "state/TextFile.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <cmath>

namespace benchfixture {

inline const QStringList kHorseshoe = {
    QStringLiteral("设计断面参数"),
    QStringLiteral("1,-5.4000,-2.5000,5.4000,-2.5000,,,"),
    QStringLiteral("2,5.4000,-2.5000,5.4000,0.0000,,,"),
    QStringLiteral("3,5.4000,0.0000,3.8000,2.9394,1.9000,0.0000,"),
    QStringLiteral("4,3.8000,2.9394,-3.8000,2.9394,0.0000,-2.9394,"),
    QStringLiteral("5,-3.8000,2.9394,-5.4000,0.0000,-1.9000,0.0000,"),
    QStringLiteral("6,-5.4000,0.0000,-5.4000,-2.5000,,,"),
    QStringLiteral("断面定位参数"),
    QStringLiteral("1,100,0,1.5,300,0,1.5,"),
};

inline const QStringList kStraightRoute = {
    QStringLiteral("交点法平曲线参数,100.000"),
    QStringLiteral("1,QD,1000.000,2000.000,0,0,0"),
    QStringLiteral("2,ZD,1200.000,2000.000,0,0,0"),
    QStringLiteral("竖曲线参数"),
    QStringLiteral("1,100.000,50.000,0"),
    QStringLiteral("2,300.000,50.000,0"),
    QStringLiteral("超高参数"),
    QStringLiteral("1,100.000,0,0,10"),
    QStringLiteral("2,300.000,0,0,10"),
    QStringLiteral("END"),
};

// Points on a circle of radius 5.3 about (0, 0.5) in the section frame, at chainage 150.
inline QStringList measuredLines(int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        const double angle = 2 * M_PI * i / count;
        const double x = 5.3 * std::cos(angle);
        const double y = 0.5 + 5.3 * std::sin(angle);
        lines.append(QStringLiteral("%1,1050.000,%2,%3")
                         .arg(i + 1)
                         .arg(ostrel::formatPattern(2000.0 + x, u"0.000"))
                         .arg(ostrel::formatPattern(50.0 + 1.5 + y, u"0.000")));
    }
    return lines;
}

// Writes the project into `root` with a section of `points` points, selects the route, the design
// section and the measured section and loads the first two. Returns what went wrong, or an empty text.
inline QString loadSectionProject(ostrel::Session& session, ostrel::ScriptedPrompter& prompter,
                                  const QString& root, int points) {
    using namespace ostrel;
    QDir().mkpath(routeFolder(root));
    QDir().mkpath(measuredFolder(root));
    QDir().mkpath(tempFolder(root));
    session.state.FilePosition = root;
    if (!writeGbkLines(QDir(routeFolder(root)).filePath("直线.psc"), kStraightRoute).isEmpty() ||
        !writeGbkLines(QDir(routeFolder(root)).filePath("马蹄形.she"), kHorseshoe).isEmpty() ||
        !writeGbkLines(QDir(measuredFolder(root)).filePath("K0+150"), measuredLines(points)).isEmpty())
        return QStringLiteral("cannot write the fixture");
    session.state.XLming = "直线";
    session.state.DMming = "马蹄形";
    session.state.shujuF = "K0+150";
    if (!LoadRouteParameters(session).loaded() ||
        LoadDesignSection(session, prompter, ScaleSetting{}, {}) != DesignSectionLoad::Loaded)
        return QStringLiteral("cannot load the route or the design section");
    return QString();
}

} // namespace benchfixture
