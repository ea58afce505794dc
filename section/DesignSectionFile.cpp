/*
 * Builds the file path, the template lines and the grid titles of a design-section file, and turns
 * its lines into checked rows. parseDesignSectionLines first refuses oversize input by counting
 * lines and fields. It then splits each line, maps marker-like fields through readField, keeps
 * only the lines with text, forces the header into row 0 and finds the marker row.
 * checkedDesignSectionText runs that split, then numberFieldsError (which walks each data row
 * through rowFault and missingDesignValue), then arcCentreError, and stops at the first error.
 */
#include "section/DesignSectionFile.h"

#include "section/ArcCentreCheck.h"

#include "state/NumberBounds.h"
#include "state/ProgramFolder.h"
#include "state/TextFile.h"

#include <QDir>

#include <algorithm>

namespace ostrel {

QStringList outlineColumnTitles() {
    return {QStringLiteral("序号"),     QStringLiteral("起点X(m)"), QStringLiteral("起点Y(m)"),
            QStringLiteral("终点X(m)"), QStringLiteral("终点Y(m)"), QStringLiteral("圆心X(m)"),
            QStringLiteral("圆心Y(m)")};
}

QStringList positioningColumnTitles() {
    return {QStringLiteral("序号"),     QStringLiteral("起点桩号"), QStringLiteral("原点平移"),
            QStringLiteral("原点高差"), QStringLiteral("终点桩号"), QStringLiteral("原点平移"),
            QStringLiteral("原点高差")};
}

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

// A field whose first three characters are "END" (capitals) closes the outline like the marker; the
// marker is found with blanks around it too.
QString readField(const QString& field) {
    // Only the leading capitals are tested, so "END" and "ENDLINE" both read as the marker, while
    // the marker text itself only has to match after trimming.
    if (field.startsWith(QStringLiteral("END")) || field.trimmed() == kPositioningMarker)
        return kPositioningMarker;
    return field;
}

} // namespace

QString tooManyFieldsError(const QStringList& lines, const QString& pathForMessages) {
    for (qsizetype r = 0; r < lines.size(); ++r) {
        // Counting instead of splitting keeps this check cheap before any line is split; the
        // message numbers lines from 1.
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
    // rowCount is at least 1, so even an empty list has the header row 0 that is inserted below.
    text.rowCount = std::max<int>(1, static_cast<int>(lines.size()));
    // The size checks come first so that an oversized file is never split; each later check runs
    // only when the one before passed.
    text.error = tooManyRowsError(lines, pathForMessages);
    if (text.ok())
        text.error = tooManyFieldsError(lines, pathForMessages);
    if (!text.ok())
        return text;
    for (qsizetype r = 0; r < lines.size(); ++r) {
        if (lines[r].isEmpty())
            continue; // a blank line is no row, and costs nothing
        QStringList fields = splitFields(lines[r]);
        bool anyText = false;
        for (QString& field : fields) {
            // readField runs before the text test, so a line whose only text is an END field still
            // counts as a row and can be the marker.
            field = readField(field);
            anyText = anyText || !field.trimmed().isEmpty();
        }
        // A line of blanks and empty fields ("   ", " , ,") is no row either.
        if (anyText || r == 0)
            text.dataRows.push_back({static_cast<int>(r), fields});
    }
    if (text.dataRows.empty() || text.dataRows.front().row != 0)
        text.dataRows.insert(text.dataRows.begin(), {0, QStringList{QString()}});
    QString& header = text.dataRows.front().fields[0];
    // An empty or missing first line is not flagged, since writing the header there loses nothing;
    // any other first cell that differs from the trimmed header is flagged, even though the next
    // line overwrites it.
    text.headerReplaced = !lines.isEmpty() && !lines[0].isEmpty() && header.trimmed() != kDesignSectionHeader;
    header = kDesignSectionHeader;
    // The search starts at index 1, so a first line holding the marker is taken as the header;
    // only cell 0 is compared.
    for (size_t i = 1; i < text.dataRows.size(); ++i) {
        if (text.dataRows[i].fields.value(0) == kPositioningMarker) {
            text.markerRow = text.dataRows[i].row;
            break;
        }
    }
    // The message spans the whole file, for example "第1行至第6行" for a six-line file without a
    // marker.
    if (text.markerRow < 0) {
        text.error = QStringLiteral("设计断面文件格式错误：%1 第1行至第%2行中没有“%3”行")
                         .arg(shownPath)
                         .arg(lines.size())
                         .arg(kPositioningMarker);
    }
    return text;
}

namespace {

// The cells of a row: seven, each followed by "," (so an eighth field, empty).
constexpr int kRowCells = 7;

bool holdsText(const QStringList& fields, int k) {
    return !fields.value(k).trimmed().isEmpty();
}

// Whether field k holds a value: a number, not only text that the number rule reads as 0.
bool holdsValue(const QStringList& fields, int k) {
    return missingValueFault(fields.value(k)).isEmpty();
}

} // namespace

// Field 0, the row number, is not looked at, so "7,,,,,,," holds no data.
bool designRowHoldsData(const QStringList& fields) {
    for (int k = 1; k < kRowCells; ++k)
        if (holdsText(fields, k))
            return true;
    return false;
}

int missingDesignValue(const QStringList& fields, bool outline) {
    if (!designRowHoldsData(fields))
        return -1;
    // Outline rows need fields 1 to 4, with the centre optional; positioning rows need all six, so
    // "1,100,0,0,,0,0" returns 4.
    const int last = outline ? 4 : 6;
    for (int k = 1; k <= last; ++k)
        if (!holdsValue(fields, k))
            return k;
    // With only one centre value filled, the other one is reported: a centre x alone returns 6, a
    // centre y alone returns 5.
    if (outline && holdsText(fields, 5) != holdsText(fields, 6))
        return holdsText(fields, 5) ? 6 : 5;
    // Both centre values are filled here, and each must still hold a number.
    if (outline && holdsText(fields, 5) && !holdsValue(fields, 5))
        return 5;
    if (outline && holdsText(fields, 6) && !holdsValue(fields, 6))
        return 6;
    return -1;
}

namespace {

QString rowFault(const QStringList& fields, bool outline) {
    const QStringList titles = outline ? outlineColumnTitles() : positioningColumnTitles();
    // Text beyond the seven cells is reported first, quoting it; empty trailing fields, such as
    // the eighth that every row ends with, pass.
    for (int k = kRowCells; k < fields.size(); ++k) {
        if (holdsText(fields, k))
            return QStringLiteral("第%1个字段“%2”多余：%3的行只有%4个数（%5）")
                .arg(k + 1)
                .arg(fields[k].trimmed(), outline ? kDesignSectionHeader : kPositioningMarker)
                .arg(kRowCells)
                .arg(titles.join(u','));
    }
    if (const int k = missingDesignValue(fields, outline); k >= 0) {
        // A field number at or past the split fields means the row was cut short, so the message
        // gives the field count instead of the field's text.
        if (k >= fields.size())
            return QStringLiteral("缺少第%1个字段（%2）：该行只有%3个字段")
                .arg(k + 1)
                .arg(titles[k])
                .arg(fields.size());
        return QStringLiteral("第%1个字段（%2）%3").arg(k + 1).arg(titles[k], missingValueFault(fields[k]));
    }
    // Only once every required value is present is each value field checked for a finite number in
    // range.
    for (int k = 1; k < kRowCells && k < fields.size(); ++k)
        if (const QString fault = numberFieldFault(fields[k]); !fault.isEmpty())
            return QStringLiteral("第%1个字段%2").arg(k + 1).arg(fault);
    return {};
}

} // namespace

QString numberFieldsError(const DesignSectionText& text, const QString& pathForMessages) {
    // The lost header is reported before any row, since the file's first data row was read as the
    // header.
    if (text.headerReplaced)
        return QStringLiteral("设计断面文件格式错误：%1 第1行不是“%2”行（文件不完整，或不是设计断面文件）")
            .arg(QDir::toNativeSeparators(pathForMessages), kDesignSectionHeader);
    for (const DesignSectionText::Row& row : text.dataRows) {
        // Row 0 and the marker row hold no values; without a marker every row is checked as an
        // outline row.
        if (row.row == 0 || row.row == text.markerRow)
            continue;
        const bool outline = text.markerRow < 0 || row.row < text.markerRow;
        if (const QString fault = rowFault(row.fields, outline); !fault.isEmpty())
            return designRowError(pathForMessages, row.row, fault);
    }
    return {};
}

DesignSectionText checkedDesignSectionText(const QStringList& lines, const QString& pathForMessages) {
    // Each stage runs only if the one before left no error, so the error returned is the earliest
    // fault in this order.
    DesignSectionText text = parseDesignSectionLines(lines, pathForMessages);
    if (text.ok())
        text.error = numberFieldsError(text, pathForMessages);
    if (text.ok())
        text.error = arcCentreError(text, pathForMessages);
    return text;
}

// row is counted from 0, hence row + 1 in the message.
QString designRowError(const QString& pathForMessages, int row, const QString& fault) {
    return QStringLiteral("设计断面文件数据错误：%1 第%2行%3")
        .arg(QDir::toNativeSeparators(pathForMessages))
        .arg(row + 1)
        .arg(fault);
}

} // namespace ostrel
