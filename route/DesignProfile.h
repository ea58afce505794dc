#pragma once
// verticalCurveTable and superelevationTable prepared for the design elevation (SQX) and the width
// (WidthAtChainage) at a chainage: which row serves a chainage is found by bisection where the
// table's chainages never fall (a route's profile always), by the scan of the rows only where they
// do. A profile of many thousand grade points is then not scanned for every point of a section.
// The row found is the one the scan of the table finds (DesignElevation.h); its values are read
// from the table.

#include "state/Session.h"

#include <cstdint>
#include <vector>

namespace ostrel {

// Rows in table order, each with a chainage, and the row whose search ends at a chainage P: the
// last of a leading run of rows whose chainage lies before P (P > chainage), the first row when
// none does.
struct RowsByChainage {
    std::vector<int> rows;
    std::vector<double> chainages;
    bool ascending = true; // the chainages never fall: the run is found by bisection

    void add(int row, double chainage);
    // Index into rows of the row the search ends at, counted from `first`; -1 without rows.
    int servingIndex(double P, std::size_t first) const;
};

// The last row in table order whose start chainage is at or before P, from rows with a start
// chainage sorted by it.
struct LastRowStartedBy {
    struct Start {
        double chainage;
        int lastRow; // the last row in table order of the rows up to this one in the sorting
    };
    std::vector<Start> starts;

    // `rowStarts`: (row, start chainage) in table order. A start that is no number starts nothing.
    void build(std::vector<Start> rowStarts);
    // 0 when no row starts at or before P.
    int rowAt(double P) const;
};

struct DesignProfile {
    // The tables prepared and their generations then.
    const Table* vertical = nullptr;
    std::uint64_t verticalGeneration = 0;
    const Table* superelevation = nullptr;
    std::uint64_t superelevationGeneration = 0;

    // The grade points the search reaches (rows 1.. up to the first without a number), each with
    // the chainage where its vertical curve begins (chainage less tangent length).
    RowsByChainage gradePoints;
    // The superelevation stretches the search reaches (rows 1.. up to the first without a number)
    // whose length on that side is not 0, with their start chainage on that side.
    RowsByChainage leftStretches, rightStretches;
    // The stretches for the width: every row with a number; the first of them and the others by
    // their start chainage.
    int firstWidthRow = 0;
    LastRowStartedBy widthRows;
};

DesignProfile prepareDesignProfile(const Table& yaosus, const Table& yaosuc);

// The profile prepared from the session's verticalCurveTable and superelevationTable, kept in
// GlobalTables::designProfile and prepared anew when either table has been replaced or
// re-dimensioned since; null when the tables are not the session's.
const DesignProfile* keptDesignProfile(Session& session, const Table& yaosus, const Table& yaosuc);

} // namespace ostrel
