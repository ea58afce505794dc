// The forward computation on the bundled sample project, as a surveyor uses it: select the route,
// open 正算坐标, compute a batch with left and right offsets, add a single station at an element
// start, read a chainage list file and save the results. The saved lines agree with the route
// editor's element start and with the sample's independently computed centre line (check/).

#include "SampleProject.h"

#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "app/dialogs/XiaoShuWeiShu.h"
#include "platform/ScriptedPrompter.h"
#include "route/ElementStart.h"
#include "state/Session.h"
#include "state/TextFile.h"
#include "tests/RefusedNumberTexts.h"
#include "tools/windows/zhengsuan.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <map>

using namespace ostrel;

namespace {

// A centre-line point of the sample's check file, computed by its own script.
struct CheckPoint {
    double X = 0, Y = 0, K = 0, elevation = 0;
};

std::map<QString, CheckPoint> checkCentreLine() {
    std::map<QString, CheckPoint> points;
    const TextReadResult file =
        readTextLines(QStringLiteral(OSTREL_SOURCE_DIR "/sample/check/centreline.csv"));
    for (const QString& line : file.lines.mid(1)) {
        const QStringList f = line.split(u',');
        if (f.size() >= 6)
            points[f[0]] = {f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[5].toDouble()};
    }
    return points;
}

// Half a unit of the last printed decimal, and what the check file's 4 decimals and the route's own
// rules (the element route's Simpson rule, under 1e-4 m on the sample) may add.
constexpr double kPrinted = 0.0005 + 0.0001;

} // namespace

class ForwardComputationSampleTest : public QObject {
    Q_OBJECT

    SampleProject root_;

private slots:
    void initTestCase() { QVERIFY(root_.copy()); }

    void batchSingleStationChainageListAndSaveOnTheSample() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        window.startUp(root_.path());
        clickNode(window, QStringLiteral("xianlu白石岭隧道线元法"));
        QCOMPARE(prompter.messageTexts(), QStringList());

        QAction* opener = window.commands->menuItem(QStringLiteral("PXY"));
        QVERIFY(opener->isEnabled());
        session.tables.pointStore.at(3, 3) = QStringLiteral("left by the analysis");
        opener->trigger();
        auto* forward = qobject_cast<zhengsuan*>(window.windows().find(QStringLiteral("zhengsuan")));
        QVERIFY(forward);
        QVERIFY(forward->isVisible());
        QVERIFY(session.tables.pointStore.at(3, 3).isEmpty());

        // A batch over the end of JD1's curve, 5.5 m each side.
        forward->Text2->setText(QStringLiteral("12900"));
        forward->Text3->setText(QStringLiteral("13100"));
        forward->Text4->setText(QStringLiteral("100"));
        forward->Text5->setText(QStringLiteral("5.5"));
        forward->Text6->setText(QStringLiteral("5.5"));
        QTest::mouseClick(forward->Command1, Qt::LeftButton);
        QCOMPARE(forward->List1->count(), 9);

        // A single station where element 5 starts, as the route editor computes that start from
        // element 4.
        QStringList element4;
        for (int column = 0; column <= 8; ++column)
            element4 << session.tables.routeFileRows.at(4, column).toText();
        const ElementStartResult start = elementStartFromPrevious(session, element4);
        QVERIFY(start.ok);
        forward->Text7->setText(start.texts.chainage);
        QTest::mouseClick(forward->Command2, Qt::LeftButton);
        QCOMPARE(prompter.messageTexts(), QStringList());
        QCOMPARE(forward->List1->count(), 10); // one more centre line
        const QStringList atStart = forward->resultLines().at(2).split(u',');
        // 13065.6325 exactly halfway: rounded half to even.
        QCOMPARE(start.texts.chainage, QStringLiteral("13065.6325"));
        QCOMPARE(atStart.value(4), QStringLiteral("13065.632"));
        QVERIFY(std::fabs(atStart[1].toDouble() - start.texts.x.toDouble()) <= kPrinted);
        QVERIFY(std::fabs(atStart[2].toDouble() - start.texts.y.toDouble()) <= kPrinted);

        // A chainage list file at three checked stations: centre, left, right.
        const QString input = QDir(root_.path()).filePath(QStringLiteral("桩号.txt"));
        QVERIFY(writeGbkLines(input, {"12850,0", "13800,-5.5", "14790,5.5"}).isEmpty());
        prompter.openAnswers.push_back(input);
        QTest::mouseClick(forward->Command3, Qt::LeftButton);
        QCOMPARE(forward->List1->count(), 3);

        const QString output = QDir(root_.path()).filePath(QStringLiteral("正算成果.txt"));
        prompter.saveAnswers.push_back(output);
        forward->baocun->trigger();
        const TextReadResult saved = readTextLines(output);
        QVERIFY(saved.ok());
        QCOMPARE(saved.lines.size(), 4);
        QCOMPARE(saved.lines.last(), QString());
        QCOMPARE(saved.lines.mid(0, 3), forward->resultLines());

        // Every saved point against the check file: the offset points lie on the normal.
        const std::map<QString, CheckPoint> check = checkCentreLine();
        const double sides[] = {0, -5.5, 5.5};
        for (int i = 0; i < 3; ++i) {
            const QStringList f = saved.lines[i].split(u',');
            QCOMPARE(f[0], QString::number(i + 1));
            const auto point = check.find(f[4]);
            QVERIFY2(point != check.end(), qPrintable(f[4]));
            const CheckPoint& c = point->second;
            const double d = sides[i];
            // Left (d < 0) at azimuth + 3π/2, right at azimuth + π/2.
            const double X = c.X - d * std::sin(c.K), Y = c.Y + d * std::cos(c.K);
            QVERIFY2(std::fabs(f[1].toDouble() - X) <= kPrinted, qPrintable(saved.lines[i]));
            QVERIFY2(std::fabs(f[2].toDouble() - Y) <= kPrinted, qPrintable(saved.lines[i]));
            if (d == 0)
                QVERIFY2(std::fabs(f[3].toDouble() - c.elevation) <= kPrinted, qPrintable(saved.lines[i]));
            QCOMPARE(f[5], d == 0 ? QStringLiteral("0.000") : QString::asprintf("%.3f", d));
        }

        // The same file on the route by intersection points agrees with the check file as well.
        clickNode(window, kSampleRoute);
        prompter.openAnswers.push_back(input);
        QTest::mouseClick(forward->Command3, Qt::LeftButton);
        QCOMPARE(prompter.messageTexts(), QStringList());
        const QStringList jd = forward->resultLines();
        QCOMPARE(jd.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const QStringList f = jd[i].split(u',');
            const QStringList e = saved.lines[i].split(u',');
            for (int field : {1, 2, 3})
                QVERIFY2(std::fabs(f[field].toDouble() - e[field].toDouble()) <= 2 * kPrinted,
                         qPrintable(jd[i]));
        }

        // 计算成果位数设定 opens the decimal-places dialog with its "3" selected: 2 typed at once and
        // Enter; the next station takes its decimals.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<XiaoShuWeiShu*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            QCoreApplication::processEvents(); // what the opening queued
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            if (dialog->isVisible()) // refused ("32"): the check below fails instead of waiting
                dialog->reject();
        });
        forward->JSJD->trigger();
        QCOMPARE(session.state.AAAA.toText(), QStringLiteral("0.00"));
        forward->Text7->setText(QStringLiteral("12850"));
        forward->jiazhuang->trigger();
        QCOMPARE(forward->resultLines().first(),
                 QStringLiteral("1,3401746.41,499446.44,419.25,12850.00,0.00,68.574000"));

        // The decimals given a text the number rule refuses: named with the prompt and the text, the
        // dialog stays with the text selected, the decimals stay. Before, it was refused as
        // "小数位数应为0到10的整数", naming neither.
        std::vector<test::RefusalSeen> seen;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<XiaoShuWeiShu*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            seen = test::typeRefusedTexts(prompter, dialog->Text2,
                                          [dialog] { QTest::keyClick(dialog->Text2, Qt::Key_Return); });
            dialog->reject();
        });
        forward->JSJD->trigger();
        test::verifyRefusals(seen, QStringLiteral("请输入成果小数位数"));
        QCOMPARE(session.state.AAAA.toText(), QStringLiteral("0.00"));
        prompter.messages.clear();

        forward->fanhui->trigger();
        QTRY_VERIFY(!window.windows().find(QStringLiteral("zhengsuan")));
        // Opened again after 返回: a new window with empty boxes.
        opener->trigger();
        auto* again = qobject_cast<zhengsuan*>(window.windows().find(QStringLiteral("zhengsuan")));
        QVERIFY(again);
        QVERIFY(again->Text7->text().isEmpty());
        again->fanhui->trigger();
    }
};

QTEST_MAIN(ForwardComputationSampleTest)
#include "ForwardComputationSampleTest.moc"
