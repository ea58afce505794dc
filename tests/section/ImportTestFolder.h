#pragma once
// A program folder with the straight import route loaded, and handlers that record what the import
// asks of its windows and answer from a script.

#include "SectionTestFolder.h"

#include "platform/ScriptedPrompter.h"
#include "section/OriginOverride.h"
#include "section/PointImport.h"

#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace ostrel::test {

// The route runs north from (1000, 2000) at chainage -100 to (1600, 2000) at 500, flat at 50 m: a
// point at X = 1100 + c lies at chainage c.
QString importPointLine(int number, double chainage, double offset = 0.0, double Z = 50.0);

// Bytes of a fixture in tests/data/import.
QByteArray importFixtureBytes(const QString& name);

struct ImportRun {
    SectionTestFolder folder;
    ScriptedPrompter prompter;
    OriginOverride dingwei;

    // Scripted answers: the options dialog (nothing: cancelled) and the name dialog, in turn.
    std::optional<ImportOptions> options = ImportOptions{};
    std::deque<std::optional<QString>> nameAnswers;
    // Called with the proposed name each time the name dialog opens, before it answers.
    std::function<void(const QString& proposed)> onNameAsked;

    // What the import asked and did.
    QStringList List1;
    int listShown = 0;
    std::vector<ImportOptions> optionsAsked;
    std::vector<std::pair<QString, QString>> namesAsked; // proposed name, reason
    std::vector<std::pair<QString, QString>> nodesAdded; // key, text

    ImportRun();
    // Copies a fixture point file into the folder's temp folder and returns its path.
    QString fixturePointFile(const QString& name);
    // Writes point lines to a file in the folder's temp folder and returns its path.
    QString pointFile(const QStringList& lines, const QString& name = QStringLiteral("points.txt"));
    // Selects the box design section (positioning rows from 100 to 300).
    void selectDesignSection();

    PointImportResult import(const QString& path);
    QByteArray section(const QString& name) const { return folder.readBytes(folder.measuredPath(name)); }
    QStringList sectionFiles() const;
};

} // namespace ostrel::test
