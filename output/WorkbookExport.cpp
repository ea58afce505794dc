#include "output/WorkbookExport.h"

#include "analysis/ValueTablePainter.h"
#include "output/SaveTarget.h"
#include "output/WorkbookReadBack.h"
#include "platform/Prompter.h"
#include "state/AtomicFile.h"
#include "state/NumberText.h"

#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <map>

namespace ostrel {

namespace {

const QString kTitle = QStringLiteral("测 点 超 欠 挖 数 据 表");
const QStringList kHeads{QStringLiteral("点号"), QStringLiteral("设计半径"), QStringLiteral("实测半径"),
                         QStringLiteral("超欠挖")};
constexpr int kHeadRow = 6;
constexpr int kFirstValueRow = 7;

WorkbookCell textCell(int row, int column, const QString& text, bool bold = false) {
    WorkbookCell cell;
    cell.row = row;
    cell.column = column;
    cell.text = text;
    cell.bold = bold;
    return cell;
}

// Decimals of a plain number text: the digits after its "." ("1.250" -> 3, "12" -> 0).
int decimalsOf(const QString& text) {
    const QString t = text.trimmed();
    const qsizetype point = t.indexOf(u'.');
    if (point < 0)
        return 0;
    int decimals = 0;
    for (qsizetype i = point + 1; i < t.size() && t[i].isDigit(); ++i)
        ++decimals;
    return decimals;
}

// The four values of point `row` of resultTable: point number, design radius, measured radius,
// over/under distance.
void appendPoint(std::vector<WorkbookCell>& cells, const Table& resultTable, int row, int sheetRow,
                 int firstColumn) {
    if (row > resultTable.lastRow())
        return; // the second point of the last line may lie beyond the table
    const int columns[4] = {5, 7, 6, 1};
    for (int k = 0; k < 4; ++k) {
        const Value& value = resultTable.at(row, columns[k]);
        if (value.isSet())
            cells.push_back(valueCell(sheetRow, firstColumn + k, value));
    }
}

// Width of a text in the spreadsheet's character units: a CJK character takes two.
double displayWidth(const QString& text) {
    double width = 0;
    for (const QChar c : text)
        width += c.unicode() >= 0x2E80 ? 2.0 : 1.0;
    return width;
}

// The number format of a cell with that many decimals ("0", "0.0", "0.00", ...): the pattern the
// spreadsheet shows it with and the one the column widths measure.
QString numberPattern(int decimals) {
    return decimals > 0 ? decimalsPattern(decimals) : QStringLiteral("0");
}

QString shownText(const WorkbookCell& cell) {
    if (!cell.number)
        return cell.text;
    return formatPattern(*cell.number, numberPattern(cell.decimals));
}

// Column widths that fit the heads and the values (rows from the head row down); the title and the
// summary texts run on over the empty cells beside them.
std::map<int, double> fittingWidths(const std::vector<WorkbookCell>& cells) {
    std::map<int, double> widths;
    for (const WorkbookCell& cell : cells) {
        if (cell.row < kHeadRow)
            continue;
        double& width = widths[cell.column];
        width = std::max(width, displayWidth(shownText(cell)) + 2.0);
    }
    return widths;
}

// Fills and closes a workbook at `path`. Returns the reason of a failure, or an empty text.
QString fillWorkbook(const QString& path, const std::vector<WorkbookCell>& cells) {
    lxw_workbook* workbook = workbook_new(QFile::encodeName(path).constData());
    if (!workbook) // the library only allocates here; the file is opened when it is closed
        return workbookErrorReason(LXW_ERROR_MEMORY_MALLOC_FAILED, 0);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    format_set_font_size(bold, 14);
    std::map<int, lxw_format*> numberFormats;
    lxw_error error = LXW_NO_ERROR;
    for (const WorkbookCell& cell : cells) {
        const auto row = static_cast<lxw_row_t>(cell.row - 1);
        const auto column = static_cast<lxw_col_t>(cell.column - 1);
        if (cell.number) {
            lxw_format*& format = numberFormats[cell.decimals];
            if (!format) {
                format = workbook_add_format(workbook);
                format_set_num_format(format, numberPattern(cell.decimals).toLatin1().constData());
            }
            error = worksheet_write_number(sheet, row, column, *cell.number, format);
        } else {
            error = worksheet_write_string(sheet, row, column, cell.text.toUtf8().constData(),
                                           cell.bold ? bold : nullptr);
        }
        if (error != LXW_NO_ERROR)
            break;
    }
    for (const auto& [column, width] : fittingWidths(cells)) {
        if (error != LXW_NO_ERROR)
            break;
        const auto c = static_cast<lxw_col_t>(column - 1);
        error = worksheet_set_column(sheet, c, c, width, nullptr);
    }
    if (error != LXW_NO_ERROR) {  // a cell the library refused: no file operation failed
        workbook_close(workbook); // frees the workbook; its file is discarded
        return workbookErrorReason(error, 0);
    }
    // The library writes the file only now, and leaves the system's error number of a failed write.
    errno = 0;
    const lxw_error closeError = workbook_close(workbook);
    return closeError == LXW_NO_ERROR ? QString() : workbookErrorReason(closeError, errno);
}

} // namespace

QString workbookErrorReason(int libraryError, int errorNumber) {
    // The file operations: the system's error number says what went wrong ("磁盘已满").
    const auto withSystemReason = [errorNumber](const QString& what) {
        return errorNumber == 0 ? what : what + QStringLiteral("，") + fileErrorReason(errorNumber);
    };
    switch (libraryError) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("内存不足");
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return errorNumber != 0 ? fileErrorReason(errorNumber) : QStringLiteral("写入工作簿文件时出错");
    case LXW_ERROR_CREATING_TMPFILE:
        return withSystemReason(QStringLiteral("无法创建临时文件"));
    case LXW_ERROR_READING_TMPFILE:
        return withSystemReason(QStringLiteral("无法读取临时文件"));
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
        return QStringLiteral("工作簿压缩出错");
    case LXW_ERROR_32_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_128_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_255_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("单元格中的文字太长");
    default:
        return QStringLiteral("工作簿无法写成，代码%1").arg(libraryError);
    }
}

WorkbookCell valueCell(int row, int column, const Value& value) {
    if (value.holdsNumber()) {
        WorkbookCell cell = textCell(row, column, value.toText());
        cell.number = value.toNumber();
        cell.decimals = decimalsOf(cell.text);
        return cell;
    }
    const QString text = value.toText();
    WorkbookCell cell = textCell(row, column, text);
    if (const std::optional<double> number = plainNumber(text)) {
        cell.number = *number;
        cell.decimals = decimalsOf(text);
    }
    return cell;
}

std::vector<WorkbookCell> valueTableCells(const Session& session, bool withValueRows) {
    const SharedState& s = session.state;
    std::vector<WorkbookCell> cells;
    cells.push_back(textCell(1, 1, kTitle, true));
    cells.push_back(textCell(2, 1, QStringLiteral("断面桩号:") + s.Khao.toText()));
    cells.push_back(textCell(3, 1, QStringLiteral("工程名称:") + s.DMgong.toText()));
    cells.push_back(textCell(3, 6, QStringLiteral("标准面积:") + s.str4.toText() + QStringLiteral("平方米")));
    cells.push_back(textCell(4, 1, QStringLiteral("最大超挖:") + s.str3.toText() + QStringLiteral("米")));
    cells.push_back(textCell(4, 6, QStringLiteral("测量面积:") + s.str2.toText()));
    cells.push_back(textCell(5, 1, QStringLiteral("最大欠挖:") + s.str5.toText()));
    cells.push_back(
        textCell(5, 6, QStringLiteral("超欠(+/-)挖:") + s.str1.toText() + QStringLiteral("平方米")));
    for (int k = 0; k < 4; ++k) {
        cells.push_back(textCell(kHeadRow, 1 + k, kHeads[k]));
        cells.push_back(textCell(kHeadRow, 6 + k, kHeads[k]));
    }
    if (!withValueRows)
        return cells;

    const Table& resultTable = session.tables.resultTable;
    if (resultTable.lastColumn() < 7)
        return cells;
    const int interval = valueTableInterval(s.JG);
    int sheetRow = kFirstValueRow;
    for (int i = 1; i <= resultTable.lastRow() - 1; i += 2 * interval) {
        if (resultTable.at(i, 5).isEmpty())
            continue;
        appendPoint(cells, resultTable, i, sheetRow, 1);
        appendPoint(cells, resultTable, i + interval, sheetRow, 6);
        ++sheetRow;
    }
    return cells;
}

QString writeWorkbook(const QString& path, const std::vector<WorkbookCell>& cells) {
    // The library writes beside the target; the file is moved into place only when it is complete.
    QString error;
    const QString partial = temporaryPathBeside(path, &error);
    if (partial.isEmpty())
        return error;
    QString reason = fillWorkbook(partial, cells);
    if (reason.isEmpty())
        reason = checkWorkbookParts(partial); // the library does not see a cut temporary part
    if (!reason.isEmpty()) {
        discardTemporary(partial);
        return saveFailureText(path, reason);
    }
    return moveIntoPlace(partial, path);
}

void xls_Click(Session& session, Prompter& prompter) {
    SaveTargetRequest request;
    request.filterIndex = 1;
    request.extension = QStringLiteral("xlsx");
    request.wrongFormat = QStringLiteral("超欠挖数据表只能保存为EXCEL文件(*.xlsx)，没有保存。");
    const std::optional<QString> path = askSaveTarget(session.state, prompter, request);
    if (!path)
        return;
    clampLabelInterval(session.state);
    const QString error = writeWorkbook(*path, valueTableCells(session, session.tables.holdsAnalysis()));
    if (!error.isEmpty())
        prompter.inform(QStringLiteral("超欠挖数据表没有保存：%1").arg(error), QStringLiteral("保存数据"));
}

} // namespace ostrel
