/*
 * Turns the lines of a measured-section file into MeasuredPoint records, and builds the texts that
 * point files need: the path under the measured folder, error and warning messages naming a file
 * and line, and numbered "number,X,Y,Z" lines. readMeasuredSectionFile reads the lines through
 * readTextLines and hands them to parseMeasuredSectionLines. That parse stops at the first broken
 * limit or bad coordinate, and otherwise counts the lines it skips. numberedPointLine and
 * appendNumberedPointLine both write the number with std::to_chars and copy the coordinate texts
 * unchanged; the byte writer falls back to the first for any non-ASCII character.
 */
#include "section/MeasuredSectionFile.h"

#include "state/NumberBounds.h"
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

MeasuredSectionText parseMeasuredSectionLines(const QStringList& lines, const QString& pathForMessages,
                                              PointFields pointFields) {
    MeasuredSectionText text;
    // The reservation is capped at kMaxMeasuredPoints because the parse stops once more non-empty
    // lines than that appear.
    text.points.reserve(static_cast<size_t>(std::min<qsizetype>(lines.size(), kMaxMeasuredPoints)));
    for (qsizetype r = 0; r < lines.size(); ++r) {
        if (lines[r].isEmpty())
            continue;
        ++text.nonEmptyLines;
        const QStringView line(lines[r]);
        const FieldBounds bounds = findFields(line);
        // The field limit is checked before the point limit, so a line that breaks both reports
        // its fields.
        if (bounds.count > kMaxPointLineFields) {
            text.error = tooManyFieldsMessage(pathForMessages, r + 1, bounds.count);
            return text;
        }
        // nonEmptyLines also counts skipped lines, so 50005 points after one header line stop at
        // the 50007th non-empty line.
        if (text.nonEmptyLines > kMaxMeasuredPoints) {
            text.error = tooManyPointsMessage(pathForMessages, r + 1);
            return text;
        }
        // With fewer than four fields there is no number, X, Y and Z; such a line is counted and
        // is not an error.
        if (bounds.count < 4) {
            ++text.shortLines;
            continue;
        }
        double coordinates[3];
        // A coordinate error ends the parse at once, leaving the points read before this line in
        // the result.
        text.error = readPointCoordinates(line, bounds, 1, pathForMessages, r + 1, coordinates);
        if (!text.ok())
            return text;
        if (!hasPointCoordinates(bounds.field(line, 1), bounds.field(line, 2))) {
            ++text.notNumberLines;
            continue;
        }
        MeasuredPoint& point = text.points.emplace_back();
        point.lineNumber = r + 1;
        // With NotKept only the numbers and the line number are stored; the line text and its
        // bounds are not copied.
        if (pointFields == PointFields::Kept) {
            point.line = lines[r];
            point.bounds = bounds;
        }
        point.X = coordinates[0];
        point.Y = coordinates[1];
        point.Z = coordinates[2];
    }
    return text;
}

MeasuredSectionText readMeasuredSectionFile(const QString& path, QStringList* linesRead) {
    const TextReadResult read = readTextLines(path);
    if (!read.ok()) {
        MeasuredSectionText text;
        text.error = read.error;
        return text;
    }
    if (linesRead)
        *linesRead = read.lines;
    return parseMeasuredSectionLines(read.lines, path);
}

QString pointFieldError(QStringView field, const LeadingNumber& read, int fieldIndex, const QString& path,
                        qsizetype lineNumber) {
    // An empty fault means the field is a number the program can compute with, so there is no
    // message.
    const QString fault = readNumberFault(field, read);
    if (fault.isEmpty())
        return {};
    // The field index counts from 0 and the message counts from 1, so an X field at index 1 is
    // reported as field 2.
    return QStringLiteral("测点文件数据错误：%1 第%2行第%3个字段%4")
        .arg(QDir::toNativeSeparators(path))
        .arg(lineNumber)
        .arg(fieldIndex + 1)
        .arg(fault);
}

// X and Y must begin with a number before any field is checked for a fault.
bool hasUsableCoordinates(QStringView xField, QStringView yField, QStringView zField) {
    return hasPointCoordinates(xField, yField) && numberFieldFault(xField).isEmpty() &&
           numberFieldFault(yField).isEmpty() && numberFieldFault(zField).isEmpty();
}

QString skippedLinesMessage(const QString& path, int count, const QString& consequence) {
    return QStringLiteral("%1 中有%2行不是测点行（少于四个字段（点号,X,Y,Z），或X、Y不以数字开头），%3")
        .arg(QDir::toNativeSeparators(path))
        .arg(count)
        .arg(consequence);
}

QString noPointLineMessage(const QString& path, int skipped, const QString& form,
                           const QString& consequence) {
    // The clause on skipped lines appears only when at least one line was skipped.
    const QString skippedText =
        skipped > 0 ? QStringLiteral("（%1行不是测点行：字段不足或坐标不以数字开头）").arg(skipped)
                    : QString();
    return QStringLiteral("%1 中没有测点行（%2）%3，%4")
        .arg(QDir::toNativeSeparators(path), form, skippedText, consequence);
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

QString numberedPointLine(int number, QStringView x, QStringView y, QStringView z) {
    // Sixteen characters hold any int, which has at most eleven with its sign.
    char digits[16];
    const char* digitsEnd = std::to_chars(digits, digits + sizeof digits, number).ptr;
    // Sized once and filled in place: the import, the sorting and the locating form a line per point.
    QString line(digitsEnd - digits + x.size() + y.size() + z.size() + 3, Qt::Uninitialized);
    // The size counts the digits, the three texts and three commas; 12 with "1.5", "2" and "3"
    // gives 2+3+1+1+3 = 10 characters.
    QChar* out = line.data();
    for (const char* d = digits; d < digitsEnd; ++d)
        *out++ = QLatin1Char(*d);
    for (const QStringView field : {x, y, z}) {
        *out++ = u',';
        out = std::copy(field.begin(), field.end(), out);
    }
    return line;
}

void appendNumberedPointLine(QByteArray& bytes, int number, QStringView x, QStringView y, QStringView z,
                             QString* error) {
    // Written straight into room for the longest line (an int has at most 11 characters), then cut to
    // what was written.
    const qsizetype start = bytes.size();
    // The five extra bytes are three commas plus CR and LF.
    bytes.resize(start + 11 + x.size() + y.size() + z.size() + 5);
    char* const begin = bytes.data() + start;
    char* out = std::to_chars(begin, begin + 11, number).ptr;
    for (const QStringView text : {x, y, z}) {
        *out++ = ',';
        for (const QChar c : text) {
            if (c.unicode() >= 0x80) { // no number text: the line goes through the GBK converter
                // The bytes written for this line so far are cut first, so the converted line does
                // not follow a partial copy of itself.
                bytes.truncate(start);
                bytes += encodeGbkLines({numberedPointLine(number, x, y, z)}, error);
                return;
            }
            *out++ = static_cast<char>(c.unicode());
        }
    }
    *out++ = '\r';
    *out++ = '\n';
    // Drops the unused room reserved for the longest number.
    bytes.truncate(start + (out - begin));
}

QString pointNumberText(int number) {
    char digits[16];
    const char* digitsEnd = std::to_chars(digits, digits + sizeof digits, number).ptr;
    // std::to_chars writes only digits and a minus sign here, so Latin-1 gives the same
    // characters.
    return QString::fromLatin1(digits, digitsEnd - digits);
}

} // namespace ostrel
