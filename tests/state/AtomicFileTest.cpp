/*
 * Tests the file-saving layer. Whole-file replacement goes through a temporary beside the target,
 * whether done by the project's writers or by a library using temporaryPathBeside and
 * moveIntoPlace. Exclusive creation never replaces a file, and StagedCreations batches stage,
 * flush, then link files under their names. Saves sweep day-old .ostrel- leftovers, and error
 * reasons are given in plain words. Failures are forced with test::FileSizeLimit, a one-page disk,
 * a read-only folder and an over-long name, and each test checks what stays in the folder
 * afterwards, dot files included.
 */
#include "state/AtomicFile.h"
#include "../output/FileSizeLimit.h"
#include "SmallDisk.h"
#include "state/TextFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace ostrel;

namespace {

// A missing file reads as the marker <missing>, so it can never match expected contents, even
// empty ones.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Every entry of the folder, dot files included.
QStringList everything(const QString& folder) {
    // Hidden is needed because temporaries and leftovers have dot names. System lets special
    // entries show as well.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Writes a small file and sets the time it was last changed.
void makeFileChangedAt(const QString& path, const QDateTime& changed) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write("x"), 1);
    f.close();
    // setFileTime needs an open file. The close before it flushes the written byte, so no later
    // write can move the time again.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(changed, QFileDevice::FileModificationTime));
}

// A writer that replaces a file: the project's own text files, and a library that writes a file itself
// into a temporary path that is moved into place only when the library succeeded.
struct ReplacingWriter {
    const char* name;
    std::function<QString(const QString& path, const QByteArray& bytes)> write;
};

// Acts like a library that writes its own file: get a name beside the target, write and flush
// there, and move it into place only on success. On any failure the temporary is discarded and a
// fixed message is returned, so errors from this writer never name the file.
QString writeAsALibraryWould(const QString& path, const QByteArray& bytes) {
    QString error;
    const QString temporary = temporaryPathBeside(path, &error);
    if (temporary.isEmpty())
        return error;
    QFile f(temporary);
    // flush is checked because QFile buffers, and a write that fits the buffer can report success
    // before any byte reaches the disk.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush()) {
        f.close();
        discardTemporary(temporary);
        return QStringLiteral("写入失败");
    }
    f.close();
    return moveIntoPlace(temporary, path);
}

const ReplacingWriter kReplacingWriters[] = {
    {"writeFileAtomically", writeFileAtomically},
    {"writeGbkLines",
     [](const QString& path, const QByteArray& bytes) {
         // writeGbkLines takes lines, so the bytes become one Latin-1 line. The 1000 x's still
         // exceed the limit of 100.
         return writeGbkLines(path, {QString::fromLatin1(bytes)});
     }},
    {"temporaryPathBeside + moveIntoPlace", writeAsALibraryWould},
};

} // namespace

TEST(AtomicFile, AFailedOverwriteKeepsTheOldFileAndLeavesNoTemporary) {
    for (const ReplacingWriter& writer : kReplacingWriters) {
        SCOPED_TRACE(writer.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("K12+345.000");
        // The old file is written before the limit exists, so only the replacing write is cut
        // short.
        ASSERT_EQ(writeFileAtomically(path, "1,2,3,4\r\n"), QString());
        QString error;
        {
            // The new file is larger than any file may grow: its write fails part-way, as on a full disk.
            test::FileSizeLimit limit(100);
            ASSERT_TRUE(limit.ok());
            // The limit object ends at the closing brace, before the checks read the file back.
            error = writer.write(path, QByteArray(1000, 'x'));
        }
        EXPECT_FALSE(error.isEmpty()) << "a failed save says so";
        EXPECT_EQ(readBytes(path), QByteArray("1,2,3,4\r\n")) << "the old file stays as it was";
        EXPECT_EQ(everything(dir.path()), QStringList{"K12+345.000"}) << "no temporary file stays";
    }
    // The reason in plain words, naming the file (the library-like writer says only that it failed).
    QTemporaryDir dir;
    const QString path = dir.filePath("a.psc");
    // Here the limit lives to the end of the test and covers the one write.
    test::FileSizeLimit limit(100);
    ASSERT_TRUE(limit.ok());
    const QString error = writeFileAtomically(path, QByteArray(1000, 'x'));
    EXPECT_TRUE(error.contains(QStringLiteral("文件太大"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("a.psc"))) << error.toStdString();
}

TEST(AtomicFile, ASaveOnAFullDiskSaysSoAndKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString disk = dir.filePath("disk");
    ASSERT_TRUE(QDir().mkpath(disk));
    // One page of disk: the old file fills it, and no new byte fits.
    const std::optional<QStringList> report = test::onSmallDisk(disk, 4096, [&] {
        const QString path = QDir(disk).filePath("K12+345.000");
        const QString first = writeFileAtomically(path, "1,2,3,4\r\n");
        const QString second = writeFileAtomically(path, QByteArray(64 * 1024, 'x'));
        // The contents go back as hex, so the exact bytes survive as text.
        return QStringList{first, second, QString::fromLatin1(readBytes(path).toHex()),
                           everything(disk).join(u'|')};
    });
    if (!report)
        GTEST_SKIP() << "this machine lets no test mount a small file system";
    ASSERT_EQ(report->size(), 4);
    EXPECT_EQ(report->at(0), QString()) << "the first save fits";
    EXPECT_TRUE(report->at(1).contains(QStringLiteral("磁盘已满"))) << report->at(1).toStdString();
    EXPECT_TRUE(report->at(1).contains(QStringLiteral("K12+345.000"))) << report->at(1).toStdString();
    EXPECT_EQ(report->at(2), QString::fromLatin1(QByteArray("1,2,3,4\r\n").toHex())) << "the old file";
    // Only the old file remains: the failed save left no temporary behind.
    EXPECT_EQ(report->at(3), QStringLiteral("K12+345.000"));
}

TEST(AtomicFile, EverySaveRemovesTheDayOldLeftoversOfItsFolder) {
    struct Save {
        const char* name;
        std::function<void(const QString& folder)> run;
    };
    // Each kind of save should sweep its own folder. The batch only stages one file, so the sweep
    // must have happened by then.
    const Save saves[] = {
        {"writeFileAtomically",
         [](const QString& folder) { EXPECT_EQ(writeFileAtomically(folder + "/a.dxf", "a"), QString()); }},
        {"createFileExclusively",
         [](const QString& folder) { EXPECT_EQ(createFileExclusively(folder + "/a.dxf", "a"), QString()); }},
        {"temporaryPathBeside",
         [](const QString& folder) { EXPECT_EQ(writeAsALibraryWould(folder + "/a.xlsx", "a"), QString()); }},
        {"StagedCreations",
         [](const QString& folder) {
             StagedCreations batch(folder);
             EXPECT_EQ(batch.stage(folder + "/a", "a"), QString());
         }},
    };
    // Two days old, well past the day the test name allows.
    const QDateTime twoDaysAgo = QDateTime::currentDateTime().addDays(-2);
    for (const Save& save : saves) {
        SCOPED_TRACE(save.name);
        QTemporaryDir dir;
        // Of these six entries only this one is old and of the swept form. The fresh one, the name
        // of another form, the ordinary file, the link and the folder all stay.
        makeFileChangedAt(dir.filePath(".ostrel-a1B2c3"), twoDaysAgo); // left by a kill: removed
        makeFileChangedAt(dir.filePath(".ostrel-d4E5f6"), QDateTime::currentDateTime()); // may be in use
        makeFileChangedAt(dir.filePath(".ostrel-notours1"), twoDaysAgo);
        makeFileChangedAt(dir.filePath("drawing.dxf"), twoDaysAgo);
        ASSERT_TRUE(QFile::link(dir.filePath("drawing.dxf"), dir.filePath(".ostrel-link01")));
        ASSERT_TRUE(QDir(dir.path()).mkdir(".ostrel-fold01"));

        save.run(dir.path());
        const QStringList left = everything(dir.path());
        EXPECT_FALSE(left.contains(".ostrel-a1B2c3")) << left.join(' ').toStdString();
        for (const char* kept : {".ostrel-d4E5f6", ".ostrel-notours1", ".ostrel-link01", "drawing.dxf"})
            EXPECT_TRUE(left.contains(kept)) << kept;
        // The folder is checked on its own, since everything() lists files only.
        EXPECT_TRUE(QFileInfo(dir.filePath(".ostrel-fold01")).isDir());
    }
}

TEST(AtomicFile, ReplacingLeavesTheNewFileAloneInItsFolder) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.psc");
    ASSERT_EQ(writeFileAtomically(path, "old\r\n"), QString());
    // 0640 is an unusual mode for a new file, so finding it afterwards shows it was taken from the
    // file that was replaced.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_EQ(writeFileAtomically(path, "new\r\n"), QString());
    EXPECT_EQ(readBytes(path), QByteArray("new\r\n"));
    EXPECT_EQ(everything(dir.path()), QStringList{"a.psc"});
    // POSIX stat reads the exact permission bits.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "a save keeps the permissions of the file it replaces";
}

TEST(AtomicFile, ExclusiveCreateNeverReplacesAndLeavesNoTemporaryFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("K0+101.500");
    ASSERT_EQ(createFileExclusively(path, "1,2,3,4\r\n"), QString());
    // The second create meets an existing name and fails. The first contents and the single entry
    // stay.
    const QString error = createFileExclusively(path, "other\r\n");
    EXPECT_TRUE(error.contains(QStringLiteral("文件已存在"))) << error.toStdString();
    EXPECT_EQ(readBytes(path), QByteArray("1,2,3,4\r\n"));
    EXPECT_EQ(everything(dir.path()), QStringList{"K0+101.500"});
}

TEST(AtomicFile, FailuresSayWhyInPlainWords) {
    QTemporaryDir dir;
    // A missing parent folder is reported along with the file name.
    const QString missing = writeFileAtomically(dir.filePath("none/x.txt"), "a");
    EXPECT_TRUE(missing.contains(QStringLiteral("文件夹不存在"))) << missing.toStdString();
    EXPECT_TRUE(missing.contains(QStringLiteral("x.txt")));
    EXPECT_EQ(fileErrorReason(ENOSPC), QStringLiteral("磁盘已满"));
    EXPECT_EQ(fileErrorReason(EROFS), QStringLiteral("磁盘是只读的"));
    // Never the system's own English text, whatever the error.
    for (int errorNumber = 1; errorNumber < 200; ++errorNumber) {
        const QString reason = fileErrorReason(errorNumber);
        EXPECT_FALSE(reason.isEmpty()) << errorNumber;
        for (const QChar c : reason)
            EXPECT_FALSE(c.isLetter() && c.unicode() < 0x80) << errorNumber << ": " << reason.toStdString();
    }
    if (::geteuid() != 0) { // root writes into a read-only folder anyway
        // 0555 takes write permission from the folder, so creating the temporary fails. The mode
        // is restored before the check, so QTemporaryDir can still delete the folder even if the
        // check fails.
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
    // The temporary's name is one a project listing hides, so the half-written file never shows
    // there.
    EXPECT_FALSE(isListedFileName(QFileInfo(temporary).fileName()));
    QFile f(temporary);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("xlsx");
    f.close();
    ASSERT_EQ(moveIntoPlace(temporary, target), QString());
    EXPECT_EQ(readBytes(target), QByteArray("xlsx"));
    EXPECT_EQ(everything(dir.path()), QStringList{"book.xlsx"});

    // A temporary that is never written is discarded, and the folder holds only the target
    // afterwards.
    const QString unused = temporaryPathBeside(target, &error);
    discardTemporary(unused);
    EXPECT_EQ(everything(dir.path()), QStringList{"book.xlsx"});
}

TEST(AtomicFile, TemporaryNamesAreNotListed) {
    EXPECT_FALSE(isListedFileName(QStringLiteral(".ostrel-a1B2c3")));
    EXPECT_TRUE(isListedFileName(QStringLiteral("K12+345.678")));
}

namespace {

// Listed files only: what a project listing would show.
QStringList listed(const QString& folder) {
    // Without QDir::Hidden, dot-named temporaries are left out.
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

TEST(StagedCreations, StagedFilesGetTheirNamesOnlyWhenFlushedAndLinked) {
    QTemporaryDir dir;
    StagedCreations batch(dir.path());
    ASSERT_EQ(batch.stage(dir.filePath("a"), "first\r\n"), QString());
    ASSERT_EQ(batch.stage(dir.filePath("b"), "second\r\n"), QString());
    EXPECT_EQ(batch.size(), 2);
    // Two entries are on disk, the temporaries, yet none is listed.
    EXPECT_TRUE(listed(dir.path()).isEmpty()) << "staged files have only their temporary names";
    EXPECT_EQ(everything(dir.path()).size(), 2);

    QString error;
    // Linking before any flush fails, with the reason that the data is not yet written to disk.
    EXPECT_EQ(batch.linkIntoPlace(0, dir.filePath("a"), &error), StagedCreations::Link::Failed)
        << "nothing is linked before it is flushed";
    EXPECT_TRUE(error.contains(QStringLiteral("尚未写入磁盘"))) << error.toStdString();
    EXPECT_TRUE(listed(dir.path()).isEmpty());

    ASSERT_EQ(batch.flushAll(), QString());
    EXPECT_TRUE(listed(dir.path()).isEmpty()) << "flushing links nothing";
    ASSERT_EQ(batch.linkIntoPlace(0, dir.filePath("a"), &error), StagedCreations::Link::Linked);
    EXPECT_EQ(listed(dir.path()), QStringList{"a"});
    EXPECT_EQ(readBytes(dir.filePath("a")), QByteArray("first\r\n"));
    ASSERT_EQ(batch.linkIntoPlace(1, dir.filePath("b"), &error), StagedCreations::Link::Linked);
    EXPECT_EQ(readBytes(dir.filePath("b")), QByteArray("second\r\n"));
    EXPECT_EQ(everything(dir.path()), QStringList({"a", "b"})) << "no temporary file stays";
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(dir.filePath("a")).constData(), &st), 0);
    // The umask can only be read by setting it, so it is set to 0 and restored at once. Under mask
    // 022 the expected mode 0666 & ~022 is 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask) << "the permissions of any new file";

    // A file staged after the flush waits for a flush of its own.
    ASSERT_EQ(batch.stage(dir.filePath("c"), "third\r\n"), QString());
    // c was staged after the last flush, so it cannot be linked until a second flush.
    EXPECT_EQ(batch.linkIntoPlace(2, dir.filePath("c"), &error), StagedCreations::Link::Failed);
    ASSERT_EQ(batch.flushAll(), QString());
    EXPECT_EQ(batch.linkIntoPlace(2, dir.filePath("c"), &error), StagedCreations::Link::Linked);
    // Index 2 is already linked as c. A second link under d fails, and no d appears.
    EXPECT_EQ(batch.linkIntoPlace(2, dir.filePath("d"), &error), StagedCreations::Link::Failed)
        << "a file is linked once";
    EXPECT_EQ(everything(dir.path()), QStringList({"a", "b", "c"}));
}

TEST(StagedCreations, ATakenNameIsNeverReplacedAndTheStagedFileWaitsForAnother) {
    QTemporaryDir dir;
    const QString taken = dir.filePath("K0+101.500");
    ASSERT_EQ(createFileExclusively(taken, "old\r\n"), QString());
    StagedCreations batch(dir.path());
    // Staging accepts a name that is taken; the clash shows only at link time.
    ASSERT_EQ(batch.stage(taken, "new\r\n"), QString());
    ASSERT_EQ(batch.flushAll(), QString());
    QString error;
    // NameTaken leaves the old file alone. The two entries are the old file and the staged
    // temporary, which can still be linked under another name.
    EXPECT_EQ(batch.linkIntoPlace(0, taken, &error), StagedCreations::Link::NameTaken);
    EXPECT_EQ(readBytes(taken), QByteArray("old\r\n"));
    EXPECT_EQ(everything(dir.path()).size(), 2) << "the staged file stays for another name";
    ASSERT_EQ(batch.linkIntoPlace(0, dir.filePath("K0+101.500b"), &error), StagedCreations::Link::Linked);
    EXPECT_EQ(readBytes(dir.filePath("K0+101.500b")), QByteArray("new\r\n"));
    EXPECT_EQ(everything(dir.path()), QStringList({"K0+101.500", "K0+101.500b"}));
}

TEST(StagedCreations, NoTemporaryStaysAfterAFailureOrACancel) {
    QTemporaryDir dir;
    {
        // Staging into a missing folder fails with both reasons, and nothing is counted or left to
        // flush.
        StagedCreations batch(dir.filePath("none")); // a folder that does not exist
        const QString error = batch.stage(dir.filePath("none/a"), "a");
        EXPECT_TRUE(error.contains(QStringLiteral("无法创建文件"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("文件夹不存在"))) << error.toStdString();
        EXPECT_EQ(batch.size(), 0);
        EXPECT_EQ(batch.flushAll(), QString()) << "nothing to flush";
    }
    {
        StagedCreations batch(dir.path()); // a write that fails: the file is larger than allowed
        ASSERT_EQ(batch.stage(dir.filePath("small"), "1,2,3,4\r\n"), QString());
        QString error;
        {
            test::FileSizeLimit limit(100);
            ASSERT_TRUE(limit.ok());
            // The limit covers only this stage, so the small file's temporary is not affected.
            error = batch.stage(dir.filePath("large"), QByteArray(1000, 'x'));
        }
        EXPECT_TRUE(error.contains(QStringLiteral("文件太大"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("large"))) << error.toStdString();
        EXPECT_EQ(batch.size(), 1);
        // The one entry left is the small file's temporary.
        EXPECT_EQ(everything(dir.path()).size(), 1) << "the failed file's temporary is removed";
        ASSERT_EQ(batch.flushAll(), QString());
        QString linkError;
        ASSERT_EQ(batch.linkIntoPlace(0, dir.filePath("small"), &linkError), StagedCreations::Link::Linked);
    }
    EXPECT_EQ(everything(dir.path()), QStringList{"small"});
    {
        StagedCreations batch(dir.path()); // a link that fails, and a cancel after it
        for (const char* name : {"x", "y", "z"})
            ASSERT_EQ(batch.stage(dir.filePath(name), name), QString());
        ASSERT_EQ(batch.flushAll(), QString());
        QString error;
        // 300 characters exceed the usual 255-byte limit on a file name. The three entries left
        // are small plus the temporaries of y and z; the temporary of x is gone.
        EXPECT_EQ(batch.linkIntoPlace(0, dir.filePath(QString(300, u'n')), &error),
                  StagedCreations::Link::Failed);
        EXPECT_TRUE(error.contains(QStringLiteral("文件名太长"))) << error.toStdString();
        EXPECT_EQ(everything(dir.path()).size(), 3) << "the failed file's temporary is removed";
        ASSERT_EQ(batch.linkIntoPlace(1, dir.filePath("y"), &error), StagedCreations::Link::Linked);
        // Removes z's temporary, while the linked y stays under its name.
        batch.discardUnlinked();
        EXPECT_EQ(everything(dir.path()), QStringList({"small", "y"}));
        EXPECT_EQ(batch.linkIntoPlace(2, dir.filePath("z"), &error), StagedCreations::Link::Failed)
            << "a removed file cannot be linked";
    }
    {
        // The batch ends before any flush, and its temporary goes with it.
        StagedCreations batch(dir.path()); // ended before the flush: every temporary goes
        ASSERT_EQ(batch.stage(dir.filePath("w"), "w"), QString());
    }
    EXPECT_EQ(everything(dir.path()), QStringList({"small", "y"}));
}

TEST(AtomicFile, OnlyOldLeftoverTemporariesAreRemoved) {
    QTemporaryDir dir;
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime twoDaysAgo = now.addDays(-2);
    auto make = [&](const QString& name, const QDateTime& changed) {
        makeFileChangedAt(dir.filePath(name), changed);
    };
    make(".ostrel-a1B2c3", twoDaysAgo); // left by a kill: removed
    make(".ostrel-d4E5f6", now);        // a save in progress: stays
    make(".ostrel-notours1", twoDaysAgo);
    make(".hidden", twoDaysAgo);
    make("K12+345.000", twoDaysAgo);
    make("link-target", twoDaysAgo);
    ASSERT_TRUE(QFile::link(dir.filePath("link-target"), dir.filePath(".ostrel-link01")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(".ostrel-fold01"));

    // The cut-off is one day back. Only .ostrel-a1B2c3 is both older and of the swept form, so the
    // count is 1.
    EXPECT_EQ(removeLeftoverTemporaries(dir.path(), now.addDays(-1)), 1);
    EXPECT_EQ(everything(dir.path()), (QStringList{".hidden", ".ostrel-d4E5f6", ".ostrel-link01",
                                                   ".ostrel-notours1", "K12+345.000", "link-target"}));
    EXPECT_TRUE(QFileInfo(dir.filePath(".ostrel-fold01")).isDir());
    // A folder that does not exist removes nothing and gives 0.
    EXPECT_EQ(removeLeftoverTemporaries(dir.filePath("missing"), now), 0);
}

TEST(GbkTextFileLimits, AFileBeyondTheLimitIsRefusedUnread) {
    QTemporaryDir dir;
    const QString path = dir.filePath("huge.psc");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(kLargestTextFile + 1)); // sparse: costs no disk
    f.close();
    const TextReadResult r = readTextLines(path);
    ASSERT_FALSE(r.ok());
    // The size is refused before reading, so no lines come back and the error gives the file's
    // real byte count, one more than the limit.
    EXPECT_TRUE(r.error.contains(QStringLiteral("文件太大"))) << r.error.toStdString();
    EXPECT_TRUE(r.lines.isEmpty());
    // The size as it is, in bytes, beside the limit: one byte over is not shown as the limit. Before,
    // the message said "（64 MB；Ostrel的数据文件不超过64 MB）".
    EXPECT_EQ(
        r.error,
        QStringLiteral("文件太大：%1（67108865字节；Ostrel的数据文件不超过64 MB，即67108864字节），未读取")
            .arg(QDir::toNativeSeparators(path)));
}
