#include "output/PrintFontCopy.h"

#include "output/ByteReader.h"

#include <QList>

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>
#include <tuple>

namespace ostrel {

namespace {

void put16(QByteArray& out, quint32 value) {
    out.append(static_cast<char>((value >> 8) & 0xFF));
    out.append(static_cast<char>(value & 0xFF));
}

void put32(QByteArray& out, quint32 value) {
    put16(out, value >> 16);
    put16(out, value & 0xFFFF);
}

void set32(QByteArray& out, qsizetype at, quint32 value) {
    for (int k = 0; k < 4; ++k)
        out[at + k] = static_cast<char>((value >> (24 - 8 * k)) & 0xFF);
}

constexpr char32_t kLastCodePoint = 0x10FFFF;

// ---- Reading the character map ----

bool isUnicodeEncoding(quint32 platform, quint32 encoding) {
    return platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
}

// A format 12 subtable: groups of consecutive characters with consecutive glyphs, in rising order.
std::optional<CharacterMap> readFormat12(const ByteReader& table, qint64 at) {
    if (!table.has(at, 16))
        return std::nullopt;
    const qint64 groups = table.u32be(at + 12);
    if (!table.has(at + 16, groups * 12))
        return std::nullopt;
    CharacterMap map;
    qint64 previousEnd = -1;
    for (qint64 k = 0; k < groups; ++k) {
        const qint64 group = at + 16 + 12 * k;
        const qint64 first = table.u32be(group);
        const qint64 last = table.u32be(group + 4);
        const quint32 firstGlyph = table.u32be(group + 8);
        // Groups that overlap or run backwards are no character map (and could make it endless).
        if (first <= previousEnd || last < first || last > kLastCodePoint)
            return std::nullopt;
        for (qint64 c = first; c <= last; ++c)
            map[static_cast<char32_t>(c)] = firstGlyph + static_cast<quint32>(c - first);
        previousEnd = last;
    }
    return map;
}

// A format 4 subtable: segments of the basic plane, each mapped by a delta or through a glyph array.
std::optional<CharacterMap> readFormat4(const ByteReader& table, qint64 at) {
    if (!table.has(at, 14))
        return std::nullopt;
    const qint64 segments = table.u16be(at + 6) / 2;
    const qint64 ends = at + 14;
    const qint64 starts = ends + 2 * segments + 2;
    const qint64 deltas = starts + 2 * segments;
    const qint64 rangeOffsets = deltas + 2 * segments;
    if (!table.has(at, rangeOffsets + 2 * segments - at))
        return std::nullopt;
    CharacterMap map;
    qint64 previousEnd = -1;
    for (qint64 k = 0; k < segments; ++k) {
        const qint64 first = table.u16be(starts + 2 * k);
        const qint64 last = table.u16be(ends + 2 * k);
        if (first <= previousEnd || last < first)
            return std::nullopt;
        previousEnd = last;
        const quint32 delta = table.u16be(deltas + 2 * k);
        const qint64 rangeOffset = table.u16be(rangeOffsets + 2 * k);
        for (qint64 c = first; c <= last && c < 0xFFFF; ++c) {
            quint32 glyph = 0;
            if (rangeOffset == 0) {
                glyph = (static_cast<quint32>(c) + delta) & 0xFFFF;
            } else {
                const qint64 entry = rangeOffsets + 2 * k + rangeOffset + 2 * (c - first);
                if (!table.has(entry, 2))
                    return std::nullopt;
                glyph = table.u16be(entry);
                if (glyph != 0)
                    glyph = (glyph + delta) & 0xFFFF;
            }
            if (glyph != 0)
                map[static_cast<char32_t>(c)] = glyph;
        }
    }
    return map;
}

// The offset of the first subtable of `format` under a Unicode encoding, or -1.
qint64 unicodeSubtable(const ByteReader& table, quint32 format) {
    if (!table.has(0, 4))
        return -1;
    const qint64 records = table.u16be(2);
    if (!table.has(4, 8 * records))
        return -1;
    for (qint64 k = 0; k < records; ++k) {
        const qint64 record = 4 + 8 * k;
        const qint64 at = table.u32be(record + 4);
        if (isUnicodeEncoding(table.u16be(record), table.u16be(record + 2)) && table.has(at, 2) &&
            table.u16be(at) == format)
            return at;
    }
    return -1;
}

// ---- Which character names a shared glyph ----

bool isRadical(char32_t c) {
    return c >= 0x2E80 && c <= 0x2FDF; // CJK Radicals Supplement and Kangxi Radicals
}

// The one character that `c` stands for by its compatibility decomposition, if it is one other one.
std::optional<char32_t> ordinaryFormOf(char32_t c) {
    const QList<uint> form = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KC).toUcs4();
    if (form.size() == 1 && form.front() != c)
        return static_cast<char32_t>(form.front());
    return std::nullopt;
}

// Forms a Chinese keyboard types, where the font gives their glyph to a rarer character below them:
// the ideographic space (the em space), the full-width solidus (the division slash), grave accent
// (the reversed prime) and tilde (the wave dash), and the en dash (the figure dash).
constexpr std::array<char32_t, 5> kTypedForms{0x3000, 0xFF0F, 0xFF40, 0xFF5E, 0x2013};

// The character that names a glyph shared by `sharing` (in rising order, at least two).
char32_t namingCharacter(const std::vector<char32_t>& sharing) {
    std::vector<char32_t> candidates;
    std::copy_if(sharing.begin(), sharing.end(), std::back_inserter(candidates),
                 [](char32_t c) { return !isRadical(c); });
    if (candidates.empty())
        candidates = sharing;
    for (const char32_t c : sharing) {
        const std::optional<char32_t> ordinary = ordinaryFormOf(c);
        if (ordinary && std::find(candidates.begin(), candidates.end(), *ordinary) != candidates.end())
            return *ordinary;
    }
    for (const char32_t typed : kTypedForms)
        if (std::find(candidates.begin(), candidates.end(), typed) != candidates.end())
            return typed;
    return candidates.front();
}

// ---- Writing the character map ----

QByteArray format12Subtable(const CharacterMap& map) {
    struct Group {
        char32_t first, last;
        quint32 firstGlyph;
    };
    std::vector<Group> groups;
    for (const auto& [c, glyph] : map) {
        if (!groups.empty() && groups.back().last + 1 == c &&
            groups.back().firstGlyph + (c - groups.back().first) == glyph)
            groups.back().last = c;
        else
            groups.push_back({c, c, glyph});
    }
    QByteArray out;
    put16(out, 12);
    put16(out, 0);
    put32(out, static_cast<quint32>(16 + 12 * groups.size()));
    put32(out, 0); // language
    put32(out, static_cast<quint32>(groups.size()));
    for (const Group& g : groups) {
        put32(out, g.first);
        put32(out, g.last);
        put32(out, g.firstGlyph);
    }
    return out;
}

// The basic plane as format 4: one segment per run of consecutive characters, mapped by a delta when
// its glyphs are consecutive too, else through the glyph array; then the closing segment at U+FFFF.
// Empty when it does not fit the subtable's 16-bit length.
QByteArray format4Subtable(const CharacterMap& map) {
    struct Segment {
        quint32 first, last, delta = 0;
        std::vector<quint32> glyphs; // empty: mapped by the delta
    };
    std::vector<Segment> segments;
    std::vector<std::vector<quint32>> runGlyphs;
    for (const auto& [c, glyph] : map) {
        if (c >= 0xFFFF || glyph > 0xFFFF)
            continue;
        if (segments.empty() || segments.back().last + 1 != c) {
            segments.push_back({c, c, 0, {}});
            runGlyphs.push_back({});
        }
        segments.back().last = c;
        runGlyphs.back().push_back(glyph);
    }
    for (size_t k = 0; k < segments.size(); ++k) {
        Segment& s = segments[k];
        const std::vector<quint32>& glyphs = runGlyphs[k];
        bool consecutive = true;
        for (size_t i = 1; i < glyphs.size() && consecutive; ++i)
            consecutive = glyphs[i] == glyphs[0] + i;
        s.delta = (glyphs[0] - s.first) & 0xFFFF;
        if (!consecutive) {
            s.delta = 0;
            s.glyphs = glyphs;
        }
    }
    segments.push_back({0xFFFF, 0xFFFF, 1, {}});

    const auto count = static_cast<quint32>(segments.size());
    const int entrySelector = std::bit_width(count) - 1;
    const quint32 searchRange = 2u << entrySelector;
    QByteArray arrays;
    for (const Segment& s : segments)
        put16(arrays, s.last);
    put16(arrays, 0); // reserved
    for (const Segment& s : segments)
        put16(arrays, s.first);
    for (const Segment& s : segments)
        put16(arrays, s.delta);
    QByteArray glyphArray;
    for (quint32 k = 0; k < count; ++k) {
        const Segment& s = segments[k];
        // The offset from this entry of the range offsets to the segment's first glyph in the array.
        put16(arrays, s.glyphs.empty() ? 0 : 2 * (count - k) + static_cast<quint32>(glyphArray.size()));
        for (const quint32 glyph : s.glyphs)
            put16(glyphArray, glyph);
    }
    const qsizetype length = 14 + arrays.size() + glyphArray.size();
    if (length > 0xFFFF)
        return QByteArray();
    QByteArray out;
    put16(out, 4);
    put16(out, static_cast<quint32>(length));
    put16(out, 0); // language
    put16(out, 2 * count);
    put16(out, searchRange);
    put16(out, static_cast<quint32>(entrySelector));
    put16(out, 2 * count - searchRange);
    return out + arrays + glyphArray;
}

// The original's variation sequences subtable (format 14), whose offsets are its own: copied as it is.
QByteArray variationSequences(const QByteArray& original) {
    const ByteReader table(original);
    const qint64 at = unicodeSubtable(table, 14);
    if (at < 0 || !table.has(at, 6))
        return QByteArray();
    const qint64 length = table.u32be(at + 2);
    return table.has(at, length) ? table.bytes(at, length) : QByteArray();
}

// ---- Names ----

struct NameRecord {
    quint32 platform, encoding, language, nameId;
    QByteArray text;
    bool operator<(const NameRecord& o) const {
        return std::tie(platform, encoding, language, nameId) <
               std::tie(o.platform, o.encoding, o.language, o.nameId);
    }
};

constexpr quint32 kWindows = 3, kUnicodeBmp = 1, kEnglishUs = 0x409;
constexpr quint32 kFamilyName = 1, kSubfamilyName = 2, kFullName = 4;

// Names that tie a face to its family: family, unique id, full name, typographic family and
// subfamily, compatible full name, WWS family and subfamily.
bool namesTheFamily(quint32 nameId) {
    return nameId == 1 || nameId == 3 || nameId == 4 || nameId == 16 || nameId == 17 || nameId == 18 ||
           nameId == 21 || nameId == 22;
}

QByteArray utf16BigEndian(const QString& text) {
    QByteArray out;
    for (const QChar c : text)
        put16(out, c.unicode());
    return out;
}

QString fromUtf16BigEndian(const QByteArray& bytes) {
    QString text;
    for (qsizetype k = 0; k + 1 < bytes.size(); k += 2)
        text.append(QChar(
            static_cast<char16_t>((static_cast<quint8>(bytes[k]) << 8) | static_cast<quint8>(bytes[k + 1]))));
    return text;
}

// ---- The font file ----

quint32 checksum(const QByteArray& data) {
    quint32 sum = 0;
    for (qsizetype k = 0; k < data.size(); k += 4) {
        quint32 word = 0;
        for (int i = 0; i < 4; ++i)
            word = (word << 8) | (k + i < data.size() ? static_cast<quint8>(data[k + i]) : 0u);
        sum += word;
    }
    return sum;
}

constexpr qsizetype kHeadChecksumAdjustment = 8;
constexpr qsizetype kHeadLength = 54;

} // namespace

std::optional<CharacterMap> readCharacterMap(const QByteArray& cmap) {
    const ByteReader table(cmap);
    if (const qint64 at = unicodeSubtable(table, 12); at >= 0)
        return readFormat12(table, at);
    if (const qint64 at = unicodeSubtable(table, 4); at >= 0)
        return readFormat4(table, at);
    return std::nullopt;
}

std::vector<char32_t> borrowingCharacters(const CharacterMap& map) {
    std::map<quint32, std::vector<char32_t>> byGlyph;
    for (const auto& [c, glyph] : map)
        if (glyph != 0)
            byGlyph[glyph].push_back(c);
    std::vector<char32_t> borrowing;
    for (const auto& [glyph, sharing] : byGlyph) {
        if (sharing.size() < 2)
            continue;
        const char32_t naming = namingCharacter(sharing);
        for (const char32_t c : sharing)
            if (c < naming)
                borrowing.push_back(c);
    }
    std::sort(borrowing.begin(), borrowing.end());
    return borrowing;
}

QByteArray writeCharacterMap(const CharacterMap& map, const QByteArray& original) {
    const QByteArray basicPlane = format4Subtable(map);
    const QByteArray allPlanes = format12Subtable(map);
    const QByteArray sequences = variationSequences(original);

    struct Record {
        quint32 platform, encoding;
        const QByteArray* subtable;
    };
    std::vector<Record> records;
    if (!basicPlane.isEmpty())
        records.push_back({0, 3, &basicPlane});
    records.push_back({0, 4, &allPlanes});
    if (!sequences.isEmpty())
        records.push_back({0, 5, &sequences});
    if (!basicPlane.isEmpty())
        records.push_back({3, 1, &basicPlane});
    records.push_back({3, 10, &allPlanes});

    // Each subtable once, after the records; records of the same subtable share its offset.
    QByteArray out;
    put16(out, 0);
    put16(out, static_cast<quint32>(records.size()));
    std::map<const QByteArray*, quint32> offsets;
    quint32 next = static_cast<quint32>(4 + 8 * records.size());
    for (const QByteArray* subtable : {&basicPlane, &allPlanes, &sequences})
        if (!subtable->isEmpty()) {
            offsets[subtable] = next;
            next += static_cast<quint32>(subtable->size());
        }
    for (const Record& r : records) {
        put16(out, r.platform);
        put16(out, r.encoding);
        put32(out, offsets.at(r.subtable));
    }
    for (const QByteArray* subtable : {&basicPlane, &allPlanes, &sequences})
        out += *subtable;
    return out;
}

std::optional<QByteArray> renamedNameTable(const QByteArray& name, const QString& family) {
    const ByteReader table(name);
    if (!table.has(0, 6))
        return std::nullopt;
    const qint64 count = table.u16be(2);
    const qint64 strings = table.u16be(4);
    if (!table.has(6, 12 * count))
        return std::nullopt;
    std::vector<NameRecord> records;
    QString subfamily;
    for (qint64 k = 0; k < count; ++k) {
        const qint64 at = 6 + 12 * k;
        NameRecord r{table.u16be(at), table.u16be(at + 2), table.u16be(at + 4), table.u16be(at + 6), {}};
        const qint64 length = table.u16be(at + 8);
        const qint64 offset = strings + table.u16be(at + 10);
        if (!table.has(offset, length))
            return std::nullopt;
        r.text = table.bytes(offset, length);
        if (r.platform == kWindows && r.encoding == kUnicodeBmp && r.language == kEnglishUs &&
            r.nameId == kSubfamilyName)
            subfamily = fromUtf16BigEndian(r.text);
        // Language-tag records (format 1) refer to a list this table does not keep.
        if (!namesTheFamily(r.nameId) && r.language < 0x8000)
            records.push_back(std::move(r));
    }
    const QString fullName = subfamily.isEmpty() ? family : family + u' ' + subfamily;
    records.push_back({kWindows, kUnicodeBmp, kEnglishUs, kFamilyName, utf16BigEndian(family)});
    records.push_back({kWindows, kUnicodeBmp, kEnglishUs, kFullName, utf16BigEndian(fullName)});
    std::sort(records.begin(), records.end());

    QByteArray out;
    QByteArray storage;
    put16(out, 0);
    put16(out, static_cast<quint32>(records.size()));
    put16(out, static_cast<quint32>(6 + 12 * records.size()));
    for (const NameRecord& r : records) {
        put16(out, r.platform);
        put16(out, r.encoding);
        put16(out, r.language);
        put16(out, r.nameId);
        put16(out, static_cast<quint32>(r.text.size()));
        put16(out, static_cast<quint32>(storage.size()));
        storage += r.text;
    }
    if (storage.size() > 0xFFFF)
        return std::nullopt;
    return out + storage;
}

QByteArray assembleFont(const FontTables& tables) {
    const auto count = static_cast<quint32>(tables.size());
    const int entrySelector = count > 0 ? std::bit_width(count) - 1 : 0;
    const quint32 searchRange = 16u << entrySelector;
    const bool outlinesInCff = tables.count("CFF ") > 0 || tables.count("CFF2") > 0;

    // The head table counts with a zero checksum adjustment, which is set once the file is whole.
    FontTables stored = tables;
    if (auto head = stored.find("head"); head != stored.end() && head->second.size() >= kHeadLength)
        set32(head->second, kHeadChecksumAdjustment, 0);

    qsizetype size = 12 + 16 * static_cast<qsizetype>(count);
    for (const auto& [tag, table] : stored)
        size += (table.size() + 3) / 4 * 4;
    QByteArray font;
    font.reserve(size); // one buffer: a CJK font is tens of megabytes
    put32(font, outlinesInCff ? 0x4F54544F /* "OTTO" */ : 0x00010000);
    put16(font, count);
    put16(font, searchRange);
    put16(font, static_cast<quint32>(entrySelector));
    put16(font, count * 16 - searchRange);
    qsizetype offset = 12 + 16 * static_cast<qsizetype>(count);
    qsizetype headAt = -1;
    for (const auto& [tag, table] : stored) {
        if (tag == "head" && table.size() >= kHeadLength)
            headAt = offset;
        font.append(tag.leftJustified(4, ' ', true));
        put32(font, checksum(table));
        put32(font, static_cast<quint32>(offset));
        put32(font, static_cast<quint32>(table.size()));
        offset += (table.size() + 3) / 4 * 4;
    }
    for (const auto& [tag, table] : stored) {
        font += table;
        font.append(QByteArray((4 - table.size() % 4) % 4, '\0'));
    }
    if (headAt >= 0)
        set32(font, headAt + kHeadChecksumAdjustment, 0xB1B0AFBAu - checksum(font));
    return font;
}

std::optional<QByteArray> fontCopyForPrinting(FontTables tables, const QString& family, QString* error) {
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (tables["head"].size() < kHeadLength)
        return fail(QStringLiteral("字体缺少文件头"));
    std::optional<CharacterMap> map = readCharacterMap(tables["cmap"]);
    if (!map)
        return fail(QStringLiteral("字体的字符表无法读取"));
    const std::optional<QByteArray> name = renamedNameTable(tables["name"], family);
    if (!name)
        return fail(QStringLiteral("字体的名称表无法读取"));
    for (const char32_t c : borrowingCharacters(*map))
        map->erase(c);
    tables["cmap"] = writeCharacterMap(*map, tables["cmap"]);
    tables["name"] = *name;
    tables.erase("DSIG"); // a signature of the original would not fit the copy
    return assembleFont(tables);
}

} // namespace ostrel
