// The output commands through the main window on the bundled sample: analyse a section, save it as a
// graph data file from the menu, open it in a fresh window from the command line and through the
// hand-off of a second start (the same sheet), refuse a broken file without touching the sheet, save a
// section not analysed yet without the rows of the one analysed before, and export the bitmap and the
// workbook from the toolbar.

#include "SampleProject.h"

#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "app/SheetView.h"
#include "app/dialogs/XYZorYXZ.h"
#include "output/GraphDataFile.h"
#include "platform/ScriptedPrompter.h"
#include "state/Session.h"
#include "state/TextFile.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace ostrel;

namespace {

// The sheet as the window shows it.
QImage sheetImage(form1& window) {
    return window.Picture1->grab().toImage();
}

} // namespace

class OutputCommandsTest : public QObject {
    Q_OBJECT

    SampleProject root_;

    void analyseSection(form1& window, ScriptedPrompter& prompter, const char* section) {
        selectSampleSection(window, QString::fromUtf8(section));
        analyse(window);
        QCOMPARE(prompter.messageTexts(), QStringList());
        QVERIFY(window.session().tables.holdsAnalysis());
    }

    // 标注 with the dialog's choice as it stands (every point, along the normal): the sheet labels its
    // points, as a saved and reopened sheet does.
    void annotate(form1& window) {
        labelPoints(window);
        QCOMPARE(window.session().state.JG.toNumber(), 1.0);
    }

private slots:
    void initTestCase() { QVERIFY(root_.copy()); }

    void savedSheetOpensAgainFromTheCommandLineAndTheHandOff() {
        const QString first = root_.filePath(QStringLiteral("K12+345.krv"));
        const QString second = root_.filePath(QStringLiteral("K12+850.krv"));
        QStringList savedLines;
        QImage savedSheet;
        {
            Session session;
            ScriptedPrompter prompter;
            form1 window(session, prompter);
            QVERIFY(showSample(window, root_, QSize(1200, 900)));
            analyseSection(window, prompter, "K12+850.000");
            prompter.saveAnswers.push_back(second);
            window.commands->menuItem(QStringLiteral("shuju"))->trigger();
            analyseSection(window, prompter, "K12+345.000");
            annotate(window);
            prompter.saveAnswers.push_back(first);
            window.commands->ToolbarH_ButtonClick(11);
            QCOMPARE(prompter.messageTexts(), QStringList());
            QVERIFY(QFile::exists(first));
            savedLines = graphFileLines(session, true);
            savedSheet = sheetImage(window);
        }

        // A new start with the file on the command line shows the same sheet.
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, root_, QSize(1200, 900)));
        window.openCommandLine(QStringLiteral("\"%1\"").arg(first));
        QCOMPARE(prompter.messageTexts(), QStringList());
        QCOMPARE(session.state.filename.toText(), first);
        QCOMPARE(graphFileLines(session, true), savedLines);
        QCOMPARE(sheetImage(window), savedSheet);
        QCOMPARE(session.state.Khao.toText(), QStringLiteral("K12+345.000"));

        // A second start hands its file over: it opens in this window.
        window.Form_LinkExecute(QStringLiteral("Max"));
        window.Form_LinkExecute(QStringLiteral("CommandLine=") + second);
        QCOMPARE(prompter.messageTexts(), QStringList());
        QCOMPARE(session.state.Khao.toText(), QStringLiteral("K12+850.000"));
        QVERIFY(sheetImage(window) != savedSheet);

        // A broken file: a message, and the sheet and tables stay as they were.
        const QStringList before = graphFileLines(session, true);
        const QImage beforeSheet = sheetImage(window);
        QStringList broken = readTextLines(first).lines;
        broken.removeLast();
        const QString brokenPath = root_.filePath(QStringLiteral("broken.krv"));
        QVERIFY(writeGbkLines(brokenPath, broken).isEmpty());
        window.Form_LinkExecute(QStringLiteral("CommandLine=") + brokenPath);
        QCOMPARE(prompter.messages.size(), size_t(1));
        QVERIFY(prompter.messages[0].text.startsWith(QStringLiteral("图形文件格式错误")));
        QCOMPARE(graphFileLines(session, true), before);
        QCOMPARE(sheetImage(window), beforeSheet);

        // 打开图形文件 from the menu.
        prompter.openAnswers.push_back(first);
        window.commands->menuItem(QStringLiteral("Open"))->trigger();
        QCOMPARE(prompter.messages.size(), size_t(1));
        QCOMPARE(graphFileLines(session, true), savedLines);
    }

    // 整理 of a point file after 计算 on K12+850.000: the sorted file is written, and the sheet, the point
    // list, the summary and a graph data file saved afterwards still hold the analysed section. Before,
    // the sheet kept the design outline alone and an empty point list under 最大超挖 0.279 and 测量面积
    // 61.624, and the graph data file had no measured rows and no areas.
    void sortingAPointFileLeavesTheAnalysedSectionOnTheSheet() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, root_, QSize(1200, 900)));
        analyseSection(window, prompter, "K12+850.000");
        const SharedState& s = session.state;
        QCOMPARE(s.str3.toText(), QStringLiteral("0.279"));  // 最大超挖
        QCOMPARE(s.str2.toText(), QStringLiteral("61.624")); // 测量面积
        const QStringList sheetLines = graphFileLines(session, true);
        const QImage sheet = sheetImage(window);
        QStringList pointList;
        for (int i = 0; i < window.List1->count(); ++i)
            pointList << window.List1->item(i)->text();
        QVERIFY(pointList.size() > 3);
        const QStringList summary = {s.str1.toText(), s.str2.toText(), s.str3.toText(), s.str5.toText()};

        // 断面数据 → 整理, as the user gives it: the point file, 确定 in the order dialog, the output.
        const QString sorted = root_.filePath(QStringLiteral("sorted points.txt"));
        prompter.openAnswers.push_back(root_.filePath(QStringLiteral("points/profile-points.txt")));
        prompter.saveAnswers.push_back(sorted);
        bool confirmed = false;
        std::function<void()> confirmOrder = [&] {
            auto* order = qobject_cast<XYZorYXZ*>(QApplication::activeModalWidget());
            if (!order) {
                QTimer::singleShot(10, confirmOrder);
                return;
            }
            confirmed = true;
            QTest::mouseClick(order->OKButton, Qt::LeftButton);
        };
        QTimer::singleShot(0, confirmOrder);
        window.commands->menuItem(QStringLiteral("zhengli"))->trigger();
        QVERIFY(confirmed);
        QCOMPARE(prompter.messageTexts(), QStringList());
        QVERIFY(QFile::exists(sorted));

        QCOMPARE(graphFileLines(session, true), sheetLines);
        QCOMPARE(sheetImage(window), sheet);
        QStringList pointListAfter;
        for (int i = 0; i < window.List1->count(); ++i)
            pointListAfter << window.List1->item(i)->text();
        QCOMPARE(pointListAfter, pointList);
        QCOMPARE((QStringList{s.str1.toText(), s.str2.toText(), s.str3.toText(), s.str5.toText()}), summary);

        // A graph data file saved now holds the section: its measured rows and its areas.
        const QString path = root_.filePath(QStringLiteral("K12+850 after sorting.krv"));
        prompter.saveAnswers.push_back(path);
        window.commands->menuItem(QStringLiteral("shuju"))->trigger();
        QCOMPARE(prompter.messageTexts(), QStringList());
        const TextReadResult read = readTextLines(path);
        QVERIFY2(read.ok(), qPrintable(read.error));
        QStringList saved = read.lines;
        while (!saved.isEmpty() && saved.last().isEmpty())
            saved.removeLast();
        QStringList expected = sheetLines;
        while (!expected.isEmpty() && expected.last().isEmpty())
            expected.removeLast();
        QCOMPARE(saved, expected);
        QVERIFY(saved.join(u'\n').contains(QStringLiteral("61.624")));
    }

    // A section analysed and labelled, then another one selected and saved before it is analysed: the
    // file holds that section's sheet, with no label, outline or value of the section before, and opens
    // without labels. Before, the labels of the section analysed before went into the file.
    void aSectionNotAnalysedIsSavedWithoutTheRowsOfTheSectionBefore() {
        const QString path = root_.filePath(QStringLiteral("K12+850 unanalysed.krv"));
        {
            Session session;
            ScriptedPrompter prompter;
            form1 window(session, prompter);
            QVERIFY(showSample(window, root_, QSize(1200, 900)));
            analyseSection(window, prompter, "K12+345.000");
            annotate(window);
            clickNode(window, QStringLiteral("duanmianK12+850.000"));
            QVERIFY(!session.tables.holdsAnalysis());
            prompter.saveAnswers.push_back(path);
            window.commands->menuItem(QStringLiteral("shuju"))->trigger();
            QCOMPARE(prompter.messageTexts(), QStringList());
        }
        const TextReadResult read = readTextLines(path);
        QVERIFY(read.ok());
        const QStringList& lines = read.lines;
        const qsizetype measured = lines.indexOf(QStringLiteral("shiceDM"));
        const qsizetype labels = lines.indexOf(QStringLiteral("biaoDM"));
        const qsizetype values = lines.indexOf(QStringLiteral("shubiao"));
        QVERIFY(measured > 0 && labels > measured && values > labels);
        QCOMPARE(values, labels + 1);                                 // no label row
        QVERIFY(lines[values + 1].startsWith(QStringLiteral("BL,"))); // no value row
        for (qsizetype i = measured + 1; i < labels; ++i)
            QVERIFY2(lines[i].startsWith(QStringLiteral("str,,,,")), qPrintable(lines[i]));

        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, root_, QSize(1200, 900)));
        window.openCommandLine(QStringLiteral("\"%1\"").arg(path));
        QCOMPARE(prompter.messageTexts(), QStringList());
        QVERIFY(session.tables.shownAnnotations.at(1, 0).isEmpty());
        QVERIFY(session.tables.annotationList.at(1, 0).isEmpty());
    }

    void bitmapAndWorkbookFromTheToolbar() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, root_, QSize(1200, 900)));
        analyseSection(window, prompter, "K12+345.000");
        const QSize before = window.Picture1->size();

        prompter.saveAnswers.push_back(root_.filePath(QStringLiteral("sheet")));
        window.commands->ToolbarH_ButtonClick(12);
        prompter.saveAnswers.push_back(root_.filePath(QStringLiteral("table")));
        window.commands->ToolbarH_ButtonClick(13);
        QCOMPARE(prompter.messageTexts(), QStringList());
        QCOMPARE(QImage(root_.filePath(QStringLiteral("sheet.bmp"))).size(), QSize(896, 1267));
        QVERIFY(QFile(root_.filePath(QStringLiteral("table.xlsx"))).size() > 1000);
        QCOMPARE(window.Picture1->size(), before);
    }
};

QTEST_MAIN(OutputCommandsTest)
#include "OutputCommandsTest.moc"
