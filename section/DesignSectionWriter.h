#pragma once
// Writing a design-section file from the rows of the design-section editor's two grids.
//
// Every row is seven cells (row number, then six values), each followed by ",", exactly as typed; a
// row whose cell 1 is empty is not written. The file is the header line, the outline rows, the
// positioning marker and the positioning rows, GBK with CR LF, written whole or not at all.

#include <QString>
#include <QStringList>

#include <vector>

namespace ostrel {

// The data rows of one grid of the editor (grid rows 1..n), each the texts of columns 0 to 6.
using SectionGridRows = std::vector<QStringList>;

inline constexpr int kSectionGridColumns = 7;

// The row writer: one line per row whose cell 1 is not empty, its seven cells each followed by ",".
QStringList designSectionRowLines(const SectionGridRows& rows);

// The lines of the whole file.
QStringList designSectionLines(const SectionGridRows& outline, const SectionGridRows& positioning);

// The first cell of a written row (its cell 1 filled) that holds no value while the loader needs one
// (missingDesignValue), or whose number the loader refuses (state/NumberBounds.h: "nan", "1e308",
// "3,5", "1\"2"), named by the grid's caption ("设计断面参数", "断面定位参数"), the grid row and the
// column title: "设计断面参数第2行“终点Y(m)”为空，不能保存。", "断面定位参数第1行“原点高差”：“1\"2”不是
// 一个数（数后多出“\"2”），不能保存。". Empty when there is none.
QString emptyDesignCellFault(const SectionGridRows& outline, const SectionGridRows& positioning);

// The first written outline row (its cell 1 filled, every value a number) whose arc centre is not as
// far from its start as from its end beyond what the decimals typed allow (ArcCentreCheck.h), named by
// the grid's caption, the grid row and the centre's columns. Empty when there is none.
QString arcCentreCellFault(const SectionGridRows& outline);

// Why the design section's load would refuse the file written from these rows (more lines holding
// data than it takes, a number that is no data), in the loader's words naming `path`; empty when it
// takes it.
QString designSectionLoaderRefusal(const QString& path, const SectionGridRows& outline,
                                   const SectionGridRows& positioning);

// The most data rows one grid may hold while the other holds `otherGrid`, so that the file keeps
// within kMostDesignSectionRows lines holding data (the header and the marker take two).
int mostSectionGridRows(const SectionGridRows& otherGrid);

// Writes the file. A cell that holds a "," or a line break would shift the fields of its line: such
// a file is not written. Returns an error text naming the file (or the cell), or an empty text.
QString saveDesignSectionFile(const QString& path, const SectionGridRows& outline,
                              const SectionGridRows& positioning);

} // namespace ostrel
