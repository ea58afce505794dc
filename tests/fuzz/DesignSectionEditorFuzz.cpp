// The design-section editor's reading of its file ("编辑断面参数"): the rows of its outline grid and
// its positioning grid. Every row has the grids' seven cells, each grid at least one row and no more
// than the file has lines (an empty file opens as the six-line template, a file without marker with
// one empty row more).

#include "FuzzProject.h"

#include "section/DesignSectionEditorRows.h"
#include "state/TextFile.h"

#include <algorithm>

using namespace ostrel;

namespace {

void checkGrid(const SectionGridRows& rows, qsizetype lines) {
    if (rows.empty() || static_cast<qsizetype>(rows.size()) > lines + 1)
        __builtin_trap();
    for (const QStringList& row : rows) {
        if (row.size() != kSectionGridColumns)
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::freshSession();
    const QByteArray bytes = fuzz::inputBytes(data, size);
    fuzz::writeInput(QStringLiteral("线路参数/F.she"), bytes);
    const EditorRowsRead read = readDesignSectionForEditor(fuzz::pathIn(QStringLiteral("线路参数/F.she")));
    if (!read.rows)
        return 0;
    const qsizetype lines = std::max<qsizetype>(decodeTextLines(bytes).lines.size(), 6);
    checkGrid(read.rows->outline, lines);
    checkGrid(read.rows->positioning, lines);
    return 0;
}
