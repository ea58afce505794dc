// The graph data file: the line forms of a saved sheet, the round trip through a file into equal tables
// and annotation options, a second save byte for byte the same, and the files the reader refuses while
// the session keeps what it had.

#include "output/GraphDataFile.h"
#include "../analysis/AnalysedSectionFixture.h"
#include "platform/ScriptedPrompter.h"
#include "section/DesignSectionFile.h"
#include "state/NumberText.h"
#include "state/ProgramFolder.h"
#include "state/TextFile.h"
#include "tests/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace ostrel;
using ostrel::test::fileBytes;
using ostrel::test::gbk;

namespace {

// A five-point analysed sheet labelled every second point, with shifts, a design row of the example
// line form, a point numbered 1000, and a section name with a comma in it.
void fillSheet(Session& session) {
    // Five points with label interval 2 and style 7; after a round trip they are expected back as
    // JG/Label1 and DC/Label2.
    test::fillAnalysedSection(session, 5, 2, 7);
    SharedState& s = session.state;
    GlobalTables& t = session.tables;
    // The blanks around the name are not kept: the expected header line holds the name trimmed.
    s.DMgong = QStringLiteral(" 测试隧道工程 ");
    s.Khao = QStringLiteral("K0+345.650");
    s.HengYD = 12.5;
    s.ShuYD = -30.0;
    s.BL = 100;
    // A design row in the example line form; it is written as the design block's fifth row, after
    // the four rows of the outline.
    t.designDrawList.at(5, 0) = "line";
    t.designDrawList.at(5, 1) = 12.5;
    t.designDrawList.at(5, 2) = -30.0;
    t.designDrawList.at(5, 3) = 40.0;
    t.designDrawList.at(5, 4) = 55.5;
    t.resultTable.at(5, 5) = QStringLiteral("1000");
    // The field separator is a comma, so a comma inside a text is written and read back as a
    // full-width comma.
    t.drawList.at(11, 8) = QStringLiteral("A型,断面");
    t.drawList.at(11, 1) = 12345.678; // a summary value as a number: never digit-grouped
}

// Cells equal as the drawing reads them: texts as texts, numbers by their number (the file keeps 15
// significant digits).
void expectSameCell(const Value& saved, const Value& read, const std::string& where) {
    // The tolerance scales with the value: 1e-13 × max(1, |value|). 12345.678 may differ by about
    // 1.2e-9, while values below 1 may differ by 1e-13.
    if (saved.holdsNumber())
        EXPECT_NEAR(read.toNumber(), saved.toNumber(), 1e-13 * std::max(1.0, std::abs(saved.toNumber())))
            << where;
    else
        EXPECT_EQ(read.toText().toStdString(), saved.toText().toStdString()) << where;
}

// Saved and read tables may hold the same block at different first rows; the design block is one
// row lower once read back. So each side has its own first row.
void expectSameRows(const Table& saved, int savedFirst, const Table& read, int readFirst, int rows,
                    int columns, const char* name) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            expectSameCell(saved.at(savedFirst + r, c), read.at(readFirst + r, c),
                           std::string(name) + " row " + std::to_string(savedFirst + r) + " column " +
                               std::to_string(c));
}

// When the reader refuses the lines, this fails the calling test with the reader's error and
// returns empty content, so the test can go on to its other checks.
GraphFileContent parsed(const QStringList& lines) {
    GraphFileReadResult result = parseGraphFileLines(lines);
    EXPECT_TRUE(result.content) << result.error.toStdString();
    return result.content ? std::move(*result.content) : GraphFileContent();
}

} // namespace

TEST(GraphDataFile, LinesFollowTheLineForms) {
    Session session;
    fillSheet(session);
    const QStringList lines = graphFileLines(session, true);

    // The header: trimmed name, chainage, then the two shifts in print form (a blank in the sign's
    // place and after the number), ending with a comma.
    EXPECT_EQ(lines[0], QStringLiteral("测试隧道工程,K0+345.650, 12.5 ,-30 ,"));
    EXPECT_EQ(lines[1], QStringLiteral("shejiDM"));
    EXPECT_EQ(lines[2], QStringLiteral("line,-50 ,-30 , 50 ,-30 ,,,,"));
    EXPECT_EQ(lines[4], QStringLiteral("circleB, 0 , 10 , 50 , 0 , 3.1415926535898 ,,,"));
    EXPECT_EQ(lines[6], QStringLiteral("line, 12.5 ,-30 , 40 , 55.5 ,,,,"));
    EXPECT_EQ(lines[7], QStringLiteral("shiceDM"));
    // Point 1 lies 0.1 m below the floor at x = -2.5: a circle of radius 0.5 drawing units.
    EXPECT_EQ(lines[8], QStringLiteral("circle,-25 ,-31 , .5 ,,,,,,,"));
    // The measured block holds two rows a point, so ten rows for five points lie between the
    // marker and the "str" row.
    const int strLine = 8 + 10;
    // The summary value is written without digit grouping, the section name's comma becomes
    // full-width, and the design area is printed with three decimals.
    EXPECT_EQ(lines[strLine], QStringLiteral("str, 12345.678 ,,,%1,,测试隧道工程,K0+345.650,A型，断面,IV,")
                                  .arg(test::kDesignArea, 0, 'f', 3));
    EXPECT_EQ(lines[strLine + 1], QStringLiteral("biaoDM"));
    EXPECT_EQ(lines[strLine + 2], QStringLiteral("print,-25 ,-31 , .1 ,,,,"));
    EXPECT_EQ(lines[strLine + 12], QStringLiteral("shubiao"));
    // The value row of point 1: design radius √(2.5² + 3²) = 3.905, measured radius 4.005, and
    // their difference 0.100, each with three decimals.
    EXPECT_EQ(lines[strLine + 13], QStringLiteral("1,%1,%2,0.100,,,,")
                                       .arg(std::hypot(2.5, 3.0), 0, 'f', 3)
                                       .arg(std::hypot(2.5, 3.0) + 0.1, 0, 'f', 3));
    // The value rows after the marker are points 1 to 5 in order, so the fifth starts with point
    // 5's number, 1000.
    EXPECT_TRUE(lines[strLine + 17].startsWith(QStringLiteral("1000,")));
    // The scale row holds scale 100, then interval 2 and style 7 in print form.
    EXPECT_EQ(lines[strLine + 18], QStringLiteral("BL,100, 2 , 7 "));
    EXPECT_EQ(lines[strLine + 19], QStringLiteral("end"));
    // The total line count shows that nothing follows the end line.
    EXPECT_EQ(lines.size(), strLine + 20);
    // Every design row has nine fields, whatever its kind (line or arc).
    for (const QString& line : lines.mid(2, 5))
        EXPECT_EQ(splitFields(line).size(), 9) << line.toStdString();
}

TEST(GraphDataFile, ValueRowsOnlyWithAnAnalysisResult) {
    Session session;
    fillSheet(session);
    // Without an analysis result the value block is empty, so the scale row follows the marker
    // directly.
    const QStringList lines = graphFileLines(session, false);
    const qsizetype values = lines.indexOf(QStringLiteral("shubiao"));
    ASSERT_GT(values, 0);
    EXPECT_TRUE(lines[values + 1].startsWith(QStringLiteral("BL,")));
}

// Another section was located since the analysis and not analysed: the tables still hold the
// outline, the labels and the summary values of the section analysed before, none of which is this
// section's. Before, its label rows and its measured outline went into the file.
TEST(GraphDataFile, WithoutAnAnalysisNoRowOfTheSectionAnalysedBeforeIsWritten) {
    Session session;
    fillSheet(session);
    // With no analysed-section name, holdsAnalysis is false even though the tables still hold the
    // old rows.
    session.tables.analysedSection.clear();
    const QStringList lines = graphFileLines(session, session.tables.holdsAnalysis());
    const qsizetype measured = lines.indexOf(QStringLiteral("shiceDM"));
    const qsizetype labels = lines.indexOf(QStringLiteral("biaoDM"));
    const qsizetype values = lines.indexOf(QStringLiteral("shubiao"));
    ASSERT_GT(measured, 0);
    // Only the "str" row: the title-block texts and the design section's standard area; the chainage
    // label, formed by the analysis of the section before, is left out too.
    EXPECT_EQ(
        lines.mid(measured + 1, labels - measured - 1),
        QStringList{
            QStringLiteral("str,,,,%1,,测试隧道工程,,A型，断面,IV,").arg(test::kDesignArea, 0, 'f', 3)});
    EXPECT_EQ(values, labels + 1) << "no label row";
    EXPECT_TRUE(lines[values + 1].startsWith(QStringLiteral("BL,"))) << "no value row";

    // A chainage typed in the initial settings names the section itself, analysed or not.
    session.state.DMhao = QStringLiteral("K0+345.650");
    // The typed chainage fills the field that the analysis label left empty above.
    const QStringList typed = graphFileLines(session, session.tables.holdsAnalysis());
    EXPECT_TRUE(typed.contains(QStringLiteral("str,,,,%1,,测试隧道工程,K0+345.650,A型，断面,IV,")
                                   .arg(test::kDesignArea, 0, 'f', 3)));
}

TEST(GraphDataFile, RoundTripGivesEqualTablesOptionsAndTheSameBytes) {
    QTemporaryDir dir;
    Session saved;
    fillSheet(saved);
    const QString path = dir.filePath(QStringLiteral("sheet.krv"));
    const QStringList lines = graphFileLines(saved, true);
    // writeGbkLines answers with an empty text when the write succeeded.
    ASSERT_TRUE(writeGbkLines(path, lines).isEmpty());

    // GBK and CR LF on disk.
    const QByteArray bytes = fileBytes(path);
    EXPECT_TRUE(bytes.startsWith(gbk(QStringLiteral("测试隧道工程,K0+345.650, 12.5 ,-30 ,\r\nshejiDM\r\n"))));
    EXPECT_TRUE(bytes.contains(gbk(QStringLiteral("A型，断面"))));
    // Every line, the end line included, ends in CR LF.
    EXPECT_TRUE(bytes.endsWith("BL,100, 2 , 7 \r\nend\r\n"));

    Session opened;
    AnnotationOptions options;
    ScriptedPrompter prompter;
    int redraws = 0;
    GraphFileView view;
    // Counting the redraws shows that a successful open redraws exactly once.
    view.huitu = [&redraws] { ++redraws; };
    ASSERT_TRUE(OpenTu(opened, prompter, options, path, view));
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(redraws, 1);

    const GlobalTables& a = saved.tables;
    const GlobalTables& b = opened.tables;
    EXPECT_EQ(b.designDrawList.at(0, 0).toText(), QStringLiteral("测试隧道工程"));
    EXPECT_EQ(b.designDrawList.at(1, 0).toText(), QStringLiteral("shejiDM"));
    // The reader keeps the project name and the marker in rows 0 and 1, so saved design rows 1 to
    // 5 come back as rows 2 to 6.
    expectSameRows(a.designDrawList, 1, b.designDrawList, 2, 5, 6, "designDrawList");
    expectSameRows(a.drawList, 1, b.drawList, 1, 10, 10, "drawList");
    // The comma saved in the section name comes back as the full-width comma the file holds.
    EXPECT_EQ(b.drawList.at(11, 8).toText(), QStringLiteral("A型，断面"));
    EXPECT_EQ(b.drawList.at(11, 6).toText(), QStringLiteral("测试隧道工程"));
    EXPECT_EQ(b.drawList.at(11, 1).toNumber(), 12345.678);
    expectSameRows(a.annotationList, 1, b.annotationList, 1, 10, 6, "annotationList");
    for (int r = 1; r <= 5; ++r)
        for (int c : {1, 5, 6, 7})
            expectSameCell(a.resultTable.at(r, c), b.resultTable.at(r, c),
                           "resultTable " + std::to_string(r));
    EXPECT_EQ(b.resultTable.at(5, 5).toText(), QStringLiteral("1000"));
    EXPECT_TRUE(b.resultTable.at(1, 2).isEmpty()); // only columns 1, 5, 6, 7 come back
    // Points 1, 3 and 5 labelled, then the empty pair of point 7.
    expectSameRows(a.shownAnnotations, 1, b.shownAnnotations, 1, 8, 6, "shownAnnotations");
    EXPECT_EQ(b.shownAnnotations.at(5, 4).toNumber(), 5);
    EXPECT_EQ(b.shownAnnotations.at(7, 4).toNumber(), 7);
    EXPECT_TRUE(b.shownAnnotations.at(9, 0).isEmpty());

    const SharedState& s = opened.state;
    EXPECT_EQ(s.DMgong.toText(), QStringLiteral("测试隧道工程"));
    EXPECT_EQ(s.Khao.toText(), QStringLiteral("K0+345.650"));
    EXPECT_EQ(s.HengYD.toNumber(), 12.5);
    EXPECT_EQ(s.ShuYD.toNumber(), -30.0);
    EXPECT_EQ(s.BL.toNumber(), 100.0);
    EXPECT_EQ(s.JG.toNumber(), 2.0);
    EXPECT_EQ(s.DC.toNumber(), 7.0);
    // The label options are set as texts from the interval and style on the scale row.
    EXPECT_EQ(options.Label1, QStringLiteral("2"));
    EXPECT_EQ(options.Label2, QStringLiteral("7"));
    EXPECT_EQ(options.selectedInterval, 2);
    EXPECT_EQ(options.selectedStyle, 7);

    // Saved again: the same bytes, and the reader's own marker row is not written.
    EXPECT_EQ(graphFileLines(opened, true), lines);
}

TEST(GraphDataFile, HorizontalLabelsAndOtherIntervalsSelectTheirOptions) {
    Session session;
    // Twelve points, interval 3, style 8; the options must follow the file rather than any
    // defaults.
    test::fillAnalysedSection(session, 12, 3, 8);
    AnnotationOptions options;
    // Feeds the parsed lines straight to takeGraphFile, with no file on disk.
    takeGraphFile(session, options, parsed(graphFileLines(session, true)));
    EXPECT_EQ(options.selectedInterval, 3);
    EXPECT_EQ(options.selectedStyle, 8);
    EXPECT_EQ(options.Label2, QStringLiteral("8"));
    // Points 1, 4, 7, 10 labelled.
    EXPECT_EQ(session.tables.shownAnnotations.at(7, 4).toNumber(), 10);
}

TEST(GraphDataFile, ANeverSetIntervalOpensAsEveryPoint) {
    Session session;
    fillSheet(session);
    // With both cleared, the scale row keeps its two fields but leaves them empty.
    session.state.JG.clear();
    session.state.DC.clear();
    const QStringList lines = graphFileLines(session, true);
    EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("BL,100,,"));

    Session opened;
    AnnotationOptions options;
    // A stale option of 4 must give way to what the file says.
    options.selectedInterval = 4;
    takeGraphFile(opened, options, parsed(lines));
    // An empty interval opens as 1, while an empty style stays empty; the next save writes the 1
    // in print form.
    EXPECT_EQ(opened.state.JG.toNumber(), 1.0);
    EXPECT_TRUE(opened.state.DC.isEmpty());
    EXPECT_EQ(graphFileLines(opened, true).at(lines.size() - 2), QStringLiteral("BL,100, 1 ,"));
    EXPECT_EQ(options.selectedInterval, 1);
    EXPECT_EQ(options.Label1, QStringLiteral("1"));
    // Every point is labelled: point i is in row 2i − 1, for example point 3 in row 5.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(opened.tables.shownAnnotations.at(2 * i - 1, 4).toNumber(), i);
}

TEST(GraphDataFile, AHeaderWithBlanksAroundTheShiftsStillGivesThem) {
    const QStringList lines{
        "工程,K1+000, 12.5 ,  -3 ,", "shejiDM", "shiceDM", "biaoDM", "shubiao", "BL,200,1,7", "end"};
    // Blanks beyond the print form around a shift still parse as the number.
    const GraphFileContent content = parsed(lines);
    EXPECT_EQ(content.HengYD.toNumber(), 12.5);
    EXPECT_EQ(content.ShuYD.toNumber(), -3.0);
    EXPECT_EQ(content.BL.toNumber(), 200.0);
}

TEST(GraphDataFile, EveryProperPrefixOfAFileIsRefused) {
    Session session;
    fillSheet(session);
    const QStringList lines = graphFileLines(session, true);
    // For each k, two prefixes are checked: the first k lines whole, and the first k + 1 lines
    // with the last one cut by half its length (at least one character). For example, "end"
    // becomes "en". k = 0 covers the empty file.
    for (qsizetype k = 0; k < lines.size(); ++k) {
        EXPECT_FALSE(parseGraphFileLines(lines.mid(0, k)).content) << "whole lines: " << k;
        QStringList cut = lines.mid(0, k + 1);
        cut.last().chop(std::max<qsizetype>(1, cut.last().size() / 2));
        EXPECT_FALSE(parseGraphFileLines(cut).content) << "cut in line " << k;
    }
}

struct BrokenCase {
    const char* what;
    std::function<void(QStringList&)> breakIt;
    const char* expectedError;
};

TEST(GraphDataFile, MalformedFilesAreRefusedWithTheReason) {
    Session session;
    fillSheet(session);
    const QStringList good = graphFileLines(session, true);
    const qsizetype measured = good.indexOf(QStringLiteral("shiceDM"));
    const qsizetype labels = good.indexOf(QStringLiteral("biaoDM"));
    const qsizetype values = good.indexOf(QStringLiteral("shubiao"));
    // Each case breaks a copy of a good file in one way and names a fragment that the reader's
    // message must contain.
    const BrokenCase cases[] = {
        {"a comma in the project name", [](QStringList& l) { l[0].prepend(QStringLiteral("A,")); }, "第1行"},
        {"a digit-grouped value",
         [&](QStringList& l) { l[values + 1].replace(QStringLiteral("0.100"), QStringLiteral("1,000.100")); },
         "第"},
        {"markers out of order", [&](QStringList& l) { l.swapItemsAt(measured, labels); }, "位置不对"},
        {"no design marker", [](QStringList& l) { l.removeAt(1); }, "shejiDM"},
        {"scale 0", [](QStringList& l) { l[l.size() - 2] = QStringLiteral("BL,0, 2 , 7 "); }, "绘图比例"},
        {"scale line of three fields", [](QStringList& l) { l[l.size() - 2] = QStringLiteral("BL,100, 2 "); },
         "应有4个字段"},
        {"no end line", [](QStringList& l) { l.removeLast(); }, "end"},
        {"an empty line in a block", [&](QStringList& l) { l.insert(measured + 1, QString()); },
         "应有11个字段"},
        {"empty file", [](QStringList& l) { l.clear(); }, "空"},
    };
    for (const BrokenCase& c : cases) {
        QStringList lines = good;
        c.breakIt(lines);
        const GraphFileReadResult result = parseGraphFileLines(lines);
        EXPECT_FALSE(result.content) << c.what;
        EXPECT_TRUE(result.error.contains(QString::fromUtf8(c.expectedError)))
            << c.what << ": " << result.error.toStdString();
    }
}

TEST(GraphDataFile, AMalformedOrMissingFileLeavesTablesAndSheetAsTheyWere) {
    QTemporaryDir dir;
    Session session;
    fillSheet(session);
    AnnotationOptions options;
    options.selectedInterval = 2;
    options.Label1 = QStringLiteral("2");
    const QStringList before = graphFileLines(session, true);
    QStringList broken = before;
    // The two removals drop the end line and the scale row before it.
    broken.removeLast(); // a file cut off before its end
    broken.removeLast();
    const QString path = dir.filePath(QStringLiteral("broken.krv"));
    ASSERT_TRUE(writeGbkLines(path, broken).isEmpty());

    // The same checks hold for a cut-off file and for a file that does not exist: one message, no
    // redraw, tables and options unchanged.
    for (const QString& file : {path, dir.filePath(QStringLiteral("missing.krv"))}) {
        ScriptedPrompter prompter;
        int redraws = 0;
        GraphFileView view;
        view.huitu = [&redraws] { ++redraws; };
        EXPECT_FALSE(OpenTu(session, prompter, options, file, view));
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.messages[0].title, QStringLiteral("打开图形文件"));
        EXPECT_EQ(redraws, 0);
        // Saving again gives the same lines as before the failed open, so no table was touched.
        EXPECT_EQ(graphFileLines(session, true), before);
        EXPECT_EQ(session.state.JG.toNumber(), 2.0);
        EXPECT_EQ(options.Label1, QStringLiteral("2"));
    }
    ScriptedPrompter prompter;
    // With an empty view, only the message text is checked, here for the cut-off file.
    OpenTu(session, prompter, options, path, {});
    EXPECT_TRUE(prompter.messages[0].text.startsWith(QStringLiteral("图形文件格式错误")));
}

// A file with one damaged byte: the reader takes it only when every byte is GBK text, so a number is
// never read as its leading digits and a save never writes the bad bytes back.
TEST(GraphDataFile, BytesThatAreNotGbkAreRefusedAndTheSheetStays) {
    QTemporaryDir dir;
    Session session;
    fillSheet(session);
    AnnotationOptions options;
    const QStringList before = graphFileLines(session, true);
    // Rebuilds the exact bytes of a save, in GBK with CR LF after each line, so single bytes can
    // be damaged.
    const QByteArray good = gbk(before.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    const qsizetype valueRow = before.indexOf(QStringLiteral("shubiao")) + 1;
    // The "str" row is the eleventh line after the measured marker, after the ten measured rows.
    const qsizetype strRow = before.indexOf(QStringLiteral("shiceDM")) + 10 + 1;
    ASSERT_TRUE(before[valueRow].startsWith(QStringLiteral("1,3.905,")));

    struct Case {
        const char* what;
        QByteArray from, to;
        int line; // the line the message names, from 1
    };
    const Case cases[] = {
        // The design radius 3.905 with a byte that begins a double-byte character before its ".":
        // read by its leading number it was 3, and the point was drawn there.
        {"a number", "\r\n1,3.905,", "\r\n1,3\x81.905,", int(valueRow) + 1},
        {"a text", gbk(QStringLiteral("A型，断面")),
         gbk(QStringLiteral("A型")) + "\xff" + gbk(QStringLiteral("断面")), int(strRow) + 1},
        {"a double-byte character cut short", gbk(QStringLiteral("测试隧道工程,K0+345.650, 12.5")),
         QByteArray("\xb2,K0+345.650, 12.5"), 1},
        {"a lone byte after the end line", "end\r\n", "end\r\n\xb2", int(before.size()) + 1},
    };
    for (const Case& c : cases) {
        QByteArray bytes = good;
        // Each sequence to damage must occur exactly once, so the damage lands on the line the
        // case names.
        ASSERT_EQ(bytes.count(c.from), 1) << c.what;
        // The lone-byte case adds a byte after the final CR LF, so the message names the line
        // after the last one.
        bytes.replace(c.from, c.to);
        const QString path = dir.filePath(QStringLiteral("damaged.krv"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();

        ScriptedPrompter prompter;
        int redraws = 0;
        GraphFileView view;
        view.huitu = [&redraws] { ++redraws; };
        EXPECT_FALSE(OpenTu(session, prompter, options, path, view)) << c.what;
        ASSERT_EQ(prompter.messages.size(), 1u) << c.what;
        const QString message = prompter.messages[0].text;
        EXPECT_TRUE(message.startsWith(QStringLiteral("图形文件格式错误"))) << message.toStdString();
        // The message counts lines from 1, so the 0-based index of the damaged line plus one.
        EXPECT_TRUE(message.contains(QStringLiteral("第%1行").arg(c.line))) << message.toStdString();
        EXPECT_EQ(redraws, 0) << c.what;
        EXPECT_EQ(graphFileLines(session, true), before) << c.what;
    }

    // The euro sign is a GBK character of its own (one byte, 0x80): a name with it opens.
    Session euro;
    fillSheet(euro);
    // Written with the euro sign and opened into the session that the damaged files left
    // untouched, whose name it then replaces.
    euro.state.DMgong = QStringLiteral("隧道€");
    const QString path = dir.filePath(QStringLiteral("euro.krv"));
    ASSERT_TRUE(writeGbkLines(path, graphFileLines(euro, true)).isEmpty());
    ScriptedPrompter prompter;
    EXPECT_TRUE(OpenTu(session, prompter, options, path, {}))
        << prompter.messageTexts().join('\n').toStdString();
    EXPECT_EQ(session.state.DMgong.toText(), QStringLiteral("隧道€"));
}

// Every field the sheet reads as a number holds one (between the blanks of the print form), or the
// file is refused with the line and the field; a text field or an empty summary value is no number
// and need not be one.
TEST(GraphDataFile, FieldsTheSheetReadsAsNumbersMustBeNumbers) {
    Session session;
    fillSheet(session);
    const QStringList good = graphFileLines(session, true);
    // The markers' positions locate the rows each case edits.
    const int design = int(good.indexOf(QStringLiteral("shejiDM")));
    const int measured = int(good.indexOf(QStringLiteral("shiceDM")));
    const int labels = int(good.indexOf(QStringLiteral("biaoDM")));
    const int values = int(good.indexOf(QStringLiteral("shubiao")));
    // The scale row is the second-to-last line, just before the end line.
    const int scale = int(good.size()) - 2;
    // The "str" row is the last line before the label marker.
    const int strRow = labels - 1;
    ASSERT_TRUE(good[design + 3].startsWith(QStringLiteral("circleB,")));
    ASSERT_TRUE(good[measured + 1].startsWith(QStringLiteral("circle,")));
    ASSERT_TRUE(good[measured + 2].startsWith(QStringLiteral("line,")));
    ASSERT_TRUE(good[strRow].startsWith(QStringLiteral("str,")));
    ASSERT_TRUE(good[labels + 2].startsWith(QStringLiteral("line,")));

    struct Case {
        const char* what;
        int line, field;
        QString text;
        bool taken;
    };
    const Case cases[] = {
        {"horizontal shift with a letter", 0, 2, " 12.5x ", false},
        {"vertical shift left empty", 0, 3, "", true},
        {"design line end point with a blank inside", design + 1, 3, " 5 0 ", false},
        {"design line end point empty", design + 1, 4, "", false},
        {"arc end angle that is a word", design + 3, 5, "abc", false},
        {"measured point radius empty", measured + 1, 3, "", false},
        {"measured line with a damaged character", measured + 2, 1, QStringLiteral("5\uFFFD6.68"), false},
        {"standard area with its unit", strRow, 4, "61.75m", false},
        {"summary values left empty", strRow, 1, "", true},
        {"section name is a text", strRow, 8, "A型", true},
        {"label value with two signs", labels + 1, 3, "--.1 ", false},
        {"leader's normal angle empty", labels + 2, 5, "", false},
        {"over/under distance empty", values + 1, 3, "", false},
        {"over/under distance digit-grouped", values + 1, 3, "1.000.1", false},
        {"measured radius left empty", values + 1, 2, "", true},
        {"point number is a name", values + 1, 0, "P1", true},
        {"scale with a letter", scale, 1, "100x", false},
        {"label interval that is a word", scale, 2, " two ", false},
        {"label direction in exponent form", scale, 3, " 7E0 ", true},
    };
    for (const Case& c : cases) {
        QStringList lines = good;
        QStringList fields = splitFields(lines[c.line]);
        ASSERT_LT(c.field, fields.size()) << c.what;
        fields[c.field] = c.text;
        // Rejoining with commas keeps every other field as written, so only the changed field
        // decides the outcome.
        lines[c.line] = fields.join(u',');
        const GraphFileReadResult result = parseGraphFileLines(lines);
        EXPECT_EQ(result.content.has_value(), c.taken) << c.what << ": " << result.error.toStdString();
        if (!c.taken) {
            const QString expected = QStringLiteral("第%1行：第%2个字段").arg(c.line + 1).arg(c.field + 1);
            EXPECT_TRUE(result.error.startsWith(expected)) << c.what << ": " << result.error.toStdString();
        }
    }
}

class GraphFileSave : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("temp")));
        session.state.FilePosition = root.path();
        fillSheet(session);
    }
    // The staging file lies in the temp folder under the program folder that SetUp creates.
    QString staging() const { return pathInFolder(root.path(), kGraphStagingFile); }
    QString chosen(const char* name) const { return root.filePath(QString::fromUtf8(name)); }

    QTemporaryDir root;
    Session session;
    ScriptedPrompter prompter;
};

TEST_F(GraphFileSave, WritesTheStagingFileAndCopiesItWhole) {
    prompter.saveAnswers.push_back(chosen("新断面.krv"));
    shuju_Click(session, prompter);
    ASSERT_EQ(prompter.saveRequests.size(), 1u);
    EXPECT_EQ(prompter.saveRequests[0].title, QStringLiteral("保存图形"));
    EXPECT_EQ(prompter.saveRequests[0].filter, QStringLiteral("图形文件(*.krv)|*.krv|所有文件（*.*)|*.*"));
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_GT(QFileInfo(staging()).size(), 0);
    // The chosen file is a whole copy of the staging file.
    EXPECT_EQ(fileBytes(chosen("新断面.krv")), fileBytes(staging()));
    EXPECT_TRUE(session.state.filename.isEmpty()); // the file did not exist before
}

TEST_F(GraphFileSave, CancelLeavesOnlyTheStagingFile) {
    prompter.saveAnswers.push_back(std::nullopt);
    shuju_Click(session, prompter);
    EXPECT_TRUE(QFile::exists(staging()));
    // Only directories remain in the root, the temp folder among them; the staging file inside it
    // is not counted.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files).size(), 0);
}

TEST_F(GraphFileSave, NoToTheOverwriteQuestionKeepsTheFileYesReplacesIt) {
    const QString target = chosen("old.krv");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();

    prompter.saveAnswers.push_back(target);
    prompter.messageAnswers.push_back(MessageAnswer::No);
    shuju_Click(session, prompter);
    ASSERT_EQ(prompter.messages.size(), 1u);
    // Answering No still records the chosen name, but leaves the file's bytes as they were.
    EXPECT_EQ(prompter.messages[0].text, QStringLiteral("文件已存在,是否覆盖?"));
    EXPECT_EQ(prompter.messages[0].title, QStringLiteral("保存图形文件"));
    EXPECT_EQ(prompter.messages[0].defaultButton, MessageAnswer::No);
    EXPECT_EQ(fileBytes(target), QByteArray("old contents"));
    EXPECT_EQ(session.state.filename.toText(), QStringLiteral("old.krv"));

    prompter.saveAnswers.push_back(target);
    prompter.messageAnswers.push_back(MessageAnswer::Yes);
    shuju_Click(session, prompter);
    // Yes replaces the old file with the staging file's bytes.
    EXPECT_EQ(fileBytes(target), fileBytes(staging()));
}

TEST_F(GraphFileSave, FailuresSaySoAndWriteNothing) {
    // A chosen folder that does not exist.
    prompter.saveAnswers.push_back(chosen("no/such/folder/a.krv"));
    // The copy into a missing folder fails, and the message says the graph file was not saved.
    shuju_Click(session, prompter);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.messages[0].text.startsWith(QStringLiteral("图形文件未保存")));

    // No temp folder: nothing is asked and nothing written.
    ASSERT_TRUE(QDir(root.filePath(QStringLiteral("temp"))).removeRecursively());
    prompter.saveAnswers.push_back(chosen("b.krv"));
    shuju_Click(session, prompter);
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_TRUE(prompter.messages[1].text.startsWith(QStringLiteral("图形文件未保存")));
    EXPECT_EQ(prompter.saveRequests.size(), 1u);
    EXPECT_FALSE(QFile::exists(chosen("b.krv")));
}

TEST(GraphFileOpen, OpenCommandClearsMarksShowsThePaneAndOpensTheChosenFile) {
    QTemporaryDir dir;
    Session saved;
    fillSheet(saved);
    const QString path = dir.filePath(QStringLiteral("a.krv"));
    ASSERT_TRUE(writeGbkLines(path, graphFileLines(saved, true)).isEmpty());

    Session session;
    AnnotationOptions options;
    ScriptedPrompter prompter;
    QStringList steps;
    GraphFileView view;
    view.clearTreeMarks = [&steps] { steps << QStringLiteral("marks"); };
    view.showSheetPane = [&steps] { steps << QStringLiteral("pane"); };
    view.huitu = [&steps] { steps << QStringLiteral("huitu"); };

    // A cancelled open still clears the marks and shows the pane, in that order, but does not
    // redraw.
    prompter.openAnswers.push_back(std::nullopt);
    open_Click(session, prompter, options, view);
    EXPECT_EQ(steps, QStringList({"marks", "pane"}));
    EXPECT_TRUE(session.state.filename.isEmpty());

    prompter.openAnswers.push_back(path);
    open_Click(session, prompter, options, view);
    // A chosen file repeats the two steps and then redraws once.
    EXPECT_EQ(steps, QStringList({"marks", "pane", "marks", "pane", "huitu"}));
    EXPECT_EQ(prompter.openRequests[1].title, QStringLiteral("打开图形文件"));
    EXPECT_EQ(session.state.filename.toText(), path);
    EXPECT_EQ(session.state.Khao.toText(), QStringLiteral("K0+345.650"));
}

TEST(GraphFileOpen, AFileWithValueRowsHoldsTheAnalysisOneWithoutDoesNot) {
    Session saved;
    fillSheet(saved);
    Session opened;
    AnnotationOptions options;
    // Given a name and a file with value rows, the content makes that name the analysed section.
    takeGraphFile(opened, options, parsed(graphFileLines(saved, true)), QStringLiteral("a.krv"));
    EXPECT_EQ(opened.tables.analysedSection, QStringLiteral("a.krv"));
    // The same content without value rows leaves no analysis, even after one was held.
    takeGraphFile(opened, options, parsed(graphFileLines(saved, false)), QStringLiteral("b.krv"));
    EXPECT_FALSE(opened.tables.holdsAnalysis());
}

TEST_F(GraphFileSave, ALocatedButNotAnalysedSectionIsSavedWithoutValueRows) {
    session.tables.analysedSection.clear(); // resultTable holds point numbers only
    prompter.saveAnswers.push_back(chosen("located.krv"));
    shuju_Click(session, prompter);
    const TextReadResult read = readTextLines(chosen("located.krv"));
    ASSERT_TRUE(read.ok());
    const qsizetype values = read.lines.indexOf(QStringLiteral("shubiao"));
    ASSERT_GT(values, 0);
    EXPECT_TRUE(read.lines[values + 1].startsWith(QStringLiteral("BL,")));
}

TEST(GraphDataFile, LinesAfterTheEndAreNotReadAndManyEmptyLinesAreRefusedAtOnce) {
    Session session;
    fillSheet(session);
    QStringList lines = graphFileLines(session, true);
    const qsizetype read = lines.size();
    // A line of many fields and an empty line after the end line are not parsed as rows.
    lines << QStringLiteral("anything,after,the,end,,,,,,,,,,,,,") << QString();
    const GraphFileContent content = parsed(lines);
    // The tables hold the rows up to the end line plus ten spare rows, and resultTable is sized
    // the same.
    EXPECT_EQ(content.graphFileRows.lastRow(), read + 10);
    EXPECT_EQ(content.resultTable.lastRow(), content.graphFileRows.lastRow());
    EXPECT_EQ(content.graphFileRows.at(read - 1, 0).toText(), QStringLiteral("end"));
    EXPECT_TRUE(content.graphFileRows.at(read, 0).isEmpty());

    const QStringList empty(200000, QString());
    const GraphFileReadResult refused = parseGraphFileLines(empty);
    EXPECT_FALSE(refused.content);
    EXPECT_TRUE(refused.error.startsWith(QStringLiteral("第1行")));
}

// Each block of a sheet holds at most what the largest section gives it: the outline rows of a
// design-section file, two measured and two label rows a point, one value row a point (50005 points).
// A file at those limits opens with every row; one row more in a block is refused, naming its line.
// Before, any number of rows was taken: a 64 MB file of 5.6 million short rows took 4.8 GB.
TEST(GraphDataFile, EachBlockHoldsAtMostWhatTheLargestSectionGivesIt) {
    // Each block's marker, its largest row count, one valid row of that block, and a reader of the
    // first field of the last row as placed.
    struct Block {
        const char* marker;
        int most;
        const char* row;
        std::function<QString(const GraphFileContent&, int row)> lastTaken;
    };
    // The design block's limit comes from the design-section file. The measured and label blocks
    // allow 2 × 50005 + 10 rows, and the value block allows 50005 rows.
    const Block blocks[] = {
        {"shejiDM", kMostDesignSectionRows, "line, 1 , 2 , 3 , 4 ,,,,",
         [](const GraphFileContent& c, int n) { return c.designDrawList.at(n + 1, 0).toText(); }},
        {"shiceDM", 2 * 50005 + 10, "circle, 1 , 2 , .5 ,,,,,,,",
         [](const GraphFileContent& c, int n) { return c.drawList.at(n, 0).toText(); }},
        {"biaoDM", 2 * 50005 + 10, "print, 1 , 2 , .1 ,,,,",
         [](const GraphFileContent& c, int n) { return c.annotationList.at(n, 0).toText(); }},
        {"shubiao", 50005, "7, 5.1 , 5.2 , .1 ,,,,",
         [](const GraphFileContent& c, int n) { return c.resultTable.at(n, 5).toText(); }},
    };
    for (const Block& block : blocks) {
        // Each block is tried at its limit and one row over.
        for (const int rows : {block.most, block.most + 1}) {
            QStringList lines{QStringLiteral("工程,K0+100, 0 , 0 ,")};
            qsizetype markerLine = 0;
            // All four markers are written in order; only the block under test gets rows, and the
            // others stay empty.
            for (const char* marker : {"shejiDM", "shiceDM", "biaoDM", "shubiao"}) {
                lines << QString::fromLatin1(marker);
                if (QByteArrayView(marker) == QByteArrayView(block.marker)) {
                    markerLine = lines.size() - 1;
                    lines += QStringList(rows, QString::fromLatin1(block.row));
                }
            }
            lines << QStringLiteral("BL,100, 1 , 7 ") << QStringLiteral("end");
            const GraphFileReadResult result = parseGraphFileLines(lines);
            if (rows <= block.most) {
                ASSERT_TRUE(result.content) << block.marker << ": " << result.error.toStdString();
                // The design block is read one row lower than the others, as the lastTaken lambdas
                // show.
                EXPECT_EQ(block.lastTaken(*result.content, rows),
                          QString::fromLatin1(block.row).section(u',', 0, 0))
                    << block.marker;
            } else {
                EXPECT_FALSE(result.content) << block.marker;
                EXPECT_TRUE(result.error.startsWith(QStringLiteral("第%1行").arg(markerLine + rows + 1)))
                    << block.marker << ": " << result.error.toStdString();
            }
        }
    }
}
