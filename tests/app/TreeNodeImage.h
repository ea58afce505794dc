#pragma once
// Which of the project tree's four images a node shows (kImageItem ... kImageCollapsedRoot), read
// from the icon the tree draws; 0 when it shows none of them.

#include "app/ProjectListing.h"
#include "app/TreeImages.h"

#include <QTreeWidgetItem>

namespace ostrel::test {

inline int shownNodeImage(const QTreeWidgetItem* item) {
    const qint64 shown = item->icon(0).cacheKey();
    for (const int image : {kImageItem, kImageSelectedItem, kImageExpandedRoot, kImageCollapsedRoot}) {
        if (treeImage(image).cacheKey() == shown)
            return image;
    }
    return 0;
}

} // namespace ostrel::test
