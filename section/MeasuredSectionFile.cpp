#include "section/MeasuredSectionFile.h"

#include "state/NumberText.h"
#include "state/ProgramFolder.h"
#include "state/TextFile.h"

#include <QDir>

namespace ostrel {

QString measuredSectionPath(const QString& programFolder, const QString& fileName) {
    return QDir(measuredFolder(programFolder)).filePath(fileName);
}

MeasuredSectionText parseMeasuredSectionLines(const QStringList& lines, const QString& pathForMessages) {
    MeasuredSectionText text;
    for (qsizetype r = 0; r < lines.size(); ++r) {
        if (lines[r].isEmpty())
            continue;
        ++text.nonEmptyLines;
        const QStringList fields = splitFields(lines[r]);
        if (fields.size() > kMaxPointLineFields) {
            text.error = tooManyFieldsMessage(pathForMessages, r + 1, fields.size());
            return text;
        }
        if (text.nonEmptyLines > kMaxMeasuredPoints) {
            text.error = tooManyPointsMessage(pathForMessages, r + 1);
            return text;
        }
        if (fields.size() < 4) {
            ++text.shortLines;
            continue;
        }
        if (!beginsWithNumber(fields[1]) || !beginsWithNumber(fields[2])) {
            ++text.notNumberLines;
            continue;
        }
        MeasuredPoint point;
        point.fields = fields;
        point.X = leadingNumber(fields[1]);
        point.Y = leadingNumber(fields[2]);
        point.Z = leadingNumber(fields[3]);
        text.points.push_back(point);
    }
    return text;
}

MeasuredSectionText readMeasuredSectionFile(const QString& path, QStringList* linesRead) {
    const TextReadResult read = readGbkLines(path);
    if (!read.ok()) {
        MeasuredSectionText text;
        text.error = read.error;
        return text;
    }
    if (linesRead)
        *linesRead = read.lines;
    return parseMeasuredSectionLines(read.lines, path);
}

QString skippedLinesMessage(const QString& path, int count, const QString& consequence) {
    return QStringLiteral("%1 中有%2行不是测点行（少于四个字段（点号,X,Y,Z），或X、Y不以数字开头），%3")
        .arg(QDir::toNativeSeparators(path))
        .arg(count)
        .arg(consequence);
}

QString tooManyFieldsMessage(const QString& path, qsizetype line, qsizetype fieldCount) {
    return QStringLiteral("测点文件格式错误：%1 第%2行有%3个字段（最多%4个）")
        .arg(QDir::toNativeSeparators(path))
        .arg(line)
        .arg(fieldCount)
        .arg(kMaxPointLineFields);
}

QString tooManyPointsMessage(const QString& path, qsizetype line) {
    return QStringLiteral("测点文件过大：%1 第%2行超过%3个测点")
        .arg(QDir::toNativeSeparators(path))
        .arg(line)
        .arg(kMaxMeasuredPoints);
}

QString numberedPointLine(int number, const QString& x, const QString& y, const QString& z) {
    QString line = QString::number(number);
    line.reserve(line.size() + x.size() + y.size() + z.size() + 3);
    return line.append(u',').append(x).append(u',').append(y).append(u',').append(z);
}

} // namespace ostrel
