// The instrument buffer file: what "打开" reads into the buffer, saved as "保存" writes it and opened
// again, is the same text, also where the file's bytes are no GBK text.

#include "SectionTestFolder.h"

#include "section/InstrumentBufferFile.h"
#include "state/TextFile.h"

#include <QDir>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

struct RoundTrip {
    const char* name;
    QByteArray file; // what the instrument or another program wrote
    QString opened;  // what "打开" shows
    bool savedAsGbk; // whether "保存" keeps GBK or writes UTF-8 with its mark
};

void PrintTo(const RoundTrip& c, std::ostream* out) {
    *out << c.name;
}

class BufferFileRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(BufferFileRoundTrip, OpensTheSameTextAfterASave) {
    const RoundTrip& c = GetParam();
    test::SectionTestFolder folder;
    const QString in = QDir(folder.root()).filePath("in.txt");
    const QString out = QDir(folder.root()).filePath("out.txt");
    folder.writeBytes(in, c.file);
    const InstrumentBufferRead read = readInstrumentBufferFile(in);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.text, c.opened);

    const QByteArray saved = instrumentBufferFileBytes(read.text);
    EXPECT_EQ(saved.startsWith("\xEF\xBB\xBF"), !c.savedAsGbk);
    EXPECT_EQ(textEncodingOf(saved), c.savedAsGbk ? TextEncoding::Gbk : TextEncoding::Utf8);
    folder.writeBytes(out, saved);
    const InstrumentBufferRead again = readInstrumentBufferFile(out);
    ASSERT_TRUE(again.ok()) << again.error.toStdString();
    EXPECT_EQ(again.text, read.text);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BufferFileRoundTrip,
    ::testing::Values(
        RoundTrip{"GbkLines", QByteArray("A\r\n\r\nB\nC\xb2\xe2\r\n \r\n"),
                  QString::fromUtf8("A\r\nB\r\nC测\r\n \r\n"), true},
        // A byte FF and the user-defined GBK character FE 60 open as private-use characters,
        // which GBK writes back as FF FE 60: a UTF-16 byte-order mark.
        RoundTrip{"BytesBeginningLikeAUtf16Mark", QByteArray("\r\xff\xfe\x60"),
                  QStringView(u"\uF8F5\uE825\r\n").toString(), false},
        // "锘" and "縴" in GBK are EF BB BF 79, a UTF-8 byte-order mark and "y".
        RoundTrip{"TextBeginningLikeAUtf8Mark", QByteArray("\r\xef\xbb\xbf\x79\x0c"),
                  QStringView(u"\u9518\u7E34\f\r\n").toString(), false},
        // A NUL character written in GBK is a zero byte, which reads as UTF-16.
        RoundTrip{"NulCharacter", QByteArray("\0", 1), QString(QChar(0)) + QStringLiteral("\r\n"), false},
        // From Unicode files: characters GBK has no form for, the Hangul "한" and the word
        // joiner U+2060 (which the GBK encoder drops without a trace).
        RoundTrip{"CharactersWithoutAGbkForm",
                  QByteArray("\xEF\xBB\xBF"
                             "A\xED\x95\x9C"
                             "B\r\n"),
                  QStringView(u"A\uD55CB\r\n").toString(), false},
        RoundTrip{"WordJoiner",
                  QByteArray("\xFF\xFE"
                             "1\0\x60\x20"
                             "2\0",
                             8),
                  QStringView(u"1\u20602\r\n").toString(), false},
        // UTF-16 without a mark whose only text is U+FEFF: saved in UTF-8 after a mark of its own.
        RoundTrip{"ZeroWidthNoBreakSpace", QByteArray("\0\n\0\n\xFE\xFF", 6),
                  QStringView(u"\uFEFF\r\n").toString(), false},
        RoundTrip{"ByteFFAmongGbkText", QByteArray("1,\xb2\xe2\xff,2\r\n"),
                  QStringView(u"1,\u6D4B\uF8F5,2\r\n").toString(), true}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

// A GBK buffer file is the text and one CR LF more, byte for byte.
TEST(BufferFileBytes, GbkTextIsWrittenAsItIs) {
    EXPECT_EQ(instrumentBufferFileBytes(QString::fromUtf8("1,测,2\r\n")), QByteArray("1,\xb2\xe2,2\r\n\r\n"));
}

} // namespace
} // namespace ostrel
