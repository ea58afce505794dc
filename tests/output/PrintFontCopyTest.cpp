// The printing copy of the sheet's font: its character map written and read back, the characters that
// give up their glyph's name, and the copy of the real screen font read by an independent reader
// (FreeType through QRawFont, fontconfig's fc-query): the same glyphs, a family of its own, and every
// glyph named by the character text uses when a PDF writer looks the glyph up from U+0000 upwards.

#include "output/PrintFontCopy.h"
#include "../analysis/AnalysedSectionFixture.h"
#include "output/PrintFonts.h"

#include "analysis/TextDrawingContext.h"

#include <QFile>
#include <QPainterPath>
#include <QProcess>
#include <QRawFont>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace ostrel::test {
namespace {

// The cmap with its list of subtables cut to the basic-plane (format 4) one under Windows Unicode,
// which stays where it is: what a font with no other subtable holds. Empty when there is none.
QByteArray withOnlyTheBasicPlaneSubtable(const QByteArray& cmap) {
    const auto u16 = [&](int at) { return (quint8(cmap[at]) << 8) | quint8(cmap[at + 1]); };
    for (int k = 0; k < u16(2); ++k) {
        const int record = 4 + 8 * k;
        if (u16(record) == 3 && u16(record + 2) == 1) {
            QByteArray cut = cmap;
            cut.replace(0, 12, QByteArray("\0\0\0\1", 4) + cmap.mid(record, 8));
            return cut;
        }
    }
    return QByteArray();
}

TEST(PrintFontCopy, ACharacterMapReadsBackAsItWasWritten) {
    CharacterMap map;
    for (char32_t c = 0x20; c < 0x7F; ++c)
        map[c] = c - 0x1D; // consecutive glyphs: one group, one delta segment
    const quint32 scattered[] = {901, 17, 4000, 4001, 12, 65000};
    for (char32_t c = 0x4E00; c < 0x4E06; ++c)
        map[c] = scattered[c - 0x4E00]; // glyphs out of order: through the glyph array
    map[0x9762] = 2345;
    map[0xFFFD] = 3;
    map[0x20000] = 60000; // beyond the basic plane: only in format 12
    const QByteArray cmap = writeCharacterMap(map, QByteArray());

    EXPECT_EQ(readCharacterMap(cmap), map);

    // The basic-plane subtable on its own gives the same map without the character beyond it.
    const QByteArray basic = withOnlyTheBasicPlaneSubtable(cmap);
    ASSERT_FALSE(basic.isEmpty()) << "a format 4 subtable under Windows Unicode";
    CharacterMap inBasicPlane = map;
    inBasicPlane.erase(0x20000);
    EXPECT_EQ(readCharacterMap(basic), inBasicPlane);
}

TEST(PrintFontCopy, AMalformedCharacterMapIsRefusedNotReadBeyondItsEnd) {
    CharacterMap map{{0x41, 36}, {0x9762, 2345}, {0x20000, 9}};
    const QByteArray cmap = writeCharacterMap(map, QByteArray());
    for (qsizetype cut = 0; cut < cmap.size(); ++cut)
        EXPECT_NE(readCharacterMap(cmap.left(cut)), map) << "cut at " << cut;
    // A subtable that lies beyond the table's end.
    EXPECT_EQ(readCharacterMap(QByteArray("\0\0\0\1\0\3\0\12\xff\xff\xff\xf0", 12)), std::nullopt);
}

struct SharingCase {
    const char* what;
    std::vector<char32_t> sharing; // characters of one glyph
    std::vector<char32_t> borrowing;
};

void PrintTo(const SharingCase& c, std::ostream* out) {
    *out << c.what;
}

class BorrowingCharacters : public ::testing::TestWithParam<SharingCase> {};

TEST_P(BorrowingCharacters, TheCharacterTextUsesNamesTheGlyph) {
    CharacterMap map{{0x41, 36}}; // a glyph of its own stays out of it
    for (const char32_t c : GetParam().sharing)
        map[c] = 7;
    EXPECT_EQ(borrowingCharacters(map), GetParam().borrowing);
}

INSTANTIATE_TEST_SUITE_P(
    Glyphs, BorrowingCharacters,
    ::testing::Values(SharingCase{"Kangxi radical 面", {0x2FAF, 0x9762}, {0x2FAF}},
                      SharingCase{"radical supplement 车 (no decomposition)", {0x2ECB, 0x8F66}, {0x2ECB}},
                      SharingCase{"two radicals and 尢", {0x2E90, 0x2F2A, 0x5C22}, {0x2E90, 0x2F2A}},
                      SharingCase{
                          "radical, 兀 and its compatibility twin", {0x2E8E, 0x5140, 0xFA0C}, {0x2E8E}},
                      SharingCase{"Kanbun 一", {0x3192, 0x4E00}, {0x3192}},
                      SharingCase{"ideographic space over the em space", {0x2003, 0x3000}, {0x2003}},
                      SharingCase{"full-width tilde over the wave dash", {0x301C, 0xFF5E}, {0x301C}},
                      SharingCase{"space below the no-break space", {0x20, 0xA0}, {}},
                      SharingCase{"不 below its compatibility twin", {0x4E0D, 0xF967}, {}},
                      SharingCase{"circled digits", {0x2460, 0x2780}, {}},
                      SharingCase{"radicals only", {0x2EAB, 0x2EB2}, {}}),
    [](const ::testing::TestParamInfo<SharingCase>& info) { return std::to_string(info.index); });

// The tables of the screen font's face.
FontTables screenFaceTables(QFont::Weight weight) {
    QFont font(QString::fromLatin1(kSongtiFamily));
    font.setWeight(weight);
    const QRawFont face = QRawFont::fromFont(font);
    FontTables tables;
    for (const char* tag : {"BASE", "CFF ", "GDEF", "GPOS", "GSUB", "OS/2", "VORG", "cmap", "head", "hhea",
                            "hmtx", "maxp", "name", "post", "vhea", "vmtx"})
        tables[QByteArray(tag)] = face.fontTable(tag);
    return tables;
}

// For every glyph of the face, the lowest basic-plane character that maps to it: the one a PDF writer
// that looks a glyph up from U+0000 upwards names the glyph by.
std::map<quint32, char32_t> firstCharacters(const QRawFont& face) {
    QString plane;
    for (char32_t c = 1; c < 0xFFFF; ++c)
        if (!QChar::isSurrogate(c))
            plane.append(QChar(static_cast<char16_t>(c)));
    const QList<quint32> glyphs = face.glyphIndexesForString(plane);
    std::map<quint32, char32_t> first;
    for (qsizetype k = 0; k < plane.size() && k < glyphs.size(); ++k)
        first.emplace(glyphs[k], plane[k].unicode()); // the first one stays
    return first;
}

TEST(PrintFontCopy, TheScreenFontsCopyKeepsItsGlyphsAndNamesEachByTheCharacterShown) {
    ensureGuiApplication();
    QFont screenFont(QString::fromLatin1(kSongtiFamily));
    screenFont.setPixelSize(24);
    const QRawFont original = QRawFont::fromFont(screenFont);
    ASSERT_EQ(original.familyName(), QString::fromLatin1(kSongtiFamily)) << "fonts-noto-cjk is installed";
    QString error;
    const std::optional<QByteArray> copy =
        fontCopyForPrinting(screenFaceTables(QFont::Normal), QStringLiteral("Test Copy Serif"), &error);
    ASSERT_TRUE(copy) << error.toStdString();
    const QRawFont face(*copy, 24);
    ASSERT_TRUE(face.isValid());
    EXPECT_EQ(face.familyName(), QStringLiteral("Test Copy Serif"));

    // The characters of the sheet's captions whose glyph the font shares with a radical.
    const QString shown = QStringLiteral("面米工方欠比高白石目日大口车门页见");
    const QList<quint32> originalGlyphs = original.glyphIndexesForString(shown);
    EXPECT_EQ(face.glyphIndexesForString(shown), originalGlyphs) << "the same glyphs for the same text";
    const std::map<quint32, char32_t> namedInOriginal = firstCharacters(original);
    const std::map<quint32, char32_t> namedInCopy = firstCharacters(face);
    for (qsizetype k = 0; k < shown.size(); ++k) {
        const std::string character = QString(shown[k]).toStdString();
        EXPECT_NE(namedInOriginal.at(originalGlyphs[k]), shown[k].unicode())
            << "the original names the glyph of " << character << " by a radical";
        EXPECT_EQ(namedInCopy.at(originalGlyphs[k]), shown[k].unicode()) << character;
        EXPECT_EQ(face.pathForGlyph(originalGlyphs[k]), original.pathForGlyph(originalGlyphs[k]))
            << character;
    }
    EXPECT_EQ(face.glyphIndexesForString(QStringLiteral("\u2FAF")).value(0), 0u)
        << "the radical has no glyph";

    // The basic plane has a subtable of its own too, as programs that read no other one want it.
    const QByteArray cmap = face.fontTable("cmap");
    const std::optional<CharacterMap> all = readCharacterMap(cmap);
    ASSERT_TRUE(all);
    CharacterMap basicPlane;
    for (const auto& [c, glyph] : *all)
        if (c < 0xFFFF)
            basicPlane[c] = glyph;
    EXPECT_EQ(readCharacterMap(withOnlyTheBasicPlaneSubtable(cmap)), basicPlane);

    // fontconfig reads the copy as a font of its own family.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("copy.otf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(*copy), copy->size());
    file.close();
    QProcess query;
    query.start(QStringLiteral("fc-query"), {QStringLiteral("--format=%{family}|%{style}"), file.fileName()});
    ASSERT_TRUE(query.waitForFinished(60000));
    const QStringList familyAndStyle = QString::fromUtf8(query.readAllStandardOutput()).split(u'|');
    ASSERT_EQ(familyAndStyle.size(), 2);
    EXPECT_EQ(familyAndStyle[0], QStringLiteral("Test Copy Serif"));
    EXPECT_TRUE(familyAndStyle[1].split(u',').contains(QStringLiteral("Regular")))
        << familyAndStyle[1].toStdString();
}

TEST(PrintFonts, AFamilyTheMachineLacksIsSaidInTheProgramsWords) {
    ensureGuiApplication();
    const QString problem =
        registerPrintCopies(QStringLiteral("No Such Family Anywhere"), QStringLiteral("X"));
    EXPECT_TRUE(problem.contains(QStringLiteral("系统中没有字体"))) << problem.toStdString();
    EXPECT_EQ(printedSongtiFamily(), QString::fromLatin1(kPrintSongtiFamily));
    EXPECT_EQ(takePrintFontProblem(), QString()) << "the copy of the real font was made";
}

} // namespace
} // namespace ostrel::test
