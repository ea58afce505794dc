#include "state/AtomicFile.h"
#include "state/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace ostrel;

namespace {

QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Every entry of the folder, dot files included.
QStringList everything(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

TEST(AtomicFile, ReplacingLeavesTheNewFileAloneInItsFolder) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.psc");
    ASSERT_EQ(writeFileAtomically(path, "old\r\n"), QString());
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_EQ(writeFileAtomically(path, "new\r\n"), QString());
    EXPECT_EQ(readBytes(path), QByteArray("new\r\n"));
    EXPECT_EQ(everything(dir.path()), QStringList{"a.psc"});
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "a save keeps the permissions of the file it replaces";
}

TEST(AtomicFile, ExclusiveCreateNeverReplacesAndLeavesNoTemporaryFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("K0+101.500");
    ASSERT_EQ(createFileExclusively(path, "1,2,3,4\r\n"), QString());
    const QString error = createFileExclusively(path, "other\r\n");
    EXPECT_TRUE(error.contains(QStringLiteral("文件已存在"))) << error.toStdString();
    EXPECT_EQ(readBytes(path), QByteArray("1,2,3,4\r\n"));
    EXPECT_EQ(everything(dir.path()), QStringList{"K0+101.500"});
}

TEST(AtomicFile, FailuresSayWhyInPlainWords) {
    QTemporaryDir dir;
    const QString missing = writeFileAtomically(dir.filePath("none/x.txt"), "a");
    EXPECT_TRUE(missing.contains(QStringLiteral("文件夹不存在"))) << missing.toStdString();
    EXPECT_TRUE(missing.contains(QStringLiteral("x.txt")));
    EXPECT_EQ(fileErrorReason(ENOSPC), QStringLiteral("磁盘已满"));
    EXPECT_EQ(fileErrorReason(EROFS), QStringLiteral("磁盘是只读的"));
    if (::geteuid() != 0) { // root writes into a read-only folder anyway
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
        const QString denied = writeFileAtomically(dir.filePath("y.txt"), "a");
        ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
        EXPECT_TRUE(denied.contains(QStringLiteral("没有写入权限"))) << denied.toStdString();
    }
}

TEST(AtomicFile, LibraryWritesGoThroughATemporaryFileBeside) {
    QTemporaryDir dir;
    const QString target = dir.filePath("book.xlsx");
    QString error;
    const QString temporary = temporaryPathBeside(target, &error);
    ASSERT_FALSE(temporary.isEmpty()) << error.toStdString();
    EXPECT_FALSE(isListedFileName(QFileInfo(temporary).fileName()));
    QFile f(temporary);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("xlsx");
    f.close();
    ASSERT_EQ(moveIntoPlace(temporary, target), QString());
    EXPECT_EQ(readBytes(target), QByteArray("xlsx"));
    EXPECT_EQ(everything(dir.path()), QStringList{"book.xlsx"});

    const QString unused = temporaryPathBeside(target, &error);
    discardTemporary(unused);
    EXPECT_EQ(everything(dir.path()), QStringList{"book.xlsx"});
}

TEST(AtomicFile, TemporaryNamesAreNotListed) {
    EXPECT_FALSE(isListedFileName(QStringLiteral(".ostrel-a1B2c3")));
    EXPECT_TRUE(isListedFileName(QStringLiteral("K12+345.678")));
}

TEST(GbkTextFileLimits, AFileBeyondTheLimitIsRefusedUnread) {
    QTemporaryDir dir;
    const QString path = dir.filePath("huge.psc");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(kLargestTextFile + 1)); // sparse: costs no disk
    f.close();
    const TextReadResult r = readGbkLines(path);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.error.contains(QStringLiteral("文件太大"))) << r.error.toStdString();
    EXPECT_TRUE(r.lines.isEmpty());
}
