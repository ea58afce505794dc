#pragma once
// The font family of the texts on the printed pages. The face "宋体" is printed with a copy of the
// screen's font (Noto Serif CJK SC) whose character map names every glyph by the character that text
// uses (PrintFontCopy.h), so that the text layer of a printed PDF holds the characters the page
// shows: a search for "断面桩号" or "面积" finds them. The copy draws the same pixels as the original.
//
// The copies (the regular and the bold face) are made once per run, the first time a page is drawn
// for the printer; they cost the font's size in memory (about 25 MB a face) from then on.

#include <QString>

#include <optional>

namespace ostrel {

// The family of the printing copy of the face "宋体".
inline constexpr const char* kPrintSongtiFamily = "Ostrel Print Serif CJK SC";

// The family the printed pages draw "宋体" with: the copy, or the screen's family when the copy could
// not be made.
QString printedSongtiFamily();

// Why the printed pages use the screen's family, in the program's words; given once per run (the
// first call after the copy failed), an empty text otherwise.
QString takePrintFontProblem();

// Makes the printing copy of each face of `family` (the regular one, and the bold one where the
// family has it) and registers it with the application under `copyFamily`. Returns an empty text, or
// why no copy could be made.
QString registerPrintCopies(const QString& family, const QString& copyFamily);

} // namespace ostrel
