// A list whose rows all take the size of its widest row, against the same list sized row by row:
// every line shows whole when scrolled to, as wide as its text is laid out (tab stops and kerning
// included), and the rows and the scroll range are those of the list sized row by row.

#include "platform/UniformListRows.h"
#include "ListShowsWhole.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTextOption>

#include <utility>

using namespace ostrel;

namespace {

// A list of `lines` shown at a size that needs a horizontal scroll bar for the longer lines.
void showList(QListWidget& list, const QStringList& lines) {
    list.resize(60, 200);
    list.addItems(lines);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QCoreApplication::processEvents();
}

// Lines of figures, blanks and punctuation, all of one length but of different characters: which
// is the widest depends on their characters' advances and kerning.
QStringList figureLines() {
    const QString characters = QStringLiteral("0123456789,.-+ :/()*=");
    QStringList lines;
    for (int k = 1; k <= 60; ++k) {
        QString line;
        for (int i = 0; i < 24; ++i)
            line += characters[(i * k + k * k + i) % characters.size()];
        lines << line;
    }
    return lines;
}

// Lines of a point file with a remark, all alike: the case where every bound but one ties.
QStringList remarkedPointLines(int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("P%1,3401234.567,512345.678,405.123,拱顶测点").arg(1000 + i);
    return lines;
}

// The line of `lines` with the most characters, and the one drawn widest (tab stops and kerning).
std::pair<QString, QString> longestAndWidest(const QStringList& lines, const QFont& font) {
    const QFontMetricsF metrics(font);
    QString longest = lines.front(), widest = lines.front();
    for (const QString& line : lines) {
        if (line.size() > longest.size())
            longest = line;
        if (metrics.horizontalAdvance(line, QTextOption()) > metrics.horizontalAdvance(widest, QTextOption()))
            widest = line;
    }
    return {longest, widest};
}

// Compares the list with one sized row by row: the same scroll range, the same row rectangles.
void compareWithRowByRow(QListWidget& list, QListWidget& sizedRowByRow) {
    QCoreApplication::processEvents();
    QCOMPARE(list.horizontalScrollBar()->maximum(), sizedRowByRow.horizontalScrollBar()->maximum());
    QCOMPARE(list.count(), sizedRowByRow.count());
    for (int row = 0; row < list.count(); ++row)
        QCOMPARE(list.visualItemRect(list.item(row)), sizedRowByRow.visualItemRect(sizedRowByRow.item(row)));
    const QString notWhole = test::lineNotShownWhole(&list);
    QVERIFY2(notWhole.isEmpty(), qPrintable(notWhole));
}

} // namespace

class UniformListRowsTest : public QObject {
    Q_OBJECT

private slots:
    // The program's font, as its start sets it.
    void initTestCase() { QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9)); }

    void everyLineShowsWholeAsInAListSizedRowByRow_data() {
        QTest::addColumn<QStringList>("lines");
        // A tab runs to the next tab stop: the header is far wider than its characters' advances.
        QTest::newRow("tab-separated header")
            << QStringList{QStringLiteral("点号\tX坐标\tY坐标\tZ坐标\t备注"),
                           QStringLiteral("1,3401234.567,512345.678,405.123")};
        // Kerning draws these letters together: the sum of their advances ranks them wider than the
        // capitals below, which are wider as laid out.
        QTest::newRow("kerned letters and wider capitals") << QStringList{
            QStringLiteral("1,0,0,0,To Te Ty Wa Yo LT P. F. V."), QStringLiteral("2,0,0,0,HHHHHHHHHHHHHHH")};
        // Blanks at the end of a line take their room as laid out.
        QTest::newRow("blanks at the end") << QStringList{QStringLiteral("1,100.5,200.5,3.5              "),
                                                          QStringLiteral("1,100.5,200.5,3.55")};
        QTest::newRow("blanks at the start")
            << QStringList{QStringLiteral("1,100.5,200.5,3.5"), QStringLiteral("    1,100.5,200.5,3.5")};
        QTest::newRow("figures") << figureLines();
        QTest::newRow("figures and a Chinese remark")
            << figureLines() + QStringList{QStringLiteral("7,1.000,2.000,3.000,拱顶")};
    }

    void everyLineShowsWholeAsInAListSizedRowByRow() {
        QFETCH(QStringList, lines);
        QListWidget list;
        sizeRowsByTheWidest(&list);
        showList(list, lines);
        QListWidget sizedRowByRow;
        showList(sizedRowByRow, lines);
        compareWithRowByRow(list, sizedRowByRow);
    }

    // Lines whose widest by pixels is not the one with the most characters: letters, Chinese, tabs
    // and kerning pairs each make the difference once.
    void theWidestLineIsNeverCut_data() {
        QTest::addColumn<QStringList>("lines");
        const QString remark = QStringLiteral("P1234,3401234.567,512345.678,405.123,拱顶测点");
        QTest::newRow("Chinese wider than more figures")
            << QStringList{QStringLiteral("1,3401234.567,512345.678,405.123,12345"),
                           QStringLiteral("2,3401234.567,512345.678,405.123,拱顶测"),
                           QStringLiteral("3,3401234.567,512345.678,405.1")};
        QTest::newRow("capitals wider than more narrow letters")
            << QStringList{QStringLiteral("1,0,0,0,illlliiijjjjfffff"), QStringLiteral("2,0,0,0,WMWMWMWM")};
        QTest::newRow("a tab wider than a long line")
            << QStringList{QStringLiteral("1,3401234.5"), QStringLiteral("点\t1")};
        QTest::newRow("tabs near a tab stop")
            << QStringList{QStringLiteral("11111111111\t1"), QStringLiteral("111111111111\t1"),
                           QStringLiteral("1111111111.\t1"), QStringLiteral("1111111111111111111111")};
        QTest::newRow("kerned pairs narrower than unkerned")
            << QStringList{QStringLiteral("1,AVAVAVAVTo.Yo.Ty.Wa"), QStringLiteral("1,HHHHHHHHHHHHHHH")};
        QTest::newRow("kerning dropped after Chinese") << QStringList{
            QStringLiteral("拱.T.T.T.T.T.T.T.T.T\"A\"A"), QStringLiteral("T.T.T.T.T.T.T.T.T.T\"A\"A.")};
        QTest::newRow("ligatures and an overhang at the end") << QStringList{
            QStringLiteral("1,0,0,0,office,affix,ff"), QStringLiteral("1,0,0,0,offlce,afflx,f.f"),
            QStringLiteral("1,0,0,0,iiiiii,iiiii,iiiii")};
        QTest::newRow("letters beyond ASCII")
            << QStringList{QStringLiteral("1,0,0,0,WÉWÉ"), QStringLiteral("1,0,0,0,ii,ii,i")};
        QStringList alike = remarkedPointLines(400);
        alike[250] = remark + QStringLiteral("点");
        alike[300] = QStringLiteral("P1234,3401234.567,512345.678,405.123,1234567");
        QTest::newRow("one wider among many alike") << alike;
    }

    void theWidestLineIsNeverCut() {
        QFETCH(QStringList, lines);
        const auto [longest, widest] = longestAndWidest(lines, QApplication::font());
        QVERIFY2(longest != widest, "the table's lines must make the longest and the widest differ");
        QListWidget list;
        sizeRowsByTheWidest(&list);
        showList(list, lines);
        QListWidget sizedRowByRow;
        showList(sizedRowByRow, lines);
        compareWithRowByRow(list, sizedRowByRow);
    }

    // The widest row is found again after each change of the list: a line added, a line changed,
    // the widest line taken out, the list filled anew.
    void theRowsFollowEveryChangeOfTheList() {
        QListWidget list;
        sizeRowsByTheWidest(&list);
        QListWidget sizedRowByRow;
        const QStringList lines = remarkedPointLines(50);
        showList(list, lines);
        showList(sizedRowByRow, lines);
        compareWithRowByRow(list, sizedRowByRow);

        for (QListWidget* l : {&list, &sizedRowByRow})
            l->addItem(QStringLiteral("P9999,3401234.567,512345.678,405.123,拱顶测点\t备注"));
        compareWithRowByRow(list, sizedRowByRow);

        for (QListWidget* l : {&list, &sizedRowByRow})
            l->item(10)->setText(QStringLiteral("P1010,3401234.567,512345.678,405.123,拱顶测点\t备注\t拱顶"));
        compareWithRowByRow(list, sizedRowByRow);

        for (QListWidget* l : {&list, &sizedRowByRow})
            delete l->takeItem(10);
        compareWithRowByRow(list, sizedRowByRow);

        for (QListWidget* l : {&list, &sizedRowByRow}) {
            l->clear();
            l->addItems({QStringLiteral("1,2,3"), QStringLiteral("4,5,6")});
        }
        compareWithRowByRow(list, sizedRowByRow);
    }
};

QTEST_MAIN(UniformListRowsTest)
#include "UniformListRowsTest.moc"
