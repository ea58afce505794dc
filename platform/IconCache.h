#pragma once
// Icons drawn once for the run. A window that gives its items icons again and again (the project
// tree on every click, a dialog on every opening) takes them from here: a new QIcon each time would
// be cached by Qt under a new key each time, and the memory would grow with every click. The icons
// belong to the application, so they go before it does.

#include <QIcon>
#include <QString>

#include <functional>

namespace ostrel {

// The icon kept under `key`; `draw` makes it the first time the key is asked for.
QIcon cachedIcon(const QString& key, const std::function<QIcon()>& draw);

} // namespace ostrel
