#pragma once
// The over/under value table: an A4 page with the title, the section's chainage label, two points
// side by side per line (every JG-th point), the summary block and the sign-off line.
//
// paintValueTable paints on any device from the session as it stands and changes nothing. Its point
// lines come from an analysis: while the analysis tables hold none (GlobalTables::analysedSection)
// the table shows its heads and the summary block only. The label interval JG is brought into its
// range by huituValues (SheetRedraw.h) before a redraw.

#include "analysis/SheetTexts.h"
#include "state/Session.h"

#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QSize>

#include <vector>

namespace ostrel {

// Paints the table over a device of deviceSize pixels; text sizes follow boxWidthTwips (size k is
// k x boxWidthTwips / 6855 points).
void paintValueTable(QPainter& painter, QSize deviceSize, double boxWidthTwips, const Session& session,
                     const SheetTexts& texts);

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
    QFont summaryFont;
    int dashedRuleWidth = 2;
    QFont signOffFont;
    // On the screen only the box is seen: texts of lines below it are left out (they leave no ink).
    // A printed table keeps them all, beyond the page too, as its page description always has.
    bool onlyTextsThatShow = false;
};

// The table on the screen: sizes relative to the picture box.
ValueTableStyle screenValueTableStyle(double boxWidthTwips);

// Paints the table in a style over a device of deviceSize pixels (the page stretched over it).
void paintValueTableInStyle(QPainter& painter, QSize deviceSize, const Session& session,
                            const SheetTexts& texts, const ValueTableStyle& style);

// The label interval the table uses: JG when it is 1 to 6, else 1 (also when empty).
int valueTableInterval(const Value& JG);
// Sets JG to 1 when it lies outside 1 to 6 or is empty.
void clampLabelInterval(SharedState& state);

// One line of the table: its y (mm from the top of the page) and the resultTable rows of its left
// and right point (the right row may be empty or lie past the table's end: then nothing is drawn).
struct ValueTableLine {
    double y = 0.0;
    int leftRow = 0;
    int rightRow = 0;
};

// The lines: rows 1, 1 + 2 JG, 1 + 4 JG, ... whose lineColumn holds something (5: the point number,
// as on the screen), 6 mm apart from y = 49.
std::vector<ValueTableLine> valueTableLines(const Table& resultTable, int interval, int lineColumn = 5);

} // namespace ostrel
