#include "section/DesignSectionEditorRows.h"

#include "state/TextFile.h"

#include <QDir>
#include <QFile>

#include <map>

namespace ostrel {

namespace {

QStringList emptyRow(int number) {
    QStringList row(kSectionGridColumns);
    row[0] = QString::number(number);
    return row;
}

// Columns 0 to 6 of a file row (fewer fields leave the rest empty).
QStringList gridRowOf(const QStringList& fields) {
    QStringList row(kSectionGridColumns);
    for (int c = 0; c < kSectionGridColumns && c < fields.size(); ++c)
        row[c] = fields.at(c);
    return row;
}

// The fields of each row that holds text, by its row.
std::map<int, const QStringList*> rowsByIndex(const DesignSectionText& text) {
    std::map<int, const QStringList*> rows;
    for (const DesignSectionText::Row& r : text.dataRows)
        rows[r.row] = &r.fields;
    return rows;
}

QStringList fieldsOf(const std::map<int, const QStringList*>& rows, int row) {
    const auto found = rows.find(row);
    return found == rows.end() ? QStringList() : *found->second;
}

} // namespace

DesignSectionEditorRows emptyEditorRows() {
    return {{emptyRow(1)}, {emptyRow(1)}};
}

DesignSectionEditorRows editorRowsFromLines(const QStringList& lines) {
    const QStringList used = lines.isEmpty() ? designSectionTemplateLines() : lines;
    const DesignSectionText text = parseDesignSectionLines(used, QString());
    const int lineCount = text.rowCount;
    const std::map<int, const QStringList*> fileRows = rowsByIndex(text);
    DesignSectionEditorRows rows;

    // Outline rows 1 to m: the rows before the marker, or (without one) every row and the empty row
    // after the last line. The marker in row 1 leaves one empty row.
    const int m = text.markerRow >= 0 ? std::max(text.markerRow - 1, 1) : lineCount;
    for (int r = 1; r <= m; ++r) {
        if (r < lineCount && r != text.markerRow)
            rows.outline.push_back(gridRowOf(fieldsOf(fileRows, r)));
        else
            rows.outline.push_back(QStringList(kSectionGridColumns));
    }
    rows.outline[0][0] = QStringLiteral("1");

    const bool hasPositioningRows = text.markerRow >= 0 && text.markerRow < lineCount - 1;
    if (!hasPositioningRows) {
        rows.positioning = {emptyRow(1), emptyRow(2)};
        return rows;
    }
    for (int r = text.markerRow + 1; r < lineCount; ++r) {
        QStringList row = gridRowOf(fieldsOf(fileRows, r));
        row[0] = QString::number(r - text.markerRow);
        rows.positioning.push_back(row);
    }
    return rows;
}

EditorRowsRead readDesignSectionForEditor(const QString& path) {
    EditorRowsRead read;
    if (!QFile::exists(path)) {
        read.rows = emptyEditorRows();
        return read;
    }
    const TextReadResult file = readGbkLines(path);
    if (!file.ok()) {
        read.error = file.error;
        return read;
    }
    for (qsizetype r = 0; r < file.lines.size(); ++r) {
        const qsizetype fields = splitFields(file.lines[r]).size();
        if (fields > kMaxFieldsPerLine) {
            read.error = QStringLiteral("设计断面文件格式错误：%1 第%2行有%3个字段（最多%4个）")
                             .arg(QDir::toNativeSeparators(path))
                             .arg(r + 1)
                             .arg(fields)
                             .arg(kMaxFieldsPerLine);
            return read;
        }
    }
    read.rows = editorRowsFromLines(file.lines);
    return read;
}

} // namespace ostrel
