#pragma once
// The rows of a list box as texts, in their order; rows added at the end and shown.

#include <QListWidget>
#include <QStringList>

namespace ostrel {

inline QStringList listTexts(const QListWidget* list) {
    QStringList rows;
    rows.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        rows.append(list->item(i)->text());
    return rows;
}

// Replaces the rows of the list by `rows` and scrolls to the first row that changed: a station
// inserted in chainage order into a long listing is seen at once.
inline void replaceRowsShowingChange(QListWidget* list, const QStringList& rows) {
    const QStringList before = listTexts(list);
    qsizetype changed = 0;
    while (changed < rows.size() && changed < before.size() && rows[changed] == before[changed])
        ++changed;
    list->clear();
    list->addItems(rows);
    if (changed < rows.size())
        list->scrollToItem(list->item(static_cast<int>(changed)));
}

// Adds `rows` at the end of the list and scrolls it so that the last of them is in view: a point
// added to a long list is seen at once, not below the visible rows.
inline void addRowsInView(QListWidget* list, const QStringList& rows) {
    list->addItems(rows);
    if (!rows.isEmpty())
        list->scrollToItem(list->item(list->count() - 1));
}

} // namespace ostrel
