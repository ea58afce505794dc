/*
 * An application-owned store keeps one icon per key; draw runs only when the key is missing.
 */
#include "platform/IconCache.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>

namespace ostrel {

namespace {

class IconStore : public QObject {
public:
    using QObject::QObject;
    QHash<QString, QIcon> icons;
};

} // namespace

QIcon cachedIcon(const QString& key, const std::function<QIcon()>& draw) {
    // QPointer becomes null once the application deletes the store, so a later call builds a new
    // one.
    static QPointer<IconStore> store;
    if (!store)
        store = new IconStore(QCoreApplication::instance());
    auto found = store->icons.constFind(key);
    if (found == store->icons.constEnd())
        found = store->icons.insert(key, draw());
    return found.value();
}

} // namespace ostrel
