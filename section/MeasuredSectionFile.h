#pragma once
// Measured-section files: <program folder>/断面数据/<name> (no extension), one numbered point line
// per measured point: point number, X (northing, m), Y (easting, m), Z (elevation, m), comma-separated,
// no header, no empty lines. Readers ignore the point number and any field after Z; a line holds at
// most eleven fields.

#include "state/NumberBounds.h"
#include "state/NumberText.h"
#include "state/TextFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace ostrel {

// The most points a measured section may hold (the rows of pointStore).
inline constexpr int kMaxMeasuredPoints = 50005;
inline constexpr int kMaxPointLineFields = 11;

// <programFolder>/断面数据/<fileName>
QString measuredSectionPath(const QString& programFolder, const QString& fileName);

// One point line as read: the line is kept with where its fields lie, so that a rewrite does not
// change the coordinate texts (and reading a section copies no field).
struct MeasuredPoint {
    QString line;       // the whole line: four to eleven fields
    FieldBounds bounds; // where its fields lie
    double X = 0, Y = 0, Z = 0;
    qsizetype lineNumber = 0; // the line of the file it was read from, 1-based
    // Field i of the line; empty past its last field (and for a point read without its line).
    QStringView field(int i) const {
        return i >= 0 && i < bounds.count && i < FieldBounds::kKept ? bounds.field(line, i) : QStringView();
    }
    // Every field of the line.
    QStringList fields() const { return splitFields(line); }
    QStringView xText() const { return field(1); }
    QStringView yText() const { return field(2); }
    QStringView zText() const { return field(3); }
};

struct MeasuredSectionText {
    int nonEmptyLines = 0;             // lines that are not empty
    std::vector<MeasuredPoint> points; // point lines, in file order
    int shortLines = 0;                // non-empty lines with fewer than four fields (skipped)
    int notNumberLines = 0;            // lines whose X or Y does not begin with a number (skipped)
    QString error;                     // names the file and the line; empty when readable
    bool ok() const { return error.isEmpty(); }
    // Non-empty lines that are no point line: too short, or a header or garbled line.
    int skippedLines() const { return shortLines + notNumberLines; }
};

// The one message of the skipped lines: "<path> 中有N行不是测点行（少于四个字段，或X、Y不以数字开头），
// <consequence>".
QString skippedLinesMessage(const QString& path, int count, const QString& consequence);

// The error for a point line's field (number `fieldIndex` from 0) whose leading number, read as
// `asRead`, is no finite number within kLargestDataNumber ("nan", "inf", "1e308"), naming the file,
// the line (from 1) and the field; empty when it is a number the program can compute with (or reads
// as 0).
QString pointFieldError(QStringView field, const LeadingNumber& read, int fieldIndex, const QString& path,
                        qsizetype lineNumber);

// Reads the three coordinates of a point line (the fields from `firstCoordinate` on) into `values`,
// each once, by the leading-number rule, and checks them by the rule of numbers in a data file. The
// error of the first field that is no finite number within kLargestDataNumber, or an empty text when
// all three are numbers the program can compute with (`values` then as leadingNumber reads them).
// Every reader of point files refuses such a file rather than place the point at 0 or beyond any route.
// Inline: the import, the sorting and the locating read tens of thousands of lines.
inline QString readPointCoordinates(QStringView line, const FieldBounds& bounds, int firstCoordinate,
                                    const QString& path, qsizetype lineNumber, double (&values)[3]) {
    for (int i = 0; i < 3; ++i) {
        const QStringView field = bounds.field(line, firstCoordinate + i);
        const LeadingNumber read = readLeadingNumber(field);
        values[i] = read.value;
        if (!isDataNumberAsRead(field, read)) {
            if (QString error = pointFieldError(field, read, firstCoordinate + i, path, lineNumber);
                !error.isEmpty())
                return error;
        }
    }
    return {};
}

// Whether the X, Y and Z fields of a point line are numbers the program can compute with: X and Y
// begin with a number, and none of the three names a value that is not finite or lies beyond
// kLargestDataNumber ("nan", "inf", "1e308"). A reader that passes over lines that are no point
// passes over such a line too, and counts it.
bool hasUsableCoordinates(QStringView xField, QStringView yField, QStringView zField);

// The message of a point file that holds no point line (empty, blank lines only, or nothing but lines
// that are no point line, `skipped` of them): "<path> 中没有测点行，<consequence>", with the skipped
// lines counted when there are any. `form` names the fields a point line has ("点号,X,Y,Z").
QString noPointLineMessage(const QString& path, int skipped, const QString& form, const QString& consequence);

// Whether a line's X and Y fields carry a point: both begin with a number. A header line
// ("点号,X,Y,Z") or a garbled line does not. Every reader of point files skips such a line.
inline bool hasPointCoordinates(QStringView xField, QStringView yField) {
    return beginsWithNumber(xField) && beginsWithNumber(yField);
}

// Splits the lines of a measured-section file. Empty lines are skipped. A line with fewer than four
// fields, or whose X or Y field does not begin with a number (a header line "点号,X,Y,Z", a garbled
// line), is no point: it is skipped and counted. A line whose X, Y or Z is no finite number within
// kLargestDataNumber ("nan", "inf", "1e308"), a line with more than eleven fields, or more than
// kMaxMeasuredPoints non-empty lines, is an error naming `pathForMessages` and the line.
// With PointFields::NotKept the points keep no line (only X, Y and Z are read): for a reader that
// needs no field text, such as the import.
enum class PointFields { Kept, NotKept };
MeasuredSectionText parseMeasuredSectionLines(const QStringList& lines, const QString& pathForMessages,
                                              PointFields pointFields = PointFields::Kept);

// Reads and splits a measured-section file; a file that cannot be read gives its error in `error`.
MeasuredSectionText readMeasuredSectionFile(const QString& path, QStringList* linesRead = nullptr);

// The messages of a point line that breaks the limits (line is 1-based).
QString tooManyFieldsMessage(const QString& path, qsizetype line, qsizetype fieldCount);
QString tooManyPointsMessage(const QString& path, qsizetype line);

// A numbered point line: "number,X,Y,Z" with the coordinate texts as given.
QString numberedPointLine(int number, QStringView x, QStringView y, QStringView z);

// Appends numberedPointLine(number, x, y, z) and its CR LF as a GBK file holds them: the bytes that
// encodeGbkLines gives for the line (and its `error`), without making the line first (the import
// writes tens of thousands of them).
void appendNumberedPointLine(QByteArray& bytes, int number, QStringView x, QStringView y, QStringView z,
                             QString* error);

// The text of a point's sequence number: its decimal digits, as the pattern "0" writes a whole number.
QString pointNumberText(int number);

} // namespace ostrel
