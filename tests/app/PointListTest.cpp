// The main window's point list, in the program's font: a measured section selected in the tree with
// the mouse lists its lines, and every line shows whole when scrolled to, as wide as the list lays
// it out (tab stops and kerning included).

#include "SampleProject.h"

#include "../platform_windows/ListShowsWhole.h"
#include "app/MainWindow.h"
#include "platform/ListTexts.h"
#include "platform/ScriptedPrompter.h"
#include "state/Session.h"
#include "state/TextFile.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

using namespace ostrel;

class PointListTest : public QObject {
    Q_OBJECT

private slots:
    // The program's font, as its start sets it.
    void initTestCase() { QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9)); }

    void everyLineOfASectionShowsWhole_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("lines");
        // Files listed as they were read: a header line (counted in a message) keeps each from being
        // rewritten. The header's tabs run to the tab stops.
        QTest::newRow("tab-separated header")
            << QStringLiteral("K12+345.000")
            << QStringList{QStringLiteral("点号\tX坐标\tY坐标\tZ坐标\t备注"),
                           QStringLiteral("1,3401459.535,499034.139,418.852"),
                           QStringLiteral("2,3401459.732,499033.983,419.563")};
        // Remarks whose letters kerning draws together are narrower than remarks of capitals that
        // the sum of the letters' advances ranks below them.
        QTest::newRow("kerned remarks")
            << QStringLiteral("K12+850.000")
            << QStringList{QStringLiteral("点号,X,Y,Z,备注"),
                           QStringLiteral("1,3401459.535,499034.139,418.852,To Te Ty Wa Yo LT P. F. V."),
                           QStringLiteral("2,3401459.732,499033.983,419.563,HHHHHHHHHHHHHHH"),
                           QStringLiteral("3,3401459.977,499033.790,420.453,Ty.Ty.Ty.Ty.Ty.Ty.Ty.Ty.Ty.Ty."),
                           QStringLiteral("4,3401460.458,499033.409,421.186,HHHHHHHHHHHHHHHHHH")};
    }

    void everyLineOfASectionShowsWhole() {
        QFETCH(QString, section);
        QFETCH(QStringList, lines);
        SampleProject project;
        QVERIFY(project.copy());
        const QString path = project.filePath(QStringLiteral("断面数据/") + section);
        QVERIFY(writeGbkLines(path, lines).isEmpty());
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, project, QSize(1200, 900)));

        selectSampleSection(window, section);
        const QStringList messages = prompter.messageTexts();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(QStringLiteral("有1行不是测点行")), qPrintable(messages[0]));
        QCOMPARE(readTextLines(path).lines, lines);
        QCOMPARE(listTexts(window.List1), lines);

        const QString notWhole = test::lineNotShownWhole(window.List1);
        QVERIFY2(notWhole.isEmpty(), qPrintable(notWhole));
    }
};

QTEST_MAIN(PointListTest)
#include "PointListTest.moc"
