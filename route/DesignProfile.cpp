#include "route/DesignProfile.h"

#include <algorithm>
#include <cmath>
#include <iterator>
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
RowsByChainage stretchesOfSide(const Table& yaosuc, int k1Column, int k2Column) {
    RowsByChainage side;
    for (int n = 1; isTableRow(yaosuc, n, 10); ++n) {
        if (number(yaosuc, n, k2Column) - number(yaosuc, n, k1Column) == 0.0)
            continue;
        side.add(n, number(yaosuc, n, k1Column));
    }
    return side;
}

} // namespace

void RowsByChainage::add(int row, double chainage) {
    if (!chainages.empty() && !(chainage >= chainages.back()))
        ascending = false;
    rows.push_back(row);
    chainages.push_back(chainage);
}

int RowsByChainage::servingIndex(double P, std::size_t first) const {
    if (first >= rows.size())
        return -1;
    std::size_t n = first;
    if (ascending) {
        const auto stop =
            std::partition_point(chainages.begin() + static_cast<std::ptrdiff_t>(first) + 1, chainages.end(),
                                 [P](double chainage) { return P > chainage; });
        n = static_cast<std::size_t>(std::distance(chainages.begin(), stop)) - 1;
    } else {
        while (n + 1 < chainages.size() && P > chainages[n + 1])
            ++n;
    }
    return static_cast<int>(n);
}

void LastRowStartedBy::build(std::vector<Start> rowStarts) {
    starts.clear();
    for (const Start& s : rowStarts) {
        if (!std::isnan(s.chainage))
            starts.push_back(s);
    }
    std::stable_sort(starts.begin(), starts.end(),
                     [](const Start& a, const Start& b) { return a.chainage < b.chainage; });
    int last = 0;
    for (Start& s : starts) {
        last = std::max(last, s.lastRow);
        s.lastRow = last;
    }
}

int LastRowStartedBy::rowAt(double P) const {
    if (std::isnan(P))
        return 0;
    const auto after = std::upper_bound(starts.begin(), starts.end(), P,
                                        [](double at, const Start& s) { return at < s.chainage; });
    return after == starts.begin() ? 0 : std::prev(after)->lastRow;
}

DesignProfile prepareDesignProfile(const Table& yaosus, const Table& yaosuc) {
    DesignProfile p;
    p.vertical = &yaosus;
    p.verticalGeneration = yaosus.generation();
    p.superelevation = &yaosuc;
    p.superelevationGeneration = yaosuc.generation();
    for (int n = 1; isTableRow(yaosus, n, 8); ++n)
        p.gradePoints.add(n, number(yaosus, n, 2) - number(yaosus, n, 5));
    p.leftStretches = stretchesOfSide(yaosuc, 2, 4);
    p.rightStretches = stretchesOfSide(yaosuc, 6, 8);
    std::vector<LastRowStartedBy::Start> widthStarts;
    for (int n = 1; n <= yaosuc.lastRow() && yaosuc.contains(n, 10); ++n) {
        if (yaosuc.at(n, 1).isEmpty())
            continue;
        if (p.firstWidthRow == 0)
            p.firstWidthRow = n;
        else
            widthStarts.push_back({yaosuc.at(n, 2).toNumber(), n});
    }
    p.widthRows.build(std::move(widthStarts));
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
