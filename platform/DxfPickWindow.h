#pragma once
// The pick window: draws the LINE and ARC entities of a DXF drawing and lets the user pick the ones
// wanted, in the order wanted. It stands in for picking objects on screen in a CAD program.
//
// The drawing opens zoomed to fit. The wheel zooms about the mouse; dragging with the right or the
// middle button (or with the left button held beyond a few pixels) pans. A left click on a line or
// an arc picks it: it turns red and carries its number in the pick order; a second click unpicks it
// and the numbers after it close up. "全部选择" picks every line and arc in file order. Other
// entities (circles, polylines, texts, points, arcs out of the drawing plane) are drawn grey and
// cannot be picked. "确定" ends the pick, "取消" (or Esc, or the frame) cancels it.
//
// One pick takes at most a given number of entities: a click beyond it, and "全部选择" on a drawing
// with more lines and arcs, picks nothing and says so.

#include "platform/DxfDrawingReader.h"
#include "platform/Prompter.h"

#include <QDialog>
#include <QPointF>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace ostrel {

class DxfPickCanvas : public QWidget {
    Q_OBJECT
public:
    DxfPickCanvas(const DxfDrawing& drawing, int mostPicks, QWidget* parent = nullptr);

    const std::vector<int>& pickedOrder() const { return picked_; }
    // Picks the entity, or unpicks it when it is picked; entities that cannot be picked are ignored.
    // False, with nothing changed, when the pick would hold more than mostPicks entities.
    bool togglePick(int index);
    // Picks every pickable entity in file order; false, with nothing changed, when there are more
    // than mostPicks.
    bool pickAll();
    void clearPicks();

    // The view: drawing units to widget pixels (y up in the drawing, down on screen).
    void zoomToFit();
    void zoomAbout(const QPointF& widgetPoint, double factor);
    QPointF toWidget(const DxfPoint& p) const;
    DxfPoint toDrawing(const QPointF& widgetPoint) const;
    double pixelsPerUnit() const { return scale_; }

signals:
    void pickChanged();
    // A click would have picked more than mostPicks entities.
    void pickRefused();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void clickAt(const QPointF& widgetPoint);

    const DxfDrawing& drawing_;
    const int mostPicks_;
    std::vector<int> picked_;
    double scale_ = 1; // pixels per drawing unit
    QPointF offset_;   // widget position of the drawing's origin
    bool fitted_ = false;
    QPointF pressPoint_;
    QPointF lastPoint_;
    bool panning_ = false;
    Qt::MouseButton pressButton_ = Qt::NoButton;
};

class DxfPickWindow : public QDialog {
    Q_OBJECT
public:
    DxfPickWindow(const DxfDrawing& drawing, const QString& fileName, int mostPicks, Prompter& prompter,
                  QWidget* parent = nullptr);

    const std::vector<int>& pickedOrder() const { return canvas->pickedOrder(); }

    DxfPickCanvas* canvas = nullptr;
    QLabel* hint = nullptr;
    QLabel* count = nullptr;
    QPushButton* selectAllButton = nullptr;
    QPushButton* clearButton = nullptr;
    QPushButton* fitButton = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    void showCount();
    void selectAll();
    void sayPickIsFull();

    const DxfDrawing& drawing_;
    Prompter& prompter_;
    const int mostPicks_;
};

// Shows the pick window modally. The picked entities' indices in pick order (at most mostPicks);
// nothing when the user cancelled.
std::optional<std::vector<int>> pickDxfEntities(const DxfDrawing& drawing, const QString& fileName,
                                                int mostPicks, Prompter& prompter, QWidget* parent);

} // namespace ostrel
