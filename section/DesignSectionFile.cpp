#include "section/DesignSectionFile.h"

#include "state/NumberBounds.h"
#include "state/ProgramFolder.h"
#include "state/TextFile.h"

#include <QDir>

#include <algorithm>

namespace ostrel {

QString designSectionPath(const QString& programFolder, const QString& sectionName) {
    return QDir(routeFolder(programFolder)).filePath(sectionName + QStringLiteral(".she"));
}

QStringList designSectionTemplateLines() {
    return {kDesignSectionHeader, QStringLiteral("1,,,,,,,"), QStringLiteral("2,,,,,,,"),
            kPositioningMarker,   QStringLiteral("1,,,,,,,"), QStringLiteral("2,,,,,,,")};
}

QStringList emptyPositioningRows() {
    return {QStringLiteral("1,,,,,,,"), QStringLiteral("2,,,,,,,")};
}

namespace {

// A field whose first three characters are "END" (capitals) closes the outline like the marker.
QString readField(const QString& field) {
    return field.startsWith(QStringLiteral("END")) ? kPositioningMarker : field;
}

} // namespace

QString tooManyFieldsError(const QStringList& lines, const QString& pathForMessages) {
    for (qsizetype r = 0; r < lines.size(); ++r) {
        const qsizetype fields = findFields(lines[r]).count;
        if (fields > kMaxFieldsPerLine) {
            return QStringLiteral("设计断面文件格式错误：%1 第%2行有%3个字段（最多%4个）")
                .arg(QDir::toNativeSeparators(pathForMessages))
                .arg(r + 1)
                .arg(fields)
                .arg(kMaxFieldsPerLine);
        }
    }
    return {};
}

QString tooManyRowsError(const QStringList& lines, const QString& pathForMessages) {
    return fieldTextRowsError(lines, pathForMessages, kMostDesignSectionRows, QStringLiteral("设计断面文件"));
}

DesignSectionText parseDesignSectionLines(const QStringList& lines, const QString& pathForMessages) {
    DesignSectionText text;
    const QString shownPath = QDir::toNativeSeparators(pathForMessages);
    text.rowCount = std::max<int>(1, static_cast<int>(lines.size()));
    text.error = tooManyRowsError(lines, pathForMessages);
    if (text.ok())
        text.error = tooManyFieldsError(lines, pathForMessages);
    if (!text.ok())
        return text;
    for (qsizetype r = 0; r < lines.size(); ++r) {
        if (lines[r].isEmpty())
            continue; // a blank line: an empty row, which costs nothing
        QStringList fields = splitFields(lines[r]);
        bool anyText = false;
        for (QString& field : fields) {
            field = readField(field);
            anyText = anyText || !field.isEmpty();
        }
        if (anyText || r == 0) // a line of empty fields ("," and the like) is an empty row too
            text.dataRows.push_back({static_cast<int>(r), fields});
    }
    if (text.dataRows.empty() || text.dataRows.front().row != 0)
        text.dataRows.insert(text.dataRows.begin(), {0, QStringList{QString()}});
    text.dataRows.front().fields[0] = kDesignSectionHeader;
    for (size_t i = 1; i < text.dataRows.size(); ++i) {
        if (text.dataRows[i].fields.value(0) == kPositioningMarker) {
            text.markerRow = text.dataRows[i].row;
            break;
        }
    }
    if (text.markerRow < 0) {
        text.error = QStringLiteral("设计断面文件格式错误：%1 第1行至第%2行中没有“%3”行")
                         .arg(shownPath)
                         .arg(lines.size())
                         .arg(kPositioningMarker);
    }
    return text;
}

QString numberFieldsError(const DesignSectionText& text, const QString& pathForMessages) {
    for (const DesignSectionText::Row& row : text.dataRows) {
        if (row.row == 0 || row.row == text.markerRow)
            continue;
        for (int k = 1; k <= 6 && k < row.fields.size(); ++k) {
            const QString fault = numberFieldFault(row.fields[k]);
            if (!fault.isEmpty()) {
                return QStringLiteral("设计断面文件数据错误：%1 第%2行第%3个字段%4")
                    .arg(QDir::toNativeSeparators(pathForMessages))
                    .arg(row.row + 1)
                    .arg(k + 1)
                    .arg(fault);
            }
        }
    }
    return {};
}

} // namespace ostrel
