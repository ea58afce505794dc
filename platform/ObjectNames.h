#pragma once
// Windows name their controls as the program's code calls them (Text7, List1, Option1_0, ...), so
// tests and the window registry find them by name.

#include <QObject>
#include <QString>

namespace ostrel {

template <typename Object> Object* named(Object* object, const char* name) {
    object->setObjectName(QString::fromUtf8(name));
    return object;
}

template <typename Object> Object* named(Object* object, const QString& name) {
    object->setObjectName(name);
    return object;
}

} // namespace ostrel
