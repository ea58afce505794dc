// The import dialogs: what they open with, what 确定 and 取消 return, and the inputs they refuse; and
// the import command run with them on a straight route.

#include "ImportTestFolder.h"

#include "section/SectionNaming.h"
#include "section/windows/Dialogname.h"
#include "section/windows/Dialogxiancha.h"
#include "section/windows/ImportCommand.h"
#include "tests/RefusedNumberTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace ostrel {

// Runs `act` on the modal dialog of type D once it is open.
template <typename D> void whenOpen(std::function<void(D*)> act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!dialog) {
            QFAIL("no dialog open");
        }
        act(dialog);
    });
}

class ImportDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void optionsDialogOpensWithTheCurrentOptions() {
        ImportOptions current;
        current.xiancha = 0.5;
        current.YXZ = true;
        ScriptedPrompter prompter;
        Dialogxiancha dialog(current, prompter);
        QCOMPARE(dialog.windowTitle(), QString("导入设置"));
        QCOMPARE(dialog.Textxiancha->text(), QString("0.5"));
        QVERIFY(dialog.OptYXZ->isChecked());
        QVERIFY(!dialog.Check1->isChecked());
        QCOMPARE(dialog.Textxiancha->toolTip(), QString("同一断面测点桩号偏差允许范围"));
        QCOMPARE(dialog.options().ZhuanghaoWeishu, kMetresToMillimetre);
        dialog.Check1->setChecked(true);
        QCOMPARE(dialog.options().ZhuanghaoWeishu, kWholeMetres);
        dialog.Check1->setChecked(false);
        QCOMPARE(dialog.options().ZhuanghaoWeishu, kMetresToMillimetre);
    }

    void optionsDialogConfirmsOrCancels() {
        whenOpen<Dialogxiancha>([](Dialogxiancha* d) {
            d->Textxiancha->setText("3.25");
            d->OptXYZ->setChecked(true);
            d->Check1->setChecked(true);
            d->OKButton->click();
        });
        ImportOptions current;
        current.YXZ = true;
        ScriptedPrompter prompter;
        const std::optional<ImportOptions> confirmed = Dialogxiancha::ask(nullptr, prompter, current);
        QVERIFY(confirmed.has_value());
        QCOMPARE(confirmed->xiancha, 3.25);
        QVERIFY(!confirmed->YXZ);
        QCOMPARE(confirmed->ZhuanghaoWeishu, kWholeMetres);

        whenOpen<Dialogxiancha>([](Dialogxiancha* d) { d->CancelButton->click(); });
        QVERIFY(!Dialogxiancha::ask(nullptr, prompter, current).has_value());
        whenOpen<Dialogxiancha>([](Dialogxiancha* d) { d->close(); });
        QVERIFY(!Dialogxiancha::ask(nullptr, prompter, current).has_value());
    }

    void optionsDialogRefusesATolerance_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("text") << "abc";
        QTest::newRow("negative") << "-1";
        QTest::newRow("empty") << "";
        QTest::newRow("negative, longer than the 15 characters selected on focus") << "-0.00000000000001";
    }
    void optionsDialogRefusesATolerance() {
        QFETCH(QString, text);
        ScriptedPrompter prompter;
        Dialogxiancha dialog(ImportOptions{}, prompter);
        dialog.show();
        dialog.Textxiancha->setText(text);
        dialog.OKButton->click();
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.Note->isHidden());
        // The box has the focus back with all of its text selected.
        QCoreApplication::processEvents();
        QCOMPARE(dialog.focusWidget(), dialog.Textxiancha);
        QCOMPARE(dialog.Textxiancha->selectedText(), text);
        dialog.Textxiancha->setText("0");
        dialog.OKButton->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // 规算限差 given a text the number rule refuses, typed into the import command's dialog and
    // confirmed with Enter: a message names the box and the text, the dialog stays with the focus in
    // the box and its text selected, and after 取消 no section is written. Before, inf, 1e308 and
    // 200000000 were taken as the tolerance (every point of a file one section).
    void optionsDialogNamesAToleranceTheNumberRuleRefuses() {
        test::ImportRun run;
        run.prompter.openAnswers.push_back(run.fixturePointFile("points.txt"));
        std::vector<test::RefusalSeen> seen;
        whenOpen<Dialogxiancha>([&](Dialogxiancha* d) {
            seen = test::typeRefusedTexts(run.prompter, d->Textxiancha,
                                          [d] { QTest::keyClick(d->Textxiancha, Qt::Key_Return); });
            d->CancelButton->click();
        });
        QListWidget List1;
        daoru_Click(nullptr, run.folder.session, run.prompter, run.dingwei, &List1,
                    [](const QString&, const QString&) {});
        test::verifyRefusals(seen, "规算限差");
        QCOMPARE(run.sectionFiles(), QStringList());
    }

    void nameDialogOffersTheNameAndRefusesBadOnes() {
        Dialogname dialog("K0+101.500", "断面“K0+101.500”已存在");
        QCOMPARE(dialog.windowTitle(), QString("重命名断面"));
        QCOMPARE(dialog.Label1->text(), QString("断面名称:"));
        QCOMPARE(dialog.TextDMfile->text(), QString("K0+101.500"));
        QCOMPARE(dialog.CancelButton->text(), QString("取消"));
        dialog.show();
        // The rule of the add dialogs: blanks only, invisible and direction-changing marks, emoji.
        for (const QString& bad : QStringList{"", "   ", "..", "a/b", "a\\b", "K1\u200B", "\u202EK1", "😀"}) {
            dialog.TextDMfile->setText(bad);
            dialog.OKButton->click();
            QVERIFY2(dialog.isVisible(), qPrintable(bad));
            QVERIFY(!dialog.Note->isHidden());
        }
        dialog.TextDMfile->setText(" K1 ");
        QCOMPARE(dialog.name(), QString("K1")); // the blanks around a name are dropped
        dialog.TextDMfile->setText("C");
        dialog.OKButton->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.name(), QString("C"));

        whenOpen<Dialogname>([](Dialogname* d) { d->CancelButton->click(); });
        QVERIFY(!Dialogname::ask(nullptr, "x", "").has_value());
        whenOpen<Dialogname>([](Dialogname* d) { d->close(); });
        QVERIFY(!Dialogname::ask(nullptr, "x", "").has_value());
    }

    // The command with its dialogs: an existing first section is renamed through Dialogname, both
    // sections get their nodes, the list shows the file.
    void importCommandRunsWithTheDialogs() {
        test::ImportRun run;
        const QByteArray existing = test::SectionTestFolder::gbkLines({"1,1.000,2.000,3.000"});
        run.folder.writeBytes(run.folder.measuredPath("K0+101.500"), existing);
        run.prompter.openAnswers.push_back(run.fixturePointFile("points.txt"));
        QListWidget List1;
        std::vector<QString> nodes;
        whenOpen<Dialogxiancha>([](Dialogxiancha* d) {
            whenOpen<Dialogname>([](Dialogname* n) {
                n->TextDMfile->setText("K0+101.500 第二次");
                n->OKButton->click();
            });
            d->OKButton->click();
        });
        daoru_Click(nullptr, run.folder.session, run.prompter, run.dingwei, &List1,
                    [&](const QString& key, const QString&) { nodes.push_back(key); });
        QCOMPARE(List1.count(), 5);
        QCOMPARE(nodes, std::vector<QString>({"duanmianK0+101.500 第二次", "duanmianK0+110.000"}));
        QCOMPARE(run.section("K0+101.500"), existing);
        QCOMPARE(run.section("K0+101.500 第二次"), test::importFixtureBytes("expected/K0+101.500"));
        QCOMPARE(run.prompter.openRequests.at(0).title, QString("打开文件"));
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

} // namespace ostrel

QTEST_MAIN(ostrel::ImportDialogsTest)
#include "ImportDialogsTest.moc"
