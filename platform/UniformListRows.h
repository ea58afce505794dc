#pragma once
// Long lists of one-line texts laid out without sizing each row: the main window's point list holds
// up to 50005 lines, a computation window's result list thousands, and sizing a row lays out its
// text. Every row takes the size that the list's look gives its widest row, so few rows are sized per
// layout and no line is cut short or scrolled out of reach (Qt's own uniform sizes would take the
// last row's size, narrower than a longer line before it). The widest row is found once after each
// change of the list: every line is ranked by a bound of its laid-out width (platform/LineWidthBound.h),
// and only the lines whose bound exceeds the widest width laid out so far are laid out, so a fill
// of lines alike lays out one or a few of them, whether they hold figures, letters, Chinese or tabs.

class QListView;

namespace ostrel {

// Lays out the rows of `list` at one size, that of its widest row; rows are painted as before.
void sizeRowsByTheWidest(QListView* list);

} // namespace ostrel
