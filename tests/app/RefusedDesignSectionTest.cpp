// A design section refused when it is selected, on the bundled sample project through the main window:
// after the horseshoe section, a copy of it cut inside its positioning marker, one of more than 20,000
// data lines and one with a "nan" are selected in the project tree. No command computes with the
// horseshoe section under the refused name: the blast holes and the setting-out list nothing and name
// the section, every command that prints, saves, exports or edits the sheet refuses alike, the sheet
// shows no design outline and the status bar names no section. Selecting the horseshoe section again
// gives the same holes and setting-out as before.

#include "SampleProject.h"

#include "analysis/windows/forXiugai.h"
#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "platform/ScriptedPrompter.h"
#include "state/Session.h"
#include "state/TextFile.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace ostrel;

namespace {

const QString kCut = QStringLiteral("马蹄形断面截断");
const QString kTooLong = QStringLiteral("马蹄形断面超长");
const QString kNan = QStringLiteral("马蹄形断面nan");

constexpr int kSectionPanel = 3;

// The commands of the main window that print, save, export or edit the sheet.
const char* const kSheetCommands[] = {"shuju", "CAD", "xls", "bmp", "Ptu", "Pbiao", "editTu"};

int outlineRows(const Table& designDrawList) {
    int rows = 0;
    for (int r = 1; r <= designDrawList.lastRow(); ++r)
        if (designDrawList.at(r, 0) == "line" || designDrawList.at(r, 0) == "circleB")
            ++rows;
    return rows;
}

} // namespace

class RefusedDesignSectionTest : public QObject {
    Q_OBJECT

    SampleProject root_;

    QString sectionPath(const QString& name) const {
        return root_.filePath(QStringLiteral("线路参数/%1.she").arg(name));
    }

private slots:
    void initTestCase() {
        QVERIFY(root_.copy());
        const TextReadResult sample = readTextLines(sectionPath(QStringLiteral("马蹄形断面")));
        QVERIFY(sample.ok());
        const QStringList& lines = sample.lines;
        QCOMPARE(lines[7], QStringLiteral("断面定位参数"));

        // Cut off inside its positioning marker.
        QVERIFY(writeGbkLines(sectionPath(kCut), lines.mid(0, 7) << QStringLiteral("断面定")).isEmpty());

        // 20,001 lines with data: the sample's positioning rows repeated.
        QStringList tooLong = lines;
        while (tooLong.size() < 20001)
            tooLong << QStringLiteral("%1,15500.000,0,1.5,15500.000,0,1.5,").arg(tooLong.size() - 7);
        QVERIFY(writeGbkLines(sectionPath(kTooLong), tooLong).isEmpty());

        // A "nan" for the height of the first positioning row.
        QStringList withNan = lines;
        withNan[8] = QStringLiteral("1,12000.000,0,nan,12579.000,0,1.5,");
        QVERIFY(writeGbkLines(sectionPath(kNan), withNan).isEmpty());
    }

    void refusedSectionComputesNothing_data() {
        QTest::addColumn<QString>("refused");
        QTest::newRow("cut in its marker") << kCut;
        QTest::newRow("too many lines") << kTooLong;
        QTest::newRow("nan") << kNan;
    }

    void refusedSectionComputesNothing() {
        QFETCH(QString, refused);
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, root_));
        clickNode(window, kSampleRoute);
        clickNode(window, kSampleDesign);
        QCOMPARE(window.panel(kSectionPanel)->text(), QStringLiteral("断面:马蹄形断面"));

        const QStringList holes = layOutBlastHoles(window, QStringLiteral("12345"));
        QCOMPARE(holes.size(), 65);
        // The first hole lies on the floor line of the outline, 2.5 m below the design origin, which
        // stands 1.5 m above the design elevation 412.35 + 345 × 1.4 % = 417.180 m: 416.180 m.
        QVERIFY2(holes.first().endsWith(QStringLiteral(",416.180")), qPrintable(holes.first()));
        const QStringList settingOutBefore = setOut(window);
        QCOMPARE(settingOutBefore.size(), 2);
        QCOMPARE(overUnder(settingOutBefore.last()), QStringLiteral("-0.020"));
        QCOMPARE(prompter.messageTexts(), QStringList());

        clickNode(window, QStringLiteral("sheji") + refused);
        QCOMPARE(prompter.messageTexts().size(), 1);
        QVERIFY2(prompter.messageTexts().last().contains(refused + QStringLiteral(".she")),
                 qPrintable(prompter.messageTexts().last()));
        QCOMPARE(window.panel(kSectionPanel)->text(), QStringLiteral("断面:"));
        QCOMPARE(outlineRows(session.tables.designDrawList), 0);

        const QString named = QStringLiteral("“%1”").arg(refused);
        QCOMPARE(layOutBlastHoles(window, QStringLiteral("12345")), QStringList());
        QVERIFY2(prompter.messageTexts().last().contains(named), qPrintable(prompter.messageTexts().last()));
        QCOMPARE(setOut(window), QStringList());
        QVERIFY2(prompter.messageTexts().last().contains(named), qPrintable(prompter.messageTexts().last()));

        for (const char* command : kSheetCommands) {
            const qsizetype shown = prompter.messageTexts().size();
            window.commands->menuItem(QString::fromLatin1(command))->trigger();
            QCOMPARE(prompter.messageTexts().size(), shown + 1);
            QVERIFY2(prompter.messageTexts().last().contains(named), command);
        }
        QCOMPARE(prompter.saveRequests.size(), std::size_t(0));

        clickNode(window, kSampleDesign);
        QCOMPARE(window.panel(kSectionPanel)->text(), QStringLiteral("断面:马蹄形断面"));
        const qsizetype shown = prompter.messageTexts().size();
        QCOMPARE(layOutBlastHoles(window, QStringLiteral("12345")), holes);
        QCOMPARE(setOut(window), settingOutBefore);
        QCOMPARE(prompter.messageTexts().size(), shown);
    }

    // 保存坐标 of the section editor places the sheet's points by the selected section's origin: left
    // open over an analysed section, the editor closes at the refusal, with the analysis the refusal
    // takes from the sheet (before, it stayed open until it was next activated); over a graph data file
    // opened after the refusal it names the section. Neither writes.
    void sectionEditorSavesNoCoordinatesAfterARefusedSection() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, root_));
        selectSampleSection(window, QStringLiteral("K12+345.000"));
        analyse(window);
        labelPoints(window);
        const QString graph = root_.filePath(QStringLiteral("K12+345.krv"));
        prompter.saveAnswers.push_back(graph);
        window.commands->menuItem(QStringLiteral("shuju"))->trigger();
        QVERIFY(QFile::exists(graph));
        window.commands->menuItem(QStringLiteral("editTu"))->trigger();
        QPointer<forXiugai> left =
            qobject_cast<forXiugai*>(window.windows().find(QStringLiteral("forXiugai")));
        QVERIFY(left && left->isVisible());
        QCOMPARE(prompter.messageTexts(), QStringList());

        clickNode(window, QStringLiteral("sheji") + kNan);
        QCOMPARE(prompter.messageTexts().size(), 1);
        QVERIFY(!session.tables.holdsAnalysis());
        QVERIFY(!left || !left->isVisible());
        const QString target = root_.filePath(QStringLiteral("坐标.txt"));
        prompter.saveAnswers.push_back(target);
        if (left)
            left->baocunXYZ->trigger();
        QVERIFY(!QFile::exists(target));

        // The graph data file brings its own outline and analysis back to the sheet.
        prompter.openAnswers.push_back(graph);
        window.commands->menuItem(QStringLiteral("Open"))->trigger();
        QVERIFY(session.tables.holdsAnalysis());
        QVERIFY(outlineRows(session.tables.designDrawList) > 0);
        window.commands->menuItem(QStringLiteral("editTu"))->trigger();
        auto* editor = qobject_cast<forXiugai*>(window.windows().find(QStringLiteral("forXiugai")));
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(prompter.messageTexts().size(), 1);
        editor->baocunXYZ->trigger();
        QCOMPARE(prompter.messageTexts().size(), 2);
        QVERIFY2(prompter.messageTexts().last().contains(QStringLiteral("“%1”").arg(kNan)),
                 qPrintable(prompter.messageTexts().last()));
        QVERIFY(!QFile::exists(target));
    }

    // A measured section selected under a refused design section is listed but neither placed around
    // an origin nor reordered in its file: the loader's message is the only one.
    void measuredSectionIsNotLocatedUnderARefusedSection() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, root_));
        QFile file(root_.filePath(QStringLiteral("断面数据/K12+345.000")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        clickNode(window, kSampleRoute);
        clickNode(window, QStringLiteral("sheji") + kCut);
        clickNode(window, QStringLiteral("duanmianK12+345.000"));
        QCOMPARE(prompter.messageTexts().size(), 2); // the loader's, at each of the two clicks
        QVERIFY(window.List1->count() > 0);
        QVERIFY(session.tables.resultTable.at(1, 8).isEmpty());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    // The design-section editor opens the refused file itself, never the section loaded before: one
    // it can hold is opened to be mended, one too long for it is refused by its name.
    void designSectionEditorOpensTheRefusedFileOnly() {
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, root_));
        clickNode(window, kSampleDesign);
        clickNode(window, QStringLiteral("sheji") + kTooLong);
        const qsizetype shown = prompter.messageTexts().size();
        window.commands->menuItem(QStringLiteral("editDM"))->trigger();
        QTest::mouseClick(window.commands->frameButton(QStringLiteral("bianDM")), Qt::LeftButton);
        QCOMPARE(prompter.messageTexts().size(), shown + 1);
        QVERIFY2(prompter.messageTexts().last().contains(kTooLong + QStringLiteral(".she")),
                 qPrintable(prompter.messageTexts().last()));
    }
};

QTEST_MAIN(RefusedDesignSectionTest)
#include "RefusedDesignSectionTest.moc"
