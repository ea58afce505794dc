#pragma once
// A throw-away program folder with the small straight route of the analysis tests (north from
// (1000, 2000) at chainage 100, level at 50 m, 10 m wide, no crossfall) and the small outline: floor
// y = -3, walls x = ±5 up to y = 1, a crown arc of radius 5 about (0, 1); the design origin 1.5 m above
// the route surface on the centre line. Or the bundled sample's route and design section.

#include "platform/ScriptedPrompter.h"
#include "route/RouteFile.h"
#include "section/DesignSectionLoader.h"
#include "section/ScaleSetting.h"
#include "state/ProgramFolder.h"
#include "state/Session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace fieldtest {

class FieldToolFolder {
public:
    FieldToolFolder() {
        QDir root(dir.path());
        root.mkpath(ostrel::routeFolder(dir.path()));
        root.mkpath(ostrel::measuredFolder(dir.path()));
        root.mkpath(ostrel::tempFolder(dir.path()));
        session.state.FilePosition = dir.path();
        QFile::copy(QStringLiteral(OSTREL_TEST_DATA "/analysis/straight.psc"),
                    QDir(ostrel::routeFolder(dir.path())).filePath(QStringLiteral("测试.psc")));
        QFile::copy(QStringLiteral(OSTREL_TEST_DATA "/analysis/small-outline.she"),
                    QDir(ostrel::routeFolder(dir.path())).filePath(QStringLiteral("小断面.she")));
    }

    // Selects and loads the route and the design section; false when either did not load.
    bool selectRouteAndDesign() {
        session.state.XLming = QStringLiteral("测试");
        if (!ostrel::LoadRouteParameters(session).loaded())
            return false;
        session.state.DMming = QStringLiteral("小断面");
        return ostrel::LoadDesignSection(session, prompter, ostrel::ScaleSetting{}, {}) ==
               ostrel::DesignSectionLoad::Loaded;
    }

    // Selects and loads the bundled sample's route `route` (白石岭隧道线元法 or 白石岭隧道交点法) and its
    // design section 马蹄形断面; false when either did not load.
    bool selectSampleRouteAndDesign(const QString& route) {
        const QString sample = QStringLiteral(OSTREL_SOURCE_DIR "/sample/线路参数/");
        const QString design = QStringLiteral("马蹄形断面");
        for (const QString& name : {route + QStringLiteral(".psc"), design + QStringLiteral(".she")})
            if (!QFile::copy(sample + name, QDir(ostrel::routeFolder(dir.path())).filePath(name)))
                return false;
        session.state.XLming = route;
        if (!ostrel::LoadRouteParameters(session).loaded())
            return false;
        session.state.DMming = design;
        return ostrel::LoadDesignSection(session, prompter, ostrel::ScaleSetting{}, {}) ==
               ostrel::DesignSectionLoad::Loaded;
    }

    QString root() const { return dir.path(); }

    QTemporaryDir dir;
    ostrel::Session session;
    ostrel::ScriptedPrompter prompter;
};

} // namespace fieldtest
