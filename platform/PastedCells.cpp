#include "platform/PastedCells.h"

#include <algorithm>

namespace ostrel {

namespace {

bool endsCell(QChar c) {
    return c == u'\t' || c == u'\r' || c == u'\n';
}

// Whether the cell starting at `i` ends right there: at a tab, a line end or the end of the text.
bool cellEndsAt(const QString& text, qsizetype i) {
    return i == text.size() || endsCell(text.at(i));
}

// The end (just past the closing quote) of the quoted cell whose opening quote is at `open`, or -1
// when the quote is not closed by a quote that ends the cell. The walk stops at the first quote that
// is not doubled, so each quoted cell is walked once: the whole paste stays linear in its length.
qsizetype quotedCellEnd(const QString& text, qsizetype open) {
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        if (text.at(i) != u'"')
            continue;
        if (i + 1 < text.size() && text.at(i + 1) == u'"') {
            ++i; // "" is one quote inside the cell
            continue;
        }
        return cellEndsAt(text, i + 1) ? i + 1 : -1;
    }
    return -1;
}

} // namespace

std::vector<QStringList> pastedCells(const QString& text) {
    std::vector<QStringList> rows;
    QStringList row;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (true) {
        // One cell from i on.
        const qsizetype quotedEnd = i < n && text.at(i) == u'"' ? quotedCellEnd(text, i) : -1;
        if (quotedEnd >= 0) {
            row << text.mid(i + 1, quotedEnd - i - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
            i = quotedEnd;
        } else {
            qsizetype end = i;
            while (end < n && !endsCell(text.at(end)))
                ++end;
            row << text.mid(i, end - i);
            i = end;
        }
        if (i == n) {
            rows.push_back(row);
            break;
        }
        if (text.at(i) == u'\t') {
            ++i;
            continue;
        }
        // A line end: CR LF, LF or CR.
        if (text.at(i) == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        ++i;
        rows.push_back(row);
        row.clear();
        if (i == n)
            break; // the line end closed the last row
    }
    // Empty lines at the very end close the block: no row of empty cells below it.
    while (rows.size() > 1 && rows.back() == QStringList{QString()})
        rows.pop_back();
    return rows;
}

int pastedWidth(const std::vector<QStringList>& rows) {
    int width = 0;
    for (const QStringList& row : rows)
        width = std::max(width, static_cast<int>(row.size()));
    return width;
}

} // namespace ostrel
