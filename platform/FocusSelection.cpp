#include "platform/FocusSelection.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>
#include <QVariant>

namespace ostrel {

namespace {

// Set on a box whose text a message refused (giveFocusBackSelected): each focus it gets selects its
// whole text, until the user types or clicks in it or moves to another control.
constexpr char kWholeOnFocus[] = "ostrelSelectWholeOnFocus";

bool userLeavesTheText(const QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
        return true;
    case QEvent::FocusOut: {
        // A message or a menu that opens over the window takes the focus only for a while.
        const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
        return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    }
    default:
        return false;
    }
}

class SelectOnFocus : public QObject {
public:
    SelectOnFocus(QLineEdit* box, int characters) : QObject(box), box_(box), characters_(characters) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_)
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::FocusIn) {
            // After the focus event: a mouse press that gave the focus would place the cursor again.
            QTimer::singleShot(0, box_, [box = box_, n = characters_] {
                if (box->property(kWholeOnFocus).toBool())
                    box->selectAll();
                else
                    box->setSelection(0, std::min<int>(n, box->text().size()));
            });
        } else if (userLeavesTheText(event)) {
            box_->setProperty(kWholeOnFocus, QVariant());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit* box_;
    int characters_;
};

} // namespace

void selectOnFocus(QLineEdit* box, int characters) {
    box->installEventFilter(new SelectOnFocus(box, characters));
}

void selectValueOnOpening(QLineEdit* box, int characters) {
    selectOnFocus(box, characters);
    // Before the dialog shows, this only names the control that takes the focus when it does.
    box->setFocus();
}

void giveFocusBackSelected(QLineEdit* box) {
    // A window that a message left inactive gives the focus to its box only when it is active again:
    // that focus, as every other until the user works in the box, selects the whole text.
    box->setProperty(kWholeOnFocus, true);
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

} // namespace ostrel
