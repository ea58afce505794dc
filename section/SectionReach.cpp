/*
 * Finds how far the loaded design outline reaches from the design origin and tests measured points
 * against twice that reach. It walks the drawing list row by row, takes the farthest "line" end or
 * "circleB" rim, and converts drawing units to metres. It also words the message shown when a
 * point lies too far out.
 */
#include "section/SectionReach.h"

#include "state/NumberText.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

constexpr double kDrawingUnitsPerMetre = 10.0;
constexpr double kReachFactor = 2.0;

} // namespace

double designOutlineReach(const Table& designDrawList) {
    double reach = 0.0;
    // Rows start at 1, and the first row without column 5 ends the list, so any rows after it are
    // never read.
    for (int r = 1; r <= designDrawList.lastRow(); ++r) {
        if (!designDrawList.contains(r, 5))
            break;
        const QString tag = designDrawList.at(r, 0).toText();
        if (tag == u"line") {
            reach =
                std::max({reach, std::hypot(numberAt(designDrawList, r, 1), numberAt(designDrawList, r, 2)),
                          std::hypot(numberAt(designDrawList, r, 3), numberAt(designDrawList, r, 4))});
        } else if (tag == u"circleB") {
            reach =
                std::max(reach, std::hypot(numberAt(designDrawList, r, 1), numberAt(designDrawList, r, 2)) +
                                    std::fabs(numberAt(designDrawList, r, 3)));
        }
    }
    // A non-finite reach becomes 0, which turns the check off. A finite one is scaled from drawing
    // units to metres: 52.5 units gives 5.25 m.
    return std::isfinite(reach) ? reach / kDrawingUnitsPerMetre : 0.0;
}

bool beyondDesignSection(double x, double y, double reach) {
    // The test is written as !(d <= 2·reach), so a NaN distance counts as beyond whenever there is
    // an outline. With reach 5 m, the point (6, 8) at 10 m is not beyond, but (9, 8) at 12.04 m
    // is.
    return reach > 0.0 && !(std::hypot(x, y) <= kReachFactor * reach);
}

QString beyondDesignSectionMessage(int index, const QString& pointNumber, double x, double y, double reach) {
    return QStringLiteral("第%1个测点（点号%2）距设计断面原点%3米，而设计轮廓距原点最远%4米："
                          "实测断面不在所选线路的这一断面处（请检查所选线路和实测断面）")
        .arg(index)
        .arg(pointNumber, formatPattern(std::hypot(x, y), u"0.000"), formatPattern(reach, u"0.000"));
}

} // namespace ostrel
