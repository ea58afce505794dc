#pragma once
// The program's own text files: GBK, CR LF line ends, fields separated by ",".
//
// Reading accepts CR LF, LF and a lone CR as line ends; a final line end does not make an extra
// empty line. A file that another program saved in Unicode is read as well: UTF-8, UTF-16 or UTF-32
// with a byte-order mark at its start (Notepad's "Unicode" and "UTF-8", a spreadsheet's "Unicode
// text"), and UTF-16 without one, which shows by its zero bytes (GBK never writes a zero byte). Every
// reader of the program reads through here, so they all take the same files. Writing is always GBK
// and goes through the whole-or-nothing writes of AtomicFile.h, so a failure or a crash never leaves
// a half-written file.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <functional>

namespace ostrel {

struct TextReadResult {
    QStringList lines;
    QString error; // empty when the file was read
    bool ok() const { return error.isEmpty(); }
};

// The largest file any reader takes: far beyond a route, a section or a point file of 50005 points.
// A larger file is refused before it is read, so no file can take the memory of the machine.
inline constexpr qint64 kLargestTextFile = qint64(64) * 1024 * 1024;

// The message for a file over kLargestTextFile.
QString tooLargeMessage(const QString& path, qint64 size);

// The most lines any reader takes. The largest real files hold a few hundred thousand: a point file or
// a measured section at most 50005 points, a line each (now and then a header or a blank line between
// them), a graph data file of such a section five lines a point (about 250,000), an instrument's raw
// file a few records a point. A list of lines costs 24 bytes a line and a small block for each line
// that holds text, so within 64 MB a file of 64 million line ends or one-character lines would take
// gigabytes before any reader looked at it. The lines are made only up to the limit, and a file of
// more is refused: a million lines cost at most some 60 MB beyond their text.
inline constexpr qsizetype kMostTextLines = 1'000'000;

// The message for a file of more than kMostTextLines lines (`lines` of them).
QString tooManyLinesMessage(const QString& path, qsizetype lines);

struct FileBytesResult {
    QByteArray bytes;
    QString error; // empty when the file was read
    bool ok() const { return error.isEmpty(); }
};

// Reads a whole file as bytes. A missing or unreadable file, or one larger than kLargestTextFile
// (refused before it is read, and while it is read when it grows meanwhile), is an error naming the
// path.
FileBytesResult readFileBytes(const QString& path);

// The encodings a text file is read in.
enum class TextEncoding { Gbk, Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

// The encoding of a file's bytes: the one its byte-order mark names; UTF-16 when its first 4 KB hold
// zero bytes in the places an ASCII character leaves them (at odd offsets for little-endian, even ones
// for big-endian); GBK otherwise.
TextEncoding textEncodingOf(QByteArrayView bytes);

// "GBK", "UTF-8", "UTF-16 LE", ...
QString textEncodingName(TextEncoding encoding);

struct DecodedText {
    QStringList lines;
    TextEncoding encoding = TextEncoding::Gbk;
    // False when the bytes did not decode cleanly (a file cut in the middle of a character, or
    // bytes that are no such text: a GBK lead byte without its second byte, a lone UTF-16 surrogate,
    // a UTF-32 unit that is no character); the lines then hold replacement characters or broken
    // surrogates there.
    bool clean = true;
    // When not clean: the line (1-based) where the first content that does not decode stands.
    qsizetype faultLine = 0;
    // The lines the text holds. Over kMostTextLines they are only counted: `lines` is empty.
    qsizetype lineCount = 0;
    bool tooManyLines() const { return lineCount > kMostTextLines; }
};

// Splits a file's bytes into lines (CR LF, LF or CR), in the encoding textEncodingOf finds; a
// byte-order mark is not part of the first line. Bytes handed over with std::move are let go once
// they are decoded, before the lines are made.
DecodedText decodeTextLines(QByteArray bytes);

// Reads a whole text file into lines (decodeTextLines). A missing or unreadable file, one larger
// than kLargestTextFile (named with its size in bytes) or of more than kMostTextLines lines, or a
// file that does not decode cleanly in its encoding (GBK or Unicode) is an error naming the path,
// the encoding and the line of the first content that does not decode.
TextReadResult readTextLines(const QString& path);

// Splits text already decoded into lines, by the same rules (CR LF, LF or CR; a final line end
// makes no extra empty line).
QStringList splitTextLines(QStringView text);
// The number of lines of single-byte text (ASCII, or GBK bytes: CR and LF are never part of a GBK
// character), by the same rules, counted in place without making them.
qsizetype countTextLines(QLatin1StringView text);
// The lines of single-byte text one by one, read in place by the same rules: `take` is called with
// each until it returns false.
void forEachTextLine(QLatin1StringView text, const std::function<bool(QLatin1StringView line)>& take);

// Encodes lines as GBK with CR LF after each line. Fails (empty optional error text set) when a
// character has no GBK form.
QByteArray encodeGbkLines(const QStringList& lines, QString* error);

// Appends `text` as single bytes, its GBK form, when it is all ASCII; otherwise appends nothing and
// returns false. For a writer that builds its bytes without making lines first.
bool appendAscii(QByteArray& bytes, QStringView text);

// Writes the lines whole or not at all. Returns an error text naming the path, or an empty text.
QString writeGbkLines(const QString& path, const QStringList& lines);

// The same for lines already encoded (by encodeGbkLines, appendAscii and the like) with the error
// text of their encoding: when that is not empty nothing is written and the error names the path.
QString writeGbkBytes(const QString& path, const QByteArray& bytes, const QString& encodeError);

// Creates a new file with the lines; fails when the file already exists (it is never replaced),
// even when it appears between a check and this call. Returns an error text or an empty text.
QString createGbkFileExclusive(const QString& path, const QStringList& lines);

// One line split at every "," (no quoting: the program's files have none).
QStringList splitFields(const QString& line);
// The first `most` fields of splitFields, the last of them ending at the next ",": a line of millions
// of commas makes no more texts than a reader uses.
QStringList leadingFields(const QString& line, qsizetype most);

// The lines from `from` (0-based) on that hold more than blanks: what a reading that stops at a
// blank line leaves unread.
int nonBlankLineCount(const QStringList& lines, qsizetype from);

// The lines that hold text in a field: a character other than ",". A reader that keeps the texts of
// fields in a table makes a row of each; an empty line or one of commas alone gives it none.
qsizetype fieldTextLineCount(const QStringList& lines);
// The refusal of a file of more than `most` such lines, for the reader of one kind of file (`kind`,
// "线路参数文件"): "<kind>“<path>”有N行数据，<kind>不超过<most>行，未读取". Empty when it has no more.
QString fieldTextRowsError(const QStringList& lines, const QString& path, qsizetype most,
                           const QString& kind);

// Where the fields of a line begin, for readers that look at the fields without copying them (the
// fields splitFields would give). Only the first kKept fields are kept; count is the number of fields
// the line has.
struct FieldBounds {
    static constexpr int kKept = 12;
    qsizetype count = 0;
    // Field i runs from starts[i] up to the "," before starts[i + 1]; past the last field's end sits
    // one more start, as if the line ended in ",".
    std::array<qsizetype, kKept + 1> starts{};
    // Field i (0 <= i < min(count, kKept)) of the line these bounds were found in.
    QStringView field(QStringView line, qsizetype i) const {
        return line.sliced(starts[i], starts[i + 1] - starts[i] - 1);
    }
};
FieldBounds findFields(QStringView line);

} // namespace ostrel
