#pragma once
// The two searches by which the route routines find the row that serves a chainage, answered by
// bisection whatever order the rows' chainages stand in (a route's rows hold them ascending; a
// table may hold one out of order, and the search then keeps its rule). O(log n) a chainage after
// O(n log n) once per table, where a scan of the rows took O(n) a chainage.

#include <cstddef>
#include <vector>

namespace ostrel {

// The last of the rows (in the order added) whose start chainage is at or before P: the rule of
// the element that serves a chainage (one stored out of order takes over every chainage from its
// start) and of the superelevation width.
class LastStartedBy {
public:
    // Adds the next row with its start; a start that is no number starts nothing.
    void add(double start);
    // Makes the rows searchable; add() after it needs another prepare().
    void prepare();
    // The number (1-based, in the order added) of the row; 0 when none starts at or before P.
    std::size_t rowAt(double P) const;

private:
    struct Start {
        double chainage;
        std::size_t last; // the last row in the order added among those up to this one by chainage
    };
    std::vector<Start> starts_;
    std::size_t added_ = 0;
};

// The row where a search from the first row ends: it passes on to the next row while P lies after
// the next row's chainage (P > chainage) and stops at the first row where it does not. The rule of
// the grade point, the superelevation stretch and the intersection curve that serve a chainage.
class LeadingRunBefore {
public:
    // Adds the next row with its chainage.
    void add(double chainage);
    // Makes the rows searchable; add() after it needs another prepare().
    void prepare();
    std::size_t size() const { return chainages_.size(); }
    // The index (0-based, in the order added) where the search from the first row ends: 0 when the
    // second row already stops it. Needs a row.
    std::size_t endAt(double P) const;

private:
    std::vector<double> chainages_;
    // The largest chainage of rows 1..k (a chainage that is no number stops every search, as the
    // largest would); where the rows ascend, their own chainages. Row 0 is never compared.
    std::vector<double> runningMax_;
};

} // namespace ostrel
