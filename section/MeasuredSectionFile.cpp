#include "section/MeasuredSectionFile.h"

#include "state/NumberText.h"
#include "state/ProgramFolder.h"
#include "state/TextFile.h"

#include <QDir>

#include <algorithm>
#include <charconv>

namespace ostrel {

QString measuredSectionPath(const QString& programFolder, const QString& fileName) {
    return QDir(measuredFolder(programFolder)).filePath(fileName);
}

namespace {

// The fields of one line (split at every ",", as splitFields does) seen in place: how many there are,
// and the first four.
struct LineFieldViews {
    qsizetype count = 0;
    QStringView first[4];
};

LineFieldViews viewFields(QStringView line) {
    LineFieldViews fields;
    qsizetype start = 0;
    for (;;) {
        const qsizetype comma = line.indexOf(u',', start);
        const qsizetype end = comma < 0 ? line.size() : comma;
        if (fields.count < 4)
            fields.first[fields.count] = line.sliced(start, end - start);
        ++fields.count;
        if (comma < 0)
            return fields;
        start = comma + 1;
    }
}

} // namespace

MeasuredSectionText parseMeasuredSectionLines(const QStringList& lines, const QString& pathForMessages,
                                              PointFields pointFields) {
    MeasuredSectionText text;
    text.points.reserve(static_cast<size_t>(std::min<qsizetype>(lines.size(), kMaxMeasuredPoints)));
    for (qsizetype r = 0; r < lines.size(); ++r) {
        if (lines[r].isEmpty())
            continue;
        ++text.nonEmptyLines;
        const LineFieldViews fields = viewFields(lines[r]);
        if (fields.count > kMaxPointLineFields) {
            text.error = tooManyFieldsMessage(pathForMessages, r + 1, fields.count);
            return text;
        }
        if (text.nonEmptyLines > kMaxMeasuredPoints) {
            text.error = tooManyPointsMessage(pathForMessages, r + 1);
            return text;
        }
        if (fields.count < 4) {
            ++text.shortLines;
            continue;
        }
        if (!beginsWithNumber(fields.first[1]) || !beginsWithNumber(fields.first[2])) {
            ++text.notNumberLines;
            continue;
        }
        MeasuredPoint& point = text.points.emplace_back();
        if (pointFields == PointFields::Kept)
            point.fields = splitFields(lines[r]);
        point.X = leadingNumber(fields.first[1]);
        point.Y = leadingNumber(fields.first[2]);
        point.Z = leadingNumber(fields.first[3]);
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
    char digits[12]; // the decimal digits of any int
    const QLatin1StringView numberText(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
    QString line;
    line.reserve(numberText.size() + x.size() + y.size() + z.size() + 3);
    return line.append(numberText).append(u',').append(x).append(u',').append(y).append(u',').append(z);
}

} // namespace ostrel
