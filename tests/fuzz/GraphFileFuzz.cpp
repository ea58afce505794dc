// A graph data file: opened with OpenTu into the session's tables, the sheet values recomputed as a
// redraw does, and the sheet saved again as a graph data file and as a workbook when it opened.

#include "FuzzProject.h"

#include "analysis/SheetRedraw.h"
#include "output/GraphDataFile.h"
#include "output/WorkbookExport.h"

using namespace ostrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session& session = fuzz::freshSession();
    fuzz::writeInput(QStringLiteral("temp/input.krv"), fuzz::inputBytes(data, size));
    fuzz::SilentPrompter prompter;
    AnnotationOptions options;
    GraphFileView view;
    view.huitu = [&session] { huituValues(session); };
    if (!OpenTu(session, prompter, options, fuzz::pathIn(QStringLiteral("temp/input.krv")), view))
        return 0;
    const QStringList lines = graphFileLines(session, session.tables.holdsAnalysis());
    (void)lines;
    const std::vector<WorkbookCell> cells = valueTableCells(session, session.tables.holdsAnalysis());
    (void)cells;
    return 0;
}
