#pragma once
// The value table in the main window: its A4 pages (ValueTablePainter.h) one below the other on a tall
// picture box (Picture3) in a box of one page's size that scrolls. A table of one page fills the box
// as the sheet does, without a scroll bar; a longer one gets the bar at the page's right, a band of
// the pane's colour between its pages, and scrolls by the wheel and by the keys the window passes on.

#include "analysis/SheetTexts.h"
#include "analysis/ValueTablePainter.h"
#include "state/Session.h"

#include <QColor>
#include <QRect>
#include <QScrollArea>

#include <vector>

namespace ostrel {

class SheetView;

class ValueTableView : public QScrollArea {
    Q_OBJECT
public:
    // `between` fills the band between two pages.
    ValueTableView(const Session& session, const SheetTexts& texts, const QColor& between,
                   QWidget* parent = nullptr);

    // The picture box that carries the pages.
    SheetView* table() const { return table_; }

    // Places the box of one page (in the parent's pixels) and lays the pages out in it.
    void placePage(const QRect& page);
    // Lays the pages out anew for the session as it stands, at each redraw (a table may have more
    // pages or fewer then); the box paints from this layout until the next.
    void layOutPages();
    int pageCount() const;

    // Scrolls by a key: Up and Down a table line, PageUp and PageDown to the top of the page before or
    // after, Home and End to the top and the end. False for any other key.
    bool scrollByKey(int key);

    // Pixels between two pages.
    static constexpr int kPageGap = 8;

private:
    void paintPages(QPainter& painter, const QSize& size, const QRect& exposed);
    QSize pageSize() const;

    const Session& session_;
    const SheetTexts& texts_;
    QColor between_;
    SheetView* table_ = nullptr;
    QRect page_;
    std::vector<ValueTablePage> pages_;
};

} // namespace ostrel
