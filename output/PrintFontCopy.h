#pragma once
// A copy of an OpenType font face whose character map names every glyph by the character that text
// uses for it, for the printed pages.
//
// Why: the CJK fonts give one glyph to several characters. 面 (U+9762) and the Kangxi radical ⾯
// (U+2FAF) share a glyph, and so do 车 and the radical ⻋ (U+2ECB), or the ideographic space and the
// em space. A PDF writer keeps only the glyphs of a text and finds the text of each glyph again by
// looking it up in the font's character map from U+0000 upwards (Qt's does); it takes the first
// character it meets, the radical, and a printed sheet's text layer reads "断⾯桩号", so that a search
// of the archived PDF for "断面桩号" or "面积" finds nothing. The copy leaves those characters out of
// its character map, so the character text uses is the first that names the glyph. Its glyphs,
// metrics and layout tables are the original's: it draws the same pixels.
//
// The routines read and write the font's tables as bytes (big-endian, as OpenType stores them) and
// check every offset and length they read: a table that is not what it claims to be gives an error,
// never a read outside it.

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace ostrel {

// A font's tables by their four-letter tags ("cmap", "CFF ", ...).
using FontTables = std::map<QByteArray, QByteArray>;

// A character map: code point to glyph index.
using CharacterMap = std::map<char32_t, quint32>;

// The Unicode character map of a 'cmap' table: its format 12 subtable (all planes), else its
// format 4 one (the basic plane). Nothing when the table holds neither or is cut short.
std::optional<CharacterMap> readCharacterMap(const QByteArray& cmap);

// The characters that take over the name of a glyph from the character text uses: of the characters
// that share a glyph, every one below the character that names it. The naming character is, in this
// order: one that is not a radical (U+2E80 to U+2FDF) when there is one; the ordinary form that
// another of them stands for (its compatibility decomposition, as ⾯ stands for 面, or the no-break
// space for the space); the form a Chinese keyboard types (the ideographic space, the full-width
// solidus, grave accent and tilde, the en dash); else the lowest of them.
std::vector<char32_t> borrowingCharacters(const CharacterMap& map);

// A 'cmap' table for the map: a format 4 subtable for the basic plane (left out when the plane needs
// more than a format 4 subtable can hold), a format 12 one for all planes, and the variation
// sequences (format 14) of `original` when it has them.
QByteArray writeCharacterMap(const CharacterMap& map, const QByteArray& original);

// The 'name' table of the copy: the original's records, but its family is `family` (name 1, with the
// full name 4 made from it) and the names that tie it to the original family (3, 16, 17, 18, 21, 22)
// are left out. Nothing when the original table is cut short.
std::optional<QByteArray> renamedNameTable(const QByteArray& name, const QString& family);

// An OpenType font file of the tables, with the table directory, the tables' checksums and the
// head table's checksum adjustment.
QByteArray assembleFont(const FontTables& tables);

// The copy of a face given by its tables, with its family renamed to `family`. Nothing, and the reason
// in `error`, when the tables lack a character map, a name or a head table, or one of them is cut short.
std::optional<QByteArray> fontCopyForPrinting(FontTables tables, const QString& family, QString* error);

} // namespace ostrel
