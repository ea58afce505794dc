#include "app/ProjectSettingsFile.h"

#include "app/TitleBlock.h"
#include "state/BlankTrim.h"
#include "state/TextFile.h"

#include <QFileInfo>

#include <array>

namespace ostrel {

namespace {

// The boxes in the order of the file's lines.
std::array<QString*, kProjectSettingsLineCount> boxesInFileOrder(InitialSettings& s) {
    return {&s.Text11, &s.Text12, &s.Text13, &s.Text14, &s.Text15,
            &s.Text16, &s.Text7,  &s.Text8,  &s.Text9,  &s.Text10};
}

} // namespace

ProjectSettingsRead readProjectSettings(const QString& programFolder) {
    ProjectSettingsRead result;
    const QString path = projectSettingsPath(programFolder);
    // A missing file leaves the error empty and gives ten empty lines.
    if (QFileInfo::exists(path)) {
        TextReadResult read = readTextLines(path);
        if (read.ok())
            result.lines = read.lines.mid(0, kProjectSettingsLineCount);
        else
            result.error = read.error;
    }
    while (result.lines.size() < kProjectSettingsLineCount)
        result.lines.append(QString());
    return result;
}

QStringList projectSettingsLines(const InitialSettings& settings) {
    // boxesInFileOrder needs a non-const reference, so the const settings are copied only to list
    // their boxes.
    InitialSettings copy = settings;
    QStringList lines;
    for (const QString* box : boxesInFileOrder(copy))
        lines.append(trimBlanks(*box));
    return lines;
}

QString writeProjectSettings(const QString& programFolder, const InitialSettings& settings) {
    return writeGbkLines(projectSettingsPath(programFolder), projectSettingsLines(settings));
}

void fillFromProjectSettings(InitialSettings& settings, const QStringList& lines) {
    const auto boxes = boxesInFileOrder(settings);
    for (int i = 0; i < kProjectSettingsLineCount && i < lines.size(); ++i)
        if (!trimBlanks(lines[i]).isEmpty())
            *boxes[i] = lines[i];
}

} // namespace ostrel
