#pragma once
// The project settings file temp/shezhi.txt: ten lines, GBK, CR LF, no header. Lines 1 to 6 are the
// title block (project name, contract number, client, designer, contractor, supervisor), lines 7 to
// 10 the chainage prefix, rock class, project name and name of the section.

#include "state/InitialSettings.h"

#include <QString>
#include <QStringList>

namespace ostrel {

inline constexpr int kProjectSettingsLineCount = 10;

struct ProjectSettingsRead {
    QStringList lines; // always ten, as read (blanks kept); missing lines are empty
    QString error;     // a file that exists but cannot be read; a missing file is no error
};

// Reads the file; a missing or short file counts as empty lines, a longer one is cut to ten lines.
ProjectSettingsRead readProjectSettings(const QString& programFolder);

// The ten lines the dialog saves: the boxes in file order, each trimmed.
QStringList projectSettingsLines(const InitialSettings& settings);

// Writes the ten lines whole or not at all; returns an error text naming the file, or "".
QString writeProjectSettings(const QString& programFolder, const InitialSettings& settings);

// Fills the boxes from the lines: a line that is not blank replaces its box's text exactly as read;
// a blank or missing line leaves its box as it is.
void fillFromProjectSettings(InitialSettings& settings, const QStringList& lines);

} // namespace ostrel
