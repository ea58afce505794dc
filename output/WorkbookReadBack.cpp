/*
 * Reads a finished .xlsx back and walks its zip central directory. It finds the end-of-directory
 * record, then follows each directory entry to its local header and takes the packed data after
 * that header's name and extra field. The data is unpacked (deflated or stored) to exactly the
 * size the directory records, and parts named .xml or .rels are also parsed as XML. A structural
 * mismatch gives the general "incomplete" reason, while a short, misunpacking or unfinished part
 * is named in the reason.
 */
#include "output/WorkbookReadBack.h"

#include "output/ByteReader.h"

#include <QFile>
#include <QXmlStreamReader>

#include <zlib.h>

#include <optional>

namespace ostrel {

namespace {

// Zip archive records (PKWARE's APPNOTE), all numbers little-endian.
constexpr quint32 kEndOfDirectory = 0x06054b50;
constexpr quint32 kDirectoryEntry = 0x02014b50;
constexpr quint32 kLocalHeader = 0x04034b50;
constexpr qint64 kEndOfDirectoryLength = 22;
constexpr qint64 kLongestComment = 0xFFFF;
constexpr quint32 kStored = 0;
constexpr quint32 kDeflated = 8;
// The parts of a value table are a few kilobytes; more than this is no workbook of the program's.
constexpr qint64 kLargestParts = qint64(64) * 1024 * 1024;

// The raw deflate stream unpacked, when it ends where it should and gives exactly `size` bytes.
std::optional<QByteArray> inflated(const QByteArray& packed, qint64 size) {
    QByteArray out(static_cast<qsizetype>(size) + 1, '\0'); // one byte more shows a stream too long
    z_stream stream{};
    // Negative window bits select raw deflate with no zlib header, as a zip entry holds it.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // Everything is in memory, so one Z_FINISH call suffices. Z_STREAM_END comes only when the
    // stream's end marker is read, so a cut stream fails even if it already gave `size` bytes.
    const int result = inflate(&stream, Z_FINISH);
    const qint64 produced = static_cast<qint64>(stream.total_out);
    inflateEnd(&stream);
    if (result != Z_STREAM_END || produced != size)
        return std::nullopt;
    // Drops the spare byte.
    out.truncate(static_cast<qsizetype>(size));
    return out;
}

// An unfinished document leaves elements open, and the reader reports that as an error at its end.
bool isWellFormedXml(const QByteArray& text) {
    QXmlStreamReader reader(text);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

QString cutPart(const QString& part) {
    return QStringLiteral("工作簿中的“%1”没有写全（系统的临时文件夹可能已满）").arg(part);
}

} // namespace

QString checkWorkbookParts(const QString& path) {
    const QString broken = QStringLiteral("工作簿文件不完整");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("工作簿无法读回");
    // Checked before readAll, so a huge file is never loaded.
    if (file.size() > kLargestParts)
        return broken;
    const QByteArray data = file.readAll();
    const ByteReader zip(data);

    // The end-of-directory record: the last 22 bytes, or before them a comment of up to 64 KB.
    qint64 end = -1;
    // Searches backwards from the last possible position, at most a full comment's length back, so
    // the record nearest the end wins. For a 100-byte file the search starts at offset 78 and
    // stops at 0.
    for (qint64 at = zip.size() - kEndOfDirectoryLength;
         at >= 0 && at >= zip.size() - kEndOfDirectoryLength - kLongestComment; --at)
        if (zip.u32le(at) == kEndOfDirectory) {
            end = at;
            break;
        }
    if (end < 0)
        return broken;
    // Offset 10 holds the total entry count and offset 16 the directory's start.
    const qint64 entries = zip.u16le(end + 10);
    qint64 entry = zip.u32le(end + 16);
    if (entries == 0)
        return broken;

    qint64 unpackedTotal = 0;
    for (qint64 k = 0; k < entries; ++k) {
        // 46 bytes are the fixed part of a directory entry, and each is checked before it is read.
        if (!zip.has(entry, 46) || zip.u32le(entry) != kDirectoryEntry)
            return broken;
        const quint32 method = zip.u16le(entry + 10);
        const qint64 packedSize = zip.u32le(entry + 20);
        const qint64 size = zip.u32le(entry + 24);
        const qint64 nameLength = zip.u16le(entry + 28);
        const qint64 extraLength = zip.u16le(entry + 30);
        const qint64 commentLength = zip.u16le(entry + 32);
        const qint64 local = zip.u32le(entry + 42);
        if (!zip.has(entry + 46, nameLength))
            return broken;
        const QString part = QString::fromUtf8(zip.bytes(entry + 46, nameLength));
        // The next entry follows this entry's name, extra field and comment.
        entry += 46 + nameLength + extraLength + commentLength;

        // The running total of unpacked sizes bounds the memory all parts may take before any of
        // them is unpacked.
        unpackedTotal += size;
        if (unpackedTotal > kLargestParts || !zip.has(local, 30) || zip.u32le(local) != kLocalHeader)
            return broken;
        // The local header has its own name and extra lengths at 26 and 28, which may differ from
        // the directory's.
        const qint64 start = local + 30 + zip.u16le(local + 26) + zip.u16le(local + 28);
        if (!zip.has(start, packedSize))
            return cutPart(part);
        const QByteArray packed = zip.bytes(start, packedSize);
        std::optional<QByteArray> content;
        // Any other method leaves `content` empty, and so does a stored part whose two sizes
        // differ.
        if (method == kDeflated)
            content = inflated(packed, size);
        else if (method == kStored && packedSize == size)
            content = packed;
        if (!content)
            return cutPart(part);
        // Parts other than XML only need to unpack whole.
        if ((part.endsWith(QStringLiteral(".xml")) || part.endsWith(QStringLiteral(".rels"))) &&
            !isWellFormedXml(*content))
            return cutPart(part);
    }
    return QString();
}

} // namespace ostrel
