#include "app/TreeImages.h"

#include "app/ProjectListing.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

#include <array>

namespace ostrel {

namespace {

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
    default:
        return QIcon(documentImage(Qt::white));
    }
}

// The images, drawn once for the run. Every click on the tree gives each node an image again; a new
// icon each time would be cached by Qt under a new key each time and the memory would grow with
// every click. They belong to the application, so they go before it does.
class TreeImageSet : public QObject {
public:
    explicit TreeImageSet(QObject* application) : QObject(application) {
        for (int image = 0; image < static_cast<int>(icons_.size()); ++image)
            icons_[image] = drawTreeImage(image);
    }
    QIcon icon(int image) const {
        return image >= 0 && image < static_cast<int>(icons_.size()) ? icons_[image] : icons_[kImageItem];
    }

private:
    std::array<QIcon, kImageCollapsedRoot + 1> icons_;
};

} // namespace

QIcon treeImage(int image) {
    static QPointer<TreeImageSet> images;
    if (!images)
        images = new TreeImageSet(QCoreApplication::instance());
    return images->icon(image);
}

} // namespace ostrel
