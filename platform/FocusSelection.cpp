#include "platform/FocusSelection.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>
#include <QVariant>

namespace ostrel {

namespace {

// Set on a box whose next focus selects its whole text (giveFocusBackSelected); the focus takes it.
constexpr char kWholeAtNextFocus[] = "ostrelSelectWholeAtNextFocus";

bool takeWholeAtNextFocus(QLineEdit* box) {
    const bool whole = box->property(kWholeAtNextFocus).toBool();
    box->setProperty(kWholeAtNextFocus, QVariant());
    return whole;
}

class SelectOnFocus : public QObject {
public:
    SelectOnFocus(QLineEdit* box, int characters) : QObject(box), box_(box), characters_(characters) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == box_ && event->type() == QEvent::FocusIn) {
            // After the focus event: a mouse press that gave the focus would place the cursor again.
            const int n = takeWholeAtNextFocus(box_) ? -1 : characters_;
            QTimer::singleShot(0, box_, [box = box_, n] {
                if (n < 0)
                    box->selectAll();
                else
                    box->setSelection(0, std::min<int>(n, box->text().size()));
            });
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
    // A window that a message left inactive gives the focus to its box only when it is active again;
    // that focus event then selects the whole text. One that is active has done so by now, or the
    // box had the focus already and no focus event comes.
    box->setProperty(kWholeAtNextFocus, true);
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    if (box->hasFocus())
        box->setProperty(kWholeAtNextFocus, QVariant());
}

} // namespace ostrel
