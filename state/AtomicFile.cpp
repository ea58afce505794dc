#include "state/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ostrel {

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString saveError(const QString& path, int errorNumber) {
    return QStringLiteral("无法保存文件：%1（%2）").arg(shown(path), fileErrorReason(errorNumber));
}

// Writes every byte, going on after a short write or an interrupted call. 0, or the error number.
int writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += n;
        left -= n;
    }
    return 0;
}

// A new temporary file beside `target`, open for writing. Returns the descriptor (or -1 with
// `errorNumber` set) and its path in `temporary`.
int openTemporaryBeside(const QString& target, QByteArray& temporary, int& errorNumber) {
    const QString folder = QFileInfo(target).absolutePath();
    temporary =
        QFile::encodeName(QDir(folder).filePath(QString::fromLatin1(kTemporaryFilePrefix))) + "XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        errorNumber = errno;
        return fd;
    }
    // mkostemp makes the file private; the saved file gets the permissions of the file it replaces,
    // or those of any new file. A failure here only leaves the file private, so it is not an error.
    struct stat old;
    if (::stat(QFile::encodeName(target).constData(), &old) == 0) {
        ::fchmod(fd, old.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    return fd;
}

// Writes, flushes to the disk and closes. 0, or the error number (the descriptor is closed either way).
int writeFlushClose(int fd, const QByteArray& bytes) {
    int error = writeAll(fd, bytes);
    // The data reaches the disk before the name does, so even a power cut leaves the old file or the
    // whole new one. (The folder itself is not flushed: at worst the rename is lost, never the data.)
    if (error == 0 && ::fdatasync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

// Links `temporary` to `target` without ever replacing a file: renameat2 with RENAME_NOREPLACE, or a
// hard link where the file system does not offer it. 0, or the error number.
int linkExclusively(const QByteArray& temporary, const QByteArray& target) {
    if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errno;
    if (::link(temporary.constData(), target.constData()) != 0)
        return errno;
    ::unlink(temporary.constData()); // the target holds the data now; the second name goes
    return 0;
}

} // namespace

bool isListedFileName(const QString& fileName) {
    return !fileName.startsWith(u'.');
}

QString fileErrorReason(int errorNumber) {
    switch (errorNumber) {
    case ENOSPC:
        return QStringLiteral("磁盘已满");
    case EDQUOT:
        return QStringLiteral("磁盘配额已用完");
    case EACCES:
    case EPERM:
        return QStringLiteral("没有写入权限");
    case EROFS:
        return QStringLiteral("磁盘是只读的");
    case ENOENT:
        return QStringLiteral("文件夹不存在");
    case ENOTDIR:
        return QStringLiteral("路径中有一项不是文件夹");
    case EISDIR:
        return QStringLiteral("同名的文件夹已存在");
    case ENAMETOOLONG:
        return QStringLiteral("文件名太长");
    case EEXIST:
        return QStringLiteral("文件已存在");
    case EIO:
        return QStringLiteral("磁盘读写出错");
    case EFBIG:
        return QStringLiteral("文件太大");
    default:
        return QString::fromLocal8Bit(std::strerror(errorNumber));
    }
}

QString writeFileAtomically(const QString& path, const QByteArray& bytes) {
    QByteArray temporary;
    int error = 0;
    const int fd = openTemporaryBeside(path, temporary, error);
    if (fd < 0)
        return saveError(path, error);
    error = writeFlushClose(fd, bytes);
    if (error == 0 && ::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return saveError(path, error);
    }
    return QString();
}

QString createFileExclusively(const QString& path, const QByteArray& bytes) {
    const QByteArray target = QFile::encodeName(path);
    QByteArray temporary;
    int error = 0;
    const int fd = openTemporaryBeside(path, temporary, error);
    if (fd < 0)
        return QStringLiteral("无法创建文件：%1（%2）").arg(shown(path), fileErrorReason(error));
    error = writeFlushClose(fd, bytes);
    if (error == 0)
        error = linkExclusively(temporary, target);
    if (error != 0) {
        ::unlink(temporary.constData());
        return QStringLiteral("无法创建文件：%1（%2）").arg(shown(path), fileErrorReason(error));
    }
    return QString();
}

QString temporaryPathBeside(const QString& target, QString* error) {
    QByteArray temporary;
    int errorNumber = 0;
    const int fd = openTemporaryBeside(target, temporary, errorNumber);
    if (fd < 0) {
        if (error)
            *error = saveError(target, errorNumber);
        return QString();
    }
    ::close(fd);
    return QFile::decodeName(temporary);
}

QString moveIntoPlace(const QString& temporaryPath, const QString& target) {
    const QByteArray temporary = QFile::encodeName(temporaryPath);
    int error = 0;
    const int fd = ::open(temporary.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
    } else {
        if (::fdatasync(fd) != 0)
            error = errno;
        ::close(fd);
    }
    if (error == 0 && ::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return saveError(target, error);
    }
    return QString();
}

void discardTemporary(const QString& temporaryPath) {
    if (!temporaryPath.isEmpty())
        ::unlink(QFile::encodeName(temporaryPath).constData());
}

} // namespace ostrel
