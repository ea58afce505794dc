/*
 * Maps a project item's kind and name to its file in the program folder, creates and deletes those
 * files and writes temp/XL.dat. The two add specs give the add dialogs their texts and keys.
 * Creating, deleting and writing report a failure as message text and success as an empty string.
 */
#include "app/ProjectItemFiles.h"

#include "app/ProjectListing.h"
#include "state/AtomicFile.h"
#include "state/ProgramFolder.h"
#include "state/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace ostrel {

AddItemSpec routeAddSpec() {
    return {QStringLiteral("diaAddXL"),
            QStringLiteral("增加线路"),
            QStringLiteral("请输入线路名称:"),
            kRouteKeyPrefix,
            kRouteRootKey,
            QStringLiteral("线路重复!"),
            ItemKind::Route};
}

AddItemSpec designSectionAddSpec() {
    return {QStringLiteral("DiaAddDM"),
            QStringLiteral("增加设计断面"),
            QStringLiteral("请输入断面名称:"),
            kDesignKeyPrefix,
            kDesignRootKey,
            QStringLiteral("断面名重复!"),
            ItemKind::DesignSection};
}

QString itemFilePath(const QString& root, ItemKind kind, const QString& name) {
    switch (kind) {
    case ItemKind::Route:
        // Routes and design sections share one folder and differ by extension: route A is A.psc,
        // design section A is A.she, and measured section A is the file A.
        return QDir(routeFolder(root)).filePath(name + QStringLiteral(".psc"));
    case ItemKind::DesignSection:
        return QDir(routeFolder(root)).filePath(name + QStringLiteral(".she"));
    case ItemKind::MeasuredSection:
        break;
    }
    return QDir(measuredFolder(root)).filePath(name);
}

QString createItemFile(const QString& path) {
    return createGbkFileExclusive(path, {});
}

QString deleteItemFile(const QString& path) {
    QFile file(path);
    // A dangling symbolic link does not exist by the first check but can still be removed, so only
    // a path that is neither counts as already deleted.
    if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink())
        return QString();
    // Cleared so that a reason is shown only when this removal set one; otherwise a general text
    // is shown.
    errno = 0;
    if (file.remove())
        return QString();
    return QStringLiteral("无法删除文件：%1（%2）")
        .arg(QDir::toNativeSeparators(path), errno ? fileErrorReason(errno) : QStringLiteral("删除出错"));
}

QString routeListPath(const QString& root) {
    return pathInFolder(root, QStringLiteral("temp/XL.dat"));
}

QString writeRouteList(const QString& root, const QStringList& routeNames) {
    return writeGbkLines(routeListPath(root), routeNames);
}

} // namespace ostrel
