#include "app/SheetView.h"

#include <QPainter>

namespace ostrel {

SheetView::SheetView(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void SheetView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (painter_)
        painter_(painter, size());
}

} // namespace ostrel
