#pragma once
// The program folder: the executable's folder, or the folder named by OSTREL_HOME when that is set.
// It holds the data folders 线路参数 (routes and design sections), 断面数据 (measured sections) and
// temp (settings and work files). All paths are built with QDir.

#include <QString>

namespace ostrel {

// The program folder without a trailing separator. Needs a QCoreApplication for the executable's
// folder; OSTREL_HOME wins when it is set and not empty.
QString programFolder();

QString routeFolder(const QString& root);    // <root>/线路参数
QString measuredFolder(const QString& root); // <root>/断面数据
QString tempFolder(const QString& root);     // <root>/temp

// <root>/<relative>, relative written with "/" (for example "temp/shezhi.txt").
QString pathInFolder(const QString& root, const QString& relative);

} // namespace ostrel
