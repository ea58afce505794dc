#pragma once
// Text boxes of the computation windows that move the focus on keys: Enter, Right and Down go to the
// next control, Left and Up to the previous box (a box without a previous one keeps the focus); other
// keys reach the box as usual. Every box also selects its first characters when it gets the focus.

#include <QObject>

#include <vector>

class QLineEdit;
class QWidget;

namespace ostrel {

struct FieldStep {
    QLineEdit* box = nullptr;
    QWidget* next = nullptr;     // Enter, Right, Down
    QWidget* previous = nullptr; // Left, Up; null: the box keeps the focus
};

// Installs the steps on their boxes; `selectedOnFocus` characters are selected on focus. The
// navigation lives as long as `owner`.
void chainFields(QObject* owner, const std::vector<FieldStep>& steps, int selectedOnFocus);

} // namespace ostrel
