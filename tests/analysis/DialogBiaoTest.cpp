// DialogBiao: what its buttons and its closing do to the annotation options.

#include "analysis/windows/DialogBiao.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace ostrel {

// The dialog writes its results back into the AnnotationOptions it is given, so each test checks
// that object after a button or a close.
class DialogBiaoTest : public QObject {
    Q_OBJECT
private slots:
    // A new dialog checks interval option 1, style option 7 and option 10, the same as the load
    // values "1" and "7".
    void startsWithTheLoadValues() {
        AnnotationOptions options;
        DialogBiao dialog(options);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("标注"));
        QVERIFY(dialog.option(1)->isChecked());
        QVERIFY(dialog.option(7)->isChecked());
        QVERIFY(dialog.option(10)->isChecked());
        QCOMPARE(dialog.option(2)->text(), QStringLiteral("隔一点标注"));
        QCOMPARE(dialog.option(9)->text(), QStringLiteral("标注点号"));
    }

    // Checking option 3 clears option 1, and checking 8 and 9 leaves 10 unchecked, so each frame
    // keeps one choice. OK copies 3 and 8 into the labels, sets Option9 and hides the dialog.
    void okTakesIntervalStyleAndNumbers() {
        AnnotationOptions options;
        DialogBiao dialog(options);
        dialog.show();
        dialog.option(3)->setChecked(true);
        dialog.option(8)->setChecked(true);
        dialog.option(9)->setChecked(true);
        QVERIFY(dialog.option(10)->isChecked() == false); // the frames are separate groups
        QVERIFY(dialog.option(1)->isChecked() == false);
        dialog.OKButton->click();
        QVERIFY(dialog.isHidden());
        QCOMPARE(options.Label1, QStringLiteral("3"));
        QCOMPARE(options.Label2, QStringLiteral("8"));
        QVERIFY(options.Option9);
    }

    // Cancel leaves the labels at "1" and "7", but keeps Option9 and the selected interval 5.
    // showOptions checks option 5 again when the dialog is reopened, and OK then gives "5".
    void cancelKeepsTheLabelsButTheSelection() {
        AnnotationOptions options;
        DialogBiao dialog(options);
        dialog.show();
        dialog.option(5)->setChecked(true);
        dialog.option(9)->setChecked(true);
        dialog.CancelButton->click();
        QCOMPARE(options.Label1, QStringLiteral("1"));
        QCOMPARE(options.Label2, QStringLiteral("7"));
        QVERIFY(options.Option9);              // point numbers take effect at the next drawing
        QCOMPARE(options.selectedInterval, 5); // taken by the next OK
        dialog.show();
        dialog.showOptions();
        QVERIFY(dialog.option(5)->isChecked());
        dialog.OKButton->click();
        QCOMPARE(options.Label1, QStringLiteral("5"));
    }

    // Although the dialog opens with interval 4 and style 8, closing it without a button sets the
    // labels to "1" and "7" and clears Option9.
    void closingOtherwiseReturnsToTheLoadValues() {
        AnnotationOptions options;
        options.selectedInterval = 4;
        options.Label1 = QStringLiteral("4");
        options.selectedStyle = 8;
        options.Label2 = QStringLiteral("8");
        DialogBiao dialog(options);
        QVERIFY(dialog.option(4)->isChecked());
        dialog.show();
        dialog.close();
        QCOMPARE(options.Label1, QStringLiteral("1"));
        QCOMPARE(options.Label2, QStringLiteral("7"));
        QVERIFY(!options.Option9);
    }
};

} // namespace ostrel

// QTEST_MAIN supplies the main function that runs every private slot. The .moc include provides
// the meta-object code that the Q_OBJECT test class in this file needs.
QTEST_MAIN(ostrel::DialogBiaoTest)
#include "DialogBiaoTest.moc"
