#pragma once
// Long lists of one-line texts laid out without sizing each row: the main window's point list holds
// up to 50005 lines, a computation window's result list thousands, and sizing a row lays out its
// text. Every row takes the size that the list's look gives its widest row, so few rows are sized per
// layout and no line is cut short or scrolled out of reach (Qt's own uniform sizes would take the
// last row's size, narrower than a longer line before it). Lines of figures, blanks and punctuation
// are ranked by their characters' advances and the kerning of each pair, as a layout places them,
// and only the widest of them is laid out; every other line (letters, Chinese, tabs) is laid out, so
// its tab stops and kerning count as drawn.

class QListView;

namespace ostrel {

// Lays out the rows of `list` at one size, that of its widest row; rows are painted as before.
void sizeRowsByTheWidest(QListView* list);

} // namespace ostrel
