#include "section/DesignSectionEditorRows.h"

#include "state/TextFile.h"

#include <QFile>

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

} // namespace

DesignSectionEditorRows emptyEditorRows() {
    return {{emptyRow(1)}, {emptyRow(1)}};
}

DesignSectionEditorRows editorRowsFromLines(const QStringList& lines) {
    const QStringList used = lines.isEmpty() ? designSectionTemplateLines() : lines;
    const DesignSectionText text = parseDesignSectionLines(used, QString());
    DesignSectionEditorRows rows;

    // Outline rows: the rows before the marker, or (without one) every row and an empty row after
    // them. Positioning rows: the rows after the marker, renumbered from 1. A line that holds no text
    // gives no row: it would be saved as nothing, and a file of blank lines must not make a grid of
    // millions of rows.
    const int marker = text.markerRow >= 0 ? text.markerRow : text.rowCount;
    for (const DesignSectionText::Row& r : text.dataRows) {
        if (r.row > 0 && r.row < marker)
            rows.outline.push_back(gridRowOf(r.fields));
        else if (r.row > marker)
            rows.positioning.push_back(gridRowOf(r.fields));
    }
    if (text.markerRow < 0 || rows.outline.empty())
        rows.outline.push_back(QStringList(kSectionGridColumns));
    rows.outline[0][0] = QStringLiteral("1");

    if (rows.positioning.empty()) {
        rows.positioning = {emptyRow(1), emptyRow(2)};
        return rows;
    }
    for (std::size_t t = 0; t < rows.positioning.size(); ++t)
        rows.positioning[t][0] = QString::number(t + 1);
    return rows;
}

EditorRowsRead readDesignSectionForEditor(const QString& path) {
    EditorRowsRead read;
    if (!QFile::exists(path)) {
        read.rows = emptyEditorRows();
        return read;
    }
    const TextReadResult file = readTextLines(path);
    if (!file.ok()) {
        read.error = file.error;
        return read;
    }
    // Never opened cut short: a save would lose the rest.
    read.error = tooManyRowsError(file.lines, path);
    if (read.error.isEmpty())
        read.error = tooManyFieldsError(file.lines, path);
    if (!read.error.isEmpty())
        return read;
    read.rows = editorRowsFromLines(file.lines);
    return read;
}

} // namespace ostrel
