/*
 * Sets up an import test run. The constructor writes the straight-import route fixture into the
 * program folder, names it in the session state and loads it. Point files go into the folder's
 * temp folder, either copied from fixtures or built from lines. import() passes a path to daoruF
 * with handlers that record each request into the struct's fields and answer from options and
 * nameAnswers. Call selectDesignSection before import when the run needs the box design section.
 */
#include "ImportTestFolder.h"

#include "route/RouteFile.h"
#include "section/DesignSectionLoader.h"
#include "state/ProgramFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace ostrel::test {

// Gives "number,X,Y,Z" with three decimals, where X is 1100 + chainage and Y is 2000 + offset: (3,
// 25, -1.5) gives "3,1125.000,1998.500,50.000".
QString importPointLine(int number, double chainage, double offset, double Z) {
    return QStringLiteral("%1,%2,%3,%4")
        .arg(number)
        .arg(1100.0 + chainage, 0, 'f', 3)
        .arg(2000.0 + offset, 0, 'f', 3)
        .arg(Z, 0, 'f', 3);
}

QByteArray importFixtureBytes(const QString& name) {
    QFile file(QStringLiteral(OSTREL_TEST_DATA "/import/") + name);
    // A missing fixture fails the test without stopping it, and readAll on the unopened file then
    // gives empty bytes.
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture " << name.toStdString();
    return file.readAll();
}

ImportRun::ImportRun() {
    folder.writeBytes(folder.routePath("R"), importFixtureBytes("straight-import.psc"));
    folder.session.state.XLming = "R";
    // XLming has to name the route before LoadRouteParameters reads the session.
    const RouteLoadResult route = LoadRouteParameters(folder.session);
    if (!route.loaded())
        ADD_FAILURE() << route.error.toStdString();
}

QString ImportRun::fixturePointFile(const QString& name) {
    const QString path = QDir(tempFolder(folder.root())).filePath(name);
    folder.writeBytes(path, importFixtureBytes(name));
    return path;
}

QString ImportRun::pointFile(const QStringList& lines, const QString& name) {
    const QString path = QDir(tempFolder(folder.root())).filePath(name);
    folder.writeBytes(path, SectionTestFolder::gbkLines(lines));
    return path;
}

void ImportRun::selectDesignSection() {
    folder.copyFixture("box.she", folder.designPath("box"));
    folder.session.state.DMming = "box";
    if (LoadDesignSection(folder.session, prompter, ScaleSetting{}, DesignSectionView{}) !=
        DesignSectionLoad::Loaded)
        ADD_FAILURE() << "design section not loaded";
}

PointImportResult ImportRun::import(const QString& path) {
    ImportHandlers handlers;
    handlers.showPointList = [this](const QStringList& lines) {
        List1 = lines;
        ++listShown;
    };
    handlers.askOptions = [this](const ImportOptions& current) {
        optionsAsked.push_back(current);
        return options;
    };
    handlers.askSectionName = [this](const QString& proposed, const QString& reason) {
        namesAsked.emplace_back(proposed, reason);
        if (onNameAsked)
            onNameAsked(proposed);
        // Once the scripted answers run out, every later name dialog answers with nothing, as if
        // cancelled; onNameAsked has already run by then.
        if (nameAnswers.empty())
            return std::optional<QString>();
        const std::optional<QString> answer = nameAnswers.front();
        nameAnswers.pop_front();
        return answer;
    };
    handlers.addSectionNode = [this](const QString& key, const QString& text) {
        nodesAdded.emplace_back(key, text);
    };
    return daoruF(folder.session, prompter, dingwei, path, handlers);
}

QStringList ImportRun::sectionFiles() const {
    // Plain files only, sorted by name, so tests see them in a fixed order.
    return QDir(measuredFolder(folder.root())).entryList(QDir::Files, QDir::Name);
}

} // namespace ostrel::test
