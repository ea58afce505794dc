#pragma once
// The number rule for the number boxes of a window (state/TypedNumber.h), held in one place for
// every window: before a command computes with its boxes, the first box whose text names nan or inf
// or lies beyond the bound is named in a message, by its caption as the window shows it and its text
// as typed, and gets the focus back with its text selected; the command then computes nothing.

#include "platform/Prompter.h"

#include <initializer_list>

class QLabel;
class QLineEdit;

namespace ostrel {

// A number box and the label that names it.
struct CaptionedBox {
    const QLabel* label = nullptr;
    QLineEdit* box = nullptr;
};

// True when the number rule takes the texts of all `boxes`; otherwise the first box it refuses is
// named with the warning icon, gets the focus and has its whole text selected, and the result is
// false. A box whose window closed while the message was open is left alone: the caller, false in
// hand, must touch no widget of that window either (hold it in a QPointer to know).
bool typedNumbersTaken(Prompter& prompter, std::initializer_list<CaptionedBox> boxes);

} // namespace ostrel
