/*
 * Computes a design section's area in two parts that the caller adds: the circular segments of the
 * arc rows of the drawing table, and the shoelace area of the chord polygon through the outline's
 * end points. It also gives the three-decimal area text.
 */
#include "section/DesignArea.h"

#include "state/NumberText.h"

#include <cmath>
#include <vector>

namespace ostrel {

double arcSegmentArea(const Table& designDrawList, double pi) {
    double area = 0.0;
    for (int n = 1; n <= designDrawList.lastRow(); ++n) {
        if (!(designDrawList.at(n, 0) == "circleB"))
            continue;
        double sweep = designDrawList.at(n, 5).toNumber() - designDrawList.at(n, 4).toNumber();
        // A wrap-around arc, say from 6.0 to 0.5 radians, gives −5.5, which becomes about 0.78.
        if (sweep < 0)
            sweep += 2 * pi;
        const double radius = designDrawList.at(n, 3).toNumber() / 10.0;
        // Sector minus triangle, r²·B/2 − r²·sin(B/2)·cos(B/2); for B = π and r = 1 that is π/2,
        // half a disc.
        area +=
            radius * radius * sweep / 2.0 - radius * radius * std::sin(sweep / 2.0) * std::cos(sweep / 2.0);
    }
    return area;
}

double chordPolygonArea(Table& designAreaRows) {
    int last = 1;
    while (last <= designAreaRows.lastRow() && designAreaRows.at(last, 1).isSet())
        ++last;
    if (last > designAreaRows.lastRow())
        return 0.0; // no closing row: the table holds no outline (never the case after a load)
    // Copying the previous row's end point makes the outline's end the last vertex, so the cyclic
    // sum joins it back to row 1.
    designAreaRows.at(last, 1) = designAreaRows.at(last - 1, 3);
    designAreaRows.at(last, 2) = designAreaRows.at(last - 1, 4);

    std::vector<double> x, y;
    for (int i = 1; i <= last; ++i) {
        x.push_back(designAreaRows.at(i, 1).toNumber());
        y.push_back(designAreaRows.at(i, 2).toNumber());
    }
    // Shoelace in the form x_i·(y_{i−1} − y_{i+1}), indexes taken cyclically.
    const size_t count = x.size();
    double twiceArea = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const size_t before = (i + count - 1) % count;
        const size_t after = (i + 1) % count;
        twiceArea += x[i] * (y[before] - y[after]);
    }
    return std::fabs(twiceArea) / 2.0;
}

QString designAreaText(double area) {
    return formatPattern(area, u"0.000");
}

} // namespace ostrel
