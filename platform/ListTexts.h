#pragma once
// The rows of a list box as texts, in their order.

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

} // namespace ostrel
