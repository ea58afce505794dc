#pragma once
// A picture box of the main window that shows a drawing: the section sheet (Picture1) or the value
// table (Picture3). What it shows is painted by the painter it is given; with none it stays white. The
// painter is told the box's size and the part of it to be painted (a tall table in a scroll area is
// seen a page or two at a time).

#include <QWidget>

#include <functional>

class QPainter;

namespace ostrel {

class SheetView : public QWidget {
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter&, const QSize& size)>;
    using PartPainter = std::function<void(QPainter&, const QSize& size, const QRect& exposed)>;

    explicit SheetView(QWidget* parent = nullptr);
    // A painter of the whole box, or of the part of it that is exposed.
    void setPainter(Painter painter);
    void setPainter(PartPainter painter) { painter_ = std::move(painter); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PartPainter painter_;
};

} // namespace ostrel
