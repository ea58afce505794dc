#pragma once
// The graph data file (.krv): one analysed section sheet kept as text, and read back into the same
// tables so that the sheet can be drawn again.
//
// The file is GBK text, CR LF, fields separated by ",", nothing quoted. Its lines, in order:
//
//   header        DMgong, Khao, HengYD, ShuYD and an empty field                         (5 fields)
//   "shejiDM"     then one line per design row: tag and columns 1..5, three empty fields  (9 fields)
//   "shiceDM"     then one line per measured row: columns 0..9 and an empty field        (11 fields)
//   "biaoDM"      then one line per label row: columns 0..5 and two empty fields          (8 fields)
//   "shubiao"     then one line per value row: point number, design radius, measured
//                 radius, over/under distance and four empty fields                       (8 fields)
//   "BL", scale, label interval JG, label direction DC                                    (4 fields)
//   "end"
//
// Every cell is written in its print form (printFormNumber for numbers, texts unchanged, nothing for
// an empty cell). A "," inside a text would split its field, so it is written as the full-width "，";
// a line break inside a text is written as a blank. The reader takes every field back as text.
//
// Reading checks the whole file into tables of its own first (GBK text throughout, markers present and
// in order, the field count of every line, a plain number in every field the sheet reads as one, a
// scale above 0, no block of more rows than the largest section gives it); a file that breaks it is
// refused with a message that names the line, and the session keeps its tables and its sheet.

#include "analysis/AnnotationOptions.h"
#include "state/Session.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace ostrel {

class Prompter;

// The staging file every save writes first, under the program folder.
inline const QString kGraphStagingFile = QStringLiteral("temp/krv.txt");

// Print form of one cell: a number as printFormNumber, a text unchanged but with "," as "，" and line
// breaks as blanks, an empty cell as nothing.
QString graphFileCell(const Value& value);

// The lines of the file for the sheet as the tables hold it. What an analysis leaves in the tables,
// the measured outline, the label rows, the value rows and the summary values of the "str" row, is
// written only when `withAnalysis` is true (the tables hold the analysis of the section on the sheet):
// without it they may be those of the section analysed before. The "str" row's title-block texts and
// the standard area are written in any case.
QStringList graphFileLines(const Session& session, bool withAnalysis);

// What a graph data file holds, read into tables of its own: rows 0 to (lines read) + 10, columns 0 to
// 10, the lines read being those up to the "end" line (anything after it is not read).
struct GraphFileContent {
    Table graphFileRows{"graphFileRows"};
    Table designDrawList{"designDrawList"};
    Table drawList{"drawList"};
    Table annotationList{"annotationList"};
    Table resultTable{"resultTable"};
    Value headerName;  // header field 0 as written
    Value headerLabel; // header field 1 as written
    Value DMgong, Khao, HengYD, ShuYD, BL, JG, DC;
};

struct GraphFileReadResult {
    std::optional<GraphFileContent> content;
    QString error; // why the file cannot be taken; empty when content is set
};

// Checks and splits the lines of a file. Nothing outside the result changes. Lines handed over with
// std::move are let go as the tables take their texts.
GraphFileReadResult parseGraphFileLines(QStringList lines);
// Checks that the bytes are GBK text throughout (a byte that is not is an error naming its line), then
// the lines as parseGraphFileLines. Bytes handed over with std::move are let go once they are decoded.
GraphFileReadResult parseGraphFileBytes(QByteArray bytes);
// Reads and parses a file; a missing, unreadable or too large file, or one of more than kMostTextLines
// lines, is an error too.
GraphFileReadResult readGraphFile(const QString& path);

// Puts a read file into the session: the five tables, shownAnnotations rebuilt with the file's label
// interval, HengYD, ShuYD, BL, JG, DC, DMgong, Khao and the annotation dialog's options. Its value rows
// are the analysis result of the sheet: analysedSection names the file when it has value rows, and is
// empty when it has none.
void takeGraphFile(Session& session, AnnotationOptions& options, GraphFileContent content,
                   const QString& fileName = QString());

// What the commands need of the main window.
struct GraphFileView {
    std::function<void()> clearTreeMarks; // every node of TV1 black with image 1
    std::function<void()> showSheetPane;  // make Picture2 visible
    std::function<void()> huitu;          // redraw the sheet and the value table
};

// shuju_Click: writes the staging file, asks for a name with CommonDialog4, asks before it overwrites
// and copies the staging file whole to the chosen name. The rows of an analysis are saved only while
// the analysis tables hold one (GlobalTables::holdsAnalysis). Every failure is a message.
void shuju_Click(Session& session, Prompter& prompter);

// open_Click: clears the tree marks, shows the sheet pane, asks for a file with CommonDialog5 and opens
// it with OpenTu.
void open_Click(Session& session, Prompter& prompter, AnnotationOptions& options, const GraphFileView& view);

// OpenTu: opens a graph data file and redraws. A file that cannot be read or is not a graph data
// file is a message; the tables and the sheet then stay as they were. True when the file was opened.
bool OpenTu(Session& session, Prompter& prompter, AnnotationOptions& options, const QString& path,
            const GraphFileView& view);

} // namespace ostrel
