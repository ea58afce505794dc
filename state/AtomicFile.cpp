#include "state/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ostrel {

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString saveError(const QString& path, int errorNumber) {
    return saveFailureText(path, fileErrorReason(errorNumber));
}

QString createError(const QString& path, int errorNumber) {
    return QStringLiteral("无法创建文件：%1（%2）").arg(shown(path), fileErrorReason(errorNumber));
}

// The permissions of a new file: 0666 without the process's umask.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The path of a new temporary file in `folder`, as mkostemp wants it (the X's replaced).
QByteArray temporaryTemplate(const QString& folder) {
    return QFile::encodeName(QDir(folder).filePath(QString::fromLatin1(kTemporaryFilePrefix))) + "XXXXXX";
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

// Removes the day-old temporary files a killed save left in `folder` before a save puts a new one
// there. What cannot be removed stays; it never stops the save.
void removeOldLeftoversIn(const QString& folder) {
    removeLeftoverTemporaries(folder, leftoverTemporaryCutoff());
}

// A new temporary file beside `target`, open for writing. Returns the descriptor (or -1 with
// `errorNumber` set) and its path in `temporary`.
int openTemporaryBeside(const QString& target, QByteArray& temporary, int& errorNumber) {
    const QString folder = QFileInfo(target).absolutePath();
    removeOldLeftoversIn(folder);
    temporary = temporaryTemplate(folder);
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
        ::fchmod(fd, newFileMode());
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
    case ENOMEM:
        return QStringLiteral("内存不足");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("打开的文件太多");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("文件正被占用");
    case ELOOP:
        return QStringLiteral("链接层次太多");
    case EXDEV:
        return QStringLiteral("不能跨磁盘移动文件");
    case EINVAL:
        return QStringLiteral("文件名或操作无效");
    case ESTALE:
    case ETIMEDOUT:
    case ENOTCONN:
    case EHOSTUNREACH:
        return QStringLiteral("网络磁盘无法访问");
    default:
        // The system's own text would be English: the number lets a helper look it up.
        return QStringLiteral("系统错误，代码%1").arg(errorNumber);
    }
}

QString saveFailureText(const QString& path, const QString& reason) {
    return QStringLiteral("无法保存文件：%1（%2）").arg(shown(path), reason);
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
        return createError(path, error);
    error = writeFlushClose(fd, bytes);
    if (error == 0)
        error = linkExclusively(temporary, target);
    if (error != 0) {
        ::unlink(temporary.constData());
        return createError(path, error);
    }
    return QString();
}

StagedCreations::StagedCreations(const QString& folder)
    : temporaryTemplate_(temporaryTemplate(folder)),
      folderDescriptor_(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
      newFileMode_(newFileMode()) {
    removeOldLeftoversIn(folder);
}

StagedCreations::~StagedCreations() {
    discardUnlinked();
    if (folderDescriptor_ >= 0)
        ::close(folderDescriptor_);
}

QString StagedCreations::stage(const QString& path, const QByteArray& bytes) {
    File file;
    file.target = path;
    file.temporary = temporaryTemplate_;
    const int fd = ::mkostemp(file.temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return createError(path, errno);
    // mkostemp makes the file private; it gets the permissions of any new file. A failure here only
    // leaves the file private, so it is not an error.
    ::fchmod(fd, newFileMode_);
    int error = writeAll(fd, bytes);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        ::unlink(file.temporary.constData());
        return createError(path, error);
    }
    files_.push_back(std::move(file));
    return QString();
}

QString StagedCreations::flushAll() {
    qsizetype firstWaiting = -1;
    for (size_t i = 0; i < files_.size(); ++i)
        if (!files_[i].temporary.isEmpty() && !files_[i].onDisk) {
            firstWaiting = static_cast<qsizetype>(i);
            break;
        }
    if (firstWaiting < 0)
        return QString(); // nothing waits for the disk
    // syncfs writes every changed page of the file system the folder is on and waits until the disk
    // holds it, the staged files' data included. It reports a write error that happened on that file
    // system since the folder's descriptor was opened (Linux 5.8 and later), that is since before the
    // first staged byte was written, so an error of any staged file is seen here.
    int error = 0;
    if (folderDescriptor_ < 0)
        error = ENOENT;
    else if (::syncfs(folderDescriptor_) != 0)
        error = errno;
    if (error != 0) {
        const QString message = createError(files_[static_cast<size_t>(firstWaiting)].target, error);
        discardUnlinked();
        return message;
    }
    for (File& file : files_)
        if (!file.temporary.isEmpty())
            file.onDisk = true;
    return QString();
}

StagedCreations::Link StagedCreations::linkIntoPlace(int index, const QString& path, QString* error) {
    File& file = files_.at(static_cast<size_t>(index));
    if (file.temporary.isEmpty()) { // linked or removed already
        if (error)
            *error = createError(path, ENOENT);
        return Link::Failed;
    }
    if (!file.onDisk) { // a mistake of the caller: refused, so that no cut file can ever get a name
        if (error)
            *error = QStringLiteral("无法创建文件：%1（文件尚未写入磁盘）").arg(shown(path));
        return Link::Failed;
    }
    const int errorNumber = linkExclusively(file.temporary, QFile::encodeName(path));
    if (errorNumber == 0) {
        file.temporary.clear();
        return Link::Linked;
    }
    if (errorNumber == EEXIST)
        return Link::NameTaken;
    ::unlink(file.temporary.constData());
    file.temporary.clear();
    if (error)
        *error = createError(path, errorNumber);
    return Link::Failed;
}

void StagedCreations::discardUnlinked() {
    for (File& file : files_) {
        if (file.temporary.isEmpty())
            continue;
        ::unlink(file.temporary.constData());
        file.temporary.clear();
    }
}

int removeLeftoverTemporaries(const QString& folder, const QDateTime& changedBefore) {
    // Every save runs this on its folder, which may hold thousands of sections: the names are
    // compared as the folder lists them, and only the program's own are looked at more closely.
    DIR* listing = ::opendir(QFile::encodeName(folder).constData());
    if (!listing)
        return 0;
    const int folderDescriptor = ::dirfd(listing);
    const size_t prefixLength = std::strlen(kTemporaryFilePrefix);
    const size_t nameLength = prefixLength + 6; // mkostemp's six characters
    const qint64 cutoff = changedBefore.toMSecsSinceEpoch();
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const char* name = entry->d_name;
        if (std::strncmp(name, kTemporaryFilePrefix, prefixLength) != 0 || std::strlen(name) != nameLength)
            continue;
        struct stat file;
        if (::fstatat(folderDescriptor, name, &file, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(file.st_mode))
            continue; // gone meanwhile, a link or a folder
        const qint64 changed = qint64(file.st_mtim.tv_sec) * 1000 + file.st_mtim.tv_nsec / 1000000;
        if (changed < cutoff && ::unlinkat(folderDescriptor, name, 0) == 0)
            ++removed;
    }
    ::closedir(listing);
    return removed;
}

QDateTime leftoverTemporaryCutoff() {
    return QDateTime::currentDateTime().addDays(-1);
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
