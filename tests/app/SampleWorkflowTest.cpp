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
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

using namespace ostrel;

namespace {

int countPixels(const QImage& image, const std::function<bool(QColor)>& wanted) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (wanted(image.pixelColor(x, y)))
                ++count;
    return count;
}

// Clicks the tree node with the key where it shows, as a user does.
void clickNodeWithMouse(form1& window, const QString& key) {
    QTreeWidgetItem* node = window.findNode(key);
    QVERIFY2(node, qPrintable(key));
    window.TV1->scrollToItem(node);
    QTest::mouseClick(window.TV1->viewport(), Qt::LeftButton, {}, window.TV1->visualItemRect(node).center());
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
        const Table& results = session.tables.resultTable;
        QVERIFY(results.at(1, 1).isSet());
        // Every point of the file has a result row; the sample's points lie 2 to 30 cm off the design.
        int rows = 0;
        for (int r = 1; r <= results.lastRow() && results.at(r, 5).isSet(); ++r, ++rows)
            QVERIFY2(std::fabs(results.at(r, 1).toNumber()) <= 0.31, qPrintable(results.at(r, 1).toText()));
        QCOMPARE(rows, window.List1->count());
        QVERIFY(session.state.str2.isSet());
        QVERIFY(session.state.str4.isSet());

        const QImage sheet = window.Picture1->grab().toImage();
        const int red =
            countPixels(sheet, [](QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; });
        const int blue =
            countPixels(sheet, [](QColor c) { return c.blue() > 200 && c.red() < 80 && c.green() < 80; });
        QVERIFY2(red > 200, "the design outline is drawn in red");
        QVERIFY2(blue > 200, "the measured outline is drawn in blue");

        window.commands->menuItem(QStringLiteral("kanbiao"))->trigger();
        QVERIFY(window.Picture1->isHidden());
        const QImage table = window.Picture3->grab().toImage();
        const int ink = countPixels(table, [](QColor c) { return c.lightness() < 100; });
        QVERIFY2(ink > 1000, "the value table shows its rows");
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
        QVERIFY(session.state.str3.isSet());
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
            clickNodeWithMouse(window, key); // the section's file now in angle order
        // The first point's elevation written with more decimals: the same point, a longer line.
        const QString path = project.filePath(QStringLiteral("断面数据/K12+345.000"));
        QStringList lines = readGbkLines(path).lines;
        QVERIFY(lines.size() > 2);
        lines[0] += QStringLiteral("00000000");
        QVERIFY(writeGbkLines(path, lines).isEmpty());

        clickNodeWithMouse(window, sectionKey);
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
