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
    const QString shownPath = QDir::toNativeSeparators(pathForMessages);
    for (qsizetype r = 0; r < lines.size(); ++r) {
        if (lines[r].isEmpty())
            continue;
        ++text.nonEmptyLines;
        const QStringList fields = splitFields(lines[r]);
        if (fields.size() > kMaxPointLineFields) {
            text.error = QStringLiteral("测点文件格式错误：%1 第%2行有%3个字段（最多%4个）")
                             .arg(shownPath)
                             .arg(r + 1)
                             .arg(fields.size())
                             .arg(kMaxPointLineFields);
            return text;
        }
        if (text.nonEmptyLines > kMaxMeasuredPoints) {
            text.error = QStringLiteral("测点文件过大：%1 第%2行超过%3个测点")
                             .arg(shownPath)
                             .arg(r + 1)
                             .arg(kMaxMeasuredPoints);
            return text;
        }
        if (fields.size() < 4) {
            ++text.shortLines;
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

QString numberedPointLine(int number, const QString& x, const QString& y, const QString& z) {
    return QStringLiteral("%1,%2,%3,%4").arg(number).arg(x, y, z);
}

} // namespace ostrel
