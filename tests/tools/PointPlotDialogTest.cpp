// The point-plot dialog diaCAD under the offscreen platform: its start state, a plot of the forward
// window's points into its drawing, the file source, the checks before drawing, the file each plot
// names in the status bar, the question of a second plot, and a save that fails part-way.

#include "../output/DxfReadBack.h"
#include "../output/FileSizeLimit.h"

#include "platform/CadSession.h"
#include "platform/ScriptedPrompter.h"
#include "state/Session.h"
#include "state/TextFile.h"
#include "tests/ClosingUnderDialogs.h"
#include "tests/RefusedNumberTexts.h"
#include "tools/windows/diaCAD.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace ostrel;

class PointPlotDialogTest : public QObject {
    Q_OBJECT

    QStringList lines() const {
        return {QStringLiteral("1,1010.000,2001.000,51.000,110.000,-3.500"),
                QStringLiteral("2,1020.000,2002.000,52.000,120.000,-3.500"),
                QStringLiteral("3,1030.000,2003.000,53.000,130.000,-3.500")};
    }

    static QByteArray bytesOf(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    static QString savedStatus(const QString& path) {
        return QStringLiteral("CAD图形已保存到：%1").arg(QDir::toNativeSeparators(path));
    }

    // A run of the point plot: a folder for its drawings, the point plot's CAD session, and what the
    // status bar was told.
    struct PlotRun {
        QTemporaryDir dir;
        Session session;
        ScriptedPrompter prompter;
        CadSession cad{prompter};
        QStringList status;

        QString file(const char* name) const { return QDir(dir.path()).filePath(QString::fromUtf8(name)); }
        // Plots the three current points with the dialog's other choices as they start.
        void plotCurrentPoints(const QStringList& lines) {
            diaCAD dialog(session, prompter, cad, lines, nullptr);
            dialog.showStatus = [this](const QString& text) { status << text; };
            dialog.Option2->setChecked(true);
            dialog.OKButton_Click();
        }
        int pointsInDrawing() const {
            int points = 0;
            for (const CadEntity& e : cad.acadspace().entities())
                points += e.kind == CadEntityKind::Point;
            return points;
        }
    };

private slots:
    // The dialog goes with the forward window it belongs to: that window closing while one of the
    // dialog's messages or file dialogs is open (at shutdown) leaves nothing of the dialog touched.
    void closingTheForwardWindowWhileADialogIsOpenNeverCrashes() {
        QTemporaryDir dir;
        Session session;
        ScriptedPrompter prompter;
        CadSession cad(prompter);
        const QString file = QDir(dir.path()).filePath(QStringLiteral("forward.txt"));
        QVERIFY(writeGbkLines(file, lines()).isEmpty());
        auto plot = [](diaCAD& d) { QTest::mouseClick(d.OKButton, Qt::LeftButton); };
        auto current = [plot](diaCAD& d) {
            d.Option2->setChecked(true);
            plot(d);
        };
        test::verifyClosingUnderDialogs<diaCAD>(
            prompter,
            [&] {
                prompter.openAnswers = {file};
                prompter.saveAnswers = {QDir(dir.path()).filePath(QStringLiteral("points.dxf"))};
                auto* forward = new QWidget;
                forward->setAttribute(Qt::WA_DeleteOnClose);
                forward->show();
                return new diaCAD(session, prompter, cad, lines(), forward, forward);
            },
            {
                {"字高 nan", {{&diaCAD::Text1, "nan"}}, plot},
                {"字高 0", {{&diaCAD::Text1, "0"}}, plot},
                {"从文件读取", {}, plot},
                {"当前计算点", {}, current},
            },
            [](diaCAD& d) { d.parentWidget()->close(); });
    }

    void startState() {
        Session session;
        ScriptedPrompter prompter;
        CadSession cad(prompter);
        diaCAD dialog(session, prompter, cad, {}, nullptr);
        QVERIFY(dialog.Option3->isChecked());
        QVERIFY(dialog.chePoint->isChecked() && dialog.cheZhuanghao->isChecked() &&
                dialog.chePianju->isChecked());
        QVERIFY(!dialog.cheZuobiao->isChecked() && !dialog.cheGaocheng->isChecked());
        QVERIFY(dialog.cheLianxian->isChecked() && dialog.cheDuidiao->isChecked());
        QCOMPARE(dialog.Text1->text(), QStringLiteral("1"));
        QVERIFY(dialog.Option1[0]->isChecked());
        const QStringList expected = {"白色", "红色", "黄色", "绿色", "青色", "蓝色"};
        for (int k = 0; k < 6; ++k) {
            QCOMPARE(dialog.ImageCombo[k]->count(), 7);
            QCOMPARE(dialog.ImageCombo[k]->currentText(), expected[k]);
            QVERIFY(!dialog.ImageCombo[k]->isEditable());
        }
        QCOMPARE(dialog.ImageCombo[1]->currentData().toString(), QStringLiteral("2R"));
    }

    void plotsTheCurrentPointsIntoItsDrawing() {
        QTemporaryDir dir;
        Session session;
        ScriptedPrompter prompter;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("points.dxf"));
        prompter.saveAnswers.push_back(path);
        CadSession cad(prompter);
        QWidget forward;
        forward.show();
        diaCAD dialog(session, prompter, cad, lines(), &forward);
        dialog.Option2->setChecked(true);
        dialog.Option1[6]->setChecked(true); // 全部不标
        dialog.OKButton_Click();
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(forward.isMinimized());
        int points = 0, texts = 0;
        for (const CadEntity& e : cad.acadspace().entities()) {
            points += e.kind == CadEntityKind::Point;
            texts += e.kind == CadEntityKind::Text;
        }
        QCOMPARE(points, 3);
        QCOMPARE(texts, 0);
    }

    void readsAFileOfResultLinesAndCancelPlotsNothing() {
        QTemporaryDir dir;
        Session session;
        ScriptedPrompter prompter;
        const QString file = QDir(dir.path()).filePath(QStringLiteral("forward.txt"));
        QVERIFY(writeGbkLines(file, lines() << QString()).isEmpty());
        prompter.openAnswers.push_back(std::nullopt);
        CadSession cad(prompter);
        {
            diaCAD dialog(session, prompter, cad, {}, nullptr);
            dialog.OKButton_Click();
            QVERIFY(cad.acadspace().isEmpty());
            QCOMPARE(prompter.saveRequests.size(), size_t(0)); // no drawing asked for
        }
        prompter.openAnswers.push_back(file);
        prompter.saveAnswers.push_back(QDir(dir.path()).filePath(QStringLiteral("plot")));
        diaCAD dialog(session, prompter, cad, {}, nullptr);
        dialog.OKButton_Click();
        QVERIFY(QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("plot.dxf"))));
        QCOMPARE(session.tables.cadPointTable.at(3, 1).toText(), QStringLiteral("130.000"));
    }

    // A file whose first line is no point (the setting-out's list with its header row) plots nothing
    // and says so, without asking for a drawing; lines after the last point are told after the plot.
    void whatIsNotPlottedIsTold() {
        QTemporaryDir dir;
        Session session;
        ScriptedPrompter prompter;
        const QString file = QDir(dir.path()).filePath(QStringLiteral("list.txt"));
        QVERIFY(writeGbkLines(file, QStringList{QStringLiteral("序号,      X坐标,      Y坐标")} + lines())
                    .isEmpty());
        prompter.openAnswers.push_back(file);
        CadSession cad(prompter);
        {
            diaCAD dialog(session, prompter, cad, {}, nullptr);
            dialog.OKButton_Click();
        }
        QCOMPARE(prompter.messageTexts(),
                 QStringList{QStringLiteral("没有可展绘的点：第1行的X坐标为0或不是数字")});
        QVERIFY(cad.acadspace().isEmpty());
        QCOMPARE(prompter.saveRequests.size(), size_t(0));

        prompter.messages.clear();
        prompter.saveAnswers.push_back(QDir(dir.path()).filePath(QStringLiteral("plot.dxf")));
        diaCAD dialog(session, prompter, cad, lines() << QString() << lines().first(), nullptr);
        dialog.Option2->setChecked(true);
        dialog.OKButton_Click();
        QCOMPARE(prompter.messageTexts(),
                 QStringList{QStringLiteral("第4行是空行，展点到此为止，其后有1行未展绘")});
        QVERIFY(!cad.acadspace().isEmpty());
    }

    // A saved result file with an X of 1e308 plots the points before that line and names it: the
    // drawing's extents stay finite. Before, the point was plotted and the drawing held
    // POINT (498838.442, 1e+308) and $EXTMAX 1e+308.
    void aResultFileWithAnXBeyondTheBoundPlotsTheLinesBeforeItAndNamesIt() {
        QTemporaryDir dir;
        Session session;
        ScriptedPrompter prompter;
        const QString file = QDir(dir.path()).filePath(QStringLiteral("forward.txt"));
        QStringList saved = lines();
        saved[2] = QStringLiteral("3,1e308,498838.442,53.000,130.000,-3.500");
        QVERIFY(writeGbkLines(file, saved << QString()).isEmpty());
        const QString drawing = QDir(dir.path()).filePath(QStringLiteral("plot.dxf"));
        prompter.openAnswers.push_back(file);
        prompter.saveAnswers.push_back(drawing);
        CadSession cad(prompter);
        diaCAD dialog(session, prompter, cad, {}, nullptr);
        dialog.cheZuobiao->setChecked(true);
        dialog.cheGaocheng->setChecked(true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
        QCOMPARE(prompter.messageTexts(),
                 QStringList{QStringLiteral("第3行的X坐标“1e308”超出可用的范围（绝对值不大于100000000），"
                                            "展点到此为止，其后有1行未展绘")});
        const test::DxfReadBack back = test::readDxfBack(drawing);
        QVERIFY2(back.ok, qPrintable(back.error));
        QVERIFY2(back.faults().isEmpty(), qPrintable(back.faults().join(u'\n')));
        QCOMPARE(back.count(QStringLiteral("POINT")), 2);
        for (const QPointF& corner : {back.extMin, back.extMax}) {
            QVERIFY(std::isfinite(corner.x()) && std::isfinite(corner.y()));
            QVERIFY2(std::fabs(corner.x()) < 1e7 && std::fabs(corner.y()) < 1e7,
                     qPrintable(QStringLiteral("%1, %2").arg(corner.x()).arg(corner.y())));
        }
    }

    // Each plot names its file in the status bar. A second plot asks whether to add to the run's
    // drawing ("是") or to start a new drawing file ("否", the save dialog again).
    void eachPlotNamesItsFileAndASecondPlotAsks() {
        PlotRun run;
        const QString first = run.file("first.dxf");
        const QString second = run.file("second.dxf");
        run.prompter.saveAnswers.push_back(first);
        run.plotCurrentPoints(lines());
        QCOMPARE(run.status, QStringList({savedStatus(first)}));
        QCOMPARE(run.prompter.messages.size(), size_t(0));

        run.prompter.messageAnswers.push_back(MessageAnswer::Yes);
        run.plotCurrentPoints(lines());
        QCOMPARE(run.prompter.messages.size(), size_t(1));
        QCOMPARE(run.prompter.messages[0].title, QStringLiteral("保存CAD图形"));
        QCOMPARE(run.prompter.messages[0].buttons, MessageButtons::YesNoCancel);
        QCOMPARE(run.prompter.saveRequests.size(), size_t(1));
        QCOMPARE(run.pointsInDrawing(), 6);
        QCOMPARE(run.status, QStringList({savedStatus(first), savedStatus(first)}));
        const QByteArray firstFile = bytesOf(first);

        run.prompter.messageAnswers.push_back(MessageAnswer::No);
        run.prompter.saveAnswers.push_back(second);
        run.plotCurrentPoints(lines());
        QCOMPARE(run.prompter.saveRequests.size(), size_t(2));
        QCOMPARE(run.pointsInDrawing(), 3);
        QCOMPARE(run.cad.filePath(), second);
        QVERIFY(QFileInfo::exists(second));
        QCOMPARE(bytesOf(first), firstFile);
        QCOMPARE(run.status.last(), savedStatus(second));
    }

    // A save that fails part-way (the file grows past what the process may write, as on a full disk)
    // keeps the drawing that was there, leaves no temporary file and says why.
    void aPlotThatCannotBeSavedKeepsTheOldDrawing() {
        PlotRun run;
        const QString path = run.file("points.dxf");
        run.prompter.saveAnswers.push_back(path);
        run.plotCurrentPoints(lines());
        const QByteArray before = bytesOf(path);
        QVERIFY(before.size() > 1000);
        {
            test::FileSizeLimit limit(static_cast<rlim_t>(before.size()) + 50); // three more points need more
            QVERIFY(limit.ok());
            run.plotCurrentPoints(lines());
        }
        QCOMPARE(bytesOf(path), before);
        QCOMPARE(QDir(run.dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList({QStringLiteral("points.dxf")}));
        QVERIFY(!run.prompter.messages.empty());
        QCOMPARE(run.prompter.messages.back().title, QStringLiteral("展点到CAD"));
        QCOMPARE(run.prompter.messages.back().text,
                 QStringLiteral("无法保存文件：%1（文件太大）").arg(QDir::toNativeSeparators(path)));
        QCOMPARE(run.status, QStringList({savedStatus(path)}));
        QCOMPARE(run.pointsInDrawing(), 3); // the drawing is what its file holds
    }

    // 字高 given nan, inf, 1e308 or a number with text after it (tests/RefusedNumberTexts.h): a message
    // naming the box and the text, nothing drawn, the focus back in the box and the dialog open.
    // Before, nan read 0 ("字高必须大于0"), 1e308 drew its texts 32767 high and "3,5" drew them 3 high.
    void aTextHeightTheRuleRefusesIsNamedWithItsBox() {
        for (const test::RefusedNumberText& refused : test::refusedNumberTexts()) {
            Session session;
            ScriptedPrompter prompter;
            CadSession cad(prompter);
            diaCAD dialog(session, prompter, cad, lines(), nullptr);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            QTest::mouseClick(dialog.Option2, Qt::LeftButton);
            const QString& typed = refused.typed;
            dialog.Text1->clear();
            QTest::keyClicks(dialog.Text1, typed);
            QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
            QCOMPARE(prompter.messageTexts(),
                     QStringList{test::refusedNumberMessage(QStringLiteral("字高"), refused)});
            QVERIFY(cad.acadspace().isEmpty());
            QCOMPARE(prompter.saveRequests.size(), size_t(0));
            QVERIFY(dialog.isVisible());
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.Text1));
        }
    }

    void aTextHeightOfZeroIsRefusedBeforeDrawing() {
        Session session;
        ScriptedPrompter prompter;
        CadSession cad(prompter);
        diaCAD dialog(session, prompter, cad, lines(), nullptr);
        dialog.Option2->setChecked(true);
        dialog.Text1->setText(QStringLiteral("0.4"));
        dialog.OKButton_Click();
        QCOMPARE(prompter.messages.size(), size_t(1));
        QCOMPARE(prompter.messages[0].text, QStringLiteral("字高必须大于0"));
        QVERIFY(cad.acadspace().isEmpty());
        QVERIFY(dialog.result() != int(QDialog::Accepted));
    }

    // The colour lists' swatches are drawn once for the run: a second opening of the dialog shows the
    // same icons, not new ones that Qt would cache once more.
    void swatchesAreDrawnOnce() {
        Session session;
        ScriptedPrompter prompter;
        CadSession cad(prompter);
        QList<qint64> first;
        for (int opening = 0; opening < 2; ++opening) {
            diaCAD dialog(session, prompter, cad, {}, nullptr);
            QList<qint64> keys;
            for (const QComboBox* colours : dialog.ImageCombo)
                for (int i = 0; i < colours->count(); ++i)
                    keys << colours->itemIcon(i).cacheKey();
            QVERIFY(!keys.isEmpty());
            if (opening == 0)
                first = keys;
            else
                QCOMPARE(keys, first);
        }
    }
};

QTEST_MAIN(PointPlotDialogTest)
#include "PointPlotDialogTest.moc"
