#pragma once
// File dialog filters are written "描述|*.x|描述2|*.y;*.z" (description, patterns, and so on).
// Qt's dialog wants one entry a filter: "描述 (*.x)", "描述2 (*.y *.z)". Each pattern is shown
// once, as written; the program's file dialogs match it regardless of case (QtPrompter), so "*.krv"
// lists FILE.KRV too.

#include <QString>
#include <QStringList>

namespace ostrel {

// One entry a filter ("描述 (*.x)"), as QFileDialog::setNameFilters takes them.
QStringList qtFileFilterEntries(const QString& pipeFilter);

// A chosen path with the default extension added when its file name has none ("a" -> "a.krv").
QString withDefaultExtension(const QString& path, const QString& extension);

} // namespace ostrel
