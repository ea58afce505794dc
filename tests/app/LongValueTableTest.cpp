// A value table longer than one A4 page, through the main window on the bundled sample: the blast
// holes at K13+500 at a spacing of 0.1 m (312 holes) are handed to the import, selected and analysed.
// The table on the screen shows every point and the summary on pages that scroll by the keys, on the
// window of a small screen; the printed table holds every point once and the summary after the last.
// Before, both showed the points that fitted on one page and neither the rest nor the summary.

#include "SampleProject.h"

#include "../analysis/RecordingPaintDevice.h"
#include "../output/PdfPrintDialog.h"
#include "../output/PdfText.h"

#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "app/SheetView.h"
#include "app/ValueTableView.h"
#include "output/PrintCommands.h"
#include "platform/ScriptedPrompter.h"
#include "section/windows/Dialogxiancha.h"
#include "state/Session.h"
#include "tools/windows/paokong.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <map>

using namespace ostrel;

namespace {

constexpr int kHoles = 312;

// Texts at x 24 and 110 mm of a page are the point numbers of the table's two halves.
bool inNumberColumn(double xMm) {
    return std::abs(xMm - 24) < 1.5 || std::abs(xMm - 110) < 1.5;
}

} // namespace

class LongValueTableTest : public QObject {
    Q_OBJECT

    SampleProject root_;
    Session session_;
    ScriptedPrompter prompter_;
    std::unique_ptr<form1> window_;

private slots:
    // The window of a 1366 x 768 screen, and the section of the holes analysed.
    void initTestCase() {
        QVERIFY(root_.copy());
        window_ = std::make_unique<form1>(session_, prompter_);
        form1& window = *window_;
        QVERIFY(showSample(window, root_, QSize(1366, 700)));
        clickNode(window, kSampleRoute);
        clickNode(window, kSampleDesign);

        window.commands->ToolbarH_ButtonClick(21);
        auto* holes = window.findChild<paokong*>();
        QVERIFY(holes);
        holes->seed = 47;
        holes->Text1->setText(QStringLiteral("13500"));
        holes->Text2->setText(QStringLiteral("0.1"));
        holes->Text3->setText(QStringLiteral("0.05"));
        holes->OKButton->click();
        QCOMPARE(prompter_.messageTexts(), QStringList());
        QCOMPARE(holes->List1->count(), kHoles);
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<Dialogxiancha*>(QApplication::activeModalWidget()))
                dialog->OKButton->click();
        });
        holes->dao_Click();
        holes->close();
        QCOMPARE(prompter_.messageTexts(), QStringList());

        clickNode(window, QStringLiteral("duanmianK13+500.000"));
        analyse(window);
        QCOMPARE(prompter_.messageTexts(), QStringList());
        QVERIFY(session_.tables.holdsAnalysis());
        QCOMPARE(session_.tables.resultTable.at(kHoles, 5).toText(), QString::number(kHoles));
        QVERIFY(session_.state.str2.isSet());
    }

    void cleanupTestCase() { window_.reset(); }

    void theScreenShowsEveryPointAndTheSummaryOnPagesThatScroll() {
        form1& window = *window_;
        window.activateWindow(); // back from the blast-hole window
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.commands->menuItem(QStringLiteral("kanbiao"))->trigger();
        QVERIFY(window.Picture3->isVisible());
        ValueTableView* area = window.tableArea;
        QVERIFY(area->pageCount() > 1);
        const int pageHeight = area->height();
        QCOMPARE(window.Picture3->height(),
                 area->pageCount() * pageHeight + (area->pageCount() - 1) * ValueTableView::kPageGap);
        QVERIFY2(area->geometry().right() < window.Picture2->width(), "the scroll bar is in the pane");

        // Every point once, and the summary and the sign-off after the last.
        test::RecordingPaintDevice device(window.Picture3->width(), window.Picture3->height());
        window.Picture3->render(&device);
        const double pixelsPerMm = window.Picture3->width() / 210.0;
        std::map<int, int> shown;
        double lastPointY = 0, summaryY = -1, signOffY = -1;
        for (const test::RecordedText& t : device.texts()) {
            if (inNumberColumn(t.baselineStart.x() / pixelsPerMm) && t.text.toInt() > 0 &&
                t.font == device.findText(QStringLiteral("1"))->font) {
                ++shown[t.text.toInt()];
                lastPointY = std::max(lastPointY, t.baselineStart.y());
            }
            if (t.text.startsWith(QStringLiteral("测量面积:")))
                summaryY = t.baselineStart.y();
            if (t.text == window.titleBlock.Text10)
                signOffY = t.baselineStart.y();
        }
        QCOMPARE(int(shown.size()), kHoles);
        QCOMPARE(shown.begin()->first, 1);
        QCOMPARE(shown.rbegin()->first, kHoles);
        QVERIFY(std::all_of(shown.begin(), shown.end(), [](const auto& n) { return n.second == 1; }));
        QVERIFY(summaryY > lastPointY);
        QVERIFY(signOffY > summaryY);
        QCOMPARE(device.findText(QStringLiteral("测量面积:") + session_.state.str2.toText() +
                                 QStringLiteral("平方米")) != nullptr,
                 true);

        // The keys scroll it, and End brings the summary into the box.
        QVERIFY(window.Combo2->hasFocus());
        QScrollBar* bar = area->verticalScrollBar();
        QCOMPARE(bar->value(), 0);
        QTest::keyClick(window.Combo2, Qt::Key_Down);
        QVERIFY(bar->value() > 0);
        QTest::keyClick(window.Combo2, Qt::Key_Home);
        QCOMPARE(bar->value(), 0);
        const int pageStep = pageHeight + ValueTableView::kPageGap;
        QTest::keyClick(window.Combo2, Qt::Key_PageDown);
        QCOMPARE(bar->value(), pageStep); // the second page at the box's top
        QTest::keyClick(window.Combo2, Qt::Key_Down);
        QTest::keyClick(window.Combo2, Qt::Key_PageUp);
        QCOMPARE(bar->value(), pageStep);
        QTest::keyClick(window.Combo2, Qt::Key_PageUp);
        QCOMPARE(bar->value(), 0);
        QTest::keyClick(window.Combo2, Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(signOffY > bar->value() && signOffY < bar->value() + area->viewport()->height());
        QTest::keyClick(window.Combo2, Qt::Key_Home);

        // A double click goes back to the sheet, whose arrow keys zoom it again.
        QTest::mouseDClick(window.Picture3, Qt::LeftButton);
        QVERIFY(window.Picture3->isHidden());
        QVERIFY(!area->isVisible());
        QVERIFY(window.Picture1->isVisible());
    }

    void thePrintHoldsEveryPointOnceAndTheSummaryAfterTheLast() {
        form1& window = *window_;
        QTemporaryDir folder;
        test::PdfPrintDialog dialog(folder.path());
        Pbiao_Click(window.session(), window.titleBlock, dialog, prompter_, dialog.view());
        QCOMPARE(prompter_.messageTexts(), QStringList());
        const int pages = test::pdfInfo(dialog.documentPath(1)).pages;
        QVERIFY(pages > 1);
        const std::vector<test::PdfWord> words = test::pdfWords(dialog.documentPath(1));
        std::map<int, int> printed;
        std::pair<int, double> lastPoint{0, 0}; // page, y
        for (const test::PdfWord& w : words) {
            if (!inNumberColumn(w.xMin) || w.yMin < 45 || w.yMin > 285 || w.text.toInt() <= 0)
                continue;
            ++printed[w.text.toInt()];
            lastPoint = std::max(lastPoint, {w.page, w.yMin});
        }
        QCOMPARE(int(printed.size()), kHoles);
        QCOMPARE(printed.rbegin()->first, kHoles);
        QVERIFY(std::all_of(printed.begin(), printed.end(), [](const auto& n) { return n.second == 1; }));
        for (const QString& text :
             {QStringLiteral("标准面积:") + session_.state.str4.toText() + QStringLiteral("平方米"),
              QStringLiteral("测量面积:") + session_.state.str2.toText() + QStringLiteral("平方米"),
              QStringLiteral("最大超挖:") + session_.state.str3.toText() + QStringLiteral("米"),
              QStringLiteral("最大欠挖:") + session_.state.str5.toText() + QStringLiteral("米")}) {
            const test::PdfWord* w = test::findWord(words, text);
            QVERIFY2(w, qPrintable(text));
            QCOMPARE(w->page, pages);
            QVERIFY(std::pair(w->page, w->yMin) > lastPoint);
        }
        for (int page = 1; page <= pages; ++page) {
            int heads = 0;
            for (const test::PdfWord& w : words)
                heads += w.page == page && (w.text == QStringLiteral("设计半径") ||
                                            w.text == QStringLiteral("断面桩号:K13+500.000"));
            QCOMPARE(heads, 3);
        }
    }

    // A section that fits one page: the table is the box of one page, as the sheet is, with no scroll
    // bar and no page number.
    void aTableOfOnePageIsTheSheetsBox() {
        form1& window = *window_;
        clickNode(window, QStringLiteral("duanmianK12+850.000"));
        analyse(window);
        QCOMPARE(prompter_.messageTexts(), QStringList());
        window.commands->menuItem(QStringLiteral("kanbiao"))->trigger();
        ValueTableView* area = window.tableArea;
        QCOMPARE(area->pageCount(), 1);
        QCOMPARE(area->geometry(), window.Picture1->geometry());
        QCOMPARE(window.Picture3->geometry(), QRect(QPoint(0, 0), area->size()));
        QTRY_VERIFY(!area->verticalScrollBar()->isVisible());
        test::RecordingPaintDevice device(window.Picture3->width(), window.Picture3->height());
        window.Picture3->render(&device);
        QVERIFY(device.findText(window.titleBlock.Text10));
        for (const test::RecordedText& t : device.texts())
            QVERIFY2(!t.text.startsWith(QStringLiteral("第")), qPrintable(t.text));
    }
};

QTEST_MAIN(LongValueTableTest)
#include "LongValueTableTest.moc"
