/*
 * Shows the value table as a tall SheetView inside a scroll area. placePage sets the one-page box.
 * layOutPages splits the session's table into pages with screenValueTablePages and sizes the tall
 * view and the area to fit. paintPages draws only the pages the exposed rectangle touches.
 * Painting and key scrolling share the page layout in pages_ until the next layOutPages. The
 * session and the texts are held by reference, so they must outlive the view.
 */
#include "app/ValueTableView.h"

#include "analysis/FramePainter.h"
#include "analysis/ValueTablePainter.h"
#include "app/SheetView.h"

#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ostrel {

ValueTableView::ValueTableView(const Session& session, const SheetTexts& texts, const QColor& between,
                               QWidget* parent)
    : QScrollArea(parent), session_(session), texts_(texts), between_(between) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The area never resizes the tall view; layOutPages sets its size itself.
    setWidgetResizable(false);
    setFocusPolicy(Qt::NoFocus); // the window's keyboard sink takes the keys and passes them on
    table_ = new SheetView;
    // The part painter receives the exposed rectangle, so a long table repaints only the pages in
    // sight.
    table_->setPainter([this](QPainter& painter, const QSize& size, const QRect& exposed) {
        paintPages(painter, size, exposed);
    });
    setWidget(table_);
}

QSize ValueTableView::pageSize() const {
    return page_.size();
}

void ValueTableView::placePage(const QRect& page) {
    page_ = page;
    layOutPages();
}

int ValueTableView::pageCount() const {
    // At least one page even when none were laid out, so the sizes computed from it never come out
    // zero or negative.
    return std::max(1, static_cast<int>(pages_.size()));
}

void ValueTableView::layOutPages() {
    const QSize page = pageSize();
    // The texts' sizes follow the width of the picture box, so it takes the page's width first.
    table_->resize(page.width(), table_->height());
    // An empty page box, as before placePage, gives no pages, and paintPages then draws nothing.
    pages_ = page.isEmpty() ? std::vector<ValueTablePage>()
                            : screenValueTablePages(*table_, page, boxWidthTwipsOf(*table_), session_);
    const int pages = pageCount();
    // Example: three pages 1000 px high make the view 3 × 1000 + 2 × 8 = 3016 px tall.
    table_->resize(page.width(), pages * page.height() + (pages - 1) * kPageGap);
    // The bar's width is added to the area only for more than one page, so a one-page table fills
    // exactly the page box.
    const int bar = pages > 1 ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0;
    setGeometry(page_.x(), page_.y(), page.width() + bar, page.height());
    verticalScrollBar()->setSingleStep(
        std::max(1, static_cast<int>(std::lround(valueTableLineStep(page.height())))));
    table_->update();
}

bool ValueTableView::scrollByKey(int key) {
    QScrollBar* bar = verticalScrollBar();
    switch (key) {
    case Qt::Key_Up:
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return true;
    case Qt::Key_Down:
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // To the top of the page before or after the one at the box's top.
        const int step = pageSize().height() + kPageGap;
        // A page of no height leaves only the gap as the step; the key is still taken, but nothing
        // moves.
        if (step <= kPageGap)
            return true;
        const int value = bar->value();
        const int pageTop = value / step * step;
        if (key == Qt::Key_PageDown)
            bar->setValue(pageTop + step);
        else
            bar->setValue(value == pageTop ? pageTop - step : pageTop);
        return true;
    }
    case Qt::Key_Home:
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        return true;
    case Qt::Key_End:
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        return true;
    default:
        return false;
    }
}

void ValueTableView::paintPages(QPainter& painter, const QSize& size, const QRect& exposed) {
    const int pageHeight = page_.height();
    if (pages_.empty() || size.width() <= 0 || pageHeight <= 0)
        return;
    const double boxWidthTwips = boxWidthTwipsOf(*table_);
    // Only the pages the exposed part touches, and the bands between them.
    const int step = pageHeight + kPageGap;
    const int last = static_cast<int>(pages_.size()) - 1;
    // Starts at the page whose slot holds the exposed top, clamped into the page range. For
    // example, an exposed top of 2500 with a step of 1008 starts at index 2.
    for (int index = std::clamp(exposed.top() / step, 0, last); index <= last; ++index) {
        const QRect pageRect(0, index * step, size.width(), pageHeight);
        // Stops at the first page that begins below the exposed part.
        if (pageRect.top() > exposed.bottom())
            break;
        if (index > 0)
            painter.fillRect(QRect(0, pageRect.top() - kPageGap, size.width(), kPageGap), between_);
        if (pageRect.intersects(exposed))
            paintValueTablePage(painter, pageRect, pages_, index, boxWidthTwips, session_, texts_);
    }
}

} // namespace ostrel
