#pragma once
// What the project tree shows at start-up: the routes (*.psc) and design sections (*.she) of
// 线路参数 and every file of 断面数据, under three roots. Only what the program can open is listed:
// the extensions in the case the program writes them, and no hidden file. Files are listed in name
// order (a folder lists in no fixed order on Linux). A missing folder gives a root without children.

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

// The measured-section files of 断面数据 as the tree lists them: every file that is not hidden,
// in name order. "删除全部断面" deletes these and no other.
QStringList measuredSectionFiles(const QString& programFolder);

// Removes the temporary files a killed run left in the program folder and its three folders (a day
// old or more: nothing in progress). Returns how many were removed.
int removeProjectLeftoverTemporaries(const QString& programFolder);

} // namespace ostrel
