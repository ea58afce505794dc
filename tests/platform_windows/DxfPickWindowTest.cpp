// The pick window on drawings written by ezdxf: picking by clicks in order, unpicking, picking all,
// the most one pick takes, entities that cannot be picked, zoom and pan, cancel.

#include "platform/DxfPickWindow.h"
#include "../platform/DxfFixtures.h"
#include "platform/ScriptedPrompter.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace ostrel;

namespace {

// Picks a drawing point that lies on the entity itself. For a line it is the midpoint; for an arc
// or circle it is one degree past the start angle, so it sits on the curve and not on its end; for
// a polyline it is the first vertex; for anything else it is its position. The point is then
// mapped to canvas pixels.
QPoint pointOn(const DxfPickWindow& window, const DxfEntity& e) {
    DxfPoint on = e.position;
    if (e.kind == DxfEntityKind::Line)
        on = {(e.start.x + e.end.x) / 2, (e.start.y + e.end.y) / 2};
    else if (e.kind == DxfEntityKind::Arc || e.kind == DxfEntityKind::Circle)
        on = {e.centre.x + e.radius * cosDegrees(e.startAngle + 1),
              e.centre.y + e.radius * sinDegrees(e.startAngle + 1)};
    else if (e.kind == DxfEntityKind::Polyline)
        on = e.vertices.front();
    return window.canvas->toWidget(on).toPoint();
}

// Counts strongly red pixels (red above 180, green and blue below 60) in a grab of the widget, as
// the sign that picked entities are drawn.
int redPixels(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() > 180 && c.green() < 60 && c.blue() < 60 ? 1 : 0;
        }
    return count;
}

} // namespace

class DxfPickWindowTest : public QObject {
    Q_OBJECT

    dxftest::DxfFixtures fixtures_;
    // Both drawings are read once in initTestCase and shared by every test that follows.
    DxfDrawing outline_, extras_;
    ScriptedPrompter prompter_;
    // A limit far above the entity counts, so only the limit test ever reaches a limit.
    static constexpr int kMost = 1000;

    // The index is the entity's place in the drawing's file order, the same numbering pickedOrder
    // reports.
    void click(DxfPickWindow& window, int index, const DxfDrawing& drawing) {
        QTest::mouseClick(window.canvas, Qt::LeftButton, {},
                          pointOn(window, drawing.entities[static_cast<std::size_t>(index)]));
    }

private slots:
    // Stops the whole run if the script failed, and checks the entity counts that the fixed
    // indexes 0–4 and 0–5 used below depend on.
    void initTestCase() {
        QVERIFY2(fixtures_.ok(), qPrintable(fixtures_.error));
        outline_ = readDxfDrawing(fixtures_.path(QStringLiteral("outline.dxf")));
        extras_ = readDxfDrawing(fixtures_.path(QStringLiteral("extras.dxf")));
        QCOMPARE(outline_.entities.size(), std::size_t(5));
        QCOMPARE(extras_.entities.size(), std::size_t(6));
    }

    // Picks follow click order (2, 0, 4, 1), not file order. A second click on 0 removes only it
    // and keeps the others in place. Entity 3 is text, so a click on it changes nothing.
    void clicksPickInOrderAndASecondClickUnpicks() {
        DxfPickWindow window(outline_, QStringLiteral("outline.dxf"), kMost, prompter_);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(redPixels(window.canvas), 0);
        for (const int i : {2, 0, 4, 1})
            click(window, i, outline_);
        QCOMPARE(window.pickedOrder(), (std::vector<int>{2, 0, 4, 1}));
        QCOMPARE(window.count->text(), QStringLiteral("已选择 4 个图元"));
        QVERIFY(redPixels(window.canvas) > 100); // picked entities and their numbers in red
        click(window, 0, outline_);
        QCOMPARE(window.pickedOrder(), (std::vector<int>{2, 4, 1}));
        click(window, 3, outline_); // the text
        QCOMPARE(window.pickedOrder(), (std::vector<int>{2, 4, 1}));
        window.clearButton->click();
        QVERIFY(window.pickedOrder().empty());
    }

    // Of the six entities, only 1 and 5 take a click, and select-all finds the same two.
    void onlyLinesAndArcsInTheDrawingPlaneCanBePicked() {
        DxfPickWindow window(extras_, QStringLiteral("extras.dxf"), kMost, prompter_);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int i = 0; i < 6; ++i)
            click(window, i, extras_);
        QCOMPARE(window.pickedOrder(), (std::vector<int>{1, 5}));
        window.selectAllButton->click();
        QCOMPARE(window.pickedOrder(), (std::vector<int>{1, 5}));
    }

    // The window is never shown here. After 4 is clicked, select-all reorders to file order and
    // leaves out the text at 3.
    void selectAllTakesFileOrder() {
        DxfPickWindow window(outline_, QStringLiteral("outline.dxf"), kMost, prompter_);
        click(window, 4, outline_);
        window.selectAllButton->click();
        QCOMPARE(window.pickedOrder(), (std::vector<int>{0, 1, 2, 4}));
    }

    // One pick takes at most the given number: "全部选择" on a drawing with more lines and arcs, and a
    // click beyond the number, pick nothing and say so; unpicking makes room again.
    void aPickTakesNoMoreThanItsMost() {
        // Uses its own prompter so the message counts start at zero and do not include messages
        // from other tests.
        ScriptedPrompter prompter;
        DxfPickWindow window(outline_, QStringLiteral("outline.dxf"), 3, prompter);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Four pickable entities against a limit of 3: select-all takes none of them and shows one
        // message giving both numbers.
        window.selectAllButton->click();
        QVERIFY(window.pickedOrder().empty());
        QCOMPARE(prompter.messages.size(), std::size_t(1));
        QVERIFY2(
            prompter.messages[0].text.contains(QStringLiteral("4条直线和圆弧，多于一次最多可以选择的3个")),
            qPrintable(prompter.messages[0].text));
        // Entities 0, 1 and 2 fill the limit, so the click on 4 is refused with a second message.
        for (const int i : {0, 1, 2, 4})
            click(window, i, outline_);
        QCOMPARE(window.pickedOrder(), (std::vector<int>{0, 1, 2}));
        QCOMPARE(prompter.messages.size(), std::size_t(2));
        QVERIFY(prompter.messages[1].text.contains(QStringLiteral("最多选择3个图元")));
        // Unpicking 1 frees a place, so 4 is taken without any new message.
        click(window, 1, outline_);
        click(window, 4, outline_);
        QCOMPARE(window.pickedOrder(), (std::vector<int>{0, 2, 4}));
        QCOMPARE(prompter.messages.size(), std::size_t(2));

        // A limit equal to the four pickable entities lets select-all take all of them.
        DxfPickWindow enough(outline_, QStringLiteral("outline.dxf"), 4, prompter);
        enough.selectAllButton->click();
        QCOMPARE(enough.pickedOrder(), (std::vector<int>{0, 1, 2, 4}));
    }

    void theDrawingOpensZoomedToFit() {
        DxfPickWindow window(outline_, QStringLiteral("outline.dxf"), kMost, prompter_);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect inside = window.canvas->rect();
        for (const DxfPoint p :
             {DxfPoint{12.5, 3}, DxfPoint{-5, 0}, DxfPoint{0, 5}, DxfPoint{-3, 3}, DxfPoint{1, -2}})
            QVERIFY(inside.contains(window.canvas->toWidget(p).toPoint()));
        const QPointF left = window.canvas->toWidget({-5, 0});
        const QPointF right = window.canvas->toWidget({12.5, 0});
        // The points x = -5 and x = 12.5 are mapped more than 80 % of the canvas width apart.
        QVERIFY(right.x() - left.x() > 0.8 * inside.width()); // the width fills the window
    }

    void wheelZoomsAboutTheMouseAndDragsPan() {
        DxfPickWindow window(outline_, QStringLiteral("outline.dxf"), kMost, prompter_);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        DxfPickCanvas* canvas = window.canvas;
        const QPointF mouse(200, 150);
        const DxfPoint under = canvas->toDrawing(mouse);
        const double before = canvas->pixelsPerUnit();
        // One wheel notch (angle delta 120) at (200, 150) must raise the scale by more than a
        // fifth while keeping the drawing point under the mouse fixed to within 1e-6 pixel.
        QWheelEvent wheel(mouse, canvas->mapToGlobal(mouse), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(canvas, &wheel);
        QVERIFY(canvas->pixelsPerUnit() > before * 1.2);
        const QPointF stays = canvas->toWidget(under);
        QVERIFY(std::abs(stays.x() - mouse.x()) < 1e-6 && std::abs(stays.y() - mouse.y()) < 1e-6);

        const QPointF origin = canvas->toWidget({0, 0});
        // Each button drags from (100, 100) to (130, 80), a shift of (+30, −20). Both drags pan,
        // so the origin moves (60, −40) in total.
        for (const Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton}) {
            QTest::mousePress(canvas, button, {}, QPoint(100, 100));
            QMouseEvent move(QEvent::MouseMove, QPointF(130, 80), canvas->mapToGlobal(QPointF(130, 80)),
                             Qt::NoButton, button, Qt::NoModifier);
            QCoreApplication::sendEvent(canvas, &move);
            QTest::mouseRelease(canvas, button, {}, QPoint(130, 80));
        }
        const QPointF moved = canvas->toWidget({0, 0});
        QCOMPARE(moved - origin, QPointF(60, -40));
        QVERIFY(window.pickedOrder().empty()); // a drag picks nothing
    }

    void cancelGivesNothing() {
        // Starts as {99}, so an empty optional afterwards proves that cancel returned nothing.
        std::optional<std::vector<int>> result = std::vector<int>{99};
        // The zero-delay timer fires only once pickDxfEntities runs its event loop; it finds the
        // window among the top-level widgets. The pick of 0 made before cancel must be discarded.
        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* window = qobject_cast<DxfPickWindow*>(w)) {
                    window->canvas->togglePick(0);
                    window->cancelButton->click();
                }
        });
        result = pickDxfEntities(outline_, QStringLiteral("outline.dxf"), kMost, prompter_, nullptr);
        QVERIFY(!result);

        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* window = qobject_cast<DxfPickWindow*>(w)) {
                    // Toggled as 2 then 0, so the OK result keeps that order, {2, 0}.
                    window->canvas->togglePick(2);
                    window->canvas->togglePick(0);
                    window->okButton->click();
                }
        });
        result = pickDxfEntities(outline_, QStringLiteral("outline.dxf"), kMost, prompter_, nullptr);
        QVERIFY(result);
        QCOMPARE(*result, (std::vector<int>{2, 0}));
    }
};

// QtTest's main creates the application and runs initTestCase before the other private slots, in
// their declared order.
QTEST_MAIN(DxfPickWindowTest)
#include "DxfPickWindowTest.moc"
