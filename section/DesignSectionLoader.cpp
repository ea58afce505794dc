#include "section/DesignSectionLoader.h"

#include "route/Azimuth.h"
#include "section/DesignArea.h"
#include "section/DesignSectionFile.h"
#include "state/AnalysisResult.h"
#include "state/NumberText.h"
#include "state/TextFile.h"

#include <cmath>
#include <vector>

namespace ostrel {

namespace {

// The four design tables and the values of one load, built aside and committed only when whole.
struct LoadedDesignSection {
    Table designRows{"designRows"};
    Table designDrawList{"designDrawList"};
    Table designAreaRows{"designAreaRows"};
    Table sectionPositionRows{"sectionPositionRows"};
    int dw = 0;
    double area = 0.0; // m², unrounded
    QString str4;
};

// The rows of the file that the tables hold, in file order: the header (row 0), the outline rows
// that hold data, the marker and the positioning rows that hold data. A line that holds no data is no
// row: a blank line, or a row of empty cells, neither breaks the outline's area polygon nor becomes
// a positioning row of zeros.
struct KeptRows {
    std::vector<const QStringList*> rows; // rows[0] the header
    int markerRow = 0;                    // index of the marker in rows
};

KeptRows keptRows(const DesignSectionText& text) {
    KeptRows kept;
    for (const DesignSectionText::Row& row : text.dataRows) {
        if (row.row == 0 || row.row == text.markerRow) {
            if (row.row == text.markerRow)
                kept.markerRow = static_cast<int>(kept.rows.size());
            kept.rows.push_back(&row.fields);
        } else if (designRowHoldsData(row.fields)) {
            kept.rows.push_back(&row.fields);
        }
    }
    return kept;
}

void fillDesignRows(Table& designRows, const KeptRows& kept) {
    for (size_t r = 0; r < kept.rows.size(); ++r) {
        const QStringList& fields = *kept.rows[r];
        for (int k = 0; k < fields.size(); ++k)
            if (!fields[k].isEmpty()) // an empty field is an empty cell already
                designRows.at(static_cast<int>(r), k) = fields[k];
    }
}

// A straight element: drawn from (10·x1, 10·y1) to (10·x2, 10·y2).
void addLine(Table& drawList, int n, double x1, double y1, double x2, double y2) {
    drawList.at(n, 0) = QStringLiteral("line");
    drawList.at(n, 1) = 10 * x1;
    drawList.at(n, 2) = 10 * y1;
    drawList.at(n, 3) = 10 * x2;
    drawList.at(n, 4) = 10 * y2;
}

// An arc about (xc, yc), counterclockwise from the start point to the end point. The angles are the
// directions from the centre to the two points (radians from +x towards +y, 0 to 2·pi).
void addArc(Session& session, Table& drawList, int n, double x1, double y1, double x2, double y2, double xc,
            double yc) {
    FWJ(session, x1, y1, xc, yc);
    const double B1 = session.state.H.toNumber();
    FWJ(session, x2, y2, xc, yc);
    const double B2 = session.state.H.toNumber();
    drawList.at(n, 0) = QStringLiteral("circleB");
    drawList.at(n, 1) = 10 * xc;
    drawList.at(n, 2) = 10 * yc;
    drawList.at(n, 3) = 10 * std::sqrt((x1 - xc) * (x1 - xc) + (y1 - yc) * (y1 - yc));
    drawList.at(n, 4) = B1;
    drawList.at(n, 5) = B2;
}

// Outline rows 1 to p − 1: a drawing row and an area row for each (every one holds data).
void fillOutline(Session& session, LoadedDesignSection& loaded, int markerRow) {
    for (int n = 1; n < markerRow; ++n) {
        const Table& rows = loaded.designRows;
        const double x1 = rows.at(n, 1).toNumber();
        const double y1 = rows.at(n, 2).toNumber();
        const double x2 = rows.at(n, 3).toNumber();
        const double y2 = rows.at(n, 4).toNumber();
        if (rows.at(n, 5).isEmpty())
            addLine(loaded.designDrawList, n, x1, y1, x2, y2);
        else
            addArc(session, loaded.designDrawList, n, x1, y1, x2, y2, rows.at(n, 5).toNumber(),
                   rows.at(n, 6).toNumber());
        loaded.designAreaRows.at(n - 1, 1) = x1;
        loaded.designAreaRows.at(n - 1, 2) = y1;
        loaded.designAreaRows.at(n - 1, 3) = x2;
        loaded.designAreaRows.at(n - 1, 4) = y2;
    }
}

// Rows p to u of designRows as numbers, columns 0 to 6: the marker row, the positioning rows, and the
// empty row u, all 0.
void fillPositionRows(LoadedDesignSection& loaded, int markerRow, int rowCount) {
    loaded.sectionPositionRows.redim(rowCount - markerRow, 7);
    const Table& designRows = loaded.designRows;
    for (int i = 0; i <= rowCount - markerRow; ++i)
        for (int k = 0; k <= 6; ++k)
            loaded.sectionPositionRows.at(i, k) =
                i == 0 ? 0.0 : designRows.at(markerRow + i, k).toNumber(); // an empty cell reads as 0
}

LoadedDesignSection buildDesignSection(Session& session, const DesignSectionText& text) {
    const KeptRows kept = keptRows(text);
    const int u = static_cast<int>(kept.rows.size()); // rows 0 to u − 1 hold the file, row u is empty
    LoadedDesignSection loaded;
    loaded.designRows.redim(u, 10);
    loaded.designDrawList.redim(u, 10);
    loaded.designAreaRows.redim(u, 10);
    fillDesignRows(loaded.designRows, kept);
    fillOutline(session, loaded, kept.markerRow);
    loaded.dw = kept.markerRow;
    fillPositionRows(loaded, kept.markerRow, u);
    const double area =
        arcSegmentArea(loaded.designDrawList, session.state.PI) + chordPolygonArea(loaded.designAreaRows);
    loaded.area = area;
    loaded.str4 = designAreaText(area);
    return loaded;
}

// Cell 4 of every "str" row of drawList: the standard area the sheet shows.
void putStandardAreaCells(Table& drawList, const Value& str4) {
    for (int row = 1; row <= drawList.lastRow(); ++row)
        if (drawList.contains(row, 4) && drawList.at(row, 0) == "str")
            drawList.at(row, 4) = str4;
}

void commit(Session& session, LoadedDesignSection&& loaded) {
    GlobalTables& tables = session.tables;
    tables.designRows = std::move(loaded.designRows);
    tables.designDrawList = std::move(loaded.designDrawList);
    tables.designAreaRows = std::move(loaded.designAreaRows);
    tables.sectionPositionRows = std::move(loaded.sectionPositionRows);
    session.state.XLshe = session.state.DMming.toText() + QStringLiteral(".she");
    session.state.dw = loaded.dw;
    tables.standardArea = loaded.area;
    tables.refusedDesignSection.clear();
    session.state.str4 = loaded.str4;
    putStandardAreaCells(tables.drawList, session.state.str4);
}

// The lines of the file; an empty file is filled with the template first (a failed write of it is
// shown). The error names a file that could not be read.
TextReadResult readDesignSectionLines(Prompter& prompter, const QString& path) {
    TextReadResult read = readTextLines(path);
    if (!read.ok())
        return read;
    if (read.lines.isEmpty()) {
        read.lines = designSectionTemplateLines();
        const QString error = writeGbkLines(path, read.lines);
        if (!error.isEmpty())
            prompter.inform(error, designSectionMessageTitle());
    }
    return read;
}

// The selected section's file was refused: nothing loaded before may pass as the selected one's. The
// sheet loses its design outline, its standard area and the analysis made against it, and the status
// bar names no section. The design tables stay as they were: under their own name (XLshe) when they
// hold another section, for a later selection of that section to replace; a section refused under
// its own name (its file spoiled since it was loaded) leaves them under no name, so that no command
// computes with what was loaded of it.
DesignSectionLoad refuse(Session& session, Prompter& prompter, const DesignSectionView& view,
                         const QString& error) {
    GlobalTables& tables = session.tables;
    SharedState& state = session.state;
    if (designSectionIsLoaded(session))
        state.XLshe = Value();
    tables.refusedDesignSection = state.DMming.toText();
    tables.designDrawList.redim(GlobalTables::kStartLastRow, GlobalTables::kStartLastColumn);
    tables.standardArea.reset();
    state.str4 = Value();
    putStandardAreaCells(tables.drawList, state.str4);
    forgetAnalysis(session);
    if (view.huitu)
        view.huitu();
    if (view.showSectionStatus)
        view.showSectionStatus(QStringLiteral("断面:"));
    prompter.inform(error, designSectionMessageTitle());
    return DesignSectionLoad::Failed;
}

} // namespace

DesignSectionLoad LoadDesignSection(Session& session, Prompter& prompter, const ScaleSetting& bili,
                                    const DesignSectionView& view) {
    SharedState& state = session.state;
    if (state.DMming.isEmpty())
        return DesignSectionLoad::NothingSelected;
    state.BL = leadingNumber(bili.Text1);

    const QString path = designSectionPath(state.FilePosition.toText(), state.DMming.toText());
    const TextReadResult read = readDesignSectionLines(prompter, path);
    if (!read.ok())
        return refuse(session, prompter, view, read.error);
    const QStringList& lines = read.lines;
    const DesignSectionText text = checkedDesignSectionText(lines, path);
    if (!text.ok())
        return refuse(session, prompter, view, text.error);
    LoadedDesignSection loaded = buildDesignSection(session, text);

    // A marker on the last line: two empty positioning rows, for the editor to fill.
    if (text.markerRow == lines.size() - 1) {
        const QString error = writeGbkLines(path, lines + emptyPositioningRows());
        if (!error.isEmpty())
            prompter.inform(error, designSectionMessageTitle());
    }

    commit(session, std::move(loaded));
    if (view.huitu)
        view.huitu();
    if (view.showSectionStatus)
        view.showSectionStatus(QStringLiteral("断面:") + state.DMming.toText());
    return DesignSectionLoad::Loaded;
}

bool designSectionRefused(const Session& session) {
    const QString& refused = session.tables.refusedDesignSection;
    return !refused.isEmpty() && session.state.DMming.isSet() && refused == session.state.DMming.toText();
}

QString designSectionRefusedMessage(const QString& name) {
    return QStringLiteral("设计断面“%1”未能读入，请检查它的设计断面文件后重新选择").arg(name);
}

bool designSectionIsLoaded(const Session& session) {
    if (!session.state.DMming.isSet())
        return false;
    // XLshe == DMming + ".she", without building that name (the locating asks once a point).
    const QString name = session.state.DMming.toText();
    const QString loaded = session.state.XLshe.toText();
    return loaded.size() == name.size() + 4 && loaded.startsWith(name) && loaded.endsWith(u".she");
}

} // namespace ostrel
