#pragma once
// The files behind the project items: a route is 线路参数/<name>.psc, a design section
// 线路参数/<name>.she, a measured section 断面数据/<name>. Adding creates the empty file (never over an
// existing one), deleting removes it; temp/XL.dat lists the routes left after a deletion.

#include <QString>
#include <QStringList>

namespace ostrel {

enum class ItemKind { Route, DesignSection, MeasuredSection };

// What the two add dialogs differ in.
struct AddItemSpec {
    QString dialogName;       // diaAddXL / DiaAddDM
    QString caption;          // window caption
    QString label;            // text before the name box
    QString keyPrefix;        // nodes compared for duplicates
    QString rootKey;          // parent of the new node
    QString duplicateMessage; // shown in the name box
    ItemKind kind;
};

AddItemSpec routeAddSpec();
AddItemSpec designSectionAddSpec();

// The item's file in the program folder.
QString itemFilePath(const QString& programFolder, ItemKind kind, const QString& name);

// Creates the item's file, empty. Fails, and leaves the file alone, when it already exists.
// Returns an error text naming the file, or "".
QString createItemFile(const QString& path);

// Deletes the item's file. A file that is already gone counts as deleted. Returns an error text
// naming the file, or "".
QString deleteItemFile(const QString& path);

// temp/XL.dat: one route name per line, in tree order.
QString routeListPath(const QString& programFolder);
QString writeRouteList(const QString& programFolder, const QStringList& routeNames);

} // namespace ostrel
