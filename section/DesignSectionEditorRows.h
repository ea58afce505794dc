#pragma once
// What the design-section editor opens with: the rows of its outline grid and its positioning grid,
// taken from a design-section file as it lies on disk.
//
// Outline grid: the outline rows of the file (columns 0 to 6 as in the file), at least one row; the
// first row always numbered "1". A file without positioning marker has all its rows in the outline
// grid, followed by one empty row. Positioning grid: the rows after the marker, renumbered from 1;
// two empty rows "1" and "2" when the file has none. A line that holds no text (blank, or blanks and
// empty fields only) gives no row (the save would write nothing of it), so the grids grow with the
// text of the file, not its lines.

#include "section/DesignSectionFile.h"
#include "section/DesignSectionWriter.h"

#include <QString>

#include <optional>

namespace ostrel {

struct DesignSectionEditorRows {
    SectionGridRows outline;
    SectionGridRows positioning;
};

// The rows of a window that opens on no file: one empty row "1" in each grid.
DesignSectionEditorRows emptyEditorRows();

// The rows from the lines of a design-section file (an empty file reads as the template).
DesignSectionEditorRows editorRowsFromLines(const QStringList& lines);

struct EditorRowsRead {
    std::optional<DesignSectionEditorRows> rows; // nothing when the file could not be used
    QString error;                               // why, naming the file
};

// Reads the file at `path`: a missing file gives the empty window's rows; a file that cannot be read,
// that has more than kMostDesignSectionRows lines holding data (the editor would open it cut short,
// and a save would lose the rest) or a line with more than eleven fields (counted, not split), gives an
// error and no rows.
EditorRowsRead readDesignSectionForEditor(const QString& path);

} // namespace ostrel
