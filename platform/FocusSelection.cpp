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

// Selects the first characters of a box at each focus, unless a refusal asked for the whole text.
class SelectOnFocus : public QObject {
public:
    SelectOnFocus(QLineEdit* box, int characters) : QObject(box), box_(box), characters_(characters) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == box_ && event->type() == QEvent::FocusIn) {
            // After the focus event: a mouse press that gave the focus would place the cursor again.
            QTimer::singleShot(0, box_, [box = box_, n = characters_] {
                if (!box->property(kWholeOnFocus).toBool())
                    box->setSelection(0, std::min<int>(n, box->text().size()));
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit* box_;
    int characters_;
};

// Selects the whole text of a refused box at each focus while kWholeOnFocus is set, and clears it as
// the user works in the box or moves on. Installed once a box, by its first refusal.
class WholeTextOnFocus : public QObject {
public:
    explicit WholeTextOnFocus(QLineEdit* box) : QObject(box), box_(box) {
        setObjectName(QString::fromLatin1(kWholeOnFocus));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_)
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::FocusIn) {
            QTimer::singleShot(0, box_, [box = box_] {
                if (box->property(kWholeOnFocus).toBool())
                    box->selectAll();
            });
        } else if (userLeavesTheText(event)) {
            box_->setProperty(kWholeOnFocus, QVariant());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit* box_;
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
    if (!box->findChild<WholeTextOnFocus*>(QString::fromLatin1(kWholeOnFocus), Qt::FindDirectChildrenOnly))
        box->installEventFilter(new WholeTextOnFocus(box));
    box->setProperty(kWholeOnFocus, true);
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

} // namespace ostrel
