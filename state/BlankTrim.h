#pragma once
// Trimming of typed names and settings: only blanks (U+0020) are removed at either end. Tabs, line
// breaks and the full-width space (U+3000) are characters the user typed and stay, as the project
// settings file and the names on disk have always kept them.

#include <QString>
#include <QStringView>

namespace ostrel {

// `text` without its leading and trailing blanks: "  K12 " -> "K12", "\tK12" stays "\tK12".
QString trimBlanks(QStringView text);

} // namespace ostrel
