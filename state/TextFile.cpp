#include "state/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace ostrel {

TextReadResult readGbkLines(const QString& path) {
    TextReadResult result;
    QFile file(path);
    if (!file.exists()) {
        result.error = QStringLiteral("文件不存在：%1").arg(QDir::toNativeSeparators(path));
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.error =
            QStringLiteral("无法读取文件：%1（%2）").arg(QDir::toNativeSeparators(path), file.errorString());
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error =
            QStringLiteral("无法读取文件：%1（%2）").arg(QDir::toNativeSeparators(path), file.errorString());
        return result;
    }
    result.lines = decodeGbkLines(bytes);
    return result;
}

QStringList decodeGbkLines(const QByteArray& bytes) {
    QStringDecoder decoder("GBK");
    const QString text = decoder.decode(bytes);
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QByteArray encodeGbkLines(const QStringList& lines, QString* error) {
    QStringEncoder encoder("GBK");
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += encoder.encode(line);
        bytes += "\r\n";
    }
    if (encoder.hasError() && error)
        *error = QStringLiteral("文本中有无法以GBK编码保存的字符");
    return bytes;
}

QString writeGbkLines(const QString& path, const QStringList& lines) {
    QString encodeError;
    const QByteArray bytes = encodeGbkLines(lines, &encodeError);
    if (!encodeError.isEmpty())
        return QStringLiteral("无法保存文件：%1（%2）").arg(QDir::toNativeSeparators(path), encodeError);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("无法保存文件：%1（%2）")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    if (file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("无法保存文件：%1（%2）")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    return QString();
}

QString createGbkFileExclusive(const QString& path, const QStringList& lines) {
    QString encodeError;
    const QByteArray bytes = encodeGbkLines(lines, &encodeError);
    if (!encodeError.isEmpty())
        return QStringLiteral("无法保存文件：%1（%2）").arg(QDir::toNativeSeparators(path), encodeError);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return QStringLiteral("无法创建文件：%1（%2）")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString why = file.errorString();
        file.close();
        file.remove(); // never leave a half-written new file behind
        return QStringLiteral("无法保存文件：%1（%2）").arg(QDir::toNativeSeparators(path), why);
    }
    return QString();
}

QStringList splitFields(const QString& line) {
    return line.split(u',');
}

} // namespace ostrel
