#include "section/InstrumentBufferFile.h"

#include "state/TextFile.h"

#include <QDir>
#include <QStringEncoder>

#include <algorithm>

namespace ostrel {

QString instrumentBufferText(const QStringList& lines) {
    qsizetype size = 0;
    for (const QString& line : lines)
        if (!line.isEmpty())
            size += line.size() + 2;
    QString text;
    text.reserve(size); // sized once: a growing text would take twice the room at times
    for (const QString& line : lines) {
        if (!line.isEmpty()) {
            text += line;
            text += QStringLiteral("\r\n");
        }
    }
    return text;
}

QByteArray instrumentBufferFileBytes(const QString& text) {
    const QString file = text + QStringLiteral("\r\n");
    QStringEncoder gbk("GBK");
    const QByteArray bytes = gbk.encode(file);
    // The reader takes GBK bytes that begin like a byte-order mark, or that hold zero bytes, for
    // Unicode; a character without a GBK form would be lost. UTF-8 with its mark keeps every character.
    if (!gbk.hasError() && textEncodingOf(bytes) == TextEncoding::Gbk)
        return bytes;
    return QByteArrayLiteral("\xEF\xBB\xBF") + file.toUtf8();
}

InstrumentBufferRead readInstrumentBufferFile(const QString& path) {
    const TextReadResult file = readTextLines(path);
    InstrumentBufferRead read;
    if (!file.ok()) {
        read.error = file.error;
        return read;
    }
    const qsizetype kept = std::count_if(file.lines.cbegin(), file.lines.cend(),
                                         [](const QString& line) { return !line.isEmpty(); });
    if (kept > kMostBufferLines) {
        read.error = QStringLiteral("文件“%1”有%2行数据，数据下载窗口一次最多打开%3行，未打开")
                         .arg(QDir::toNativeSeparators(path))
                         .arg(kept)
                         .arg(kMostBufferLines);
        return read;
    }
    read.text = instrumentBufferText(file.lines);
    return read;
}

} // namespace ostrel
