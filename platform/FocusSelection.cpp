#include "platform/FocusSelection.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace ostrel {

namespace {

class SelectOnFocus : public QObject {
public:
    SelectOnFocus(QLineEdit* box, int characters) : QObject(box), box_(box), characters_(characters) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == box_ && event->type() == QEvent::FocusIn) {
            // After the focus event: a mouse press that gave the focus would place the cursor again.
            QTimer::singleShot(0, box_, [box = box_, n = characters_] {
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

} // namespace ostrel
