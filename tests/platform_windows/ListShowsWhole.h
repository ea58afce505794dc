#pragma once
// What the tests of a list that must show every line whole check: each line's text, as the view lays
// it out (the tab stops of a plain text option, kerning included), fits its row within the row's
// margins, and the row can be scrolled into view whole.

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QTextOption>

#include <cmath>

namespace ostrel::test {

// The first line of the list that does not show whole ("<line>: row ... px, text ... px ..."), or an
// empty text when every line does.
inline QString lineNotShownWhole(QListWidget* list) {
    QCoreApplication::processEvents(); // the view lays out its rows
    const QFontMetricsF metrics(list->font());
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const int reach = list->horizontalScrollBar()->maximum() + list->viewport()->width();
    for (int row = 0; row < list->count(); ++row) {
        const QString line = list->item(row)->text();
        const int width = list->visualItemRect(list->item(row)).width();
        const qreal drawn = metrics.horizontalAdvance(line, QTextOption());
        if (width - 2 * margin < std::ceil(drawn) || width > reach)
            return QStringLiteral("%1: row %2 px, text %3 px within margins of %4 px, scrolls to %5 px")
                .arg(line)
                .arg(width)
                .arg(drawn)
                .arg(margin)
                .arg(reach);
    }
    return {};
}

} // namespace ostrel::test
