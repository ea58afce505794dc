// A list whose rows all take the size of its widest row, against the same list sized row by row:
// every line shows whole when scrolled to, as wide as its text is laid out (tab stops and kerning
// included), and the rows and the scroll range are those of the list sized row by row.

#include "platform/UniformListRows.h"
#include "ListShowsWhole.h"

#include <QApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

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

        QCOMPARE(list.horizontalScrollBar()->maximum(), sizedRowByRow.horizontalScrollBar()->maximum());
        for (int row = 0; row < lines.size(); ++row)
            QCOMPARE(list.visualItemRect(list.item(row)),
                     sizedRowByRow.visualItemRect(sizedRowByRow.item(row)));
        const QString notWhole = test::lineNotShownWhole(&list);
        QVERIFY2(notWhole.isEmpty(), qPrintable(notWhole));
    }
};

QTEST_MAIN(UniformListRowsTest)
#include "UniformListRowsTest.moc"
