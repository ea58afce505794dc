/*
 * Draws the project tree's icons with QPainter on transparent 16×16 pixmaps. It hands them out
 * through cachedIcon under a key made from the image number, so repeated requests for one number
 * get the cached icon.
 */
#include "app/TreeImages.h"

#include "app/ProjectListing.h"
#include "platform/IconCache.h"

#include <QPainter>
#include <QPixmap>

namespace ostrel {

namespace {

// A page outline with three text lines; the plain and the selected item differ only in the fill.
QPixmap documentImage(const QColor& fill) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(80, 80, 80));
    p.setBrush(fill);
    p.drawRect(3, 1, 10, 13);
    p.drawLine(5, 5, 11, 5);
    p.drawLine(5, 8, 11, 8);
    p.drawLine(5, 11, 9, 11);
    return pixmap;
}

QPixmap folderImage(bool open) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(150, 110, 20));
    p.setBrush(QColor(240, 200, 90));
    // The tab sits above the body. The open folder adds a lighter slanted front flap over the
    // lower part of the body.
    p.drawRect(1, 3, 6, 3);
    if (open) {
        p.drawRect(1, 5, 13, 9);
        p.setBrush(QColor(255, 225, 130));
        p.drawPolygon(QPolygon({QPoint(3, 8), QPoint(15, 8), QPoint(13, 14), QPoint(1, 14)}));
    } else {
        p.drawRect(1, 5, 13, 9);
    }
    return pixmap;
}

QIcon drawTreeImage(int image) {
    switch (image) {
    case kImageSelectedItem:
        return QIcon(documentImage(QColor(255, 200, 200)));
    case kImageExpandedRoot:
        return QIcon(folderImage(true));
    case kImageCollapsedRoot:
        return QIcon(folderImage(false));
    // Any number other than the three handled above gets the white document, which is the plain
    // item's image.
    default:
        return QIcon(documentImage(Qt::white));
    }
}

} // namespace

QIcon treeImage(int image) {
    // Every click on the tree gives each node its image again: the same icons every time.
    return cachedIcon(QStringLiteral("tree image %1").arg(image), [image] { return drawTreeImage(image); });
}

} // namespace ostrel
