#pragma once
// A text box that selects the first n characters of its text whenever it receives the focus (all of
// a shorter text), so that typing replaces what was there.

class QLineEdit;

namespace ostrel {

void selectOnFocus(QLineEdit* box, int characters);

} // namespace ostrel
