/*
 * Builds the row lists and bisection searches that the design elevation and width look up. It
 * keeps one built profile per session, rebuilt when either table's address or generation differs
 * from the recorded ones. Grade points are keyed by where their vertical curve begins. Each side's
 * stretches are keyed by their start on that side, with stretches of zero length left out.
 */
#include "route/DesignProfile.h"

#include <memory>

namespace ostrel {

namespace {

bool isTableRow(const Table& table, int row, int lastColumnRead) {
    return table.contains(row, lastColumnRead) && table.at(row, 1).isSet();
}

double number(const Table& table, int row, int column) {
    return table.at(row, column).toNumber();
}

// The stretches of one side with a length, by its start and end chainage columns.
SearchedRows<LeadingRunBefore> stretchesOfSide(const Table& yaosuc, int k1Column, int k2Column) {
    SearchedRows<LeadingRunBefore> side;
    for (int n = 1; isTableRow(yaosuc, n, 10); ++n) {
        if (number(yaosuc, n, k2Column) - number(yaosuc, n, k1Column) == 0.0)
            continue;
        side.add(n, number(yaosuc, n, k1Column));
    }
    side.search.prepare();
    return side;
}

} // namespace

DesignProfile prepareDesignProfile(const Table& yaosus, const Table& yaosuc) {
    DesignProfile p;
    p.vertical = &yaosus;
    p.verticalGeneration = yaosus.generation();
    p.superelevation = &yaosuc;
    p.superelevationGeneration = yaosuc.generation();
    for (int n = 1; isTableRow(yaosus, n, 8); ++n)
        p.gradePoints.add(n, number(yaosus, n, 2) - number(yaosus, n, 5));
    p.gradePoints.search.prepare();
    p.leftStretches = stretchesOfSide(yaosuc, 2, 4);
    p.rightStretches = stretchesOfSide(yaosuc, 6, 8);
    for (int n = 1; n <= yaosuc.lastRow() && yaosuc.contains(n, 10); ++n) {
        if (yaosuc.at(n, 1).isEmpty())
            continue;
        // The first row with column 1 set is kept apart, because it serves chainages before every
        // other start. The remaining rows go into the LastStartedBy search by their column 2
        // chainage.
        if (p.firstWidthRow == 0)
            p.firstWidthRow = n;
        else
            p.widthRows.add(n, yaosuc.at(n, 2).toNumber());
    }
    p.widthRows.search.prepare();
    return p;
}

const DesignProfile* keptDesignProfile(Session& session, const Table& yaosus, const Table& yaosuc) {
    GlobalTables& tables = session.tables;
    if (&yaosus != &tables.verticalCurveTable || &yaosuc != &tables.superelevationTable)
        return nullptr;
    const DesignProfile* kept = tables.designProfile.get();
    if (!kept || kept->vertical != &yaosus || kept->verticalGeneration != yaosus.generation() ||
        kept->superelevation != &yaosuc || kept->superelevationGeneration != yaosuc.generation())
        tables.designProfile = std::make_shared<const DesignProfile>(prepareDesignProfile(yaosus, yaosuc));
    return tables.designProfile.get();
}

} // namespace ostrel
