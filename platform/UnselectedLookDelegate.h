#pragma once
// An item delegate that paints every item as neither selected nor focused: views whose selection
// shows by the program's own colours or marks use it, so that the style's selection highlight and
// focus frame do not paint over them.

#include <QStyledItemDelegate>

namespace ostrel {

class UnselectedLookDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    }
};

} // namespace ostrel
