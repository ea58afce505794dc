#include "app/ValueTableView.h"

#include "analysis/FramePainter.h"
#include "analysis/ValueTablePainter.h"
#include "app/SheetView.h"

#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

// The distance between two table lines, mm of the page.
constexpr double kLineStepMm = 6.0;
constexpr double kPageHeightMm = 297.0;

} // namespace

ValueTableView::ValueTableView(const Session& session, const SheetTexts& texts, const QColor& between,
                               QWidget* parent)
    : QScrollArea(parent), session_(session), texts_(texts), between_(between) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(false);
    setFocusPolicy(Qt::NoFocus); // the window's keyboard sink takes the keys and passes them on
    table_ = new SheetView;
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

void ValueTableView::layOutPages() {
    const QSize page = pageSize();
    // The texts' sizes follow the width of the picture box, so it takes the page's width first.
    table_->resize(page.width(), table_->height());
    pages_ = page.isEmpty()
                 ? 1
                 : std::max(1, valueTablePageCount(*table_, page, boxWidthTwipsOf(*table_), session_));
    table_->resize(page.width(), pages_ * page.height() + (pages_ - 1) * kPageGap);
    const int bar = pages_ > 1 ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0;
    setGeometry(page_.x(), page_.y(), page.width() + bar, page.height());
    verticalScrollBar()->setSingleStep(
        std::max(1, static_cast<int>(std::lround(page.height() * kLineStepMm / kPageHeightMm))));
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
    if (!painter.device())
        return;
    const QSize page(size.width(), page_.height() > 0 ? page_.height() : size.height());
    if (page.isEmpty())
        return;
    const double boxWidthTwips = boxWidthTwipsOf(*table_);
    // Laid out anew at each paint, from the tables as they are now; the box's height follows at the
    // next layOutPages.
    const int count = valueTablePageCount(*painter.device(), page, boxWidthTwips, session_);
    for (int index = 0; index < count; ++index) {
        const QRect pageRect(0, index * (page.height() + kPageGap), page.width(), page.height());
        if (pageRect.top() > exposed.bottom())
            break;
        if (index > 0)
            painter.fillRect(QRect(0, pageRect.top() - kPageGap, page.width(), kPageGap), between_);
        if (pageRect.intersects(exposed))
            paintValueTablePage(painter, pageRect, index, boxWidthTwips, session_, texts_);
    }
}

} // namespace ostrel
