#include "state/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ostrel;

namespace {
QByteArray readBytes(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}
} // namespace

TEST(GbkTextFile, WritesGbkWithCrLfAndReadsItBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.txt");
    const QStringList lines{QStringLiteral("交点法平曲线参数"), QStringLiteral("1,2.5,x"), QString()};
    ASSERT_EQ(writeGbkLines(path, lines), QString());
    const QByteArray bytes = readBytes(path);
    // 交 is 0xBD 0xBB in GBK.
    EXPECT_TRUE(bytes.startsWith(QByteArray("\xBD\xBB")));
    EXPECT_TRUE(bytes.endsWith("1,2.5,x\r\n\r\n"));
    const TextReadResult back = readGbkLines(path);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.lines, lines);
}

TEST(GbkTextFile, ReadingAcceptsLfAndLoneCr) {
    EXPECT_EQ(decodeGbkLines("a\nb\r\nc\rd"), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(decodeGbkLines("a\n"), (QStringList{"a"}));
    EXPECT_EQ(decodeGbkLines(""), QStringList());
}

TEST(GbkTextFile, MissingFileIsAnErrorNamingIt) {
    const TextReadResult r = readGbkLines("/nonexistent/folder/x.psc");
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.error.contains("x.psc"));
}

TEST(GbkTextFile, FailedWriteLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.txt");
    ASSERT_EQ(writeGbkLines(path, {"old"}), QString());
    // A character that GBK cannot hold stops the write before anything is replaced.
    EXPECT_NE(writeGbkLines(path, {QString::fromUtf8("\xF0\x9F\x98\x80")}), QString());
    EXPECT_EQ(readBytes(path), QByteArray("old\r\n"));
    // A folder that does not exist cannot take the file.
    EXPECT_NE(writeGbkLines(dir.filePath("none/x.txt"), {"a"}), QString());
}

TEST(GbkTextFile, ExclusiveCreateNeverReplaces) {
    QTemporaryDir dir;
    const QString path = dir.filePath("K1+000.000");
    EXPECT_EQ(createGbkFileExclusive(path, {"1,2,3,4"}), QString());
    EXPECT_NE(createGbkFileExclusive(path, {"other"}), QString());
    EXPECT_EQ(readBytes(path), QByteArray("1,2,3,4\r\n"));
}
