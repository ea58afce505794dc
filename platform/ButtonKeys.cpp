#include "platform/ButtonKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace ostrel {

namespace {

bool isEnter(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
}

class EnterPressesFocusedButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* button = qobject_cast<QPushButton*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        // A key event reaches a button only when the button has the focus (or when a child of it
        // passed it on, and a push button has no such children).
        if (!button || !isEnter(*key) || !button->isEnabled() || !button->isVisible())
            return QObject::eventFilter(watched, event);
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }
};

} // namespace

void pressFocusedButtonsOnEnter(QCoreApplication& application) {
    application.installEventFilter(new EnterPressesFocusedButton(&application));
}

} // namespace ostrel
