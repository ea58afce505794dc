#pragma once
// A CAD drawing as a DXF file of release 2000 (AC1015, so lineweights are kept), as a CAD program
// saves its open drawing after "zoom all":
//
// - texts in GBK with the code page ANSI_936, in a text style whose font field names SimSun
//   ("simsun.ttc", 宋体): the TrueType font of every Chinese Windows desktop, which the CAD programs
//   there (AutoCAD, 中望CAD, 浩辰CAD) use as it is, and which holds every GBK character;
// - $EXTMIN / $EXTMAX enclosing every entity, texts included, and the active view showing them;
// - every table, block and object owned where a CAD program looks for its owner, so that a reader
//   has nothing to repair.
//
// dxflib writes the entities; the tables, blocks and objects around them are written here, group by
// group, so that each has its owner. Lines end in CR LF, as in every file the program writes.

#include "platform/CadDrawing.h"

#include <QByteArray>
#include <QString>

namespace ostrel {

// The text style of every text, and the font it names.
inline constexpr char kCadTextStyle[] = "OSTREL";
inline constexpr char kCadTextFont[] = "simsun.ttc";

// The whole DXF file of the drawing. Returns an empty array, with `error` set, for a drawing holding
// a coordinate, size or angle that is not a finite number (no CAD program could read it).
QByteArray dxfFileBytes(const CadDrawing& drawing, QString* error);

// Writes the drawing as a DXF file at `path`, whole or not at all: a file that cannot be written
// completely (a full disk) leaves the old file as it was. Returns an error text naming the path and
// the reason ("无法保存文件：…（磁盘已满）"), or an empty text.
QString writeDxfFile(const CadDrawing& drawing, const QString& path);

} // namespace ostrel
