#pragma once
// The chainage range [start, end] of a route, m, and the one rule by which every command holds a
// chainage against it (the forward stations, the chainage list file, the located points of the
// inverse computation, the setting-out, the import and the sorting, the blast holes).
//
// Messages state the range with kShownDecimals decimals, its start rounded up and its end rounded
// down, so that both ends shown lie within the route: an end at 15495.7757 shows as 15495.775. A
// chainage outside an end by no more than half a unit of that last shown decimal (0.0005 m) is taken
// as that end: typing the end as it rounds (15495.776) computes the route's last point, not a
// refusal, and a shown end is always accepted. Farther outside, the route does not reach it (the
// point routines would only extend its first or last tangent or element).

#include <optional>

namespace ostrel {

struct ChainageRange {
    static constexpr int kShownDecimals = 3;
    // Half a unit of the last shown decimal: how far outside an end a chainage is still taken as
    // that end, m.
    static constexpr double kTakenAsEnd = 0.0005;
    // Binary noise of a chainage read from text or added from lengths (1e-9 m is far below any shown
    // digit): a chainage this close to a bound is on it.
    static constexpr double kNoise = 1e-9;

    double start = 0.0;
    double end = 0.0;

    // The chainage to compute for P: P itself within the route, the end it is taken as just outside
    // one, nothing beyond.
    std::optional<double> place(double P) const;
    bool covers(double P) const { return place(P).has_value(); }

    // The chainage a label written with `decimals` decimals stands for: an end that rounds to P at
    // those decimals is that end (a section named by its chainage rounded to centimetres, K15+495.78,
    // names the end 15495.7757 that lies 4.3 mm before it); any other P stands for itself.
    double labelled(double P, int decimals) const;

    // The ends as messages show them, with kShownDecimals decimals: the start rounded up, the end
    // rounded down (binary noise far below a shown digit moves no end inward).
    double shownStart() const;
    double shownEnd() const;
};

} // namespace ostrel
