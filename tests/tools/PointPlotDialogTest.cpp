// The point-plot dialog diaCAD under the offscreen platform: its start state, a plot of the forward
// window's points into its drawing, the file source, and the checks before drawing.

#include "platform/CadSession.h"
#include "platform/ScriptedPrompter.h"
#include "state/Session.h"
#include "state/TextFile.h"
#include "tools/windows/diaCAD.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace ostrel;

class PointPlotDialogTest : public QObject {
    Q_OBJECT

    QStringList lines() const {
        return {QStringLiteral("1,1010.000,2001.000,51.000,110.000,-3.500"),
                QStringLiteral("2,1020.000,2002.000,52.000,120.000,-3.500"),
                QStringLiteral("3,1030.000,2003.000,53.000,130.000,-3.500")};
    }

private slots:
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
