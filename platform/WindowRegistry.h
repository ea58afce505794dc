#pragma once
// The program's windows by name, so that shutdown can close them in a fixed order. Closing a window
// runs its own close handling; a window that is not open (never made, already gone, or hidden and
// not created) is passed over.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <map>

namespace ostrel {

class WindowRegistry {
public:
    void add(const QString& name, QWidget* window) { windows_[name] = window; }
    QWidget* find(const QString& name) const;

    // Closes the named window when it exists; does nothing otherwise. Returns whether it closed one. A
    // window that refuses to close (an editor whose user chose to stay) stays open and registered.
    bool unload(const QString& name);
    // Closes each named window in turn; returns the names of those that were closed. Stops at a window
    // that refuses to close: `refused` (when given) then names it.
    QStringList unloadInOrder(const QStringList& names, QString* refused = nullptr);

private:
    std::map<QString, QPointer<QWidget>> windows_;
};

} // namespace ostrel
