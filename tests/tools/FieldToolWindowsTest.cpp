// The inverse computation window fansuan and the setting-out window fangyang under the offscreen
// platform: numbering across commands, the checks and their messages, the point file rules, the
// header row, the hand-off to the import and the focus order.

#include "FieldToolFixture.h"
#include "tests/ClosingUnderDialogs.h"
#include "tests/RefusedNumberTexts.h"

#include "state/TextFile.h"
#include "tools/windows/fangyang.h"
#include "tools/windows/fansuan.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <array>
#include <functional>
#include <memory>
#include <vector>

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

    // The hint names the fields of the result file in the order the saved file holds them. Before, it
    // gave "序号,桩号,偏距,设计高程,X坐标,Y坐标,Z坐标" for a file of number, X, Y, Z, chainage, offset
    // and design elevation.
    void inverseHintStatesTheResultFileAsSaved() {
        fansuan w(session(), prompter());
        w.Text7->setText(QStringLiteral("1050"));
        w.Text8->setText(QStringLiteral("1998.5"));
        w.Text9->setText(QStringLiteral("3"));
        w.Command2_Click();
        const QString path = folder_->root() + QStringLiteral("/inverse.txt");
        prompter().saveAnswers.push_back(path);
        w.baocun_Click();
        const TextReadResult saved = readTextLines(path);
        QVERIFY2(saved.ok(), qPrintable(saved.error));
        const QStringList fields = saved.lines.value(0).split(u',');
        // The point's own values and what the route gives it: 1.5 m left of chainage 150, elevation 50.
        const QMap<QString, QString> expected = {
            {"序号", "1"},       {"X坐标", "1050.000"}, {"Y坐标", "1998.500"}, {"Z坐标", "3.000"},
            {"桩号", "150.000"}, {"偏距", "-1.500"},    {"设计高程", "50.000"}};
        QString hint;
        for (const char* name : {"Label4", "Label5", "Label6"}) {
            const QLabel* label = w.findChild<QLabel*>(QString::fromUtf8(name));
            QVERIFY(label);
            hint += label->text();
        }
        const qsizetype open = hint.indexOf(u'“'), close = hint.indexOf(u'”');
        QVERIFY2(open >= 0 && close > open, qPrintable(hint));
        const QStringList named = hint.mid(open + 1, close - open - 1).split(u',');
        QCOMPARE(named.size(), fields.size());
        for (qsizetype i = 0; i < named.size(); ++i)
            QCOMPARE(fields[i], expected.value(named[i], QStringLiteral("not a field: ") + named[i]));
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

    // A typed point the route does not reach is refused with the route's range, in the inverse
    // computation and the setting-out alike; before, both said only "桩号超出线路范围". The route runs
    // north from (1000, 2000) at chainage 100 to (1200, 2000) at 300.
    void aTypedPointOffTheRouteIsRefusedWithTheRange() {
        const QString refused = QStringLiteral("桩号超出线路范围\n线路“测试”的范围为K0+100.000 ~ K0+300.000");
        fansuan inverse(session(), prompter());
        fangyang settingOut(session(), prompter(), dingwei_);
        const struct {
            QWidget* window;
            QLineEdit *x, *y, *z;
            QPushButton* button;
            QListWidget* list;
        } windows[] = {
            {&inverse, inverse.Text7, inverse.Text8, inverse.Text9, inverse.Command2, inverse.List1},
            {&settingOut, settingOut.TextX, settingOut.TextY, settingOut.TextZ, settingOut.OKButton,
             settingOut.List1},
        };
        for (const auto& w : windows) {
            w.window->show();
            w.window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w.window));
            for (const char* x : {"1250", "900"}) { // past the end, before the start
                prompter().messages.clear();
                for (QLineEdit* box : {w.x, w.y, w.z})
                    box->clear();
                QTest::keyClicks(w.x, QString::fromLatin1(x));
                QTest::keyClicks(w.y, QStringLiteral("2001"));
                QTest::keyClicks(w.z, QStringLiteral("50"));
                QTest::mouseClick(w.button, Qt::LeftButton);
                QCOMPARE(messageTexts(), QStringList{refused});
                QCOMPARE(w.list->count(), 0);
            }
            // A point the route reaches is computed as before.
            prompter().messages.clear();
            w.x->clear();
            QTest::keyClicks(w.x, QStringLiteral("1150"));
            QTest::mouseClick(w.button, Qt::LeftButton);
            QCOMPARE(messageTexts(), QStringList());
            QVERIFY(w.list->count() > 0);
            w.window->hide();
        }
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

    // A header line, a short line and points off the route are left out and the rest of the file
    // is computed; one message after the run names what was left out. Before, the header line (read
    // as the point 0, 0) ended the run at once and listed nothing.
    void inverseFileGoesOnPastLinesItCannotUse() {
        fansuan w(session(), prompter());
        prompter().openAnswers.push_back(writePointFile({
            QStringLiteral("点号,X,Y,Z"), QStringLiteral("1,1050,1998.5,0"),
            QStringLiteral("2,1250,2000,0"), // past the route's end (300)
            QStringLiteral("3,1070,2001,3"),
            QStringLiteral("4,1060"),       // too few fields
            QStringLiteral(""),             // blank: skipped
            QStringLiteral("5,990,2000,0"), // before the route's start (100)
            QStringLiteral("6,1080,2000,0"),
            QStringLiteral("7,1090m,2000,0"), // text after the X: once the point 1090, 2000
        }));
        w.Command1_Click();
        QCOMPARE(rowsOf(w.List1),
                 (QStringList{QStringLiteral("1,1050.000,1998.500,0.000,150.000,-1.500,50.000"),
                              QStringLiteral("2,1070.000,2001.000,3.000,170.000,1.000,50.000"),
                              QStringLiteral("3,1080.000,2000.000,0.000,180.000,0.000,50.000")}));
        QCOMPARE(prompter().messages.size(), size_t(1));
        const QString text = prompter().messages[0].text;
        QCOMPARE(prompter().messages[0].title, QStringLiteral("部分测点未计算"));
        for (const QString& part :
             {QStringLiteral("已计算3个点"),
              QStringLiteral(
                  "3行不是坐标行（少于3个字段，X、Y不以数字开头，坐标在数后还有其他文字，或坐标是nan"
                  "、inf或绝对值大于100000000的数）：第1、5、9行"),
              QStringLiteral("2个测点不在线路“测试”的范围内（K0+100.000 ~ K0+300.000）"),
              QStringLiteral("第3行的测点“2”（X=1250.000，Y=2000.000）在终点之后"),
              QStringLiteral("第7行的测点“5”（X=990.000，Y=2000.000）在起点之前")})
            QVERIFY2(text.contains(part), qPrintable(text));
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

    void settingOutFileGoesOnPastLinesItCannotUseAndStopsAtABlankOne() {
        fangyang w(session(), prompter(), dingwei_);
        prompter().openAnswers.push_back(writePointFile({
            QStringLiteral("点号,X,Y,Z"),
            QStringLiteral("1,1050,2000,57.7"),
            QStringLiteral("2,1250,2000,57"), // past the route's end
            QStringLiteral("3,1060,1995.1,51.5"),
            QStringLiteral("4,1055,2000"),   // three fields
            QStringLiteral("5,990,2000,50"), // before the route's start
            QStringLiteral(""),              // a blank line ends the file
            QStringLiteral("6,1070,2000,50"),
        }));
        w.duru_Click();
        const QStringList rows = rowsOf(w.List1);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0], settingOutHeader());
        QVERIFY(rows[1].startsWith(QStringLiteral("001,    1050.000")));
        QVERIFY(rows[2].startsWith(QStringLiteral("002,    1060.000")));
        // One message after the run, not one per line.
        QCOMPARE(prompter().messages.size(), size_t(1));
        const QString text = prompter().messages[0].text;
        QCOMPARE(prompter().messages[0].title, QStringLiteral("部分测点未计算"));
        for (const QString& part :
             {QStringLiteral("已计算2个点"),
              QStringLiteral("2行不是坐标行（少于4个字段，X、Y不以数字开头，坐标在数后还有"
                             "其他文字，或坐标是nan、inf或绝对值大于100000000的数）：第1、5行"),
              QStringLiteral("第3行的测点“2”（X=1250.000，Y=2000.000）在终点之后"),
              QStringLiteral("第6行的测点“5”（X=990.000，Y=2000.000）在起点之前"),
              QStringLiteral("第7行是空行，读取到此为止，其后的1行未读取")})
            QVERIFY2(text.contains(part), qPrintable(text));
    }

    // A file of thousands of bad lines still gives one short message.
    void aFileOfThousandsOfBadLinesGivesOneShortMessage() {
        QStringList lines;
        for (int i = 1; i <= 4000; ++i)
            lines << (i % 2 ? QStringLiteral("%1,%2,2000,57").arg(i).arg(2000 + i)
                            : QStringLiteral("x,y,z,w"));
        lines << QStringLiteral("4001,1050,2000,57.7");
        const QString path = writePointFile(lines);
        fansuan inverse(session(), prompter());
        prompter().openAnswers.push_back(path);
        inverse.Command1_Click();
        QCOMPARE(inverse.List1->count(), 1);
        fangyang settingOut(session(), prompter(), dingwei_);
        prompter().openAnswers.push_back(path);
        settingOut.duru_Click();
        QCOMPARE(settingOut.List1->count(), 2);
        QCOMPARE(prompter().messages.size(), size_t(2));
        for (const MessageRequest& m : prompter().messages) {
            QVERIFY2(m.text.contains(QStringLiteral("2000行不是坐标行")), qPrintable(m.text));
            QVERIFY2(m.text.contains(QStringLiteral("2000个测点不在线路")), qPrintable(m.text));
            QVERIFY2(m.text.size() < 800, qPrintable(m.text));
        }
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

    // A typed point without a height is not computed: its Z box, empty or not a number, is named.
    // It was listed with Z = 0, a height difference of -418.680 and an over-excavation of 416.180.
    void settingOutTypedPointWithoutAHeightIsAMessage() {
        fangyang w(session(), prompter(), dingwei_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const struct {
            const char* z;
            const char* message;
        } cases[] = {
            {"", "请填写实测高程(Z)!本点未计算"},
            {"abc", "实测高程(Z)“abc”不是数字，本点未计算"},
            {"nan", "实测高程(Z)“nan”不是有限的数，本点未计算"},
            {"1e308", "实测高程(Z)“1e308”超出可用的范围（绝对值不大于100000000），本点未计算"},
            {"57,7", "实测高程(Z)“57,7”不是一个数（数后多出“,7”），本点未计算"}, // listed at 57 before
            {"1.#J", "实测高程(Z)“1.#J”不是有限的数，本点未计算"},
        };
        for (const auto& c : cases) {
            prompter().messages.clear();
            for (QLineEdit* box : {w.TextX, w.TextY, w.TextZ})
                box->clear();
            QTest::keyClicks(w.TextX, QStringLiteral("1050"));
            QTest::keyClicks(w.TextY, QStringLiteral("2000"));
            QTest::keyClicks(w.TextZ, QString::fromUtf8(c.z));
            QTest::mouseClick(w.OKButton, Qt::LeftButton);
            QCOMPARE(messageTexts(), QStringList{QString::fromUtf8(c.message)});
            QCOMPARE(w.List1->count(), 0);
        }
        w.TextZ->clear();
        QTest::keyClicks(w.TextZ, QStringLiteral("57.7"));
        prompter().messages.clear();
        QTest::mouseClick(w.OKButton, Qt::LeftButton);
        QVERIFY2(prompter().messages.empty(), qPrintable(messageTexts().join(u'\n')));
        QCOMPARE(w.List1->count(), 2);
    }

    // 读入坐标 over a file with Z "abc": that line lists nothing and the run's message names it.
    void settingOutFileLineWithoutAHeightIsNamed() {
        fangyang w(session(), prompter(), dingwei_);
        prompter().openAnswers.push_back(
            writePointFile({QStringLiteral("1,1050,2000,57.7"), QStringLiteral("2,1060,2000,abc"),
                            QStringLiteral("3,1070,2000,57")}));
        w.duru_Click();
        const QStringList rows = rowsOf(w.List1);
        QCOMPARE(rows.size(), 3);
        QVERIFY(rows[1].startsWith(QStringLiteral("001,    1050.000,")));
        QVERIFY(rows[2].startsWith(QStringLiteral("002,    1070.000,")));
        for (const QString& row : rows)
            QVERIFY2(!row.contains(QStringLiteral("1060.000")), qPrintable(row));
        QCOMPARE(prompter().messages.size(), size_t(1));
        QVERIFY2(
            prompter().messages[0].text.endsWith(QStringLiteral("1行没有高程（Z为空或不是数字）：第2行")),
            qPrintable(prompter().messages[0].text));
    }

    // An empty point file, or one of blank lines, lists nothing in the inverse computation and the
    // setting-out alike, and says that it holds no point line (it said nothing).
    void anEmptyPointFileSaysItHoldsNoPointLine() {
        for (const QStringList& lines : {QStringList{}, QStringList{QString(), QStringLiteral("  ")}}) {
            const QString path = writePointFile(lines);
            const QString expected = QStringLiteral("%1 中没有坐标行（序号,X坐标,Y坐标,Z坐标），未计算任何点")
                                         .arg(QDir::toNativeSeparators(path));
            prompter().messages.clear();
            fansuan inverse(session(), prompter());
            prompter().openAnswers.push_back(path);
            inverse.Command1_Click();
            QCOMPARE(inverse.List1->count(), 0);
            fangyang settingOut(session(), prompter(), dingwei_);
            prompter().openAnswers.push_back(path);
            settingOut.duru_Click();
            QCOMPARE(settingOut.List1->count(), 0);
            QCOMPARE(messageTexts(), (QStringList{expected, expected}));
        }
    }

    // A typed number that names nan or inf, lies beyond the bound or has text after it
    // (tests/RefusedNumberTexts.h) is named with its box and its text, lists nothing and has the
    // focus back. Before, a Z of nan was listed as 0.000 without a word, a Z of 1e308 as a
    // 313-character field, an X or Y of nan, inf or 1e308 was refused as "桩号超出线路范围", and an X
    // of "3401746.4129,5" was computed as 3401746.4129.
    void typedNumbersTheRuleRefusesAreNamedWithTheirBox() {
        fansuan inverse(session(), prompter());
        fangyang settingOut(session(), prompter(), dingwei_);
        const struct {
            QWidget* window;
            QLineEdit* box;
            const char* caption;
            QPushButton* button;
            QListWidget* list;
            const char* afterwards; // what the message says after the fault
        } boxes[] = {
            {&inverse, inverse.Text7, "加点坐标(X)", inverse.Command2, inverse.List1, "未计算"},
            {&inverse, inverse.Text8, "加点坐标(Y)", inverse.Command2, inverse.List1, "未计算"},
            {&inverse, inverse.Text9, "加点高程(Z)", inverse.Command2, inverse.List1, "未计算"},
            {&settingOut, settingOut.TextX, "实测坐标(X)", settingOut.OKButton, settingOut.List1, "未计算"},
            {&settingOut, settingOut.TextY, "实测坐标(Y)", settingOut.OKButton, settingOut.List1, "未计算"},
            {&settingOut, settingOut.TextZ, "实测高程(Z)", settingOut.OKButton, settingOut.List1,
             "本点未计算"},
        };
        for (QWidget* window : {static_cast<QWidget*>(&inverse), static_cast<QWidget*>(&settingOut)}) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        for (const auto& b : boxes) {
            for (const test::RefusedNumberText& refused : test::refusedNumberTexts()) {
                const QString& typed = refused.typed;
                b.window->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(b.window));
                const QList<std::pair<QLineEdit*, const char*>> valid = {
                    {inverse.Text7, "1050"},    {inverse.Text8, "1998.5"},  {inverse.Text9, "0"},
                    {settingOut.TextX, "1050"}, {settingOut.TextY, "2000"}, {settingOut.TextZ, "57"}};
                for (const auto& [box, text] : valid)
                    box->setText(QString::fromLatin1(text));
                b.box->clear();
                QTest::keyClicks(b.box, typed);
                prompter().messages.clear();
                QTest::mouseClick(b.button, Qt::LeftButton);
                QCOMPARE(messageTexts(),
                         QStringList{QStringLiteral("%1“%2”%3，%4")
                                         .arg(QString::fromUtf8(b.caption), typed, refused.fault,
                                              QString::fromUtf8(b.afterwards))});
                QCOMPARE(b.list->count(), 0);
                QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(b.box));
                QCOMPARE(b.box->text(), typed);
                QCoreApplication::processEvents(); // the selection a box makes on focus follows it
                QCOMPARE(b.box->selectedText(), typed);
            }
        }
    }

    // A point file of only a header line holds no point line, as an empty one: the same message
    // (it was told as a file of which 0 points were computed and one line left out), with the line
    // it left out named after it.
    void aPointFileOfOnlyAHeaderLineHoldsNoPointLine() {
        const QString path = writePointFile({QStringLiteral("点号,X,Y,Z")});
        const QString noPointLine = QStringLiteral("%1 中没有坐标行（序号,X坐标,Y坐标,Z坐标），未计算任何点")
                                        .arg(QDir::toNativeSeparators(path));
        fansuan inverse(session(), prompter());
        prompter().openAnswers.push_back(path);
        inverse.Command1_Click();
        fangyang settingOut(session(), prompter(), dingwei_);
        prompter().openAnswers.push_back(path);
        settingOut.duru_Click();
        QCOMPARE(inverse.List1->count(), 0);
        QCOMPARE(settingOut.List1->count(), 0);
        QCOMPARE(prompter().messages.size(), size_t(2));
        for (const MessageRequest& m : prompter().messages) {
            QCOMPARE(m.title, QStringLiteral("没有坐标"));
            QCOMPARE(m.text.section(u'\n', 0, 0), noPointLine);
            QVERIFY2(m.text.section(u'\n', 1).startsWith(QStringLiteral("1行不是坐标行（")),
                     qPrintable(m.text));
            QVERIFY2(m.text.endsWith(QStringLiteral("：第1行")), qPrintable(m.text));
        }
    }

    // The inverse and setting-out windows closing while one of their messages or dialogs is open (at
    // shutdown): the command that opened it touches nothing of the window afterwards.
    void closingWhileADialogIsOpenNeverCrashes() {
        const QString points = writePointFile({QStringLiteral("1,1050,2000,57.7")});
        auto addPoint = [](fansuan& w) { QTest::mouseClick(w.Command2, Qt::LeftButton); };
        test::verifyClosingUnderDialogs<fansuan>(
            prompter(),
            [this, points] {
                prompter().openAnswers = {points}; // the lines are listed after the dialog
                return new fansuan(session(), prompter());
            },
            {
                {"读入坐标", {}, [](fansuan& w) { QTest::mouseClick(w.Command1, Qt::LeftButton); }},
                {"加点, X empty", {}, addPoint},
                {"加点, Y empty", {{&fansuan::Text7, "1050"}}, addPoint},
                {"加点, X nan", {{&fansuan::Text7, "nan"}, {&fansuan::Text8, "2000"}}, addPoint},
                {"加点, outside the route", {{&fansuan::Text7, "9000"}, {&fansuan::Text8, "2000"}}, addPoint},
                {"保存", {}, [](fansuan& w) { w.baocun->trigger(); }},
            });
        if (QTest::currentTestFailed())
            return;
        auto compute = [](fangyang& w) { QTest::mouseClick(w.OKButton, Qt::LeftButton); };
        test::verifyClosingUnderDialogs<fangyang>(
            prompter(),
            [this, points] {
                prompter().openAnswers = {points};
                return new fangyang(session(), prompter(), dingwei_);
            },
            {
                {"计算, X inf", {{&fangyang::TextX, "inf"}, {&fangyang::TextY, "2000"}}, compute},
                {"计算, no Z",
                 {{&fangyang::TextX, "1050"}, {&fangyang::TextY, "2000"}, {&fangyang::TextZ, "abc"}},
                 compute},
                {"计算, outside the route",
                 {{&fangyang::TextX, "9000"}, {&fangyang::TextY, "2000"}, {&fangyang::TextZ, "57"}},
                 compute},
                {"读入坐标", {}, [](fangyang& w) { w.duru->trigger(); }},
                {"保存", {}, [](fangyang& w) { w.baocun->trigger(); }},
            });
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

    // A typed point the selected route or design section cannot set out at all empties the list with
    // its message: the rows listed were set out against another route or section. A point refused for
    // its own place (off the route, in a gap between positioning rows) leaves the list as it was.
    // Before, only a refused section and one without positioning rows emptied it.
    void settingOutEmptiesItsListWhenTheSelectionSetsOutNothing() {
        const auto setPositioningRows = [](Session& s, std::vector<std::array<double, 7>> rows) {
            Table& t = s.tables.sectionPositionRows;
            t.redim(static_cast<int>(rows.size()) + 1, 7);
            for (std::size_t r = 0; r < rows.size(); ++r)
                for (int c = 0; c < 7; ++c)
                    t.at(static_cast<int>(r) + 1, c) = rows[r][static_cast<std::size_t>(c)];
        };
        const struct {
            const char* what;
            std::function<void(Session&)> spoil;
            const char* x; // the point typed, on the route's centre line
            int rowsLeft;
        } cases[] = {
            {"no route method", [](Session& s) { s.tables.horizontalRows.at(0, 0) = QStringLiteral("x"); },
             "1050", 0},
            {"the section's file refused", [](Session& s) { s.state.XLshe = QStringLiteral("其他断面.she"); },
             "1050", 0},
            {"no positioning row", [&](Session& s) { setPositioningRows(s, {}); }, "1050", 0},
            {"no outline element",
             [](Session& s) {
                 for (int r = 1; r <= s.tables.designRows.lastRow(); ++r)
                     if (s.tables.designRows.at(r, 0).toText() != QStringLiteral("断面定位参数"))
                         s.tables.designRows.at(r, 1) = QStringLiteral(" ");
             },
             "1050", 0},
            {"a point off the route", [](Session&) {}, "-90000", 2},
            {"a point in a gap between positioning rows",
             [&](Session& s) {
                 setPositioningRows(s, {{1, 100, 0, 1.5, 140, 0, 1.5}, {2, 160, 0, 1.5, 300, 0, 1.5}});
             },
             "1050", 2},
        };
        for (const auto& c : cases) {
            fieldtest::FieldToolFolder folder;
            QVERIFY(folder.selectRouteAndDesign());
            fangyang w(folder.session, folder.prompter, dingwei_);
            w.TextX->setText(QStringLiteral("1070"));
            w.TextY->setText(QStringLiteral("2000"));
            w.TextZ->setText(QStringLiteral("57"));
            w.OKButton_Click();
            QCOMPARE(w.List1->count(), 2);
            c.spoil(folder.session);
            w.TextX->setText(QString::fromLatin1(c.x));
            w.OKButton_Click();
            QVERIFY2(folder.prompter.messages.size() == 1, c.what);
            QVERIFY2(w.List1->count() == c.rowsLeft, c.what);
        }
    }
};

QTEST_MAIN(FieldToolWindowsTest)
#include "FieldToolWindowsTest.moc"
