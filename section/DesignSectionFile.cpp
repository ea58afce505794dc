#include "section/DesignSectionFile.h"

#include "state/ProgramFolder.h"
#include "state/TextFile.h"

#include <QDir>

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

DesignSectionText parseDesignSectionLines(const QStringList& lines, const QString& pathForMessages) {
    DesignSectionText text;
    const QString shownPath = QDir::toNativeSeparators(pathForMessages);
    for (qsizetype r = 0; r < lines.size(); ++r) {
        QStringList fields = splitFields(lines[r]);
        if (fields.size() > kMaxFieldsPerLine) {
            text.error = QStringLiteral("设计断面文件格式错误：%1 第%2行有%3个字段（最多%4个）")
                             .arg(shownPath)
                             .arg(r + 1)
                             .arg(fields.size())
                             .arg(kMaxFieldsPerLine);
            return text;
        }
        for (QString& field : fields)
            field = readField(field);
        text.rows.append(fields);
    }
    if (text.rows.isEmpty())
        text.rows.append(QStringList{QString()});
    text.rows[0][0] = kDesignSectionHeader;
    for (qsizetype r = 1; r < text.rows.size(); ++r) {
        if (text.rows[r].first() == kPositioningMarker) {
            text.markerRow = static_cast<int>(r);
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

} // namespace ostrel
