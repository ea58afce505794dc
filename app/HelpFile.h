#pragma once
// The user's help, Help.html: a Chinese HTML document that the build places beside the program. A
// copy in the program folder (the folder OSTREL_HOME names, for one) is taken first.

#include <QString>
#include <QStringList>

namespace ostrel {

inline const QString kHelpFileName = QStringLiteral("Help.html");

// Where the help is looked for, in order: the program folder, then the executable's folder (once
// when they are the same).
QStringList helpFileCandidates(const QString& programFolder, const QString& executableFolder);

// The first candidate that is a file, or an empty text when there is none.
QString findHelpFile(const QStringList& candidates);

// The message when no candidate is there: what was looked for and where.
QString missingHelpMessage(const QStringList& candidates);

} // namespace ostrel
