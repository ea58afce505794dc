/*
 * Resolves the program folder from OSTREL_HOME or the executable's folder, and joins the fixed
 * data-folder names onto any root with QDir.
 */
#include "state/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace ostrel {

QString programFolder() {
    const QString home = qEnvironmentVariable("OSTREL_HOME");
    const QString folder = home.isEmpty() ? QCoreApplication::applicationDirPath() : home;
    // A relative OSTREL_HOME is resolved against the current directory, and cleanPath drops "."
    // and ".." parts and any trailing separator.
    return QDir::cleanPath(QDir(folder).absolutePath());
}

QString routeFolder(const QString& root) {
    return pathInFolder(root, QStringLiteral("线路参数"));
}

QString measuredFolder(const QString& root) {
    return pathInFolder(root, QStringLiteral("断面数据"));
}

QString tempFolder(const QString& root) {
    return pathInFolder(root, QStringLiteral("temp"));
}

QString pathInFolder(const QString& root, const QString& relative) {
    return QDir(root).filePath(relative);
}

} // namespace ostrel
