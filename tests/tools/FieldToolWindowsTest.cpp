// The inverse computation window fansuan and the setting-out window fangyang under the offscreen
// platform: numbering across commands, the checks and their messages, the point file rules, the
// header row, the hand-off to the import and the focus order.

#include "FieldToolFixture.h"

#include "state/TextFile.h"
#include "tools/windows/fangyang.h"
#include "tools/windows/fansuan.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace ostrel;

class FieldToolWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<fieldtest::FieldToolFolder> folder_;
    OriginOverride dingwei_;

    Session& session() { return folder_->session; }
    ScriptedPrompter& prompter() { return folder_->prompter; }

    QString writePointFile(const QStringList& lines) {
        const QString path = folder_->root() + QStringLiteral("/points.txt");
        const QString error = writeGbkLines(path, lines);
        if (!error.isEmpty())
            qWarning("%s", qPrintable(error));
        return path;
    }

    static QStringList rowsOf(const QListWidget* list) {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        return rows;
    }

    QStringList messageTexts() const {
        QStringList texts;
        for (const MessageRequest& m : folder_->prompter.messages)
            texts << m.text;
        return texts;
    }

private slots:
    void init() {
        folder_ = std::make_unique<fieldtest::FieldToolFolder>();
        QVERIFY(folder_->selectRouteAndDesign());
    }

    void inverseNumbersSinglePointsThenAFileStartsAgain() {
        fansuan w(session(), prompter());
        w.Text7->setText(QStringLiteral("1050"));
        w.Text8->setText(QStringLiteral("1998.5"));
        w.Command2_Click();
        QCOMPARE(w.Text9->text(), QStringLiteral("0")); // an empty Z box reads 0
        w.Text7->setText(QStringLiteral("1060"));
        w.Command2_Click();
        QCOMPARE(rowsOf(w.List1),
                 (QStringList{QStringLiteral("1,1050.000,1998.500,0.000,150.000,-1.500,50.000"),
                              QStringLiteral("2,1060.000,1998.500,0.000,160.000,-1.500,50.000")}));

        prompter().openAnswers.push_back(writePointFile({QStringLiteral("8,1070,2001,3")}));
        w.Command1_Click();
        QCOMPARE(rowsOf(w.List1),
                 (QStringList{QStringLiteral("1,1070.000,2001.000,3.000,170.000,1.000,50.000")}));
        QVERIFY(prompter().messages.empty());
    }

    void inverseChecksTheRouteAndTheBoxes() {
        fansuan w(session(), prompter());
        w.Command2_Click();
        QCOMPARE(messageTexts(), QStringList{QStringLiteral("请填写X坐标!")});
        w.Text7->setText(QStringLiteral("1050"));
        w.Command2_Click();
        QCOMPARE(messageTexts().last(), QStringLiteral("请填写Y坐标!"));
        session().state.XLming = QString();
        w.List1->addItem(QStringLiteral("old"));
        w.Command1_Click();
        QCOMPARE(messageTexts().last(), QStringLiteral("请选择线路"));
        QCOMPARE(w.List1->count(), 0);
        QCOMPARE(prompter().openRequests.size(), size_t(0));
    }

    void inverseFocusMovesOnKeys() {
        fansuan w(session(), prompter());
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Text7->setFocus();
        QTest::keyClick(w.Text7, Qt::Key_Return);
        QVERIFY(w.Text8->hasFocus());
        QTest::keyClick(w.Text8, Qt::Key_Down);
        QVERIFY(w.Text9->hasFocus());
        QTest::keyClick(w.Text9, Qt::Key_Right);
        QVERIFY(w.Command2->hasFocus());
        w.Text8->setFocus();
        QTest::keyClick(w.Text8, Qt::Key_Up);
        QVERIFY(w.Text7->hasFocus());
        QTest::keyClick(w.Text7, Qt::Key_Left);
        QVERIFY(w.Text7->hasFocus());
    }

    // A point added with 输入加点坐标 to a list longer than the window shows is scrolled into view:
    // the surveyor sees line 151 at once, not the first lines of the list.
    void inverseShowsThePointJustAdded() {
        fansuan w(session(), prompter());
        w.resize(700, 400);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QStringList earlier;
        for (int n = 1; n <= 150; ++n)
            earlier << QStringLiteral("%1,1050.000,1998.500,0.000,150.000,-1.500,50.000").arg(n);
        w.List1->addItems(earlier);
        w.Text7->setText(QStringLiteral("1060"));
        w.Text8->setText(QStringLiteral("1998.5"));
        w.Command2_Click();
        QCOMPARE(w.List1->count(), 151);
        QListWidgetItem* added = w.List1->item(150);
        QVERIFY(added->text().startsWith(QStringLiteral("151,1060.000,")));
        const QRect shown = w.List1->viewport()->rect();
        QVERIFY2(shown.contains(w.List1->visualItemRect(added)),
                 qPrintable(QStringLiteral("line 151 at y %1, the list shows 0 to %2")
                                .arg(w.List1->visualItemRect(added).y())
                                .arg(shown.height())));
    }

    void settingOutFileSkipsShortLinesAndStopsAtABlankOne() {
        fangyang w(session(), prompter(), dingwei_);
        prompter().openAnswers.push_back(writePointFile({
            QStringLiteral("1,1050,2000,57.7"),
            QStringLiteral("2,1055,2000"), // three fields: the message, and the reading goes on
            QStringLiteral("3,1060,1995.1,51.5"),
            QStringLiteral(""), // a blank line ends the file
            QStringLiteral("4,1070,2000,50"),
        }));
        w.duru_Click();
        const QStringList rows = rowsOf(w.List1);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0], settingOutHeader());
        QVERIFY(rows[1].startsWith(QStringLiteral("001,    1050.000")));
        QVERIFY(rows[2].startsWith(QStringLiteral("002,    1060.000")));
        QCOMPARE(messageTexts(), QStringList{QStringLiteral("请输入坐标")});
        QCOMPARE(prompter().messages.front().title, QStringLiteral("坐标不全"));
    }

    void settingOutKeepsItsHeaderAndNumbersByTheRowCount() {
        fangyang w(session(), prompter(), dingwei_);
        for (const char* x : {"1050", "1060", "1070"}) {
            w.TextX->setText(QString::fromLatin1(x));
            w.TextY->setText(QStringLiteral("2000"));
            w.TextZ->setText(QStringLiteral("57"));
            w.OKButton_Click();
        }
        QCOMPARE(w.List1->count(), 4);
        w.List1->setCurrentRow(0);
        w.shanchu_Click(); // the header row stays
        QCOMPARE(w.List1->item(0)->text(), settingOutHeader());
        w.List1->setCurrentRow(2);
        w.shanchu_Click();
        QCOMPARE(w.List1->count(), 3);
        w.OKButton_Click();
        const QStringList rows = rowsOf(w.List1);
        QVERIFY(rows[2].startsWith(QStringLiteral("003,")));
        QVERIFY(rows[3].startsWith(QStringLiteral("003,"))); // numbered by the row count, as always
        QVERIFY(w.TextX->hasFocus() || !w.isVisible());
    }

    void settingOutHandsItsLinesToTheImport() {
        fangyang w(session(), prompter(), dingwei_);
        QString imported;
        w.importPoints = [&imported](const QString& path) { imported = path; };
        w.TextX->setText(QStringLiteral("1050"));
        w.TextY->setText(QStringLiteral("2000"));
        w.TextZ->setText(QStringLiteral("57.7"));
        w.OKButton_Click();
        w.daotu_Click();
        QCOMPARE(imported, folder_->root() + QStringLiteral("/temp/ooo.txt"));
        QFile file(imported);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList rows = rowsOf(w.List1);
        QCOMPARE(file.readAll(), (rows[1] + QStringLiteral("\r\n\r\n")).toLatin1());
    }

    void settingOutChecksTheSelection() {
        fangyang w(session(), prompter(), dingwei_);
        session().state.DMming = QString();
        w.OKButton_Click();
        QCOMPARE(messageTexts(), QStringList{QStringLiteral("请选择设计断面")});
        QCOMPARE(w.tables().resultTable.lastRow(), 10);
        session().state.XLming = QString();
        w.OKButton_Click();
        QCOMPARE(messageTexts().last(), QStringLiteral("请选择线路"));
        QCOMPARE(w.List1->count(), 0);
    }
};

QTEST_MAIN(FieldToolWindowsTest)
#include "FieldToolWindowsTest.moc"
