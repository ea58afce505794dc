#include "state/TextFile.h"

#include "state/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace ostrel {

QString tooLargeMessage(const QString& path, qint64 size) {
    return QStringLiteral("文件太大：%1（%2 MB；Ostrel的数据文件不超过%3 MB），未读取")
        .arg(QDir::toNativeSeparators(path))
        .arg(size / (1024 * 1024))
        .arg(kLargestTextFile / (1024 * 1024));
}

FileBytesResult readFileBytes(const QString& path) {
    FileBytesResult result;
    QFile file(path);
    if (!file.exists()) {
        result.error = QStringLiteral("文件不存在：%1").arg(QDir::toNativeSeparators(path));
        return result;
    }
    if (file.size() > kLargestTextFile) {
        result.error = tooLargeMessage(path, file.size());
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.error =
            QStringLiteral("无法读取文件：%1（%2）").arg(QDir::toNativeSeparators(path), file.errorString());
        return result;
    }
    // Read in pieces and stop beyond the limit: a file that grows after its size was taken is
    // refused too, and an ordinary file costs no more memory than its own size.
    QByteArray& bytes = result.bytes;
    bytes.reserve(file.size());
    char piece[64 * 1024];
    for (;;) {
        const qint64 n = file.read(piece, sizeof piece);
        if (n < 0) {
            result.error = QStringLiteral("无法读取文件：%1（%2）")
                               .arg(QDir::toNativeSeparators(path), file.errorString());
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

TextReadResult readGbkLines(const QString& path) {
    TextReadResult result;
    const FileBytesResult file = readFileBytes(path);
    if (!file.ok()) {
        result.error = file.error;
        return result;
    }
    result.lines = decodeGbkLines(file.bytes);
    return result;
}

namespace {

bool isAscii(QByteArrayView bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Splits text at CR LF, LF or CR (a final line end makes no extra empty line). `Text` is a
// QLatin1StringView (ASCII bytes, read in place) or a QStringView.
template <typename Text> QStringList splitLines(Text text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.sliced(start, i - start).toString());
        if (c == u'\r' && i + 1 < n && text.at(i + 1).unicode() == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.sliced(start).toString());
    return lines;
}

} // namespace

QStringList decodeGbkLines(const QByteArray& bytes) {
    // GBK writes the ASCII characters as their own single bytes: plain ASCII text (the point files)
    // needs no converter, and its lines are made straight from the bytes.
    if (isAscii(bytes))
        return splitLines(QLatin1StringView(bytes));
    const QString text = QStringDecoder("GBK").decode(bytes);
    return splitLines(QStringView(text));
}

QStringList splitTextLines(QStringView text) {
    return splitLines(text);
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
