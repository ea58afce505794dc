#pragma once
// A picture box of the main window that shows a drawing: the section sheet (Picture1) or the value
// table (Picture3). What it shows is painted by the painter it is given; with none it stays white.

#include <QWidget>

#include <functional>

class QPainter;

namespace ostrel {

class SheetView : public QWidget {
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter&, const QSize&)>;

    explicit SheetView(QWidget* parent = nullptr);
    void setPainter(Painter painter) { painter_ = std::move(painter); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Painter painter_;
};

} // namespace ostrel
