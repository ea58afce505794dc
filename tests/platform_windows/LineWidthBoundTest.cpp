// The bound of a line's laid-out width: never below the width a layout gives the line, whatever
// its letters, figures, Chinese, punctuation and tabs; equal to it for lines of printable ASCII
// (so that lines alike rank as they are drawn, and a fill lays out only one of them); no bound for
// a line whose characters are shaped with their neighbours.

#include "platform/LineWidthBound.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTest>

using namespace ostrel;

namespace {

// `count` lines of 1 to `longest` characters drawn from `alphabet`, the same at every run.
QStringList linesOf(const QString& alphabet, int count, int longest, quint32 seed) {
    QRandomGenerator random(seed);
    QStringList lines;
    for (int k = 0; k < count; ++k) {
        QString line;
        for (int i = 0, n = 1 + random.bounded(longest); i < n; ++i)
            line += alphabet[random.bounded(static_cast<int>(alphabet.size()))];
        lines << line;
    }
    return lines;
}

const QString kAscii =
    QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789,.-+ :/()*=;!?\"'");

// Shows a line with its tabs visible.
QByteArray shown(const QString& line) {
    return QString(line).replace(u'\t', QStringLiteral("<TAB>")).toUtf8();
}

} // namespace

class LineWidthBoundTest : public QObject {
    Q_OBJECT

private slots:
    void neverBelowTheLaidOutWidth_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QStringList>("lines");
        const QString sans = QStringLiteral("Noto Sans CJK SC");
        const QString serif = QStringLiteral("Noto Serif CJK SC");
        // Each made once by hand: kerning lost between the runs of a layout after Chinese ("拱.T"),
        // ligatures of three letters ("ffi", "fff") and the kerning of a ligature ("ff:"), the overhang
        // of the last glyph ("f" at the end, after a word), tab stops just past a position.
        const QStringList made = {QStringLiteral("拱.T.T.T.T.T"),
                                  QStringLiteral("点,\"A\"A"),
                                  QStringLiteral("1,0,0,0,office,affix,ff"),
                                  QStringLiteral("xffffff"),
                                  QStringLiteral("aff:ff."),
                                  QStringLiteral("1,0,0,0,f"),
                                  QStringLiteral("Rg*BlpG(/"),
                                  QStringLiteral("111111111111\t1"),
                                  QStringLiteral("11111111111\t1"),
                                  QStringLiteral("1111111111.\t1"),
                                  QStringLiteral("P1,3401234.567,512345.678,405.123,拱顶测点"),
                                  QStringLiteral("点号\tX坐标\tY坐标\tZ坐标\t备注"),
                                  QStringLiteral("   1,2,3   "),
                                  QString()};
        for (const QString& family : {sans, serif}) {
            QTest::addRow("%s, made", qPrintable(family)) << family << made;
            QTest::addRow("%s, ASCII", qPrintable(family)) << family << linesOf(kAscii, 3000, 30, 7);
            QTest::addRow("%s, with Chinese and tabs", qPrintable(family))
                << family << linesOf(kAscii + QStringLiteral("拱顶测点，。°±×\t\t"), 3000, 30, 11);
            QTest::addRow("%s, ligatures and kerning", qPrintable(family))
                << family << linesOf(QStringLiteral("TVAWYfilL0.,:\"\t拱"), 3000, 12, 13);
        }
    }

    void neverBelowTheLaidOutWidth() {
        QFETCH(QString, family);
        QFETCH(QStringList, lines);
        const QFont font(family, 9);
        LineWidthBound bound(font);
        for (const QString& line : lines) {
            const std::optional<qreal> b = bound.of(line);
            QVERIFY2(b, shown(line).constData());
            const qreal laidOut = laidOutLineWidth(line, font);
            QVERIFY2(
                *b >= laidOut,
                shown(line + QStringLiteral(": bound %1, laid out %2").arg(*b).arg(laidOut)).constData());
        }
    }

    // Lines of printable ASCII are ranked as they are drawn: the bound is their laid-out width.
    void equalToTheLaidOutWidthForAscii() {
        const QFont font(QStringLiteral("Noto Sans CJK SC"), 9);
        LineWidthBound bound(font);
        for (const QString& line : linesOf(kAscii, 3000, 40, 17))
            QCOMPARE(bound.of(line).value_or(-1), laidOutLineWidth(line, font));
    }

    void noBoundForCharactersShapedWithTheirNeighbours() {
        LineWidthBound bound(QFont(QStringLiteral("Noto Sans CJK SC"), 9));
        for (const QString& line : {QStringLiteral("1,0,0,0,café"), QStringLiteral("1,0,0,0,مرحبا"),
                                    QStringLiteral("1,0,0,0,e\u0301"), QStringLiteral("1,0,0,0,\U0001F600"),
                                    QStringLiteral("1,0\n0"), QStringLiteral("1,0\u20280")})
            QVERIFY2(!bound.of(line), shown(line).constData());
    }
};

QTEST_MAIN(LineWidthBoundTest)
#include "LineWidthBoundTest.moc"
