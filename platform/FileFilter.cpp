#include "platform/FileFilter.h"

#include "platform/Prompter.h"

#include <QFileInfo>
#include <QStringList>

namespace ostrel {

QString toQtFileFilter(const QString& pipeFilter) {
    const QStringList parts = pipeFilter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            const QString p = pattern.trimmed();
            for (const QString& variant : {p, p.toLower(), p.toUpper()})
                if (!patterns.contains(variant))
                    patterns << variant;
        }
        QString description = parts[i].trimmed();
        // Strip a "(*.x)" already in the description; Qt shows the patterns itself.
        const qsizetype open = description.lastIndexOf(u'(');
        if (open > 0 && description.endsWith(u')'))
            description = description.left(open).trimmed();
        filters << QStringLiteral("%1 (%2)").arg(description, patterns.join(u' '));
    }
    return filters.join(QStringLiteral(";;"));
}

QString withDefaultExtension(const QString& path, const QString& extension) {
    if (extension.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + u'.' + extension;
}

std::optional<FileChoice> Prompter::saveFileChoice(const FileRequest& request, int filterIndex,
                                                   const QString& defaultExtension) {
    const std::optional<QString> path = saveFile(request);
    if (!path)
        return std::nullopt;
    return FileChoice{withDefaultExtension(*path, defaultExtension), filterIndex};
}

} // namespace ostrel
