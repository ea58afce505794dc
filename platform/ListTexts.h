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

// Adds `rows` at the end of the list and scrolls it so that the last of them is in view: a point
// added to a long list is seen at once, not below the visible rows.
inline void addRowsInView(QListWidget* list, const QStringList& rows) {
    list->addItems(rows);
    if (!rows.isEmpty())
        list->scrollToItem(list->item(list->count() - 1));
}

} // namespace ostrel
