/*
 * Builds the list of places to look for the help file, picks the first one that exists, and words
 * the message for when none does. Both findHelpFile and missingHelpMessage take the list that
 * helpFileCandidates returns, so the message names exactly the paths that were tried.
 */
#include "app/HelpFile.h"

#include <QDir>
#include <QFileInfo>

namespace ostrel {

QStringList helpFileCandidates(const QString& programFolder, const QString& executableFolder) {
    QStringList candidates;
    for (const QString& folder : {programFolder, executableFolder}) {
        if (folder.isEmpty())
            continue;
        // cleanPath lets two spellings of one folder compare equal, so the contains check drops
        // the second. For example, "/opt/x/bin/.." and "/opt/x" both give "/opt/x/Help.html".
        const QString path = QDir::cleanPath(QDir(folder).absoluteFilePath(kHelpFileName));
        if (!candidates.contains(path))
            candidates.append(path);
    }
    return candidates;
}

QString findHelpFile(const QStringList& candidates) {
    for (const QString& path : candidates)
        if (QFileInfo(path).isFile())
            return path;
    return QString();
}

QString missingHelpMessage(const QStringList& candidates) {
    QStringList places;
    for (const QString& path : candidates)
        places.append(QDir::toNativeSeparators(path));
    return QStringLiteral("找不到帮助文件 %1。已查找：\n%2").arg(kHelpFileName, places.join(u'\n'));
}

} // namespace ostrel
