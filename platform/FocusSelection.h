#pragma once
// A text box that selects the first n characters of its text whenever it receives the focus (all of
// a shorter text), so that typing replaces what was there.

class QLineEdit;

namespace ostrel {

void selectOnFocus(QLineEdit* box, int characters);

// The value box of a small dialog that opens with a value (the decimals, the scale, the tolerance, a
// name): it takes the focus when the dialog opens, so that its value is selected then, as on every
// later focus, and a number typed at once replaces it instead of joining it ("3" and 4 typed: "34").
// Call before the dialog is shown.
void selectValueOnOpening(QLineEdit* box, int characters);

// Gives `box` the focus back with its whole text selected, however long, as after a message that
// refused its text: a number typed then replaces all of it. Until the user types or clicks in the box
// or moves to another control, the selection on focus above selects the whole text, also when the
// focus comes back only as the window is active again.
void giveFocusBackSelected(QLineEdit* box);

} // namespace ostrel
