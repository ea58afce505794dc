#pragma once
// verticalCurveTable and superelevationTable prepared for the design elevation (SQX) and the width
// (WidthAtChainage) at a chainage: the row that serves a chainage is found by bisection
// (ChainageSearch.h), so a profile of many thousand grade points is not scanned for every point of
// a section. The row found is the one the scan of the rows finds by the rules of DesignElevation.h;
// its values are read from the table.

#include "route/ChainageSearch.h"
#include "state/Session.h"

#include <cstdint>
#include <vector>

namespace ostrel {

// Rows of a table in table order, and the search that finds the row serving a chainage.
template <typename Search> struct SearchedRows {
    std::vector<int> rows;
    Search search;

    void add(int row, double chainage) {
        rows.push_back(row);
        search.add(chainage);
    }
};

struct DesignProfile {
    // The tables prepared and their generations then.
    const Table* vertical = nullptr;
    std::uint64_t verticalGeneration = 0;
    const Table* superelevation = nullptr;
    std::uint64_t superelevationGeneration = 0;

    // The grade points the search reaches (rows 1.. up to the first without a number), each with
    // the chainage where its vertical curve begins (chainage less tangent length).
    SearchedRows<LeadingRunBefore> gradePoints;
    // The superelevation stretches the search reaches (rows 1.. up to the first without a number)
    // whose length on that side is not 0, with their start chainage on that side.
    SearchedRows<LeadingRunBefore> leftStretches, rightStretches;
    // The stretches for the width: every row with a number; the first of them, and the others by
    // their start chainage.
    int firstWidthRow = 0;
    SearchedRows<LastStartedBy> widthRows;
};

DesignProfile prepareDesignProfile(const Table& yaosus, const Table& yaosuc);

// The profile prepared from the session's verticalCurveTable and superelevationTable, kept in
// GlobalTables::designProfile and prepared anew when either table has been replaced or
// re-dimensioned since; null when the tables are not the session's.
const DesignProfile* keptDesignProfile(Session& session, const Table& yaosus, const Table& yaosuc);

} // namespace ostrel
