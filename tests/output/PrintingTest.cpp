// The printed sheet and value table as a person checks a print: each printed to a PDF file and read
// back with the poppler tools, so the texts, their places in millimetres and the pages are those a
// reader of the PDF sees.

#include "../analysis/AnalysedSectionFixture.h"
#include "FileSizeLimit.h"
#include "PdfPrintDialog.h"
#include "PdfText.h"

#include "analysis/AnnotationChoice.h"
#include "analysis/SectionAnalysis.h"
#include "analysis/SheetRedraw.h"
#include "app/ProjectSettingsFile.h"
#include "app/TitleBlock.h"
#include "output/PrintCommands.h"
#include "output/PrintJob.h"
#include "output/PrintToFile.h"
#include "platform/ScriptedPrompter.h"
#include "route/RouteFile.h"
#include "section/DesignSectionLoader.h"
#include "section/ScaleSetting.h"
#include "tests/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMarginsF>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>
#include <unistd.h>

namespace ostrel::test {
namespace {

class PrintingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        texts.Text10 = QStringLiteral("测量:张三");
        texts.Text11 = QStringLiteral("工程名称:测试隧道");
        texts.Text12 = QStringLiteral("建设单位:某建设单位");
        texts.Text13 = QStringLiteral("设计单位:某设计院");
        texts.Text14 = QStringLiteral("施工单位:某工程局");
        texts.Text15 = QStringLiteral("监理单位:某监理公司");
    }

    void analyse(int points, int interval) {
        fillAnalysedSection(session, points, interval);
        huituValues(session);
    }

    // An analysis of `points` points numbered from 1 at a label interval (lengthenValueTable).
    void analyseLong(int points, int interval) {
        analyse(kHandPointCount, 1);
        lengthenValueTable(session, points);
        session.state.JG = interval;
    }

    std::vector<PdfWord> printSheet() {
        PdfPrintDialog dialog(dir.path());
        Ptu_Click(session, texts, options, dialog, prompter, dialog.view());
        return pdfWords(dialog.documentPath(1));
    }

    std::vector<PdfWord> printTable() {
        PdfPrintDialog dialog(dir.path());
        Pbiao_Click(session, texts, dialog, prompter, dialog.view());
        return pdfWords(dialog.documentPath(1));
    }

    QTemporaryDir dir;
    Session session;
    SheetTexts texts;
    AnnotationOptions options;
    ScriptedPrompter prompter;
};

// The word whose top-left corner lies at (x, y) mm on the page, within the tolerance.
const PdfWord* wordAt(const std::vector<PdfWord>& words, double x, double y, double tolerance = 1.5) {
    for (const PdfWord& w : words)
        if (std::abs(w.xMin - x) < tolerance && std::abs(w.yMin - y) < tolerance)
            return &w;
    return nullptr;
}

struct AxisCase {
    double scale;
    std::vector<QString> labels; // at -60, -40, ..., 60 mm
};

class PrintedAxisTest : public PrintingTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(PrintedAxisTest, HorizontalAxisLabelsReadMetresAt20MmSteps) {
    analyse(12, 1);
    session.state.BL = GetParam().scale;
    const std::vector<PdfWord> words = printSheet();
    // Sheet centre on a margin-free A4 page: (105, 118.5) mm; labels 4 mm above the axis.
    int n = -60;
    for (const QString& label : GetParam().labels) {
        if (n != 0) {
            const PdfWord* w = wordAt(words, 105.0 + n, 118.5 - 4.0);
            ASSERT_NE(w, nullptr) << "no label at " << n << " mm";
            EXPECT_EQ(w->text, label) << n << " mm";
        }
        n += 20;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, PrintedAxisTest,
                         ::testing::Values(AxisCase{100, {"-6.0", "-4.0", "-2.0", "", "2.0", "4.0", "6.0"}},
                                           AxisCase{250,
                                                    {"-15.0", "-10.0", "-5.0", "", "5.0", "10.0", "15.0"}}));

TEST_F(PrintingTest, SheetTextsStandWhereThePageFramePutsThem) {
    analyse(12, 1);
    const std::vector<PdfWord> words = printSheet();
    struct Expected {
        double x, y;
        QString text;
    };
    const Expected expected[] = {
        {61, 20, QStringLiteral("激")},
        {80, 194, QStringLiteral("断面桩号:K0+345.650")},
        {15, 207, QStringLiteral("围岩类型:IV")},
        {85, 207, QStringLiteral("断面名称:A型断面")},
        {160, 207, QStringLiteral("绘图比例:")}, // "绘图比例: 1:100" has a blank
        {15, 216, QStringLiteral("工程名称:测试隧道工程")},
        {110, 216, QStringLiteral("标准面积:") + session.state.str4.toText() + QStringLiteral("平方米")},
        {15, 222, QStringLiteral("最大超挖:") + session.state.str3.toText() + QStringLiteral("米")},
        {110, 222, QStringLiteral("测量面积:") + session.state.str2.toText() + QStringLiteral("平方米")},
        {15, 228, QStringLiteral("最大欠挖:") + session.state.str5.toText() + QStringLiteral("米")},
        {110, 228, QStringLiteral("超欠(+/-)挖:") + session.state.str1.toText() + QStringLiteral("平方米")},
        {15, 238, texts.Text11},
        {15, 266, texts.Text15},
        {10, 278, texts.Text10},
    };
    for (const Expected& e : expected) {
        const PdfWord* w = wordAt(words, e.x, e.y);
        ASSERT_NE(w, nullptr) << e.text.toStdString();
        EXPECT_EQ(w->text, e.text);
    }
    const PdfWord* scale = wordAt(words, 160, 207);
    EXPECT_EQ(wordsOnLineOf(words, *scale),
              (QStringList{QStringLiteral("绘图比例:"), QStringLiteral("1:100")}));
    EXPECT_EQ(wordsOnLineOf(words, *wordAt(words, 61, 20)).join(QString()), QStringLiteral("激光断面分析图"));
}

TEST_F(PrintingTest, SheetTakesItsValuesFromTheStrRowAsTheyStand) {
    analyse(12, 1);
    session.state.DMmi = QStringLiteral("旧名称");
    const int strRow = 2 * 12 + 1;
    session.tables.drawList.at(strRow, 8) = Value();
    const std::vector<PdfWord> words = printSheet();
    EXPECT_EQ(wordAt(words, 85, 207)->text, QStringLiteral("断面名称:"));
    EXPECT_TRUE(session.state.DMmi.isEmpty());
}

TEST_F(PrintingTest, EachDocumentIsOneA4Page) {
    analyse(12, 1);
    PdfPrintDialog dialog(dir.path());
    Ptu_Click(session, texts, options, dialog, prompter, dialog.view());
    Pbiao_Click(session, texts, dialog, prompter, dialog.view());
    const PdfInfo info = pdfInfo(dialog.documentPath(1));
    EXPECT_EQ(info.pages, 1);
    EXPECT_NEAR(info.widthPt, 595.3, 0.5);
    EXPECT_NEAR(info.heightPt, 841.9, 0.5);
}

TEST_F(PrintingTest, ThreeCopiesAreThreeDocumentsWhereThePrinterMakesNoCopies) {
    analyse(12, 1);
    PdfPrintDialog dialog(dir.path(), 3);
    Ptu_Click(session, texts, options, dialog, prompter, dialog.view());
    QPrinter probe;
    probe.setOutputFormat(QPrinter::PdfFormat);
    const int expectedDocuments = probe.supportsMultipleCopies() ? 1 : 3;
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(QFileInfo::exists(dialog.documentPath(n)), n <= expectedDocuments) << n;
    for (int n = 1; n <= expectedDocuments; ++n) {
        EXPECT_EQ(pdfInfo(dialog.documentPath(n)).pages, 1);
        EXPECT_NE(findWord(pdfWords(dialog.documentPath(n)), QStringLiteral("断面桩号:K0+345.650")), nullptr);
    }
    EXPECT_TRUE(prompter.messages.empty());
}

// Printing to a file is offered under the command and the section, so the sheet and the value table
// of K0+345.650 no longer share one name that the second print would overwrite; a command offers the
// folder it printed to last, else the last folder any command chose.
TEST_F(PrintingTest, PrintToFileIsOfferedUnderTheCommandAndTheSection) {
    analyse(12, 1);
    ASSERT_EQ(session.state.Khao.toText(), QStringLiteral("K0+345.650"));
    PdfPrintDialog dialog(dir.path());
    Ptu_Click(session, texts, options, dialog, prompter, dialog.view());
    Pbiao_Click(session, texts, dialog, prompter, dialog.view());
    Ptu_Click(session, texts, options, dialog, prompter, dialog.view());
    const QDir printedTo(dir.path());
    EXPECT_EQ(dialog.proposals,
              (QStringList{QDir::home().filePath(QStringLiteral("断面图 K0+345.650.pdf")),
                           printedTo.filePath(QStringLiteral("超欠挖数据表 K0+345.650.pdf")),
                           printedTo.filePath(QStringLiteral("断面图 K0+345.650.pdf"))}));
    EXPECT_EQ(prompter.folders().folderFor(QStringLiteral("Pbiao")), printedTo.absolutePath());
}

TEST(PrintFileProposal, NameOfCommandAndSectionThatAFileCanHold) {
    EXPECT_EQ(
        printFileProposal(QStringLiteral("/data"), QStringLiteral("断面图"), QStringLiteral("K12+345.000")),
        QStringLiteral("/data/断面图 K12+345.000.pdf"));
    EXPECT_EQ(printFileProposal(QStringLiteral("/data"), QStringLiteral("超欠挖数据表"), QString()),
              QStringLiteral("/data/超欠挖数据表.pdf"));
    EXPECT_EQ(
        printFileProposal(QStringLiteral("/data"), QStringLiteral("断面图"), QStringLiteral("K1/2:3*?")),
        QStringLiteral("/data/断面图 K1_2_3__.pdf"));
}

TEST_F(PrintingTest, CancellingTheDialogPrintsNothingAndSaysNothing) {
    analyse(12, 1);
    PdfPrintDialog dialog(dir.path(), 1, false);
    Ptu_Click(session, texts, options, dialog, prompter, dialog.view());
    Pbiao_Click(session, texts, dialog, prompter, dialog.view());
    EXPECT_EQ(dialog.shown, 2);
    EXPECT_FALSE(QFileInfo::exists(dialog.documentPath(1)));
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(PrintingTest, APrinterThatCannotStartIsReported) {
    analyse(12, 1);
    PdfPrintDialog dialog(dir.path() + QStringLiteral("/no/such/folder"));
    Ptu_Click(session, texts, options, dialog, prompter, dialog.view());
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages.front().text.startsWith(QStringLiteral("打印没有完成")));
}

TEST_F(PrintingTest, AFaultInAPageAbortsThatDocumentAndKeepsTheFinishedOnes) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const auto path = [this](int n) { return dir.path() + QStringLiteral("/doc%1.pdf").arg(n); };
    int drawn = 0;
    const PrintRun run = printCopies(
        printer, 3,
        [&drawn](QPainter& painter) {
            painter.drawText(100, 100, QStringLiteral("page"));
            if (++drawn == 2)
                throw std::runtime_error("paper jam");
        },
        [&](int n) { printer.setOutputFileName(path(n)); });
    if (printer.supportsMultipleCopies())
        GTEST_SKIP() << "this printer makes its copies itself";
    EXPECT_EQ(run.documentsEnded, 1);
    EXPECT_TRUE(run.aborted);
    // The fault is said in Chinese; the exception's own English text never reaches the user.
    EXPECT_FALSE(run.fault.isEmpty());
    for (const QChar c : run.fault)
        EXPECT_FALSE(c.unicode() < 128 && c.isLetter()) << run.fault.toStdString();
    EXPECT_EQ(pdfInfo(path(1)).pages, 1);
    EXPECT_FALSE(QFileInfo::exists(path(3)));
}

// A further page of a document on a device that has no pages is a fault said in the program's words,
// which aborts the document as any fault in it does.
TEST(StartNextPage, OnADeviceWithoutPagesIsAFaultInWords) {
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    try {
        startNextPage(painter);
        ADD_FAILURE() << "no fault";
    } catch (const PrintFault& fault) {
        EXPECT_EQ(fault.message(), QStringLiteral("打印机无法开始新的一页"));
    }
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Every entry of a folder, dot files included.
QStringList everything(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Both print commands print to the file the dialog chose, over a file that is there already.
class PrintToFileTest : public PrintingTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        PrintingTest::SetUp();
        analyse(12, 1);
        ASSERT_TRUE(writeBytes(target(), kOld));
    }
    QString target() const { return dir.filePath(QStringLiteral("doc1.pdf")); }
    void print() {
        PdfPrintDialog dialog(dir.path());
        if (QByteArrayView(GetParam()) == "sheet")
            Ptu_Click(session, texts, options, dialog, prompter, dialog.view());
        else
            Pbiao_Click(session, texts, dialog, prompter, dialog.view());
    }
    static inline const QByteArray kOld = QByteArrayLiteral("%PDF-1.4 the page printed before");
};

TEST_P(PrintToFileTest, TheChosenFileIsReplacedByTheWholeDocumentAndNoTemporaryStays) {
    print();
    EXPECT_TRUE(prompter.messages.empty()) << prompter.messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(pdfInfo(target()).pages, 1);
    EXPECT_EQ(everything(dir.path()), QStringList{QStringLiteral("doc1.pdf")});
}

// The printer's writes fail part-way, as on a full disk: before, the chosen file was cut at the
// limit and nothing was said.
TEST_P(PrintToFileTest, AWriteThatFailsPartWayKeepsTheOldFileAndSaysWhy) {
    {
        test::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok());
        print();
    }
    EXPECT_EQ(fileBytes(target()), kOld) << "the old file stays as it was";
    EXPECT_EQ(everything(dir.path()), QStringList{QStringLiteral("doc1.pdf")}) << "no temporary file stays";
    ASSERT_EQ(prompter.messages.size(), 1u);
    const QString message = prompter.messages.front().text;
    EXPECT_TRUE(message.startsWith(QStringLiteral("打印没有完成"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("文件太大"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(target()))) << message.toStdString();
}

TEST_P(PrintToFileTest, AFolderWithoutTheRightToWriteKeepsTheOldFileAndSaysWhy) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder anyway";
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    print();
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(fileBytes(target()), kOld);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.messages.front().text.contains(QStringLiteral("没有写入权限")))
        << prompter.messages.front().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Commands, PrintToFileTest, ::testing::Values("sheet", "table"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// A document of several pages that fails part-way leaves the chosen file as it was and no temporary
// file, and says why: a page the printer cannot start, and the value table of five pages whose writes
// fail on a full disk.
TEST_F(PrintingTest, ADocumentOfSeveralPagesThatFailsPartWayKeepsTheOldFileAndSaysWhy) {
    const QByteArray old = QByteArrayLiteral("%PDF-1.4 the table printed before");
    const QString target = dir.filePath(QStringLiteral("doc1.pdf"));

    ASSERT_TRUE(writeBytes(target, old));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(target);
    int pagesDrawn = 0;
    const PrintRun run = printCopies(printer, 1, [&pagesDrawn](QPainter& painter) {
        for (int page = 1; page <= 5; ++page) {
            if (page == 4)
                throw PrintFault(QStringLiteral("打印机无法开始新的一页")); // as startNextPage says it
            if (page > 1)
                startNextPage(painter);
            painter.drawText(100, 100, QString::number(page));
            ++pagesDrawn;
        }
    });
    EXPECT_EQ(pagesDrawn, 3);
    EXPECT_EQ(run.fault, QStringLiteral("打印机无法开始新的一页"));
    EXPECT_TRUE(run.aborted);
    EXPECT_EQ(run.documentsEnded, 0);
    EXPECT_EQ(fileBytes(target), old);
    EXPECT_EQ(everything(dir.path()), QStringList{QStringLiteral("doc1.pdf")});

    analyseLong(312, 1);
    QTemporaryDir scratch;
    PdfPrintDialog wholeDialog(scratch.path());
    Pbiao_Click(session, texts, wholeDialog, prompter, wholeDialog.view());
    ASSERT_EQ(pdfInfo(wholeDialog.documentPath(1)).pages, 5);
    const qint64 wholeSize = QFileInfo(wholeDialog.documentPath(1)).size();
    {
        test::FileSizeLimit limit(static_cast<rlim_t>(wholeSize / 2));
        ASSERT_TRUE(limit.ok());
        PdfPrintDialog dialog(dir.path());
        Pbiao_Click(session, texts, dialog, prompter, dialog.view());
    }
    EXPECT_EQ(fileBytes(target), old);
    EXPECT_EQ(everything(dir.path()), QStringList{QStringLiteral("doc1.pdf")});
    ASSERT_EQ(prompter.messages.size(), 1u);
    const QString message = prompter.messages.front().text;
    EXPECT_TRUE(message.startsWith(QStringLiteral("打印没有完成"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("文件太大"))) << message.toStdString();
}

// The check that tells a whole printed PDF from a cut one, on a page the printer wrote: the page
// itself passes; cut at any byte, or without a stretch of bytes before its cross-reference table, it
// fails.
TEST_F(PrintingTest, APrintedPdfIsWholeOnlyWithEveryByte) {
    analyse(12, 1);
    PdfPrintDialog dialog(dir.path());
    Ptu_Click(session, texts, options, dialog, prompter, dialog.view());
    const QByteArray whole = fileBytes(dialog.documentPath(1));
    ASSERT_GT(whole.size(), 1000);
    EXPECT_TRUE(isWholePdf(whole));
    std::vector<qsizetype> cuts;
    for (qsizetype n = 0; n < whole.size(); n += 997)
        cuts.push_back(n);
    for (qsizetype n = whole.size() - 200; n < whole.size(); ++n)
        cuts.push_back(n);
    for (const qsizetype n : cuts)
        EXPECT_FALSE(isWholePdf(whole.left(n))) << "cut after " << n << " bytes";
    const qsizetype table = whole.lastIndexOf("\nxref\n") + 1;
    for (const qsizetype from : {qsizetype(100), whole.size() / 2, table - 300})
        EXPECT_FALSE(isWholePdf(QByteArray(whole).remove(from, 200))) << "200 bytes missing at " << from;
}

TEST_F(PrintingTest, ValueTableWithInterval2PrintsEveryOtherPairOfPoints) {
    analyse(7, 2);
    const std::vector<PdfWord> words = printTable();
    // Lines at y = 49 and 55 mm: points (1, 3) and (5, 7); the point number stands at x 24 and 110.
    ASSERT_NE(wordAt(words, 24, 49), nullptr);
    EXPECT_EQ(wordAt(words, 24, 49)->text, QStringLiteral("1"));
    EXPECT_EQ(wordAt(words, 110, 49)->text, QStringLiteral("3"));
    EXPECT_EQ(wordAt(words, 24, 55)->text, QStringLiteral("5"));
    EXPECT_EQ(wordAt(words, 110, 55)->text, QStringLiteral("7"));
    EXPECT_EQ(wordAt(words, 24, 61), nullptr);
    EXPECT_EQ(wordAt(words, 68, 15)->text, QStringLiteral("测"));
    EXPECT_EQ(wordAt(words, 77, 35)->text, QStringLiteral("断面桩号:K0+345.650"));
}

TEST_F(PrintingTest, ValueTablePrintsOnlyPointsThatHoldAValue) {
    analyse(7, 1);
    for (int r = 1; r <= session.tables.resultTable.lastRow(); ++r)
        session.tables.resultTable.at(r, 1) = Value();
    const std::vector<PdfWord> words = printTable();
    EXPECT_EQ(wordAt(words, 24, 49), nullptr);
    EXPECT_NE(findWord(words, QStringLiteral("点号")), nullptr);
    // The summary block follows the heads directly: 43 mm, one line of size 14, 3 mm.
    const PdfWord* project = findWord(words, QStringLiteral("工程名称:测试隧道工程"));
    ASSERT_NE(project, nullptr);
    EXPECT_LT(project->yMin, 60.0);
}

// The point numbers printed in the table's number columns (x 24 and 110 mm) in reading order: page by
// page, line by line, left to right.
std::vector<std::pair<int, int>> printedPointNumbers(const std::vector<PdfWord>& words) {
    std::vector<std::tuple<int, double, double, int>> found; // page, y, x, point
    for (const PdfWord& w : words)
        if ((std::abs(w.xMin - 24) < 1.5 || std::abs(w.xMin - 110) < 1.5) && w.yMin > 45 && w.yMin < 285)
            found.emplace_back(w.page, std::round(w.yMin), w.xMin, w.text.toInt());
    std::sort(found.begin(), found.end());
    std::vector<std::pair<int, int>> numbers; // page, point
    for (const auto& [page, y, x, point] : found)
        numbers.emplace_back(page, point);
    return numbers;
}

// A table longer than a page: before, one page was printed with the lines that fitted on it, the next
// one cut at the page's edge, and neither the rest nor the summary, without a word.
TEST_F(PrintingTest, ALongValueTableGoesOnOverPagesWithItsHeadsAndEndsWithTheSummary) {
    struct Case {
        int points, interval, pages;
    };
    // 39 lines a page. 312 points in pairs are 156 lines, four full pages, and the summary on a fifth;
    // every third point, 52 lines, the summary under the 13 lines of the second page.
    for (const Case c : {Case{312, 1, 5}, Case{312, 3, 2}}) {
        SCOPED_TRACE(testing::Message() << c.points << " points, interval " << c.interval);
        analyseLong(c.points, c.interval);
        QTemporaryDir folder;
        PdfPrintDialog dialog(folder.path());
        Pbiao_Click(session, texts, dialog, prompter, dialog.view());
        EXPECT_TRUE(prompter.messages.empty()) << prompter.messageTexts().join(u'\n').toStdString();
        ASSERT_EQ(pdfInfo(dialog.documentPath(1)).pages, c.pages);
        const std::vector<PdfWord> words = pdfWords(dialog.documentPath(1));

        std::vector<int> points;
        int lastPage = 0;
        double lastY = 0;
        for (const auto& [page, point] : printedPointNumbers(words)) {
            points.push_back(point);
            lastPage = page;
        }
        std::vector<int> expected;
        for (int n = 1; n <= c.points; n += c.interval)
            expected.push_back(n);
        EXPECT_EQ(points, expected) << "every point once, in order";
        for (const PdfWord& w : words)
            if (w.page == lastPage && std::abs(w.xMin - 24) < 1.5 && w.yMin > 45 && w.yMin < 285)
                lastY = std::max(lastY, w.yMin);

        for (int page = 1; page <= c.pages; ++page) {
            SCOPED_TRACE(testing::Message() << "page " << page);
            const auto onPage = [&](double x, double y) -> QString {
                for (const PdfWord& w : words)
                    if (w.page == page && std::abs(w.xMin - x) < 1.5 && std::abs(w.yMin - y) < 1.5)
                        return w.text;
                return QString();
            };
            EXPECT_EQ(onPage(68, 15), QStringLiteral("测"));
            EXPECT_EQ(onPage(77, 35), QStringLiteral("断面桩号:K0+345.650"));
            EXPECT_EQ(onPage(23, 43), QStringLiteral("点号"));
            EXPECT_EQ(onPage(171, 43), QStringLiteral("超欠挖"));
            EXPECT_EQ(onPage(24, 49).isEmpty(), page > lastPage) << "lines from the first place on";
            bool numbered = false;
            for (const PdfWord& w : words)
                numbered |= w.page == page && w.yMin > 285 && w.text == QStringLiteral("第%1页").arg(page);
            EXPECT_TRUE(numbered);
        }
        // The summary and the sign-off once, on the last page, below the last line.
        int summaries = 0;
        for (const PdfWord& w : words) {
            if (w.text != QStringLiteral("工程名称:测试隧道工程") && w.text != texts.Text10)
                continue;
            ++summaries;
            EXPECT_EQ(w.page, c.pages);
            if (w.page == lastPage) {
                EXPECT_GT(w.yMin, lastY + 6);
            }
        }
        EXPECT_EQ(summaries, 2);
        const PdfWord* area = findWord(words, QStringLiteral("测量面积:") + session.state.str2.toText() +
                                                  QStringLiteral("平方米"));
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->page, c.pages);
    }
}

TEST_F(PrintingTest, ALocatedSectionBeforeItsAnalysisPrintsNoValues) {
    analyse(7, 1);
    session.tables.analysedSection.clear(); // as locating another section leaves the tables
    const std::vector<PdfWord> table = printTable();
    EXPECT_EQ(wordAt(table, 24, 49), nullptr);
    EXPECT_NE(findWord(table, QStringLiteral("点号")), nullptr);
}

// Another section located since the analysis, and no redraw yet (its design section could not be
// loaded again): the "str" row still holds the summary values of the section analysed before.
TEST_F(PrintingTest, ALocatedSectionPrintsNoSummaryValueOfTheSectionAnalysedBefore) {
    analyse(12, 1);
    ASSERT_FALSE(session.state.str3.isEmpty());
    session.tables.analysedSection.clear();
    const std::vector<PdfWord> words = printSheet();
    for (const auto& [x, y, caption] : {std::tuple{15, 222, QStringLiteral("最大超挖:米")},
                                        std::tuple{110, 222, QStringLiteral("测量面积:平方米")},
                                        std::tuple{15, 228, QStringLiteral("最大欠挖:米")},
                                        std::tuple{110, 228, QStringLiteral("超欠(+/-)挖:平方米")}}) {
        const PdfWord* w = wordAt(words, x, y);
        ASSERT_NE(w, nullptr) << caption.toStdString();
        EXPECT_EQ(w->text, caption);
    }
    EXPECT_EQ(wordAt(words, 110, 216)->text,
              QStringLiteral("标准面积:") + session.state.str4.toText() + QStringLiteral("平方米"));
    EXPECT_FALSE(session.state.str4.isEmpty());
}

TEST_F(PrintingTest, AnEmptyIntervalPrintsEveryPointAndBecomesOne) {
    analyse(4, 1);
    session.state.JG = Value();
    const std::vector<PdfWord> words = printTable();
    EXPECT_EQ(wordAt(words, 24, 49)->text, QStringLiteral("1"));
    EXPECT_EQ(wordAt(words, 110, 49)->text, QStringLiteral("2"));
    EXPECT_EQ(session.state.JG.toNumber(), 1.0);
}

TEST_F(PrintingTest, APageStillPrintsBeforeAnyAnalysis) {
    const std::vector<PdfWord> words = printSheet();
    EXPECT_NE(wordAt(words, 61, 20), nullptr);
    EXPECT_NE(findWord(words, QStringLiteral("绘图比例:")), nullptr);
    EXPECT_NE(findWord(words, texts.Text11), nullptr);
}

// A copy of the bundled sample project in `root`; false when a file could not be copied.
bool copySample(const QString& root) {
    const QDir sample(QStringLiteral(OSTREL_SOURCE_DIR "/sample"));
    QDirIterator files(sample.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString from = files.next();
        const QString to = QDir(root).filePath(sample.relativeFilePath(from));
        if (!QDir().mkpath(QFileInfo(to).path()) || !QFile::copy(from, to))
            return false;
    }
    return true;
}

// The text layer of a PDF as pdftotext gives it, unchanged.
QString pdfText(const QString& path) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// The characters of a text that are radicals (U+2E80 to U+2FDF), the twins some CJK glyphs share.
QString radicalsIn(const QString& text) {
    QString radicals;
    for (const QChar c : text)
        if (c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF)
            radicals += c;
    return radicals;
}

TEST_F(PrintingTest, TheSamplesPrintedSheetAndValueTableAreFoundByTheirWords) {
    // The sample's first measured section, analysed and labelled as a surveyor does.
    const QString root = dir.filePath(QStringLiteral("sample"));
    ASSERT_TRUE(copySample(root));
    SharedState& s = session.state;
    s.FilePosition = root;
    s.XLming = QStringLiteral("白石岭隧道交点法");
    s.DMming = QStringLiteral("马蹄形断面");
    s.shujuF = QStringLiteral("K12+345.000");
    texts = titleBlockFromSettings(readProjectSettings(root).lines);
    ASSERT_TRUE(LoadRouteParameters(session).loaded());
    ASSERT_EQ(LoadDesignSection(session, prompter, ScaleSetting{}, {}), DesignSectionLoad::Loaded);
    ASSERT_TRUE(fenxiFun(session, prompter, {}, {}).analysed());
    BIAO_Click(session, options, {});
    huituValues(session);
    ASSERT_TRUE(prompter.messages.empty()) << prompter.messageTexts().join(u'\n').toStdString();

    QTemporaryDir sheetFolder;
    QTemporaryDir tableFolder;
    PdfPrintDialog sheetDialog(sheetFolder.path());
    Ptu_Click(session, texts, options, sheetDialog, prompter, sheetDialog.view());
    PdfPrintDialog tableDialog(tableFolder.path());
    Pbiao_Click(session, texts, tableDialog, prompter, tableDialog.view());
    EXPECT_TRUE(prompter.messages.empty()) << prompter.messageTexts().join(u'\n').toStdString();

    // The text layers as they are: a search for the words of the page finds them.
    for (const QString& path : {sheetDialog.documentPath(1), tableDialog.documentPath(1)}) {
        SCOPED_TRACE(path.toStdString());
        const QString text = pdfText(path);
        for (const QString& word :
             {QStringLiteral("断面桩号:K12+345"), QStringLiteral("标准面积:"), QStringLiteral("测量面积:"),
              QStringLiteral("最大欠挖:"), QStringLiteral("工程名称:"), QStringLiteral("平方米")})
            EXPECT_TRUE(text.contains(word)) << word.toStdString() << " not in:\n" << text.toStdString();
        EXPECT_EQ(radicalsIn(text), QString()) << "characters printed as radicals";
    }
    const QString sheet = pdfText(sheetDialog.documentPath(1));
    EXPECT_TRUE(sheet.contains(QStringLiteral("断面名称:"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("云岭高速公路白石岭隧道"))) << sheet.toStdString();
    EXPECT_TRUE(pdfText(tableDialog.documentPath(1)).contains(QStringLiteral("设计半径")));
}

} // namespace
} // namespace ostrel::test
