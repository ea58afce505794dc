#pragma once
// Files as the tests look at them: the bytes on disk, and text in the encoding of the program's files.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringEncoder>

namespace ostrel::test {

// The whole file as bytes; "<missing>" when it cannot be read, so that a missing file never passes
// for an empty one.
inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Text in GBK, as the program writes it.
inline QByteArray gbk(const QString& text) {
    return QStringEncoder("GBK").encode(text);
}

} // namespace ostrel::test
