#include "app/SheetView.h"

#include "state/FaultMessage.h"

#include <QPaintEvent>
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

void SheetView::setPainter(Painter painter) {
    if (!painter) {
        painter_ = nullptr;
        return;
    }
    painter_ = [whole = std::move(painter)](QPainter& p, const QSize& size, const QRect&) { whole(p, size); };
}

void SheetView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!painter_)
        return;
    // A fault while drawing must not end the program from inside the event loop: the sheet shows
    // what went wrong instead, and the error output says it too.
    try {
        painter_(painter, size(), event->rect());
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
