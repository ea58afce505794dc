/*
 * Sets up the throw-away program folder and its Session. The constructor makes the route, measured
 * and temp folders under a temporary root and points the session at that root. The path helpers
 * join names onto those folders, and the byte helpers write, read, encode and copy files there, so
 * that tests see exactly what is on disk.
 */
#include "SectionTestFolder.h"

#include "state/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include <stdexcept>

namespace ostrel::test {

SectionTestFolder::SectionTestFolder() {
    // Without a temporary folder every path would hang from nothing, so construction throws
    // instead.
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    QDir(root()).mkpath(routeFolder(root()));
    QDir(root()).mkpath(measuredFolder(root()));
    QDir(root()).mkpath(tempFolder(root()));
    session.state.FilePosition = root();
    session.tables.sizeStartTables();
}

QString SectionTestFolder::designPath(const QString& section) const {
    return QDir(routeFolder(root())).filePath(section + ".she");
}

QString SectionTestFolder::measuredPath(const QString& file) const {
    return QDir(measuredFolder(root())).filePath(file);
}

QString SectionTestFolder::routePath(const QString& route) const {
    return QDir(routeFolder(root())).filePath(route + ".psc");
}

void SectionTestFolder::writeBytes(const QString& path, const QByteArray& bytes) const {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
}

QByteArray SectionTestFolder::readBytes(const QString& path) const {
    QFile file(path);
    // A missing or unreadable file gives an empty array, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QByteArray SectionTestFolder::gbkLines(const QStringList& lines) {
    // CR LF is added as raw bytes after every line, the last one included.
    QStringEncoder encoder("GBK");
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += encoder.encode(line) + "\r\n";
    return bytes;
}

void SectionTestFolder::copyFixture(const QString& fixtureName, const QString& targetPath) const {
    // Removed first because QFile::copy does not overwrite an existing file.
    QFile::remove(targetPath);
    if (!QFile::copy(QStringLiteral(OSTREL_TEST_DATA "/section/") + fixtureName, targetPath))
        throw std::runtime_error("cannot copy fixture");
    QFile(targetPath).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace ostrel::test
