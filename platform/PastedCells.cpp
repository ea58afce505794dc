#include "platform/PastedCells.h"

#include <algorithm>

namespace ostrel {

std::vector<QStringList> pastedCells(const QString& text) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    // Line ends at the very end only close the block: an empty line there is no row of empty cells.
    while (lines.endsWith(u'\n'))
        lines.chop(1);
    std::vector<QStringList> rows;
    for (const QString& line : lines.split(u'\n'))
        rows.push_back(line.split(u'\t'));
    return rows;
}

int pastedWidth(const std::vector<QStringList>& rows) {
    int width = 0;
    for (const QStringList& row : rows)
        width = std::max(width, static_cast<int>(row.size()));
    return width;
}

} // namespace ostrel
