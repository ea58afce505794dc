#pragma once
// The point import as the main window runs it: with its point list, its origin override and a tree
// node for every section created, its dialogs in front of the window whose command runs it. The import
// command and the windows that hand their points over (setting-out, blast holes, the instrument link)
// share it.

#include "section/windows/ImportCommand.h"

#include <QString>

#include <functional>

namespace ostrel {

class form1;

// Adds the tree node of a measured section created by an import.
SectionNodeAdder measuredSectionNodeAdder(form1& window);

// Imports the point file at a path with the main window's dialogs, list and tree.
std::function<void(const QString& path)> mainWindowImport(form1& window);

} // namespace ostrel
