#pragma once
// A throw-away program folder with 线路参数, 断面数据 and temp, and a Session that works in it.

#include "state/Session.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace ostrel::test {

class SectionTestFolder {
public:
    SectionTestFolder();

    QString root() const { return dir_.path(); }
    QString designPath(const QString& section) const;
    QString measuredPath(const QString& file) const;
    QString routePath(const QString& route) const;

    // Raw bytes in and out, so that tests see exactly what is on disk.
    void writeBytes(const QString& path, const QByteArray& bytes) const;
    QByteArray readBytes(const QString& path) const;
    // Lines as GBK bytes, each followed by CR LF.
    static QByteArray gbkLines(const QStringList& lines);
    // Copies a fixture from tests/data/section into the folder.
    void copyFixture(const QString& fixtureName, const QString& targetPath) const;

    Session session; // FilePosition = root()

private:
    QTemporaryDir dir_;
};

} // namespace ostrel::test
