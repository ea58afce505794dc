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
    window->close();
    windows_.erase(name);
    return true;
}

QStringList WindowRegistry::unloadInOrder(const QStringList& names) {
    QStringList closed;
    for (const QString& name : names)
        if (unload(name))
            closed << name;
    return closed;
}

} // namespace ostrel
