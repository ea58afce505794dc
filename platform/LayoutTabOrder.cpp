#include "platform/LayoutTabOrder.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLayout>
#include <QMainWindow>
#include <QWidget>

#include <algorithm>
#include <tuple>
#include <vector>

namespace ostrel {

namespace {

void collectLayout(QLayout* layout, QList<QWidget*>& out);

void collectWidget(QWidget* widget, QList<QWidget*>& out) {
    if (!widget || widget->isWindow())
        return;
    if (widget->focusPolicy() & Qt::TabFocus)
        out.append(widget);
    // A container (a frame, a group box) places its own widgets with its own layout.
    if (widget->layout())
        collectLayout(widget->layout(), out);
}

void collectItem(QLayoutItem* item, QList<QWidget*>& out) {
    if (!item)
        return;
    if (QWidget* widget = item->widget())
        collectWidget(widget, out);
    else if (QLayout* inner = item->layout())
        collectLayout(inner, out);
}

// The items of a grid row by row, each row from left to right.
std::vector<QLayoutItem*> gridItemsByRow(QGridLayout* grid) {
    std::vector<std::tuple<int, int, QLayoutItem*>> placed;
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        placed.emplace_back(row, column, grid->itemAt(i));
    }
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    std::vector<QLayoutItem*> items;
    for (const auto& entry : placed)
        items.push_back(std::get<2>(entry));
    return items;
}

// The items of a form row by row, the label before its field.
std::vector<QLayoutItem*> formItemsByRow(QFormLayout* form) {
    std::vector<QLayoutItem*> items;
    for (int row = 0; row < form->rowCount(); ++row)
        for (QFormLayout::ItemRole role :
             {QFormLayout::LabelRole, QFormLayout::FieldRole, QFormLayout::SpanningRole})
            if (QLayoutItem* item = form->itemAt(row, role))
                items.push_back(item);
    return items;
}

// The items of any other layout in its own order; a box laid out right to left or bottom to top
// is read the other way round.
std::vector<QLayoutItem*> itemsInOrder(QLayout* layout) {
    std::vector<QLayoutItem*> items;
    for (int i = 0; i < layout->count(); ++i)
        items.push_back(layout->itemAt(i));
    if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
        const QBoxLayout::Direction direction = box->direction();
        if (direction == QBoxLayout::RightToLeft || direction == QBoxLayout::BottomToTop)
            std::reverse(items.begin(), items.end());
    }
    return items;
}

void collectLayout(QLayout* layout, QList<QWidget*>& out) {
    std::vector<QLayoutItem*> items;
    if (auto* grid = qobject_cast<QGridLayout*>(layout))
        items = gridItemsByRow(grid);
    else if (auto* form = qobject_cast<QFormLayout*>(layout))
        items = formItemsByRow(form);
    else
        items = itemsInOrder(layout);
    for (QLayoutItem* item : items)
        collectItem(item, out);
}

} // namespace

QList<QWidget*> widgetsInLayoutOrder(QWidget* window) {
    QList<QWidget*> widgets;
    if (!window)
        return widgets;
    // A main window's own layout holds its bars; what it lays out for the user is its central widget.
    if (auto* mainWindow = qobject_cast<QMainWindow*>(window)) {
        collectWidget(mainWindow->centralWidget(), widgets);
        return widgets;
    }
    if (window->layout())
        collectLayout(window->layout(), widgets);
    return widgets;
}

void tabInLayoutOrder(QWidget* window) {
    const QList<QWidget*> widgets = widgetsInLayoutOrder(window);
    for (qsizetype i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

} // namespace ostrel
