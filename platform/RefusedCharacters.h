#pragma once
// The characters a text box of the program refuses, whatever way they would arrive: typed, pasted
// (Ctrl+V, the box's menu, a middle click with the X11 selection), dropped, or sent by an input
// method. A control character (U+0000 to U+001F and U+007F: tab, line ends, Delete and the
// characters Ctrl with a letter stands for) is never text a surveyor means: in a line of the
// program's comma-separated files it would end a line or hide in a field. The keys that would type
// one are not passed to a box, and a box's validator refuses any text that holds one, together with
// characters the box refuses for its file (a field separator, say).

#include <QString>

class QObject;
class QValidator;

namespace ostrel {

bool isControlCharacter(QChar c);

// How a refused character is named in a message: "制表符", "换行", "控制字符U+0001", or “,”.
QString shownCharacter(QChar c);

// The first character of `text` that is a control character or one of `refused`; empty when none.
QString refusedCharacterIn(const QString& text, const QString& refused);

// A validator that refuses every text holding a control character or one of `refused`.
QValidator* refusingValidator(const QString& refused, QObject* parent);

} // namespace ostrel
