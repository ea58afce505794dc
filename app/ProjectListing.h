#pragma once
// What the project tree shows at start-up: the routes (*.psc) and design sections (*.she) of
// 线路参数 and every file of 断面数据, under three roots. Files are listed in name order (a folder
// lists in no fixed order on Linux). A missing folder gives a root without children.

#include <QList>
#include <QString>

namespace ostrel {

// Images of the tree's image list.
enum TreeImage { kImageItem = 1, kImageSelectedItem = 2, kImageExpandedRoot = 3, kImageCollapsedRoot = 4 };

struct TreeNodeSpec {
    QString key;       // "TV1xianlu", "xianlu" + route name, ...
    QString text;      // shown text
    QString parentKey; // empty for a root
    int image = kImageItem;
};

inline const QString kRouteRootKey = QStringLiteral("TV1xianlu");
inline const QString kDesignRootKey = QStringLiteral("TV1sheji");
inline const QString kMeasuredRootKey = QStringLiteral("TV1duanmian");
inline const QString kRouteKeyPrefix = QStringLiteral("xianlu");
inline const QString kDesignKeyPrefix = QStringLiteral("sheji");
inline const QString kMeasuredKeyPrefix = QStringLiteral("duanmian");

// The nodes in the order they are added: route root, routes, design root, design sections,
// measured root, measured sections.
QList<TreeNodeSpec> listProjectNodes(const QString& programFolder);

} // namespace ostrel
