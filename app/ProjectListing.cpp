#include "app/ProjectListing.h"

#include "state/AtomicFile.h"
#include "state/ProgramFolder.h"

#include <QDir>

#include <algorithm>

namespace ostrel {

namespace {

// The files the program can open: a pattern as the program writes its files (".psc", ".she"; names
// are compared with case on Linux, and a file "A.PSC" would not be found as route "A"), and no
// hidden file (".name": an editor's or the desktop's own, never the user's data).
QStringList filesInNameOrder(const QString& folder, const QString& pattern) {
    QDir dir(folder);
    if (!dir.exists())
        return {};
    QStringList names = dir.entryList({pattern}, QDir::Files | QDir::CaseSensitive, QDir::Name);
    // A name with a leading dot is no project item: the temporary files of the saves are named so.
    names.removeIf([](const QString& name) { return !isListedFileName(name); });
    std::sort(names.begin(), names.end());
    return names;
}

QString withoutLastFour(const QString& name) {
    return name.left(std::max<qsizetype>(0, name.size() - 4));
}

} // namespace

QList<TreeNodeSpec> listProjectNodes(const QString& root) {
    QList<TreeNodeSpec> nodes;
    const QString routes = routeFolder(root);

    nodes.append({kRouteRootKey, QStringLiteral("线路选择"), QString(), kImageExpandedRoot});
    for (const QString& file : filesInNameOrder(routes, QStringLiteral("*.psc")))
        nodes.append(
            {kRouteKeyPrefix + withoutLastFour(file), withoutLastFour(file), kRouteRootKey, kImageItem});

    nodes.append({kDesignRootKey, QStringLiteral("设计断面选择"), QString(), kImageExpandedRoot});
    for (const QString& file : filesInNameOrder(routes, QStringLiteral("*.she")))
        nodes.append(
            {kDesignKeyPrefix + withoutLastFour(file), withoutLastFour(file), kDesignRootKey, kImageItem});

    nodes.append({kMeasuredRootKey, QStringLiteral("断面选择"), QString(), kImageExpandedRoot});
    for (const QString& file : measuredSectionFiles(root))
        nodes.append({kMeasuredKeyPrefix + file, file, kMeasuredRootKey, kImageItem});
    return nodes;
}

QStringList measuredSectionFiles(const QString& root) {
    return filesInNameOrder(measuredFolder(root), QStringLiteral("*"));
}

int removeProjectLeftoverTemporaries(const QString& root) {
    const QDateTime cutoff = leftoverTemporaryCutoff();
    int removed = 0;
    for (const QString& folder : {root, routeFolder(root), measuredFolder(root), tempFolder(root)})
        removed += removeLeftoverTemporaries(folder, cutoff);
    return removed;
}

} // namespace ostrel
