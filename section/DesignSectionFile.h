#pragma once
// The design-section file: one text file per design section, <program folder>/线路参数/<name>.she.
//
// Lines in order: the header "设计断面参数", one outline row per element (number, start x, start y,
// end x, end y, centre x, centre y; the centre empty for a straight element), the positioning marker
// "断面定位参数", then one positioning row per stretch of route (number, K1, offset and height at K1,
// K2, offset and height at K2). Every row is seven cells each followed by ",", so it splits into
// eight fields, the last one empty. Cells keep the text as typed; no number format is imposed.
//
// What the reader accepts beyond that: a field beginning with "END" is read as the marker, the header
// and the marker are found with blanks around them, the first cell of the first line is always taken
// as the header, and a line holds at most eleven fields. A line
// that holds no data is no row, in either block: a blank line, a line of blanks and empty fields, and a
// row whose six values are empty ("1,,,,,,,", as the template writes them).

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace ostrel {

inline const QString kDesignSectionHeader = QStringLiteral("设计断面参数");
inline const QString kPositioningMarker = QStringLiteral("断面定位参数");
inline constexpr int kMaxFieldsPerLine = 11;

// The column titles of the editor's two grids, by field: an outline row and a positioning row.
QStringList outlineColumnTitles();
QStringList positioningColumnTitles();

// <programFolder>/线路参数/<sectionName>.she
QString designSectionPath(const QString& programFolder, const QString& sectionName);

// The most lines holding data (a character other than ",") a design-section file may have. An
// outline has tens of elements (a pick from a drawing takes at most 1000), the positioning rows one
// a stretch of route: some hundred lines. The design tables keep about 1.5 KB a line and the editor's
// grids about 3 KB a row, so 20,000 lines, far above any real section, keep both within some 60 MB
// whatever a file holds. The loader and the editor refuse a file of more.
inline constexpr int kMostDesignSectionRows = 20000;

// The six lines an empty design-section file is filled with before it is read.
QStringList designSectionTemplateLines();

// The two empty positioning rows appended to a file whose marker is its last line.
QStringList emptyPositioningRows();

// A design-section file split into rows by the reader's rules.
struct DesignSectionText {
    // The rows that hold text other than blanks, by their line (from 0); every other line up to
    // rowCount is no row. "END..." fields read as the marker; row 0 is always there and starts with
    // the header.
    struct Row {
        int row;
        QStringList fields;
    };
    std::vector<Row> dataRows;
    int rowCount = 1;   // lines of the file (at least 1: row 0)
    int markerRow = -1; // first row whose cell 0 is the marker (searched from row 1); -1: none
    // Whether the first line held text without being the header line: its first cell was taken as
    // the header all the same, and the rest of the line is not read.
    bool headerReplaced = false;
    QString error; // empty when the text is a usable design section; names file and line
    bool ok() const { return error.isEmpty(); }
};

// The error for the first line with more than eleven fields, naming `pathForMessages` and the line
// (counted from 1); empty when there is none. The fields are counted, not split: a line of many
// thousand commas costs nothing.
QString tooManyFieldsError(const QStringList& lines, const QString& pathForMessages);

// The error for a file of more than kMostDesignSectionRows lines holding data, naming
// `pathForMessages`; empty when it has no more.
QString tooManyRowsError(const QStringList& lines, const QString& pathForMessages);

// Splits the lines of a design-section file. A file of more than kMostDesignSectionRows lines holding
// data, a line with more than eleven fields, or a file without a marker row, is an error that names
// `pathForMessages` (and the line, counted from 1).
DesignSectionText parseDesignSectionLines(const QStringList& lines, const QString& pathForMessages);

// Whether a row (its fields, or the cells of an editor's grid row) holds data: text other than blanks
// in one of its six value fields (1 to 6). A row that holds none is no outline element and no
// positioning row, whatever its row number.
bool designRowHoldsData(const QStringList& fields);

// The first value missing from a row (its fields, or the cells of an editor's grid row) that holds
// data in a value field (1 to 6): the start x, start y, end x or end y of an outline row
// (`outline`), one centre value of an arc whose other one is filled, or any of the six values of a
// positioning row; a value is missing when its field is empty or holds no number
// (missingValueFault says which). Its field number, or -1 when none is missing.
int missingDesignValue(const QStringList& fields, bool outline);

// The error for the first field of an outline or positioning row that cannot be taken, naming
// `pathForMessages`, the line (counted from 1) and the field; empty when there is none. A field is
// refused when it
//  - holds text beyond the seven cells of a row (field 8 on: "5.4000,-2,5000" shifts the fields);
//  - is a value missing from a row that holds data: the start x (field 1) of an outline row, or its
//    start y, end x or end y; one of the two centre values of an arc without the other; any of the
//    six values of a positioning row. A row cut short reads its missing values as no value, not as 0;
//  - is a number field (1 to 6) that holds no finite number within kLargestDataNumber ("nan", "inf",
//    "1e308", "1.#INF").
// A row of empty cells ("1,,,,,,,", the template's) is no row and passes. A first line that holds text
// but is no header line ("设计断面参数") is refused too: the file lost its header, and its first row
// would be taken for it. The loader refuses such a file; the editor opens it, so that it can be
// mended.
QString numberFieldsError(const DesignSectionText& text, const QString& pathForMessages);

// The lines of a design-section file as the loader takes them: split (parseDesignSectionLines), then
// checked row by row (numberFieldsError, then the arcs: ArcCentreCheck.h). The error names the first
// fault; the design-section editor asks this of the file it would write, so that it never writes one
// the loader refuses.
DesignSectionText checkedDesignSectionText(const QStringList& lines, const QString& pathForMessages);

// The error for a fault of one row of a design-section file, naming `pathForMessages` and the row's
// line (`row` counted from 0): "设计断面文件数据错误：<file> 第<line>行<fault>".
QString designRowError(const QString& pathForMessages, int row, const QString& fault);

} // namespace ostrel
