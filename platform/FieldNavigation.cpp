/*
 * One FieldNavigator per chainFields call watches key presses on all the listed boxes and looks
 * each box up in a map to find where the focus goes; Qt deletes it with owner. Navigation keys are
 * always consumed, even with no target, so Left and Right never move the text cursor inside a box.
 */
#include "platform/FieldNavigation.h"

#include "platform/FocusSelection.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include <map>

namespace ostrel {

namespace {

class FieldNavigator : public QObject {
public:
    FieldNavigator(QObject* owner, const std::vector<FieldStep>& steps) : QObject(owner) {
        for (const FieldStep& step : steps)
            steps_[step.box] = step;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto step = steps_.find(watched);
        // Objects not in the map and events other than key presses pass on untouched.
        if (step == steps_.end() || event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Right:
        case Qt::Key_Down:
            if (step->second.next)
                step->second.next->setFocus(Qt::TabFocusReason);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Up:
            if (step->second.previous)
                step->second.previous->setFocus(Qt::BacktabFocusReason);
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    // Keyed by box; when a box is listed twice, the later step replaces the earlier one.
    std::map<QObject*, FieldStep> steps_;
};

} // namespace

void chainFields(QObject* owner, const std::vector<FieldStep>& steps, int selectedOnFocus) {
    auto* navigator = new FieldNavigator(owner, steps);
    for (const FieldStep& step : steps) {
        selectOnFocus(step.box, selectedOnFocus);
        step.box->installEventFilter(navigator);
    }
}

} // namespace ostrel
