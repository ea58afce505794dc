#pragma once
// The over/under value table: A4 pages with the title, the section's chainage label, two points
// side by side per line (every JG-th point), the summary block and the sign-off line.
//
// A table whose lines, summary and sign-off fit on one page is that page. A longer one continues on
// further pages: each carries the title, the chainage label and the column heads again, the lines
// run from the same first place down to the page's foot, the summary and the sign-off follow the
// last line (on a page of their own when they do not fit under it), and every page is numbered
// "第1页 共3页" at its foot.
//
// The painters paint on any device from the session as it stands and change nothing. Point lines come
// from an analysis: while the analysis tables hold none (GlobalTables::analysedSection) the table
// shows its heads and the summary block only. The label interval JG is brought into its range by
// huituValues (SheetRedraw.h) before a redraw.

#include "analysis/SheetTexts.h"
#include "state/Session.h"

#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <vector>

class QPaintDevice;

namespace ostrel {

// What sets the screen table and the printed table apart: the sizes of the texts and rules, the
// title's place, and which column of a point's row must hold something for its line to be drawn.
// Positions of heads, cells and rules, the row spacing and the interval rule are the same.
struct ValueTableStyle {
    QFont titleFont;
    QPointF titlePosition;
    int firstRuleWidth = 2;
    QFont chainageFont;
    QPointF chainagePosition;
    QFont cellFont;     // heads and lines
    int lineColumn = 5; // resultTable column that makes a line: 5 point number, 1 over/under value
    int summaryRuleWidth = 1;
    QFont summaryFont; // the summary texts and the page numbers
    int dashedRuleWidth = 2;
    QFont signOffFont;
};

// The table on the screen: sizes relative to the picture box.
ValueTableStyle screenValueTableStyle(double boxWidthTwips);

// The label interval the table uses: JG when it is 1 to 6, else 1 (also when empty).
int valueTableInterval(const Value& JG);
// Sets JG to 1 when it lies outside 1 to 6 or is empty.
void clampLabelInterval(SharedState& state);

// One line of the table: its y (mm from the top of its page) and the resultTable rows of its left
// and right point (the right row may be empty or lie past the table's end: then nothing is drawn).
struct ValueTableLine {
    double y = 0.0;
    int leftRow = 0;
    int rightRow = 0;
};

// The lines: rows 1, 1 + 2 JG, 1 + 4 JG, ... whose lineColumn holds something (5: the point number,
// as on the screen), 6 mm apart from y = 49, as they stand on a page long enough for them all.
std::vector<ValueTableLine> valueTableLines(const Table& resultTable, int interval, int lineColumn = 5);

// One page of the table: its lines (y on this page) and whether the summary block follows them.
struct ValueTablePage {
    std::vector<ValueTableLine> lines;
    bool summary = false;
};

// The lines on pages. The heights are those of one text line in the cells' font and in the sign-off
// line's font, mm of the page. One page when the summary block under the last line ends on the page
// (297 mm); else pages whose lines and summary end above the page number (285 mm), each page taking at
// least one line.
std::vector<ValueTablePage> valueTablePages(const std::vector<ValueTableLine>& lines, double cellLineHeight,
                                            double signOffLineHeight);

// The pages of the table in a style on a device, each page pageSize device pixels.
std::vector<ValueTablePage> layOutValueTable(const QPaintDevice& device, QSizeF pageSize,
                                             const Session& session, const ValueTableStyle& style);

// Paints page `index` (from 0) of `pages` (as layOutValueTable gave them for this device and a page of
// pageRect's size) into pageRect of the painter's device. It paints no ground: a printer's page is
// paper, and the screen's page is filled white by paintValueTablePage.
void paintValueTablePageInStyle(QPainter& painter, const QRectF& pageRect,
                                const std::vector<ValueTablePage>& pages, int index, const Session& session,
                                const SheetTexts& texts, const ValueTableStyle& style);

// The screen table: its pages of pageSize pixels on a device, laid out once for the session as it
// stands (at each redraw), and one of them painted into a rectangle of the device. Text sizes follow
// boxWidthTwips (size k is k x boxWidthTwips / 6855 points).
std::vector<ValueTablePage> screenValueTablePages(const QPaintDevice& device, QSize pageSize,
                                                  double boxWidthTwips, const Session& session);
void paintValueTablePage(QPainter& painter, const QRect& pageRect, const std::vector<ValueTablePage>& pages,
                         int index, double boxWidthTwips, const Session& session, const SheetTexts& texts);

// The distance between two lines of the table on a page pageHeight high, in the unit of pageHeight.
double valueTableLineStep(double pageHeight);

// The first page of the screen table over a device of deviceSize pixels: the whole table when it
// fits one page.
void paintValueTable(QPainter& painter, QSize deviceSize, double boxWidthTwips, const Session& session,
                     const SheetTexts& texts);

} // namespace ostrel
