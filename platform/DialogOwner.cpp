#include "platform/DialogOwner.h"

#include <QApplication>
#include <QWidget>

namespace ostrel {

QWidget* dialogOwner(QWidget* fallback) {
    QWidget* window = QApplication::activeModalWidget();
    if (!window)
        window = QApplication::activeWindow();
    if (!window || !window->isVisible())
        return fallback;
    return window;
}

} // namespace ostrel
