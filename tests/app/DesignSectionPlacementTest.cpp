// A design section is placed only by its own positioning rows, on the bundled sample project through
// the main window, as a surveyor works: copies of the horseshoe section with blank lines after its
// rows, without positioning rows, with a gap between two rows, and with an arc whose centre was moved
// are selected in the project tree, and every command that places a section is run: the import, the
// locating of a measured section, the analysis, the section editor's 保存坐标, the setting-out and the
// blast holes. Blank lines change nothing; a section without rows, or a chainage in a gap, computes
// nothing and says why; the arc is refused when selected. A route or a design section whose file was
// spoiled since it was loaded, selected again, leaves nothing computing under its name.

#include "SampleProject.h"
#include "tests/TestFiles.h"

#include "analysis/windows/forXiugai.h"
#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "platform/FlexGrid.h"
#include "platform/ScriptedPrompter.h"
#include "section/windows/DM.h"
#include "section/windows/Dialogxiancha.h"
#include "state/Session.h"
#include "state/TextFile.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

using namespace ostrel;

namespace {

const QString kSampleName = QStringLiteral("马蹄形断面");
const QString kBlankLines = QStringLiteral("马蹄形断面空行");
const QString kNoRows = QStringLiteral("马蹄形断面无定位");
const QString kGap = QStringLiteral("马蹄形断面缺行2");
const QString kGapAt12345 = QStringLiteral("马蹄形断面K12345缺");
const QString kMovedCentre = QStringLiteral("马蹄形断面圆心");

constexpr int kRoutePanel = 2;
constexpr int kSectionPanel = 3;

// 导入 of a point file through the main window, the import options confirmed as they stand.
void importPoints(form1& window, ScriptedPrompter& prompter, const QString& path) {
    prompter.openAnswers.push_back(path);
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<Dialogxiancha*>(QApplication::activeModalWidget()))
            dialog->OKButton->click();
    });
    window.commands->menuItem(QStringLiteral("daoru"))->trigger();
}

// The section editor 修改断面 opens on the analysed sheet.
forXiugai* openSectionEditor(form1& window) {
    window.commands->menuItem(QStringLiteral("editTu"))->trigger();
    return qobject_cast<forXiugai*>(window.windows().find(QStringLiteral("forXiugai")));
}

// What a surveyor sees of one design section on the sample: the holes at K12+345, the setting-out of
// the point, the measured section K12+345 as its selection leaves it in its file, and the analysis's
// largest over-excavation.
struct SectionResults {
    QStringList holes;
    QString overUnder;
    QByteArray measuredFile;
    QString largestOver;
    QStringList messages;
};

SectionResults resultsWith(const SampleProject& project, const QString& design) {
    SectionResults results;
    Session session;
    ScriptedPrompter prompter;
    form1 window(session, prompter);
    if (!showSample(window, project))
        return results;
    clickNode(window, kSampleRoute);
    clickNode(window, QStringLiteral("sheji") + design);
    results.holes = layOutBlastHoles(window, QStringLiteral("12345"));
    results.overUnder = overUnder(setOut(window).value(1));
    clickNode(window, QStringLiteral("duanmianK12+345.000"));
    results.measuredFile = test::fileBytes(project.filePath(QStringLiteral("断面数据/K12+345.000")));
    analyse(window);
    results.largestOver = session.state.str3.toText();
    results.messages = prompter.messageTexts();
    return results;
}

} // namespace

class DesignSectionPlacementTest : public QObject {
    Q_OBJECT

    SampleProject root_;

    QString sectionPath(const SampleProject& project, const QString& name) const {
        return project.filePath(QStringLiteral("线路参数/%1.she").arg(name));
    }

    // Writes the variants of the sample's horseshoe section into `project`.
    static bool writeVariants(const SampleProject& project) {
        const auto path = [&project](const QString& name) {
            return project.filePath(QStringLiteral("线路参数/%1.she").arg(name));
        };
        const TextReadResult sample = readTextLines(path(kSampleName));
        if (!sample.ok() || sample.lines.value(7) != QStringLiteral("断面定位参数") ||
            sample.lines.size() != 17)
            return false;
        const QStringList& lines = sample.lines;
        QStringList gap = lines;
        gap.removeAt(9); // row 2: 12579 to 12639
        QStringList moved = lines;
        moved[4] = QStringLiteral("4,3.8000,2.9394,-3.8000,2.9394,0.5,-2.9394,");
        return writeGbkLines(path(kBlankLines), lines + QStringList{QString(), QStringLiteral("   ")})
                   .isEmpty() &&
               writeGbkLines(path(kNoRows), lines.mid(0, 8)).isEmpty() &&
               writeGbkLines(path(kGap), gap).isEmpty() &&
               writeGbkLines(path(kGapAt12345),
                             lines.mid(0, 8) +
                                 QStringList{QStringLiteral("1,12000.000,0,1.5,12300.000,0,1.5,"),
                                             QStringLiteral("2,12400.000,0,1.5,15500.000,0,1.5,")})
                   .isEmpty() &&
               writeGbkLines(path(kMovedCentre), moved).isEmpty();
    }

    // An analysis of K12+345 with the sample's section saved as a graph data file: a sheet that the
    // section editor's 保存坐标 can then be asked of under another design section.
    static QString analysedGraphFile(form1& window, ScriptedPrompter& prompter,
                                     const SampleProject& project) {
        selectSampleSection(window, QStringLiteral("K12+345.000"));
        analyse(window);
        labelPoints(window);
        const QString graph = project.filePath(QStringLiteral("K12+345.krv"));
        prompter.saveAnswers.push_back(graph);
        window.commands->menuItem(QStringLiteral("shuju"))->trigger();
        return graph;
    }

    // 保存坐标 of the section editor over the graph data file opened under `design`: whether a file
    // was written, and the message said.
    static bool coordinatesSaved(form1& window, ScriptedPrompter& prompter, const SampleProject& project,
                                 const QString& graph, const QString& design) {
        clickNode(window, QStringLiteral("sheji") + design);
        prompter.openAnswers.push_back(graph);
        window.commands->menuItem(QStringLiteral("Open"))->trigger();
        forXiugai* editor = openSectionEditor(window);
        if (!editor)
            return false;
        const QString target = project.filePath(QStringLiteral("坐标%1.txt").arg(design));
        prompter.saveAnswers.push_back(target);
        editor->baocunXYZ->trigger();
        prompter.saveAnswers.clear();
        editor->close();
        return QFile::exists(target);
    }

private slots:
    void initTestCase() {
        QVERIFY(root_.copy());
        QVERIFY(writeVariants(root_));
    }

    // Blank lines and a line of blanks after the last positioning row: the section is placed as the
    // sample's is (before, they made a positioning row of zeros: holes 1.5 m low at 414.680, 超挖 1.480
    // for -0.020, 最大超挖 1.600, the measured section rewritten in another order).
    void blankLinesAfterTheRowsPlaceTheSectionAsTheSampleDoes() {
        SampleProject sampleCopy, blankCopy;
        QVERIFY(sampleCopy.copy() && writeVariants(sampleCopy));
        QVERIFY(blankCopy.copy() && writeVariants(blankCopy));
        const SectionResults sample = resultsWith(sampleCopy, kSampleName);
        const SectionResults blank = resultsWith(blankCopy, kBlankLines);
        QCOMPARE(sample.messages, QStringList());
        QCOMPARE(blank.messages, QStringList());
        QCOMPARE(sample.holes.size(), 65);
        // The first hole on the floor, 2.5 m below the origin 1.5 m above the design elevation 417.180.
        QVERIFY2(sample.holes.first().endsWith(QStringLiteral(",416.180")), qPrintable(sample.holes.first()));
        QCOMPARE(sample.overUnder, QStringLiteral("-0.020"));
        QCOMPARE(blank.holes, sample.holes);
        QCOMPARE(blank.overUnder, sample.overUnder);
        QCOMPARE(blank.measuredFile, sample.measuredFile);
        QVERIFY(!sample.largestOver.isEmpty());
        QCOMPARE(blank.largestOver, sample.largestOver);
    }

    // A section without positioning rows loads (its file gains the two empty rows, which are still no
    // positioning row) and opens in the editor; every command that places it names it and that it has
    // no positioning row, and computes nothing.
    void aSectionWithoutPositioningRowsIsPlacedNowhere() {
        SampleProject project;
        QVERIFY(project.copy() && writeVariants(project));
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, project));
        const QString graph = analysedGraphFile(window, prompter, project);
        QVERIFY(QFile::exists(graph));
        QCOMPARE(prompter.messageTexts(), QStringList());
        const QString named = QStringLiteral("设计断面“%1”没有定位行").arg(kNoRows);
        const auto saysWhy = [&prompter, &named](const char* command) {
            QVERIFY2(!prompter.messageTexts().isEmpty() && prompter.messageTexts().last().contains(named),
                     qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(command),
                                                             prompter.messageTexts().join(u'|'))));
        };

        // Selected twice: the first load appends the template's empty rows, the second reads them. The
        // section loads; the measured section selected with it is not located.
        for (int load = 0; load < 2; ++load) {
            clickNode(window, QStringLiteral("sheji") + kNoRows);
            saysWhy("locating");
            QCOMPARE(prompter.messageTexts().size(), 1);
            prompter.messages.clear();
            QCOMPARE(window.panel(kSectionPanel)->text(), QStringLiteral("断面:") + kNoRows);
            QCOMPARE(layOutBlastHoles(window, QStringLiteral("12345")), QStringList());
            saysWhy("blast holes");
            prompter.messages.clear();
        }
        QCOMPARE(readTextLines(sectionPath(project, kNoRows)).lines.mid(8),
                 (QStringList{QStringLiteral("1,,,,,,,"), QStringLiteral("2,,,,,,,")}));

        // The setting-out's list held a row of the sample's section: it goes with the message.
        clickNode(window, kSampleDesign);
        QCOMPARE(setOut(window).size(), 2);
        clickNode(window, QStringLiteral("sheji") + kNoRows);
        QCOMPARE(setOut(window), QStringList());
        saysWhy("setting-out");

        const QString measured = project.filePath(QStringLiteral("断面数据/K12+850.000"));
        const QByteArray before = test::fileBytes(measured);
        clickNode(window, QStringLiteral("duanmianK12+850.000"));
        saysWhy("locating");
        QCOMPARE(test::fileBytes(measured), before);
        QVERIFY(session.tables.resultTable.at(1, 8).isEmpty());

        prompter.messages.clear();
        analyse(window);
        saysWhy("analysis");
        QVERIFY(!session.tables.holdsAnalysis());

        const QStringList sectionsBefore =
            QDir(project.filePath(QStringLiteral("断面数据"))).entryList(QDir::Files);
        importPoints(window, prompter, project.filePath(QStringLiteral("points/profile-points.txt")));
        saysWhy("import");
        QCOMPARE(QDir(project.filePath(QStringLiteral("断面数据"))).entryList(QDir::Files), sectionsBefore);

        QVERIFY(!coordinatesSaved(window, prompter, project, graph, kNoRows));
        saysWhy("保存坐标");

        // The design-section editor opens it, to be given its rows.
        int outlineRows = 0;
        QString positioningKey = QStringLiteral("(not opened)");
        QTimer::singleShot(0, [&] {
            auto* editor = qobject_cast<DM*>(QApplication::activeModalWidget());
            if (!editor)
                return;
            outlineRows = editor->GridShe->Rows() - 1;
            positioningKey = editor->GridDingwei->TextMatrix(1, 1);
            editor->reject();
        });
        window.commands->menuItem(QStringLiteral("editDM"))->trigger();
        QTest::mouseClick(window.commands->frameButton(QStringLiteral("bianDM")), Qt::LeftButton);
        QVERIFY(outlineRows >= 6);
        QCOMPARE(positioningKey, QString());
    }

    // A chainage in a gap between two positioning rows keeps nothing a previous computation left: it is
    // named with the rows that bound the gap, and nothing is computed for it; before the first row and
    // after the last the rows' ends hold.
    void aChainageInAGapBetweenTwoRowsIsNotPlaced() {
        SampleProject project;
        QVERIFY(project.copy() && writeVariants(project));
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, project));
        clickNode(window, kSampleRoute);

        // A point at K12+600 on the sample's section: the first hole there.
        clickNode(window, kSampleDesign);
        const QStringList sampleHoles = layOutBlastHoles(window, QStringLiteral("12600"));
        QVERIFY(sampleHoles.size() > 50);
        const QStringList hole = sampleHoles.first().split(u',');
        const QStringList sampleAt13800 = layOutBlastHoles(window, QStringLiteral("13800"));
        QCOMPARE(prompter.messageTexts(), QStringList());

        clickNode(window, QStringLiteral("sheji") + kGap);
        QCOMPARE(prompter.messageTexts(), QStringList());
        const QString gap =
            QStringLiteral("K12+600.000不在任何定位行内：定位行1止于K12+579.000，定位行2起于K12+639.000"
                           "（设计断面“%1”）")
                .arg(kGap);
        // After holes at 13800 (where the origin is 1.5 m above the design elevation, as at 12600 on
        // the sample) and in a fresh window alike.
        QCOMPARE(layOutBlastHoles(window, QStringLiteral("13800")), sampleAt13800);
        QCOMPARE(layOutBlastHoles(window, QStringLiteral("12600")), QStringList());
        QVERIFY2(prompter.messageTexts().value(0).contains(gap),
                 qPrintable(prompter.messageTexts().join(u'|')));
        QCOMPARE(setOut(window, {hole.value(1), hole.value(2), hole.value(3)}), QStringList());
        QVERIFY2(prompter.messageTexts().value(1).contains(
                     QStringLiteral("不在任何定位行内：定位行1止于K12+579.000")),
                 qPrintable(prompter.messageTexts().join(u'|')));
        // Before the first row and past the last one the rows' ends place it.
        QCOMPARE(layOutBlastHoles(window, QStringLiteral("12345")).size(), 65);
        QCOMPARE(prompter.messageTexts().size(), 2);

        // Around K12+345, where the sample's measured section lies: every command that places it.
        const QString graph = analysedGraphFile(window, prompter, project);
        prompter.messages.clear();
        const QString measured = project.filePath(QStringLiteral("断面数据/K12+345.000"));
        const QByteArray before = test::fileBytes(measured);
        // The measured section K12+345 stays selected: each click locates it anew.
        clickNode(window, QStringLiteral("sheji") + kGapAt12345);
        clickNode(window, QStringLiteral("duanmianK12+345.000"));
        const QString rows =
            QStringLiteral("不在任何定位行内：定位行1止于K12+300.000，定位行2起于K12+400.000");
        QCOMPARE(prompter.messageTexts().size(), 2);
        for (const QString& message : prompter.messageTexts())
            QVERIFY2(message.contains(QStringLiteral("第1行的测点“1”：K12+3")) && message.contains(rows),
                     qPrintable(message));
        QCOMPARE(test::fileBytes(measured), before);
        prompter.messages.clear();

        analyse(window);
        QCOMPARE(prompter.messageTexts().size(), 1);
        QVERIFY2(prompter.messageTexts().last().contains(rows), qPrintable(prompter.messageTexts().last()));
        QVERIFY(!session.tables.holdsAnalysis());

        const QStringList sectionsBefore =
            QDir(project.filePath(QStringLiteral("断面数据"))).entryList(QDir::Files);
        importPoints(window, prompter, project.filePath(QStringLiteral("points/profile-points.txt")));
        QCOMPARE(prompter.messageTexts().size(), 2);
        QVERIFY2(prompter.messageTexts().last().contains(
                     QStringLiteral("26个测点不在设计断面“%1”的任何定位行内：第1行的测点“1”（K12+345.000）、")
                         .arg(kGapAt12345)) &&
                     prompter.messageTexts().last().contains(QStringLiteral(
                         "等（定位行1止于K12+300.000，定位行2起于K12+400.000），没有导入任何断面")),
                 qPrintable(prompter.messageTexts().last()));
        QCOMPARE(QDir(project.filePath(QStringLiteral("断面数据"))).entryList(QDir::Files), sectionsBefore);

        QVERIFY(!coordinatesSaved(window, prompter, project, graph, kGapAt12345));
        QVERIFY2(prompter.messageTexts().last().contains(QStringLiteral("K12+345")) &&
                     prompter.messageTexts().last().contains(rows),
                 qPrintable(prompter.messageTexts().last()));
        // Under the sample's section the same sheet's coordinates are saved.
        QVERIFY(coordinatesSaved(window, prompter, project, graph, kSampleName));
    }

    // An arc whose centre is not as far from its start as from its end is refused when selected,
    // naming the row (before, it was taken: 设计R 6.742 for 7.000).
    void anArcWithAMovedCentreIsRefused() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, root_));
        clickNode(window, kSampleRoute);
        clickNode(window, QStringLiteral("sheji") + kMovedCentre);
        QCOMPARE(prompter.messageTexts().size(), 1);
        const QString message = prompter.messageTexts().last();
        QVERIFY2(message.contains(kMovedCentre + QStringLiteral(".she")) &&
                     message.contains(QStringLiteral("第5行圆弧的圆心（0.5,-2.9394）到起点的距离为6.742 m")),
                 qPrintable(message));
        QCOMPARE(window.panel(kSectionPanel)->text(), QStringLiteral("断面:"));
        QCOMPARE(setOut(window), QStringList());
    }

    // After a refused design section the setting-out's list, left open with the earlier section's rows,
    // is emptied at its next 确定, and a section editor left open closes at the refusal, as at a new
    // analysis.
    void aRefusedSectionEmptiesTheSettingOutAndClosesTheSectionEditor() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, root_));
        selectSampleSection(window, QStringLiteral("K12+345.000"));
        analyse(window);
        labelPoints(window);
        QCOMPARE(setOut(window).size(), 2);
        const QPointer<forXiugai> editor = openSectionEditor(window);
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(prompter.messageTexts(), QStringList());

        clickNode(window, QStringLiteral("sheji") + kMovedCentre);
        QCOMPARE(prompter.messageTexts().size(), 1);
        QVERIFY(!editor || !editor->isVisible());
        QCOMPARE(setOut(window), QStringList());
        QVERIFY2(prompter.messageTexts().last().contains(QStringLiteral("“%1”").arg(kMovedCentre)),
                 qPrintable(prompter.messageTexts().last()));
    }

    // A route and a design section whose files were spoiled after they were loaded, selected again: the
    // status bar names neither, and nothing computes with what was loaded of them.
    void aRouteOrSectionRefusedUnderItsOwnNameLeavesNothingComputing() {
        SampleProject project;
        QVERIFY(project.copy());
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, project));
        clickNode(window, kSampleRoute);
        clickNode(window, kSampleDesign);
        QCOMPARE(layOutBlastHoles(window, QStringLiteral("12345")).size(), 65);

        const QString route = project.filePath(QStringLiteral("线路参数/白石岭隧道交点法.psc"));
        TextReadResult routeFile = readTextLines(route);
        QVERIFY(routeFile.ok());
        const QStringList routeLines = routeFile.lines;
        routeFile.lines[2] = routeFile.lines[2].replace(QRegularExpression(QStringLiteral(",[0-9.]+,")),
                                                        QStringLiteral(",nan,"));
        QVERIFY(routeFile.lines[2] != routeLines[2]);
        QVERIFY(writeGbkLines(route, routeFile.lines).isEmpty());
        clickNode(window, kSampleRoute);
        QCOMPARE(prompter.messageTexts().size(), 1);
        QCOMPARE(window.panel(kRoutePanel)->text(), QStringLiteral("线路:"));
        QCOMPARE(layOutBlastHoles(window, QStringLiteral("12345")), QStringList());
        QCOMPARE(prompter.messageTexts().size(), 2);
        QCOMPARE(setOut(window), QStringList());
        QCOMPARE(prompter.messageTexts().size(), 3);

        QVERIFY(writeGbkLines(route, routeLines).isEmpty());
        clickNode(window, kSampleRoute);
        QCOMPARE(window.panel(kRoutePanel)->text(), QStringLiteral("线路:白石岭隧道交点法"));
        QCOMPARE(layOutBlastHoles(window, QStringLiteral("12345")).size(), 65);
        QCOMPARE(prompter.messageTexts().size(), 3);

        const QString design = sectionPath(project, kSampleName);
        TextReadResult designFile = readTextLines(design);
        QVERIFY(designFile.ok());
        designFile.lines[8] = QStringLiteral("1,12000.000,0,nan,12579.000,0,1.5,");
        QVERIFY(writeGbkLines(design, designFile.lines).isEmpty());
        clickNode(window, kSampleDesign);
        QCOMPARE(prompter.messageTexts().size(), 4);
        QCOMPARE(window.panel(kSectionPanel)->text(), QStringLiteral("断面:"));
        QCOMPARE(layOutBlastHoles(window, QStringLiteral("12345")), QStringList());
        QVERIFY2(prompter.messageTexts().last().contains(QStringLiteral("“%1”").arg(kSampleName)),
                 qPrintable(prompter.messageTexts().last()));
    }
};

QTEST_MAIN(DesignSectionPlacementTest)
#include "DesignSectionPlacementTest.moc"
