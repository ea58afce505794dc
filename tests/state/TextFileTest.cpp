#include "state/TextFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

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
    const TextReadResult back = readTextLines(path);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.lines, lines);
}

TEST(GbkTextFile, ReadingAcceptsLfAndLoneCr) {
    EXPECT_EQ(decodeTextLines("a\nb\r\nc\rd").lines, (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(decodeTextLines("a\n").lines, (QStringList{"a"}));
    EXPECT_EQ(decodeTextLines("").lines, QStringList());
}

// ASCII text is split straight from its bytes, other text after the GBK converter, text already
// decoded by splitTextLines: all give the same lines for every kind of line end, empty lines included.
TEST(GbkTextFile, AsciiAndGbkTextSplitAlike) {
    struct Case {
        const char* text; // "#" stands for a character: "x" in ASCII, "交" in GBK
        QStringList lines;
    };
    const Case cases[] = {
        {"#", {"#"}},
        {"#\r\n", {"#"}},
        {"#\r", {"#"}},
        {"\r\n", {""}},
        {"\n\n", {"", ""}},
        {"\r\r\n", {"", ""}},
        {"\n\r", {"", ""}},
        {"#,1\r\n\r\n##\n#", {"#,1", "", "##", "#"}},
        {"1,2\r\n#\r\n", {"1,2", "#"}},
    };
    for (const Case& c : cases) {
        for (const QString& character : {QStringLiteral("x"), QStringLiteral("交")}) {
            QString text = QString::fromLatin1(c.text);
            text.replace(u'#', character);
            QStringList expected = c.lines;
            expected.replaceInStrings(QStringLiteral("#"), character);
            const QByteArray bytes = QStringEncoder("GBK").encode(text);
            EXPECT_EQ(decodeTextLines(bytes).lines, expected)
                << c.text << " with " << character.toStdString();
            EXPECT_EQ(splitTextLines(text), expected) << c.text << " with " << character.toStdString();
            EXPECT_EQ(countTextLines(QLatin1StringView(bytes)), expected.size()) << c.text;
        }
    }
}

TEST(GbkTextFile, AsciiLinesAreCopiedByteForByte) {
    QByteArray bytes("a");
    EXPECT_TRUE(appendAscii(bytes, u"1,2.5,-3"));
    EXPECT_EQ(bytes, QByteArray("a1,2.5,-3"));
    EXPECT_FALSE(appendAscii(bytes, QStringLiteral("1,交")));
    EXPECT_EQ(bytes, QByteArray("a1,2.5,-3")) << "nothing appended";
    const QStringList lines{"1,2.5", QStringLiteral("交点"), "", "x"};
    QString error;
    EXPECT_EQ(encodeGbkLines(lines, &error), QByteArray("1,2.5\r\n\xBD\xBB\xB5\xE3\r\n\r\nx\r\n"));
    EXPECT_EQ(error, QString());
    encodeGbkLines({"1", QString::fromUtf8("\xF0\x9F\x98\x80")}, &error); // an emoji has no GBK form
    EXPECT_FALSE(error.isEmpty());
}

TEST(GbkTextFile, MissingFileIsAnErrorNamingIt) {
    const TextReadResult r = readTextLines("/nonexistent/folder/x.psc");
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.error.contains("x.psc"));
}

TEST(GbkTextFile, WhatIsNoPlainFileIsRefusedInChineseWithoutWaiting) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe.txt");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // A folder, and a named pipe that no one writes to: opening it would block the reader for ever.
    for (const QString& path : {dir.path(), pipe}) {
        const TextReadResult r = readTextLines(path);
        EXPECT_FALSE(r.ok()) << path.toStdString();
        QString reason = r.error;
        reason.remove(QDir::toNativeSeparators(path));
        EXPECT_TRUE(reason.startsWith(QStringLiteral("无法读取文件："))) << r.error.toStdString();
        EXPECT_FALSE(reason.contains(QRegularExpression("[A-Za-z]"))) << r.error.toStdString();
    }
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

// splitFields gives what QString::split gives (every empty field kept, the fields not null), and
// findFields finds the same fields without copying them; it counts past the fields it keeps.
TEST(FieldSplitting, BothWaysGiveTheFieldsOfQStringSplit) {
    const QString lines[] = {QStringLiteral("1,3400123.456,500012.5,401.2"),
                             QStringLiteral("x"),
                             QStringLiteral(""),
                             QStringLiteral(","),
                             QStringLiteral(",a,,b,"),
                             QStringLiteral("点号,X,Y,Z,备注"),
                             QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12"),
                             QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,,")};
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        const QStringList expected = line.split(u',');
        const QStringList fields = splitFields(line);
        EXPECT_EQ(fields, expected);
        for (const QString& field : fields)
            EXPECT_FALSE(field.isNull());
        const FieldBounds bounds = findFields(line);
        EXPECT_EQ(bounds.count, expected.size());
        for (qsizetype i = 0; i < std::min<qsizetype>(bounds.count, FieldBounds::kKept); ++i)
            EXPECT_EQ(bounds.field(line, i), expected[i]) << i;
    }
}

// ASCII lines are copied straight into the bytes, other lines converted: a file of both kinds holds
// each line as GBK, in order.
TEST(GbkTextFile, MixedLinesEncodeEachInItsOwnWay) {
    QString error;
    const QByteArray bytes = encodeGbkLines(
        {QStringLiteral("1,2.5"), QStringLiteral("测点"), QString(), QStringLiteral("~x")}, &error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(bytes, QByteArray("1,2.5\r\n\xB2\xE2\xB5\xE3\r\n\r\n~x\r\n"));
}

// Bytes of text in UTF-16 or UTF-32, made here unit by unit (not by the converter the reader uses),
// with or without the byte-order mark in front.
QByteArray unicodeBytes(const QString& text, int unitBytes, bool littleEndian, bool mark) {
    QByteArray bytes;
    auto put = [&](char32_t code) {
        for (int i = 0; i < unitBytes; ++i) {
            const int shift = 8 * (littleEndian ? i : unitBytes - 1 - i);
            bytes.append(static_cast<char>((code >> shift) & 0xFF));
        }
    };
    if (mark)
        put(0xFEFF);
    for (const char32_t code : text.toUcs4())
        put(code); // every character of the text lies in the basic plane: one UTF-16 unit
    return bytes;
}

// Writes the bytes into a new file at `path` and returns the path.
QString writtenFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return path;
}

// A point file that another program saved in Unicode reads as the same lines as its GBK form: a
// spreadsheet's "Unicode text" (UTF-16 LE with its mark), Notepad's "Unicode big endian" and "UTF-8",
// UTF-16 without a mark, and UTF-32. Before, the file of 150 points below was "301 lines that are
// no point lines".
TEST(GbkTextFile, ReadsUnicodeFilesAsTheirText) {
    QString text = QStringLiteral("点号,X,Y,Z\r\n");
    QStringList expected{QStringLiteral("点号,X,Y,Z")};
    for (int i = 1; i <= 150; ++i) {
        const QString line = QStringLiteral("%1,%2.125,2000.500,一%1").arg(i).arg(1000 + i);
        text += line + QStringLiteral("\r\n");
        expected << line;
    }
    text += QStringLiteral("\r\nlast");
    expected << QString() << QStringLiteral("last");
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"GBK", QStringEncoder("GBK").encode(text)},
        {"UTF-8 with its mark", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"UTF-16 LE with its mark", unicodeBytes(text, 2, true, true)},
        {"UTF-16 BE with its mark", unicodeBytes(text, 2, false, true)},
        {"UTF-16 LE without a mark", unicodeBytes(text, 2, true, false)},
        {"UTF-16 BE without a mark", unicodeBytes(text, 2, false, false)},
        {"UTF-32 LE with its mark", unicodeBytes(text, 4, true, true)},
        {"UTF-32 BE with its mark", unicodeBytes(text, 4, false, true)},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const TextReadResult read =
            readTextLines(writtenFile(dir.filePath(QStringLiteral("points.txt")), c.bytes));
        EXPECT_TRUE(read.ok()) << c.what << ": " << read.error.toStdString();
        EXPECT_EQ(read.lines.join(u'|').toStdString(), expected.join(u'|').toStdString()) << c.what;
        EXPECT_EQ(decodeTextLines(c.bytes).lines.join(u'|').toStdString(), expected.join(u'|').toStdString())
            << c.what;
    }
    // ASCII text with its mark: the mark is not part of the first line.
    EXPECT_EQ(decodeTextLines(QByteArray("\xEF\xBB\xBF") + "1,2,3,4\r\n").lines, QStringList{"1,2,3,4"});
    EXPECT_EQ(decodeTextLines(unicodeBytes("1,2,3,4", 2, true, true)).lines, QStringList{"1,2,3,4"});
}

// A Unicode file cut in the middle of a character (a copy that broke off) is refused, with its
// encoding named, instead of being read with a garbled last line.
TEST(GbkTextFile, RefusesAUnicodeFileCutInACharacterAndNamesItsEncoding) {
    struct Case {
        const char* what;
        QByteArray bytes;
        QString encoding;
        int line = 2; // named in the message
    };
    const Case cases[] = {
        {"UTF-16 LE, an odd byte at the end", unicodeBytes("1,2,3,4\r\n5", 2, true, true).chopped(1),
         QStringLiteral("UTF-16 LE")},
        {"UTF-16 BE, an odd byte at the end",
         unicodeBytes("1,2,3,4\r\n5", 2, false, true) + QByteArray(1, '\0'), QStringLiteral("UTF-16 BE")},
        {"UTF-8, half a character at the end", QByteArray("\xEF\xBB\xBF") + "1,2,3,4\r\n\xE6\xB5",
         QStringLiteral("UTF-8")},
        {"UTF-8, half a character in the first line", QByteArray("\xEF\xBB\xBF") + "1,\xE6\xB5,3\r\n4\r\n",
         QStringLiteral("UTF-8"), 1},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const TextReadResult read =
            readTextLines(writtenFile(dir.filePath(QStringLiteral("cut.txt")), c.bytes));
        EXPECT_FALSE(read.ok()) << c.what;
        EXPECT_TRUE(read.error.contains(c.encoding)) << c.what << ": " << read.error.toStdString();
        EXPECT_TRUE(read.error.contains(QStringLiteral("cut.txt"))) << c.what;
        EXPECT_TRUE(read.error.contains(QStringLiteral("第%1行").arg(c.line)))
            << c.what << ": " << read.error.toStdString();
        EXPECT_TRUE(read.lines.isEmpty()) << c.what;
    }
}

// A GBK file cut in the middle of a character (its first byte alone at the end), or holding a first
// byte without its second, is refused like a Unicode one, with its encoding named. Before, GBK was read
// whatever it held: a route file cut after the first byte of "数" in "超高参数" was taken.
TEST(GbkTextFile, RefusesAGbkFileCutInACharacterAndNamesItsEncoding) {
    QStringEncoder gbk("GBK");
    const QByteArray whole =
        gbk.encode(QStringLiteral("竖曲线参数\r\n1,12000.000,412.350,0\r\n超高参数\r\n"));
    const QByteArray shu = gbk.encode(QStringLiteral("数\r\n1,"));
    const QByteArray cutAfterFirstByte = whole.left(whole.indexOf(shu) + 1);
    ASSERT_EQ(static_cast<unsigned char>(cutAfterFirstByte.back()), 0xCA); // "数" is CA FD
    const struct {
        const char* what;
        QByteArray bytes;
        int line; // named in the message
    } cases[] = {
        {"a lead byte at the end (of 竖曲线参数)", cutAfterFirstByte, 1},
        {"a lead byte before a line end", QByteArray("1,2,3\xCA\r\n4,5,6\r\n"), 1},
        {"a lead byte before a comma", QByteArray("1,2\xCA,3\r\n"), 1},
        {"a lead byte in the second line of three", QByteArray("1,2\r\n3\xCA,4\n5,6\r\n"), 2},
        {"after lines that end in a lone CR", QByteArray("1\r2\r\xCA"), 3},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const TextReadResult read =
            readTextLines(writtenFile(dir.filePath(QStringLiteral("cut.psc")), c.bytes));
        EXPECT_FALSE(read.ok()) << c.what;
        EXPECT_TRUE(read.error.contains(QStringLiteral("这是GBK编码的文件，但第%1行").arg(c.line)))
            << c.what << ": " << read.error.toStdString();
        EXPECT_TRUE(read.error.contains(QStringLiteral("cut.psc"))) << c.what;
        EXPECT_TRUE(read.lines.isEmpty()) << c.what;
        EXPECT_FALSE(decodeTextLines(c.bytes).clean) << c.what;
    }
    // The whole file, and the euro sign 0x80 of the Windows code page, read cleanly.
    EXPECT_TRUE(decodeTextLines(whole).clean);
    EXPECT_TRUE(readTextLines(writtenFile(dir.filePath(QStringLiteral("whole.psc")), whole)).ok());
    EXPECT_TRUE(decodeTextLines(QByteArray("\x80,1\r\n")).clean);
    // On the edge and taken: a last character whole without a line end after it, 0xFF and the
    // user-defined areas, which an instrument's file may hold.
    const struct {
        const char* what;
        QByteArray bytes;
    } taken[] = {
        {"ends in 数 without a line end", whole.chopped(2)},
        {"0xFF", QByteArray("1,\xFF,2\r\n")},
        {"the user-defined areas", QByteArray("\xAA\xA1,\xF8\xA1,\xA1\x40\r\n")},
    };
    for (const auto& c : taken) {
        EXPECT_TRUE(decodeTextLines(c.bytes).clean) << c.what;
        EXPECT_TRUE(readTextLines(writtenFile(dir.filePath(QStringLiteral("edge.psc")), c.bytes)).ok())
            << c.what;
    }
}

// Unicode units that are no character (a lone UTF-16 surrogate, a UTF-32 number past U+10FFFF or in
// the surrogate range) refuse the file like a cut one. Before, Qt's decoders passed them without an
// error, and the broken text could be written back in no encoding.
TEST(GbkTextFile, RefusesUnicodeUnitsThatAreNoCharacter) {
    struct Case {
        const char* what;
        QByteArray bytes;
        QString encoding;
    };
    const QByteArray line = unicodeBytes("1,2\r\n", 2, true, false);
    // Each unit that is no character stands in line 2.
    const Case cases[] = {
        {"UTF-16 LE, a lone high surrogate",
         unicodeBytes("1,2\r\n", 2, true, true) + QByteArray("\x00\xD8", 2) + line,
         QStringLiteral("UTF-16 LE")},
        {"UTF-16 BE, a lone low surrogate at the end",
         unicodeBytes("1,2\r\n", 2, false, true) + QByteArray("\xDC\x00", 2), QStringLiteral("UTF-16 BE")},
        {"UTF-32 BE, a number past U+10FFFF",
         unicodeBytes("1,2\r\n", 4, false, true) + QByteArray("\x20\x20\x20\x20", 4),
         QStringLiteral("UTF-32 BE")},
        {"UTF-32 LE, a surrogate", unicodeBytes("1,2\r\n", 4, true, true) + QByteArray("\x00\xD8\x00\x00", 4),
         QStringLiteral("UTF-32 LE")},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const TextReadResult read =
            readTextLines(writtenFile(dir.filePath(QStringLiteral("units.txt")), c.bytes));
        EXPECT_FALSE(read.ok()) << c.what;
        EXPECT_TRUE(read.error.contains(c.encoding)) << c.what << ": " << read.error.toStdString();
        EXPECT_TRUE(read.error.contains(QStringLiteral("第2行")))
            << c.what << ": " << read.error.toStdString();
    }
    // A pair of surrogates is one character, and reads.
    const TextReadResult pair =
        readTextLines(writtenFile(dir.filePath(QStringLiteral("pair.txt")),
                                  unicodeBytes("1,", 2, true, true) + QByteArray("\x3D\xD8\x00\xDE", 4)));
    EXPECT_TRUE(pair.ok()) << pair.error.toStdString();
    EXPECT_EQ(pair.lines, QStringList{QStringLiteral("1,\U0001F600")});
}

// Only the file's first U+FEFF is its byte-order mark: one after it is a character of the first line.
// Before, the decoder took it for a second mark and dropped it, so a line that began with it could not
// be written back.
TEST(GbkTextFile, AMarkAfterTheMarkIsText) {
    EXPECT_EQ(decodeTextLines(QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                                         "A\r\n"))
                  .lines,
              QStringList{QStringLiteral("\uFEFFA")});
    EXPECT_EQ(decodeTextLines(unicodeBytes(QStringLiteral("\uFEFFA"), 2, true, true)).lines,
              QStringList{QStringLiteral("\uFEFFA")});
    EXPECT_EQ(decodeTextLines(unicodeBytes(QStringLiteral("\uFEFFA"), 4, false, true)).lines,
              QStringList{QStringLiteral("\uFEFFA")});
    // UTF-16 without a mark: a U+FEFF that follows line ends is text too.
    EXPECT_EQ(decodeTextLines(QByteArray("\0\n\0\n\xFE\xFF", 6)).lines,
              (QStringList{QString(), QString(), QStringLiteral("\uFEFF")}));
}

// Zero bytes alone do not make a file UTF-16: bytes that are no text at all stay GBK, as before.
TEST(GbkTextFile, ZeroBytesAtBothOffsetsAreNoUtf16) {
    const QByteArray bytes("\x00\x00\x00\x00"
                           "1,2\r\n\x00\x00",
                           11);
    EXPECT_EQ(decodeTextLines(bytes).lines,
              (QStringList{QString(QChar(0)).repeated(4) + "1,2", QString(QChar(0)).repeated(2)}));
}

// The lines are counted before any is made: a file of more than kMostTextLines lines is refused unread,
// whatever its line ends and its encoding; a file of exactly that many is read whole. Before, a file of
// a million line ends and one more was read like any other, and 64 MB of them took gigabytes.
TEST(GbkTextFileLimits, LinesBeyondTheLimitAreRefusedUnread) {
    struct Shape {
        const char* what;
        QByteArray mark; // written before the lines
        QByteArray line; // one line with its line end
    };
    const Shape shapes[] = {
        {"empty lines, LF", {}, "\n"},
        {"empty lines, CR LF", {}, "\r\n"},
        {"empty lines, lone CR", {}, "\r"},
        {"one character a line", {}, "1\n"},
        {"a GBK character a line", {}, QStringEncoder("GBK").encode(QStringLiteral("中\r\n"))},
        {"UTF-8 with its mark", "\xEF\xBB\xBF", QStringLiteral("中\n").toUtf8()},
        {"UTF-16 LE with its mark", unicodeBytes(QString(), 2, true, true),
         unicodeBytes(QStringLiteral("1\r\n"), 2, true, false)},
    };
    QTemporaryDir dir;
    for (const Shape& shape : shapes) {
        for (const qsizetype lines : {kMostTextLines, kMostTextLines + 1}) {
            const QString path = writtenFile(dir.filePath(QStringLiteral("many.txt")),
                                             shape.mark + shape.line.repeated(lines));
            const TextReadResult read = readTextLines(path);
            if (lines <= kMostTextLines) {
                EXPECT_TRUE(read.ok()) << shape.what << ": " << read.error.toStdString();
                EXPECT_EQ(read.lines.size(), lines) << shape.what;
            } else {
                EXPECT_EQ(read.error, tooManyLinesMessage(path, lines)) << shape.what;
                EXPECT_TRUE(read.lines.isEmpty()) << shape.what;
            }
        }
    }
    const QString message = tooManyLinesMessage(dir.filePath(QStringLiteral("many.txt")), 1000001);
    EXPECT_TRUE(message.contains(QStringLiteral("many.txt"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("不超过1000000行"))) << message.toStdString();
}

// The worst a file within the size limit can be: 64 MB of line ends, 64 million lines.
TEST(GbkTextFileLimits, ALargestFileOfLineEndsIsRefusedUnread) {
    QTemporaryDir dir;
    const QString path =
        writtenFile(dir.filePath(QStringLiteral("ends.psc")), QByteArray(kLargestTextFile, '\n'));
    const TextReadResult read = readTextLines(path);
    EXPECT_EQ(read.error, tooManyLinesMessage(path, kLargestTextFile));
    EXPECT_TRUE(read.lines.isEmpty());
}

// The leading fields of a line are those splitFields gives, however many commas follow them.
TEST(FieldSplitting, LeadingFieldsAreTheFirstOfSplitFields) {
    const QString lines[] = {"", "a", "a,b", ",,", "1,2,3,4,5", " 1 , 2 ,3,", QStringLiteral("点,X,,Y")};
    for (const QString& line : lines)
        for (int most = 1; most <= 6; ++most)
            EXPECT_EQ(leadingFields(line, most), splitFields(line).mid(0, most))
                << line.toStdString() << " " << most;
    const QString commas = QStringLiteral("1,2,3,4") + QString(1000000, u',');
    EXPECT_EQ(leadingFields(commas, 4), (QStringList{"1", "2", "3", "4"}));
}
