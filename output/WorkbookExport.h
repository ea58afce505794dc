#pragma once
// The over/under value table as a spreadsheet workbook (.xlsx): a bold title, the section's chainage
// label and project name, its summary values, a row of column heads and the values of every JG-th
// point, two points to a row, as the value table shows them.
//
// Sheet layout (rows and columns from 1, as a spreadsheet counts them):
//   (1,1) title; (2,1) chainage label; (3,1) project name, (3,6) standard area; (4,1) largest
//   over-excavation, (4,6) measured area; (5,1) largest under-excavation, (5,6) net over/under area;
//   row 6 the heads "点号", "设计半径", "实测半径", "超欠挖" in columns 1..4 and 6..9; from row 7 the
//   points i and i + JG for i = 1, 1 + 2 JG, ...
// A value that reads as a plain number is written as a number, shown with as many decimals as the
// analysis gave it; any other value is written as text.

#include "state/Session.h"

#include <QString>

#include <optional>
#include <vector>

namespace ostrel {

class Prompter;

struct WorkbookCell {
    int row = 1;    // from 1
    int column = 1; // from 1
    QString text;
    std::optional<double> number; // set: a number cell shown with `decimals` decimals
    int decimals = 0;
    bool bold = false;
};

// The cells of the workbook from the shared state and resultTable. The summary values are those of
// the last redraw. Value rows are written only when `withValueRows` is true; the label interval is
// JG, or 1 when JG lies outside 1 to 6.
std::vector<WorkbookCell> valueTableCells(const Session& session, bool withValueRows);

// A value cell: a number with the decimals of its text when the text is a plain number, else a text.
WorkbookCell valueCell(int row, int column, const Value& value);

// Writes the cells into the first worksheet of a new workbook at `path`, with columns wide enough for
// their texts. The file is whole or left as it was. Returns an error text in the program's words
// ("无法保存文件：<path>（磁盘已满）"), or an empty text.
QString writeWorkbook(const QString& path, const std::vector<WorkbookCell>& cells);

// The reason of a failed workbook write in the program's words, from the spreadsheet library's error
// code and the system's error number right after the failed call (0 when there is none). Never the
// library's own English text.
QString workbookErrorReason(int libraryError, int errorNumber);

// xls_Click: asks for a name with CommonDialog7 (entry 1, extension "xlsx"), sets JG to 1 when it lies
// outside 1 to 6, and writes the workbook. Every failure is a message.
void xls_Click(Session& session, Prompter& prompter);

} // namespace ostrel
