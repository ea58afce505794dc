// The workbook export, read back with an independent reader (openpyxl): the title and summary cells,
// every JG-th point two to a row, numbers as numbers with the analysis' decimals, a bold title and
// columns wide enough for their values; and the command's dialog, format check and overwrite question.

#include "output/WorkbookExport.h"
#include "../analysis/AnalysedSectionFixture.h"
#include "FileSizeLimit.h"
#include "WorkbookCells.h"
#include "output/WorkbookReadBack.h"
#include "platform/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <cerrno>

using namespace ostrel;

namespace {

// The workbook through the independent reader; a test failure when it cannot be read.
QJsonObject readWorkbook(const QString& path) {
    // readWorkbookCells writes `error` only on failure, so it starts empty and any text in it
    // means the reader failed; the book is then an empty object, every later cell lookup yields an
    // empty array and the value checks fail as well.
    QString error;
    const QJsonObject book = test::readWorkbookCells(path, &error);
    if (!error.isEmpty())
        ADD_FAILURE() << error.toStdString();
    return book;
}

// The reader leaves empty cells out of "cells", so a coordinate openpyxl found empty gives an
// empty array, which the tests check with isEmpty(); otherwise index 0 is the value, 1 openpyxl's
// data type, 2 the number format and 3 whether the font is bold.
QJsonArray cell(const QJsonObject& book, const char* coordinate) {
    return book["cells"].toObject()[QString::fromLatin1(coordinate)].toArray();
}

// Adds to the analysed section the station, the project name and the str1 to str5 values the title
// cells are built from; for example str4 "79.270" is expected in F3 as "标准面积:79.270平方米" and str2
// "80.504" in F4 without a unit.
void fillSection(Session& session, int points, int interval) {
    test::fillAnalysedSection(session, points, interval);
    SharedState& s = session.state;
    s.Khao = QStringLiteral("K0+345.650");
    s.DMgong = QStringLiteral("测试隧道工程");
    s.str1 = QStringLiteral("1.234");
    s.str2 = QStringLiteral("80.504");
    s.str3 = QStringLiteral("0.300");
    s.str4 = QStringLiteral("79.270");
    s.str5 = QStringLiteral("-0.120");
}

} // namespace

TEST(WorkbookExport, CellsReadBackWithAnIndependentReader) {
    QTemporaryDir dir;
    Session session;
    fillSection(session, 5, 2);
    // Point 5's number becomes 1000: with interval 2, row 8's left half holds the fifth point, so
    // A8 must read 1000.
    session.tables.resultTable.at(5, 5) = QStringLiteral("1000");
    // A Chinese file name, so both the writer and the Python reader handle a non-ASCII path.
    const QString path = dir.filePath(QStringLiteral("数据表.xlsx"));
    // writeWorkbook reports success with an empty message; `true` asks valueTableCells for the
    // value rows as well as the title and heads, while `false` stops at row 6.
    ASSERT_TRUE(writeWorkbook(path, valueTableCells(session, true)).isEmpty());

    const QJsonObject book = readWorkbook(path);
    EXPECT_EQ(book["sheets"].toInt(), 1);
    EXPECT_EQ(cell(book, "A1")[0].toString(), QStringLiteral("测 点 超 欠 挖 数 据 表"));
    EXPECT_TRUE(cell(book, "A1")[3].toBool());
    EXPECT_EQ(cell(book, "A2")[0].toString(), QStringLiteral("断面桩号:K0+345.650"));
    EXPECT_EQ(cell(book, "A3")[0].toString(), QStringLiteral("工程名称:测试隧道工程"));
    EXPECT_EQ(cell(book, "F3")[0].toString(), QStringLiteral("标准面积:79.270平方米"));
    EXPECT_EQ(cell(book, "A4")[0].toString(), QStringLiteral("最大超挖:0.300米"));
    EXPECT_EQ(cell(book, "F4")[0].toString(), QStringLiteral("测量面积:80.504"));
    EXPECT_EQ(cell(book, "A5")[0].toString(), QStringLiteral("最大欠挖:-0.120"));
    EXPECT_EQ(cell(book, "F5")[0].toString(), QStringLiteral("超欠(+/-)挖:1.234平方米"));
    const char* heads[] = {"点号", "设计半径", "实测半径", "超欠挖"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(cell(book, std::string(1, char('A' + k)).append("6").c_str())[0].toString(),
                  QString::fromUtf8(heads[k]));
        EXPECT_EQ(cell(book, std::string(1, char('F' + k)).append("6").c_str())[0].toString(),
                  QString::fromUtf8(heads[k]));
    }
    EXPECT_TRUE(cell(book, "E6").isEmpty());

    // Interval 2 with five points: row 7 points 1 and 3, row 8 point 5 and nothing beside it.
    EXPECT_EQ(cell(book, "A7")[0].toDouble(), 1.0);
    EXPECT_EQ(cell(book, "F7")[0].toDouble(), 3.0);
    EXPECT_EQ(cell(book, "A8")[0].toDouble(), 1000.0);
    EXPECT_TRUE(cell(book, "F8").isEmpty());
    // Row 9 stays empty because the next point would be 7, beyond the five.
    EXPECT_TRUE(cell(book, "A9").isEmpty());
    // Numbers are numbers, shown with the analysis' three decimals.
    const QJsonArray distance = cell(book, "D7");
    EXPECT_DOUBLE_EQ(distance[0].toDouble(), 0.1);
    EXPECT_EQ(distance[1].toString(), QStringLiteral("n"));
    EXPECT_EQ(distance[2].toString(), QStringLiteral("0.000"));
    EXPECT_EQ(cell(book, "I7")[0].toDouble(), -0.08);
    // B7 is the design radius 3.905 and I7 the right point's over/under value -0.08.
    EXPECT_EQ(cell(book, "B7")[0].toDouble(), 3.905);
    EXPECT_EQ(cell(book, "A7")[2].toString(), QStringLiteral("0"));
    // The columns fit their heads (two units a Chinese character) and values.
    const QJsonObject widths = book["widths"].toObject();
    // A four-character head at two units a character needs 8, as in B and G; D's three-character
    // head needs 6.
    EXPECT_GE(widths["B"].toDouble(), 8.0);
    EXPECT_GE(widths["G"].toDouble(), 8.0);
    EXPECT_GE(widths["D"].toDouble(), 6.0);
}

// One interval check: the point number expected in each listed cell, and the cells that must stay
// empty because the points ran out.
struct IntervalCase {
    int points;
    int interval;
    std::vector<std::pair<const char*, double>> pointNumbers; // cell, point number
    std::vector<const char*> empty;
};

TEST(WorkbookExport, EveryIntervalPointTwoToARow) {
    // Points 1, 1+JG, 1+2·JG and so on fill the left and then the right half of each row from row
    // 7: 12 points at interval 3 give 1, 4, 7 and 10 in A7, F7, A8 and F8, and the next, 13, is
    // past 12, so A9 stays empty; at interval 6 only 1 and 7 fit.
    const IntervalCase cases[] = {
        {3, 1, {{"A7", 1}, {"F7", 2}, {"A8", 3}}, {"F8", "A9"}},
        {12, 3, {{"A7", 1}, {"F7", 4}, {"A8", 7}, {"F8", 10}}, {"A9"}},
        {12, 6, {{"A7", 1}, {"F7", 7}}, {"A8"}},
    };
    for (const IntervalCase& c : cases) {
        // Each case gets its own folder and session, so no workbook or state carries over from the
        // case before.
        QTemporaryDir dir;
        Session session;
        fillSection(session, c.points, c.interval);
        const QString path = dir.filePath(QStringLiteral("t.xlsx"));
        ASSERT_TRUE(writeWorkbook(path, valueTableCells(session, true)).isEmpty());
        const QJsonObject book = readWorkbook(path);
        for (const auto& [coordinate, number] : c.pointNumbers)
            EXPECT_EQ(cell(book, coordinate)[0].toDouble(), number) << c.interval << " " << coordinate;
        for (const char* coordinate : c.empty)
            EXPECT_TRUE(cell(book, coordinate).isEmpty()) << c.interval << " " << coordinate;
    }
}

TEST(WorkbookExport, NoValueRowsWithoutAnAnalysis) {
    Session session;
    fillSection(session, 5, 1);
    // Without the value rows only the title, summary and head rows may appear, all at row 6 or
    // above, although the session holds five analysed points.
    const std::vector<WorkbookCell> cells = valueTableCells(session, false);
    for (const WorkbookCell& c : cells)
        EXPECT_LE(c.row, 6) << c.text.toStdString();
}

TEST(WorkbookExport, ValueCellsKeepTheirDecimalsAndTextsStayTexts) {
    // valueCell turns a numeric text into a number and counts its decimals from the text, so
    // "-0.050" keeps three decimals although the number is -0.05; "12" has none, and "12a", not a
    // number, stays the text it was.
    const WorkbookCell three = valueCell(7, 4, Value(QStringLiteral("-0.050")));
    ASSERT_TRUE(three.number);
    EXPECT_EQ(*three.number, -0.05);
    EXPECT_EQ(three.decimals, 3);
    const WorkbookCell whole = valueCell(7, 1, Value(QStringLiteral("12")));
    EXPECT_EQ(whole.decimals, 0);
    const WorkbookCell text = valueCell(7, 1, Value(QStringLiteral("12a")));
    EXPECT_FALSE(text.number);
    EXPECT_EQ(text.text, QStringLiteral("12a"));
}

namespace {

// What a workbook written over an old one ("数据表.xlsx", holding "old workbook") while no file may grow
// past a limit leaves: the writer's message, the file's bytes and the folder's names (dot files too).
struct OverwriteUnderLimit {
    QString error;
    QByteArray file;
    QStringList folder;
};

OverwriteUnderLimit overwriteUnderLimit(const QString& folder, const std::vector<WorkbookCell>& cells,
                                        qint64 limit) {
    const QString path = QDir(folder).filePath(QStringLiteral("数据表.xlsx"));
    QFile old(path);
    // EXPECT rather than ASSERT throughout, because gtest's ASSERT macros return from the function
    // and can only be used in one returning void.
    EXPECT_TRUE(old.open(QIODevice::WriteOnly));
    EXPECT_EQ(old.write("old workbook"), 12);
    old.close();
    OverwriteUnderLimit result;
    {
        test::FileSizeLimit sizeLimit(static_cast<rlim_t>(limit));
        EXPECT_TRUE(sizeLimit.ok());
        result.error = writeWorkbook(path, cells);
    }
    EXPECT_TRUE(old.open(QIODevice::ReadOnly));
    result.file = old.readAll();
    // Hidden files are listed too, so a dot-named temporary left behind by the write would show
    // up.
    result.folder = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    return result;
}

// Runs a Python snippet with the path as its argument; its standard output.
QString python(const char* code, const QString& path) {
    // A failure to start, a run past 30 s or a nonzero exit records a test failure with the
    // script's standard error and returns an empty string; the output is trimmed so that print's
    // newline does not reach comparisons.
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(code), path});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << process.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace

TEST(WorkbookExport, AFailedOverwriteKeepsTheOldWorkbookAndLeavesNoTemporary) {
    QTemporaryDir dir;
    Session session;
    fillSection(session, 12, 1);
    // The workbook is larger than any file may grow: its write fails part-way.
    const OverwriteUnderLimit after = overwriteUnderLimit(dir.path(), valueTableCells(session, true), 1024);
    EXPECT_TRUE(after.error.contains(QStringLiteral("文件太大"))) << after.error.toStdString();
    EXPECT_TRUE(after.error.contains(QStringLiteral("数据表.xlsx"))) << after.error.toStdString();
    EXPECT_EQ(after.file, QByteArray("old workbook")) << "the old file stays as it was";
    EXPECT_EQ(after.folder, QStringList{QStringLiteral("数据表.xlsx")}) << "no temporary file stays";
}

TEST(WorkbookExport, AWorkbookWhoseTemporaryPartWasCutIsRefusedAndTheOldOneKept) {
    // A long value table: the sheet's XML is many times the size of the zipped workbook.
    QTemporaryDir dir;
    Session session;
    fillSection(session, 12, 1);
    test::lengthenValueTable(session, 800);
    const std::vector<WorkbookCell> cells = valueTableCells(session, true);
    const QString whole = dir.filePath(QStringLiteral("whole.xlsx"));
    ASSERT_EQ(writeWorkbook(whole, cells), QString());
    const qint64 limit = QFileInfo(whole).size() + 1024; // the zipped workbook fits, its sheet does not
    const QString sheetSize =
        python("import sys, zipfile; "
               "print(zipfile.ZipFile(sys.argv[1]).getinfo('xl/worksheets/sheet1.xml').file_size)",
               whole);
    // The uncompressed sheet1.xml must be more than twice the limit, or the temporary sheet would
    // fit and the test would not reach a cut part.
    ASSERT_GT(sheetSize.toLongLong(), 2 * limit);

    // The library writes the sheet into a temporary file first and does not see that write fail.
    const OverwriteUnderLimit after = overwriteUnderLimit(dir.path(), cells, limit);
    // The write must report the sheet as not fully written ("没有写全") and keep the old file; besides
    // the target, whole.xlsx from the first write is the only file.
    EXPECT_TRUE(after.error.contains(QStringLiteral("没有写全"))) << after.error.toStdString();
    EXPECT_TRUE(after.error.contains(QStringLiteral("数据表.xlsx"))) << after.error.toStdString();
    EXPECT_EQ(after.file, QByteArray("old workbook")) << "the old file stays as it was";
    EXPECT_EQ(after.folder, (QStringList{QStringLiteral("whole.xlsx"), QStringLiteral("数据表.xlsx")}))
        << "no temporary file stays";
}

TEST(WorkbookExport, ReadingBackFindsACutPartInAnArchiveMadeElsewhere) {
    // Archives made by Python's zipfile, independently of the reader.
    const char* make = R"PY(
import sys, zipfile
folder = sys.argv[1]
with zipfile.ZipFile(folder + "/whole.xlsx", "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("[Content_Types].xml", "<?xml version='1.0'?><Types><Default Extension='xml'/></Types>")
    z.writestr("xl/_rels/workbook.xml.rels", "<Relationships/>")
    z.writestr("docProps/thumb.bin", "\x00\x01")
with zipfile.ZipFile(folder + "/cut.xlsx", "w", zipfile.ZIP_STORED) as z:
    z.writestr("[Content_Types].xml", "<?xml version='1.0'?><Types>")
    z.writestr("xl/worksheets/sheet1.xml", "<worksheet><sheetData><row r='1'><c r='A1'")
open(folder + "/text.xlsx", "w").write("not an archive")
open(folder + "/empty.xlsx", "w").close()
print("made")
)PY";
    QTemporaryDir dir;
    ASSERT_EQ(python(make, dir.path()), QStringLiteral("made"));
    // whole.xlsx holds complete parts, one of them binary, and passes with an empty message; in
    // cut.xlsx the content-types XML stops before its closing tag, and the message names that part
    // and says it was not fully written.
    EXPECT_EQ(checkWorkbookParts(dir.filePath(QStringLiteral("whole.xlsx"))), QString());
    const QString cut = checkWorkbookParts(dir.filePath(QStringLiteral("cut.xlsx")));
    EXPECT_TRUE(cut.contains(QStringLiteral("[Content_Types].xml"))) << cut.toStdString();
    EXPECT_TRUE(cut.contains(QStringLiteral("没有写全"))) << cut.toStdString();
    // A plain text file, an empty file and a path that does not exist are each refused with some
    // message.
    for (const char* name : {"text.xlsx", "empty.xlsx", "missing.xlsx"})
        EXPECT_FALSE(checkWorkbookParts(dir.filePath(QString::fromLatin1(name))).isEmpty()) << name;
}

TEST(WorkbookExport, FailuresSayWhyInTheProgramsWords) {
    struct Case {
        int libraryError;
        int errorNumber;
        const char* reason;
    };
    // Each case pairs a libxlsxwriter error code with an errno; the same code gives different
    // reasons by errno (a ZIP file operation: ENOSPC means a full disk, EFBIG a file too large),
    // and creating the temporary file under ENOSPC joins both reasons.
    const Case cases[] = {
        {LXW_ERROR_ZIP_FILE_OPERATION, ENOSPC, "磁盘已满"},
        {LXW_ERROR_ZIP_CLOSE, ENOSPC, "磁盘已满"},
        {LXW_ERROR_ZIP_FILE_OPERATION, EFBIG, "文件太大"},
        {LXW_ERROR_CREATING_XLSX_FILE, EACCES, "没有写入权限"},
        {LXW_ERROR_CREATING_TMPFILE, ENOSPC, "无法创建临时文件，磁盘已满"},
        {LXW_ERROR_READING_TMPFILE, 0, "无法读取临时文件"},
        {LXW_ERROR_MEMORY_MALLOC_FAILED, 0, "内存不足"},
        {LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED, 0, "单元格中的文字太长"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(workbookErrorReason(c.libraryError, c.errorNumber), QString::fromUtf8(c.reason))
            << c.libraryError << ", " << c.errorNumber;
    // No code of the library, with or without a system error, gives an empty reason or English words.
    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    // Every library code after LXW_NO_ERROR and before LXW_MAX_ERRNO is tried with no system
    // error, three common ones and 4321, so neither an unlisted code nor an unlisted errno may
    // yield an empty reason or Latin letters.
    for (int code = LXW_NO_ERROR + 1; code < LXW_MAX_ERRNO; ++code)
        for (const int errorNumber : {0, ENOSPC, EIO, EPROTO, 4321}) {
            const QString reason = workbookErrorReason(code, errorNumber);
            EXPECT_FALSE(reason.isEmpty()) << code;
            EXPECT_FALSE(reason.contains(latin))
                << code << ", " << errorNumber << ": " << reason.toStdString();
        }
}

class WorkbookCommand : public ::testing::Test {
protected:
    // Five points at interval 2, so resetting JG to 1 shows as point 2 beside point 1 in F7.
    void SetUp() override { fillSection(session, 5, 2); }
    QString chosen(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
    Session session;
    ScriptedPrompter prompter;
};

TEST_F(WorkbookCommand, WritesTheWorkbookWithTheDefaultExtension) {
    session.state.JG = 9; // out of range: the export labels every point and sets JG to 1
    // A name without an extension: the file is written as "表.xlsx".
    prompter.saveAnswers.push_back(chosen("表"));
    xls_Click(session, prompter);
    ASSERT_EQ(prompter.saveRequests.size(), 1u);
    EXPECT_EQ(prompter.saveRequests[0].title, QStringLiteral("保存文件"));
    // The filter is one string of description|pattern pairs: xlsx, bmp and all files.
    EXPECT_EQ(prompter.saveRequests[0].filter,
              QStringLiteral("EXCEL(*.xlsx)|*.xlsx|图片(*.bmp)|*.bmp|所有文件（*.*)|*.*"));
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(session.state.JG.toNumber(), 1.0);
    const QJsonObject book = readWorkbook(chosen("表.xlsx"));
    EXPECT_EQ(cell(book, "F7")[0].toDouble(), 2.0);
}

TEST_F(WorkbookCommand, AnotherFormatIsRefusedBeforeTheOverwriteQuestion) {
    QFile existing(chosen("a.bmp"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("picture");
    existing.close();
    prompter.saveAnswers.push_back(chosen("a.bmp"));
    // A .bmp name chosen with another filter entry: the one message names xlsx and offers only OK,
    // no overwrite question comes although a.bmp exists, and its bytes stay "picture".
    prompter.saveFilterAnswers.push_back(2);
    xls_Click(session, prompter);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.messages[0].text.contains(QStringLiteral("xlsx")));
    EXPECT_EQ(prompter.messages[0].buttons, MessageButtons::Ok);
    QFile check(chosen("a.bmp"));
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("picture"));
}

TEST_F(WorkbookCommand, NoKeepsTheOldFileYesReplacesIt) {
    QFile existing(chosen("old.xlsx"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();
    prompter.saveAnswers.push_back(chosen("old.xlsx"));
    // "否" to the overwrite question, whose default is No, leaves the 3-byte file, yet
    // session.state.filename already holds the chosen name without its folder; "是" on the next run
    // replaces the file with a workbook whose A7 is point 1.
    prompter.messageAnswers.push_back(MessageAnswer::No);
    xls_Click(session, prompter);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, QStringLiteral("文件已存在,是否覆盖?"));
    EXPECT_EQ(prompter.messages[0].title, QStringLiteral("保存数据"));
    EXPECT_EQ(prompter.messages[0].defaultButton, MessageAnswer::No);
    EXPECT_EQ(QFile(chosen("old.xlsx")).size(), 3);
    EXPECT_EQ(session.state.filename.toText(), QStringLiteral("old.xlsx"));

    prompter.saveAnswers.push_back(chosen("old.xlsx"));
    prompter.messageAnswers.push_back(MessageAnswer::Yes);
    xls_Click(session, prompter);
    EXPECT_EQ(cell(readWorkbook(chosen("old.xlsx")), "A7")[0].toDouble(), 1.0);
}

TEST_F(WorkbookCommand, AFolderThatDoesNotExistSaysSo) {
    // The folder does not exist, so the write fails and the one message starts with "超欠挖数据表没有保存";
    // there is no overwrite question, as no file is there.
    prompter.saveAnswers.push_back(chosen("no/such/t.xlsx"));
    xls_Click(session, prompter);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.messages[0].text.startsWith(QStringLiteral("超欠挖数据表没有保存")));
    EXPECT_FALSE(QFile::exists(chosen("no/such/t.xlsx")));
}
