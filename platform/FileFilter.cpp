/*
 * Turns a pipe-separated filter ("description|patterns|description|patterns") into Qt's filter
 * entries, and gives a save path an extension when it has none.
 */
#include "platform/FileFilter.h"

#include "platform/Prompter.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace ostrel {

namespace {

// The description without the "(*.x)" it may already carry: Qt shows the patterns itself. The
// bracket may open as a full-width "（", as in "所有文件（*.*)".
QString descriptionWithoutPatterns(const QString& description) {
    const QString text = description.trimmed();
    if (!text.endsWith(u')') && !text.endsWith(u'）'))
        return text;
    // lastIndexOf returns -1 for a missing bracket, so the larger index is the last bracket of
    // either kind; 0 or below means none, or nothing before it, and the text is kept whole.
    const qsizetype open = std::max(text.lastIndexOf(u'('), text.lastIndexOf(u'（'));
    if (open <= 0)
        return text;
    return text.left(open).trimmed();
}

} // namespace

QStringList qtFileFilterEntries(const QString& pipeFilter) {
    const QStringList parts = pipeFilter.split(u'|');
    QStringList filters;
    // Descriptions and patterns alternate, and a trailing part with no partner is dropped: "DXF 文件
    // (*.dxf)|*.dxf;*.DXF;*.dxf" gives "DXF 文件 (*.dxf *.DXF)", with the case-sensitive duplicate
    // removed.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            const QString p = pattern.trimmed();
            if (!patterns.contains(p))
                patterns << p;
        }
        filters << QStringLiteral("%1 (%2)").arg(descriptionWithoutPatterns(parts[i]), patterns.join(u' '));
    }
    return filters;
}

QString withDefaultExtension(const QString& path, const QString& extension) {
    // Any existing suffix is kept: "plan" with "dxf" gives "plan.dxf", while "plan.v2" stays as it
    // is.
    if (extension.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + u'.' + extension;
}

std::optional<FileChoice> Prompter::saveFileChoice(const FileRequest& request, int filterIndex,
                                                   const QString& defaultExtension) {
    const std::optional<QString> path = saveFile(request);
    if (!path)
        return std::nullopt;
    // The filter index passes through unchanged; a cancelled save gives no choice.
    return FileChoice{withDefaultExtension(*path, defaultExtension), filterIndex};
}

} // namespace ostrel
