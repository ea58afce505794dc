#pragma once
// The four images of the project tree: an item, a selected item, an expanded and a collapsed root,
// each drawn once for the run (platform/IconCache).

#include <QIcon>

namespace ostrel {

QIcon treeImage(int image);

} // namespace ostrel
