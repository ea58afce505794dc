// The bundled sample project through the main window, as a surveyor uses it: select a route, the
// design section and a measured section in the tree, run the analysis, look at the sheet and the
// value table.

#include "SampleProject.h"

#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "app/SheetView.h"
#include "platform/ListTexts.h"
#include "platform/ScriptedPrompter.h"
#include "state/Session.h"
#include "state/TextFile.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <cmath>
#include <map>

using namespace ostrel;

namespace {

// One row of sample/check/profile-points-expected.csv: what the sample's generator placed, computed
// on its own, printed to four decimals.
struct ExpectedPoint {
    double chainage = 0.0;
    double sectionX = 0.0;
    double sectionY = 0.0;
    double deviation = 0.0; // positive: over-excavation
};

// The expected points of one measured section by their coordinate texts "X,Y,Z".
std::map<QString, ExpectedPoint> expectedPoints(const QString& section) {
    std::map<QString, ExpectedPoint> points;
    QFile file(QStringLiteral(OSTREL_SOURCE_DIR "/sample/check/profile-points-expected.csv"));
    if (!file.open(QIODevice::ReadOnly))
        return points;
    const QStringList lines =
        QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (const QString& line : lines.mid(1)) {
        // point,section,X,Y,Z,chainage,offset,section_x,section_y,deviation,element
        const QStringList f = line.split(u',');
        if (f.size() == 11 && f[1] == section)
            points[f.mid(2, 3).join(u',')] = {f[5].toDouble(), f[7].toDouble(), f[8].toDouble(),
                                              f[9].toDouble()};
    }
    return points;
}

// Half a unit in the last printed decimal of each side: a value printed to `shown` decimals agrees with
// one printed to `expected` decimals when they differ by no more than the two roundings together.
double printedTolerance(int shown, int expected) {
    return 0.5 * std::pow(10.0, -shown) + 0.5 * std::pow(10.0, -expected) + 1e-9;
}

// Every analysed point of the section against the check file: its chainage and section coordinates
// (the analysis rounds them to the millimetre) and its over/under value (shown with three decimals),
// each to the check's four decimals. The point list gives each result row's coordinates, as the user
// sees them.
void compareWithCheckFile(const form1& window, const Session& session, const QString& section) {
    const std::map<QString, ExpectedPoint> expected = expectedPoints(section);
    QVERIFY2(!expected.empty(), qPrintable(section));
    QCOMPARE(window.List1->count(), int(expected.size()));
    const Table& results = session.tables.resultTable;
    for (int i = 1; i <= window.List1->count(); ++i) {
        const QString line = window.List1->item(i - 1)->text();
        const auto point = expected.find(line.section(u',', 1));
        QVERIFY2(point != expected.end(), qPrintable(line));
        const ExpectedPoint& e = point->second;
        const auto near = [&](double value, double wanted, double tolerance, const char* what) {
            QVERIFY2(std::fabs(value - wanted) <= tolerance,
                     qPrintable(QStringLiteral("%1 %2: %3, expected %4")
                                    .arg(line, QLatin1String(what))
                                    .arg(value, 0, 'f', 6)
                                    .arg(wanted, 0, 'f', 4)));
        };
        near(results.at(i, 10).toNumber(), e.chainage, printedTolerance(3, 4), "chainage");
        near(results.at(i, 8).toNumber(), e.sectionX, printedTolerance(3, 4), "section x");
        near(results.at(i, 9).toNumber(), e.sectionY, printedTolerance(3, 4), "section y");
        near(results.at(i, 1).toNumber(), e.deviation, printedTolerance(3, 4), "over/under");
    }
    QVERIFY(!results.at(window.List1->count() + 1, 5).isSet()); // no result row beyond the points
}

} // namespace

class SampleWorkflowTest : public QObject {
    Q_OBJECT

    SampleProject root_;

private slots:
    void initTestCase() { QVERIFY(root_.copy()); }

    void selectAnalyseAndDrawASampleSection() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, root_, QSize(1200, 900)));

        selectSampleSection(window, QStringLiteral("K12+345.000"));
        QCOMPARE(prompter.messageTexts(), QStringList());
        QCOMPARE(window.panel(2)->text(), QStringLiteral("线路:白石岭隧道交点法"));
        QCOMPARE(window.panel(3)->text(), QStringLiteral("断面:马蹄形断面"));
        QVERIFY(window.List1->count() > 0);

        analyse(window);
        QCOMPARE(prompter.messageTexts(), QStringList());
        compareWithCheckFile(window, session, QStringLiteral("K12+345.000"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(session.state.str2.isSet());
        QVERIFY(session.state.str4.isSet());

        window.commands->menuItem(QStringLiteral("kanbiao"))->trigger();
        QVERIFY(window.Picture1->isHidden());
        QVERIFY(window.Picture3->isVisible());
        QCOMPARE(session.tables.analysedSection, QStringLiteral("K12+345.000"));

        // Another section selected: its located points are shown, but no over/under value of the
        // section analysed before, and no value of its own until it is analysed.
        clickNode(window, QStringLiteral("duanmianK12+850.000"));
        QCOMPARE(prompter.messageTexts(), QStringList());
        QVERIFY(!session.tables.holdsAnalysis());
        for (const Value* v :
             {&session.state.str1, &session.state.str2, &session.state.str3, &session.state.str5})
            QVERIFY2(v->isEmpty(), qPrintable(v->toText()));
        analyse(window);
        QCOMPARE(prompter.messageTexts(), QStringList());
        QCOMPARE(session.tables.analysedSection, QStringLiteral("K12+850.000"));
        compareWithCheckFile(window, session, QStringLiteral("K12+850.000"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(session.state.str3.isSet());
    }

    // A route file with "nan" in a field is refused when its route is selected in the tree, with the
    // file, the line, the field and the text named; the tables keep the route selected before, and
    // selecting that again computes on it. Before, the route was loaded without a word, the status
    // bar named it and 正算 at 12100 gave 3401150.000, 498760.019 instead of the centre line's point.
    void aRouteFileWithNoDataIsRefusedInTheTree() {
        SampleProject project;
        QVERIFY(project.copy());
        const QString spoiled = project.filePath(QStringLiteral("线路参数/白石岭隧道线元法.psc"));
        TextReadResult file = readTextLines(spoiled);
        QVERIFY(file.ok());
        file.lines[4] = QStringLiteral("4,1,80.0000,nan,0,12985.6325,78.40346750,3401784.1640,499576.5445");
        QVERIFY(writeGbkLines(spoiled, file.lines).isEmpty());

        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, project, QSize(1200, 900)));
        clickNode(window, kSampleRoute);
        QCOMPARE(prompter.messageTexts(), QStringList());
        clickNode(window, QStringLiteral("xianlu白石岭隧道线元法"));
        QCOMPARE(prompter.messages.size(), std::size_t(1));
        const QString message = prompter.messages[0].text;
        QVERIFY2(message.contains(QStringLiteral("白石岭隧道线元法.psc")) &&
                     message.contains(QStringLiteral("第5行")) &&
                     message.contains(QStringLiteral("第4个字段（起点半径）“nan”不是有限的数")),
                 qPrintable(message));
        QCOMPARE(window.panel(2)->text(), QStringLiteral("线路:"));
        QCOMPARE(session.tables.routeTablesOwner, QStringLiteral("白石岭隧道交点法"));
        QCOMPARE(session.tables.horizontalRows.at(0, 0).toText(), QStringLiteral("交点法平曲线参数"));

        prompter.messages.clear();
        clickNode(window, kSampleRoute);
        QCOMPARE(prompter.messageTexts(), QStringList());
        QCOMPARE(window.panel(2)->text(), QStringLiteral("线路:白石岭隧道交点法"));
    }

    // The point list sizes its rows by the widest line: a line wider than the list and than the
    // lines after it scrolls into view whole, as in a list that sizes every row by its own text.
    void theWidestLineOfThePointListScrollsIntoViewWhole() {
        SampleProject project;
        QVERIFY(project.copy());
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, project, QSize(1200, 900)));
        const QString sectionKey = QStringLiteral("duanmianK12+345.000");
        for (const QString& key : {kSampleRoute, kSampleDesign, sectionKey})
            clickNode(window, key); // the section's file now in angle order
        // The first point's elevation written with more decimals: the same point, a longer line.
        const QString path = project.filePath(QStringLiteral("断面数据/K12+345.000"));
        QStringList lines = readTextLines(path).lines;
        QVERIFY(lines.size() > 2);
        lines[0] += QStringLiteral("00000000");
        QVERIFY(writeGbkLines(path, lines).isEmpty());

        clickNode(window, sectionKey);
        QCOMPARE(prompter.messageTexts(), QStringList());
        QCOMPARE(listTexts(window.List1), lines);

        QListWidget sizedRowByRow;
        sizedRowByRow.setFont(window.List1->font());
        sizedRowByRow.resize(window.List1->size());
        sizedRowByRow.addItems(lines);
        sizedRowByRow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sizedRowByRow));
        QCoreApplication::processEvents();
        const QScrollBar* across = window.List1->horizontalScrollBar();
        QVERIFY2(sizedRowByRow.horizontalScrollBar()->maximum() > 0, "the line is wider than the list");
        QCOMPARE(across->maximum(), sizedRowByRow.horizontalScrollBar()->maximum());
        for (int row : {0, 1, int(lines.size()) - 1})
            QCOMPARE(window.List1->visualItemRect(window.List1->item(row)),
                     sizedRowByRow.visualItemRect(sizedRowByRow.item(row)));
    }
};

QTEST_MAIN(SampleWorkflowTest)
#include "SampleWorkflowTest.moc"
