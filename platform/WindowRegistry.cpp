/*
 * Closes registered windows by name and drops them from the registry; QPointer entries read as
 * null once a window is destroyed, so such a window counts as not open.
 */
#include "platform/WindowRegistry.h"

namespace ostrel {

QWidget* WindowRegistry::find(const QString& name) const {
    const auto it = windows_.find(name);
    return it == windows_.end() ? nullptr : it->second.data();
}

bool WindowRegistry::unload(const QString& name) {
    QWidget* window = find(name);
    if (!window)
        return false;
    if (!window->close())
        return false;
    // Erased only after close() succeeds, so a window that refuses stays registered.
    windows_.erase(name);
    return true;
}

QStringList WindowRegistry::unloadInOrder(const QStringList& names, QString* refused) {
    QStringList closed;
    for (const QString& name : names) {
        if (unload(name)) {
            closed << name;
        } else if (find(name)) {
            if (refused)
                *refused = name;
            break;
        }
    }
    return closed;
}

} // namespace ostrel
