// The point import without a window, for scripts/check-import-kill.sh: imports a point file into a
// program folder on its route, as the import command does with the options as they stand
// (tolerance 2 m, X before Y), and prints the sections written. Not a benchmark: a driver that a
// script can start and kill.
//
//   import_driver <program folder> <route name> <point file>

#include "platform/ScriptedPrompter.h"
#include "route/RouteFile.h"
#include "section/PointImport.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: import_driver <program folder> <route name> <point file>\n");
        return 2;
    }
    ostrel::Session session;
    session.tables.sizeStartTables();
    session.state.FilePosition = QString::fromLocal8Bit(argv[1]);
    session.state.XLming = QString::fromLocal8Bit(argv[2]);
    const ostrel::RouteLoadResult route = ostrel::LoadRouteParameters(session);
    if (!route.loaded()) {
        std::fprintf(stderr, "%s\n", qPrintable(route.error));
        return 1;
    }
    ostrel::ScriptedPrompter prompter;
    const ostrel::PointImportResult result =
        ostrel::daoruF(session, prompter, ostrel::OriginOverride{}, QString::fromLocal8Bit(argv[3]), {});
    for (const QString& text : prompter.messageTexts())
        std::fprintf(stderr, "%s\n", qPrintable(text));
    for (const QString& name : result.sectionNames)
        std::printf("%s\n", qPrintable(name));
    return result.status == ostrel::PointImportResult::Status::Completed ? 0 : 1;
}
