#include "app/SheetView.h"

#include "state/FaultMessage.h"

#include <QPainter>

#include <cstdio>
#include <exception>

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
    if (!painter_)
        return;
    // A fault while drawing must not end the program from inside the event loop: the sheet shows
    // what went wrong instead, and the error output says it too.
    try {
        painter_(painter, size());
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "Ostrel: the drawing failed: %s\n", fault.what());
        painter.resetTransform();
        painter.fillRect(rect(), Qt::white);
        painter.setPen(Qt::red);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                         QStringLiteral("绘图出错：%1").arg(faultMessage(fault)));
    }
}

} // namespace ostrel
