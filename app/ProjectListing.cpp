#include "app/ProjectListing.h"

#include "state/AtomicFile.h"
#include "state/ProgramFolder.h"

#include <QCollator>
#include <QDir>

#include <algorithm>

namespace ostrel {

namespace {

QStringList filesInNameOrder(const QString& folder, const QStringList& patterns) {
    QDir dir(folder);
    if (!dir.exists())
        return {};
    // Name filters on Linux are case-sensitive; offer both cases of each pattern.
    QStringList filters;
    for (const QString& p : patterns)
        filters << p << p.toUpper();
    QStringList names = dir.entryList(filters, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    names.removeDuplicates();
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
    for (const QString& file : filesInNameOrder(routes, {QStringLiteral("*.psc")}))
        nodes.append(
            {kRouteKeyPrefix + withoutLastFour(file), withoutLastFour(file), kRouteRootKey, kImageItem});

    nodes.append({kDesignRootKey, QStringLiteral("设计断面选择"), QString(), kImageExpandedRoot});
    for (const QString& file : filesInNameOrder(routes, {QStringLiteral("*.she")}))
        nodes.append(
            {kDesignKeyPrefix + withoutLastFour(file), withoutLastFour(file), kDesignRootKey, kImageItem});

    nodes.append({kMeasuredRootKey, QStringLiteral("断面选择"), QString(), kImageExpandedRoot});
    for (const QString& file : filesInNameOrder(measuredFolder(root), {QStringLiteral("*")}))
        nodes.append({kMeasuredKeyPrefix + file, file, kMeasuredRootKey, kImageItem});
    return nodes;
}

} // namespace ostrel
