#include "state/TextFile.h"

#include "state/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>

namespace ostrel {

QString tooLargeMessage(const QString& path, qint64 size) {
    // In bytes: a file one byte over the limit is not shown as of the limit's size.
    return QStringLiteral("文件太大：%1（%2字节；Ostrel的数据文件不超过%3 MB，即%4字节），未读取")
        .arg(QDir::toNativeSeparators(path))
        .arg(size)
        .arg(kLargestTextFile / (1024 * 1024))
        .arg(kLargestTextFile);
}

QString tooManyLinesMessage(const QString& path, qsizetype lines) {
    return QStringLiteral("文件行数太多：%1（%2行；Ostrel的数据文件不超过%3行），未读取")
        .arg(QDir::toNativeSeparators(path))
        .arg(lines)
        .arg(kMostTextLines);
}

namespace {

// "无法读取文件：<path>（<reason>）", the reason from the system's error number in the program's own
// words (the system's text is English).
QString readFailureText(const QString& path, int errorNumber) {
    QString reason;
    switch (errorNumber) {
    case EACCES:
    case EPERM:
        reason = QStringLiteral("没有读取权限");
        break;
    case 0:
        reason = QStringLiteral("读取出错");
        break;
    default:
        reason = fileErrorReason(errorNumber);
    }
    return QStringLiteral("无法读取文件：%1（%2）").arg(QDir::toNativeSeparators(path), reason);
}

} // namespace

FileBytesResult readFileBytes(const QString& path) {
    FileBytesResult result;
    QFile file(path);
    if (!file.exists()) {
        result.error = QStringLiteral("文件不存在：%1").arg(QDir::toNativeSeparators(path));
        return result;
    }
    // Only a plain file: a folder cannot be read, and opening a named pipe would wait for a writer
    // for ever.
    if (!QFileInfo(path).isFile()) {
        result.error =
            QStringLiteral("无法读取文件：%1（这不是一个普通文件）").arg(QDir::toNativeSeparators(path));
        return result;
    }
    if (file.size() > kLargestTextFile) {
        result.error = tooLargeMessage(path, file.size());
        return result;
    }
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = readFailureText(path, errno);
        return result;
    }
    // Read in pieces and stop beyond the limit: a file that grows after its size was taken is
    // refused too, and an ordinary file costs no more memory than its own size.
    QByteArray& bytes = result.bytes;
    bytes.reserve(file.size());
    char piece[64 * 1024];
    for (;;) {
        errno = 0;
        const qint64 n = file.read(piece, sizeof piece);
        if (n < 0) {
            result.error = readFailureText(path, errno);
            bytes.clear();
            return result;
        }
        if (n == 0)
            break;
        bytes.append(piece, n);
        if (bytes.size() > kLargestTextFile) {
            result.error = tooLargeMessage(path, bytes.size());
            bytes.clear();
            return result;
        }
    }
    return result;
}

TextReadResult readTextLines(const QString& path) {
    TextReadResult result;
    FileBytesResult file = readFileBytes(path);
    if (!file.ok()) {
        result.error = file.error;
        return result;
    }
    DecodedText text = decodeTextLines(std::move(file.bytes));
    if (text.tooManyLines()) {
        result.error = tooManyLinesMessage(path, text.lineCount);
        return result;
    }
    if (!text.clean) {
        result.error =
            QStringLiteral(
                "无法读取文件：%1（这是%2编码的文件，但第%3行有不能解码的内容，可能不完整或已损坏）")
                .arg(QDir::toNativeSeparators(path), textEncodingName(text.encoding))
                .arg(text.faultLine);
        return result;
    }
    result.lines = std::move(text.lines);
    return result;
}

namespace {

bool isAscii(QByteArrayView bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Walks text line by line: `take(line)` for each line, until it returns false. Lines end at CR LF, LF
// or CR; a final line end makes no extra empty line. `Text` is a QLatin1StringView (single bytes, read
// in place) or a QStringView.
template <typename Text, typename Take> void forEachLine(Text text, Take take) {
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        if (!take(text.sliced(start, i - start)))
            return;
        if (c == u'\r' && i + 1 < n && text.at(i + 1).unicode() == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        take(text.sliced(start));
}

template <typename Text> qsizetype countLines(Text text) {
    qsizetype lines = 0;
    forEachLine(text, [&lines](Text) {
        ++lines;
        return true;
    });
    return lines;
}

// The lines of text, at most `most` and one more: the walk stops there.
template <typename Text> QStringList splitLines(Text text, qsizetype most) {
    QStringList lines;
    forEachLine(text, [&lines, most](Text line) {
        lines.append(line.toString());
        return lines.size() <= most;
    });
    return lines;
}

// The byte-order marks, longest first: the UTF-32 LE mark begins with the UTF-16 LE one.
struct ByteOrderMark {
    QByteArrayView bytes;
    TextEncoding encoding;
};
const ByteOrderMark kByteOrderMarks[] = {
    {QByteArrayView("\xFF\xFE\x00\x00", 4), TextEncoding::Utf32LE},
    {QByteArrayView("\x00\x00\xFE\xFF", 4), TextEncoding::Utf32BE},
    {QByteArrayView("\xEF\xBB\xBF", 3), TextEncoding::Utf8},
    {QByteArrayView("\xFF\xFE", 2), TextEncoding::Utf16LE},
    {QByteArrayView("\xFE\xFF", 2), TextEncoding::Utf16BE},
};

// How much of the file the UTF-16 test without a byte-order mark looks at.
constexpr qsizetype kUtf16Sample = 4096;

// UTF-16 without a byte-order mark: in ASCII text every second byte is zero, and GBK has no zero
// byte at all. Chinese characters may put a zero in the other place now and then ("一" is U+4E00),
// so a few there are allowed.
std::optional<TextEncoding> utf16WithoutMark(QByteArrayView bytes) {
    const qsizetype n = std::min(bytes.size(), kUtf16Sample) & ~qsizetype(1);
    if (!bytes.first(n).contains('\0'))
        return std::nullopt;     // every GBK file
    qsizetype zeros[2] = {0, 0}; // at even and at odd offsets
    for (qsizetype i = 0; i < n; ++i)
        if (bytes[i] == 0)
            ++zeros[i % 2];
    const qsizetype units = n / 2;
    if (units == 0)
        return std::nullopt;
    if (2 * zeros[1] >= units && 4 * zeros[0] < zeros[1])
        return TextEncoding::Utf16LE;
    if (2 * zeros[0] >= units && 4 * zeros[1] < zeros[0])
        return TextEncoding::Utf16BE;
    return std::nullopt;
}

QStringConverter::Encoding converterEncoding(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf16LE:
        return QStringConverter::Utf16LE;
    case TextEncoding::Utf16BE:
        return QStringConverter::Utf16BE;
    case TextEncoding::Utf32LE:
        return QStringConverter::Utf32LE;
    case TextEncoding::Utf32BE:
        return QStringConverter::Utf32BE;
    case TextEncoding::Utf8:
    case TextEncoding::Gbk:
        break;
    }
    return QStringConverter::Utf8;
}

// The bytes of one character unit: a UTF-16 or UTF-32 file holds a whole number of them.
qsizetype unitSize(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        return 2;
    case TextEncoding::Utf32LE:
    case TextEncoding::Utf32BE:
        return 4;
    case TextEncoding::Utf8:
    case TextEncoding::Gbk:
        break;
    }
    return 1;
}

qsizetype byteOrderMarkSize(QByteArrayView bytes, TextEncoding encoding) {
    for (const ByteOrderMark& mark : kByteOrderMarks)
        if (mark.encoding == encoding && bytes.startsWith(mark.bytes))
            return mark.bytes.size();
    return 0;
}

} // namespace

TextEncoding textEncodingOf(QByteArrayView bytes) {
    for (const ByteOrderMark& mark : kByteOrderMarks)
        if (bytes.startsWith(mark.bytes))
            return mark.encoding;
    return utf16WithoutMark(bytes).value_or(TextEncoding::Gbk);
}

QString textEncodingName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Gbk:
        return QStringLiteral("GBK");
    case TextEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case TextEncoding::Utf16LE:
        return QStringLiteral("UTF-16 LE");
    case TextEncoding::Utf16BE:
        return QStringLiteral("UTF-16 BE");
    case TextEncoding::Utf32LE:
        return QStringLiteral("UTF-32 LE");
    case TextEncoding::Utf32BE:
        return QStringLiteral("UTF-32 BE");
    }
    return QString();
}

namespace {

// The lines of `text` into `decoded`, when they are not too many. The walk stops one line past the
// limit, so a refused file costs no more than that many lines; its lines are then only counted, for the
// message.
template <typename Text> void takeLines(Text text, DecodedText& decoded) {
    decoded.lines = splitLines(text, kMostTextLines);
    decoded.lineCount = decoded.lines.size();
    if (decoded.tooManyLines()) {
        decoded.lines = QStringList();
        decoded.lineCount = countLines(text);
    }
}

} // namespace

namespace {

// The line (1-based) of the first content of `body` that does not decode in `encoding`: GBK and UTF-8
// line by line from the bytes (CR and LF are never part of one of their characters, so the lines are
// those of the text), UTF-16 and UTF-32 from the lines decoded (a unit that is no character shows as
// U+FFFD or a lone surrogate; a file cut off within its last unit, in its last line).
qsizetype firstUndecodableLine(QByteArrayView body, const DecodedText& text) {
    qsizetype line = 0;
    qsizetype found = 0;
    if (text.encoding == TextEncoding::Gbk || text.encoding == TextEncoding::Utf8) {
        QStringDecoder decoder(text.encoding == TextEncoding::Gbk ? "GBK" : "UTF-8",
                               QStringConverter::Flag::Stateless);
        // Stateless: each line decodes on its own. The error flag, once set, stays set whatever
        // resetState() does: the walk stops at the first line that sets it.
        forEachLine(QLatin1StringView(body), [&](QLatin1StringView bytes) {
            ++line;
            const QString decoded = decoder.decode(QByteArrayView(bytes.data(), bytes.size()));
            if (!decoder.isValid() || decoder.hasError())
                found = line;
            return found == 0;
        });
    } else {
        for (const QString& decoded : text.lines) {
            ++line;
            if (decoded.contains(QChar::ReplacementCharacter) || !QStringView(decoded).isValidUtf16()) {
                found = line;
                break;
            }
        }
    }
    return found > 0 ? found : std::max<qsizetype>(line, 1);
}

} // namespace

DecodedText decodeTextLines(QByteArray bytes) {
    DecodedText text;
    text.encoding = textEncodingOf(bytes);
    const QByteArrayView body = QByteArrayView(bytes).sliced(byteOrderMarkSize(bytes, text.encoding));
    // GBK and UTF-8 write the ASCII characters as their own single bytes: plain ASCII text (the point
    // files) needs no converter, and its lines are made straight from the bytes.
    if ((text.encoding == TextEncoding::Gbk || text.encoding == TextEncoding::Utf8) && isAscii(body)) {
        takeLines(QLatin1StringView(body), text);
        return text;
    }
    QString decoded;
    if (text.encoding == TextEncoding::Gbk) {
        // Stateless: a character cut off at the end of the file (its first byte alone) is an error,
        // as is a first byte whose second one is none. (Bytes that the converter reads as private-use
        // characters, 0xFF and the user-defined area, are taken: an instrument's file may hold them.)
        QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
        decoded = decoder.decode(body);
        text.clean = decoder.isValid() && !decoder.hasError();
    } else {
        // Stateless: a character cut off at the end of the file is an error, not a state kept for
        // more. The mark is taken off above: a U+FEFF after it is a character of the text, which the
        // decoder would otherwise drop as a second mark.
        QStringDecoder decoder(converterEncoding(text.encoding),
                               QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        decoded = decoder.decode(body);
        // Qt's UTF-16 and UTF-32 decoders pass a lone surrogate, and UTF-32 a number past U+10FFFF
        // (as a broken pair), without an error: units that are no character, which no save could
        // write back.
        text.clean = !decoder.hasError() && body.size() % unitSize(text.encoding) == 0 &&
                     QStringView(decoded).isValidUtf16();
    }
    const bool decodedPerLine = text.encoding == TextEncoding::Gbk || text.encoding == TextEncoding::Utf8;
    if (!text.clean && decodedPerLine)
        text.faultLine = firstUndecodableLine(body, text);
    bytes = QByteArray(); // decoded: the file's bytes are no longer needed while the lines are made
    takeLines(QStringView(decoded), text);
    if (!text.clean && !decodedPerLine)
        text.faultLine = firstUndecodableLine({}, text);
    return text;
}

QStringList splitTextLines(QStringView text) {
    return splitLines(text, std::numeric_limits<qsizetype>::max());
}

void forEachTextLine(QLatin1StringView text, const std::function<bool(QLatin1StringView line)>& take) {
    forEachLine(text, take);
}

qsizetype countTextLines(QLatin1StringView text) {
    return countLines(text);
}

bool appendAscii(QByteArray& bytes, QStringView text) {
    const qsizetype start = bytes.size();
    bytes.resize(start + text.size());
    char* out = bytes.data() + start;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            bytes.truncate(start);
            return false;
        }
        *out++ = static_cast<char>(c.unicode());
    }
    return true;
}

QByteArray encodeGbkLines(const QStringList& lines, QString* error) {
    QByteArray bytes;
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 2;
    bytes.reserve(size);
    // GBK writes the ASCII characters as their own single bytes: plain ASCII lines (point lines, section
    // names) are copied over; the converter is made only for the first line that needs it.
    std::optional<QStringEncoder> encoder;
    for (const QString& line : lines) {
        if (!appendAscii(bytes, line)) {
            if (!encoder)
                encoder.emplace("GBK");
            bytes += encoder->encode(line);
        }
        bytes += "\r\n";
    }
    if (encoder && encoder->hasError() && error)
        *error = QStringLiteral("文本中有无法以GBK编码保存的字符");
    return bytes;
}

QString writeGbkLines(const QString& path, const QStringList& lines) {
    QString encodeError;
    const QByteArray bytes = encodeGbkLines(lines, &encodeError);
    return writeGbkBytes(path, bytes, encodeError);
}

QString writeGbkBytes(const QString& path, const QByteArray& bytes, const QString& encodeError) {
    if (!encodeError.isEmpty())
        return QStringLiteral("无法保存文件：%1（%2）").arg(QDir::toNativeSeparators(path), encodeError);
    return writeFileAtomically(path, bytes);
}

QString createGbkFileExclusive(const QString& path, const QStringList& lines) {
    QString encodeError;
    const QByteArray bytes = encodeGbkLines(lines, &encodeError);
    if (!encodeError.isEmpty())
        return QStringLiteral("无法保存文件：%1（%2）").arg(QDir::toNativeSeparators(path), encodeError);
    return createFileExclusively(path, bytes);
}

int nonBlankLineCount(const QStringList& lines, qsizetype from) {
    int count = 0;
    for (qsizetype i = std::max<qsizetype>(from, 0); i < lines.size(); ++i)
        if (!lines[i].trimmed().isEmpty())
            ++count;
    return count;
}

qsizetype fieldTextLineCount(const QStringList& lines) {
    return std::count_if(lines.cbegin(), lines.cend(), [](const QString& line) {
        return std::any_of(line.cbegin(), line.cend(), [](QChar c) { return c != u','; });
    });
}

QString fieldTextRowsError(const QStringList& lines, const QString& path, qsizetype most,
                           const QString& kind) {
    const qsizetype rows = fieldTextLineCount(lines);
    if (rows <= most)
        return {};
    return QStringLiteral("%1“%2”有%3行数据，%1不超过%4行，未读取")
        .arg(kind, QDir::toNativeSeparators(path))
        .arg(rows)
        .arg(most);
}

QStringList splitFields(const QString& line) {
    // What line.split(u',') gives, with the list sized once.
    QStringList fields;
    fields.reserve(line.count(u',') + 1);
    qsizetype start = 0;
    for (qsizetype comma = line.indexOf(u','); comma >= 0; comma = line.indexOf(u',', start)) {
        fields.append(line.mid(start, comma - start));
        start = comma + 1;
    }
    fields.append(line.mid(start));
    return fields;
}

QStringList leadingFields(const QString& line, qsizetype most) {
    QStringList fields;
    qsizetype start = 0;
    for (qsizetype comma = line.indexOf(u','); comma >= 0 && fields.size() + 1 < most;
         comma = line.indexOf(u',', start)) {
        fields.append(line.mid(start, comma - start));
        start = comma + 1;
    }
    const qsizetype end = line.indexOf(u',', start);
    fields.append(line.mid(start, end < 0 ? -1 : end - start));
    return fields;
}

FieldBounds findFields(QStringView line) {
    FieldBounds bounds;
    bounds.count = 1;
    // A plain walk: point lines are short, a search call per field would cost more.
    const QChar* const begin = line.data();
    const QChar* const end = begin + line.size();
    for (const QChar* c = begin; c != end; ++c) {
        if (*c != u',')
            continue;
        if (bounds.count <= FieldBounds::kKept)
            bounds.starts[static_cast<size_t>(bounds.count)] = c - begin + 1;
        ++bounds.count;
    }
    if (bounds.count <= FieldBounds::kKept)
        bounds.starts[static_cast<size_t>(bounds.count)] = line.size() + 1;
    return bounds;
}

} // namespace ostrel
