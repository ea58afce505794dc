// The result lists of the computation windows, run as the surveyor runs them in a window narrower
// than their lines: every line shows whole when scrolled to, a longer line before a shorter last one
// included.

#include "../platform_windows/ListShowsWhole.h"
#include "FieldToolFixture.h"
#include "ForwardTestSupport.h"

#include "route/RouteFile.h"
#include "state/TextFile.h"
#include "tools/windows/fangyang.h"
#include "tools/windows/fansuan.h"
#include "tools/windows/zhengsuan.h"

#include <QAction>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace ostrel;

namespace {

// Shows the window at its narrowest; false if it did not appear.
[[nodiscard]] bool showNarrow(QWidget& window) {
    window.resize(1, 400);
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

// Whether the list's widest line is wider than the list shows, so that it must be scrolled to.
bool needsScrolling(const QListWidget* list) {
    const QFontMetricsF metrics(list->font());
    qreal widest = 0;
    for (int row = 0; row < list->count(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(list->item(row)->text()));
    return widest > list->viewport()->width();
}

} // namespace

class ResultListRowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<fieldtest::FieldToolFolder> folder_;
    OriginOverride dingwei_;

    Session& session() { return folder_->session; }
    ScriptedPrompter& prompter() { return folder_->prompter; }

    QString writePointFile(const QStringList& lines) {
        const QString path = folder_->root() + QStringLiteral("/points.txt");
        return writeGbkLines(path, lines).isEmpty() ? path : QString();
    }

    void checkShownWhole(QListWidget* list) {
        QVERIFY(list->count() > 1);
        QVERIFY2(needsScrolling(list), "the lines fit the list without scrolling");
        const QString notWhole = test::lineNotShownWhole(list);
        QVERIFY2(notWhole.isEmpty(), qPrintable(notWhole));
    }

private slots:
    void init() {
        folder_ = std::make_unique<fieldtest::FieldToolFolder>();
        QVERIFY(folder_->selectRouteAndDesign());
    }

    // Stations with their left and right lines: the line listed last is not the longest.
    void forwardBatch() {
        session().state.XLming = QStringLiteral("测试");
        const RouteLoadResult route =
            loadRouteFromLines(session(), QStringLiteral("测试.psc"), forwardtest::routeEndingAt950());
        QVERIFY2(route.loaded(), qPrintable(route.error));
        zhengsuan w(session(), prompter());
        QVERIFY(showNarrow(w));
        w.Text2->setText(QStringLiteral("100"));
        w.Text3->setText(QStringLiteral("140"));
        w.Text4->setText(QStringLiteral("20"));
        w.Text5->setText(QStringLiteral("3"));
        w.Text6->setText(QStringLiteral("3"));
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QCOMPARE(prompter().messageTexts(), QStringList());
        checkShownWhole(w.List1);
    }

    // A point far above the route lists a longer line than the last point.
    void inverseFile() {
        fansuan w(session(), prompter());
        QVERIFY(showNarrow(w));
        prompter().openAnswers.push_back(
            writePointFile({QStringLiteral("1,1050,1998.5,12345.678"), QStringLiteral("2,1060,1998.5,0")}));
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QCOMPARE(prompter().messageTexts(), QStringList());
        checkShownWhole(w.List1);
    }

    void settingOutFile() {
        fangyang w(session(), prompter(), dingwei_);
        QVERIFY(showNarrow(w));
        prompter().openAnswers.push_back(
            writePointFile({QStringLiteral("1,1050,2000,12345.678"), QStringLiteral("2,1060,1995.1,51.5")}));
        w.duru->trigger();
        checkShownWhole(w.List1);
    }
};

QTEST_MAIN(ResultListRowsTest)
#include "ResultListRowsTest.moc"
