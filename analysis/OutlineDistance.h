#pragma once
// Outline distance search: the signed distance of one measured point from the design outline.
//
// The point is given in the section frame (x across, right positive; y up; metres from the design
// origin). Every outline element of designRows (rows 1 up to the positioning marker; a row whose
// column 1 is blank holds no element) gives one candidate, numbered k = 1, 2, ... in file order:
//
//  - straight (column 5 blank): the foot is the orthogonal projection of the point onto the element's
//    line, foot = P1 + t·(P2 − P1) with t = (p − P1)·(P2 − P1) / |P2 − P1|²; exact up to rounding
//    (about 1e-15 relative), also on nearly horizontal or vertical elements. The normal angle is the
//    element's direction + pi/2 + pi (not reduced to [0, 2·pi)). When the foot lies beyond the element
//    (t < 0 or t > 1, or an element of zero length) the foot moves to the nearer end point (the end
//    point on equal distances) and the distance and normal angle are taken from that end point.
//    Design radius R = distance of the projection foot from the origin; the distance is negative
//    (under-excavation) when R exceeds the point's distance r from the origin. Measured radius = R + d.
//  - arc (centre in columns 5, 6; running counter-clockwise from the start to the end point):
//    d = |p − centre| − R, R = |start − centre|; the normal angle is the direction from the centre to
//    the point, the foot lies on the circle in that direction. A point whose direction lies outside
//    the arc's angle range gets the sentinel kNotApplicable for that arc. Measured radius = |p − centre|.
//
// The winner is the candidate with the smallest |d|; on equal values the earlier element wins.
// When every candidate is kNotApplicable (an outline of arcs only, the point outside every arc's
// range), the point is measured to the nearest arc end point instead (the end point on equal
// distances, the earlier arc on ties): d = that distance, normal angle = direction from the end point
// to the point, signed like a straight element's end: negative when the foot on the arc's full circle
// (in the point's direction from the centre) lies farther from the origin than the point. So the
// sentinel never leaves this search as a winning distance.
//
// Directions are those of FWJ (radians from +x towards +y, in [0, 2·pi), multiples of pi formed from
// the shared PI); they are computed with locals, the shared H and S are not touched.

#include "state/Session.h"

#include <vector>

namespace ostrel {

// Marks an arc whose angle range does not contain the point.
inline constexpr double kNotApplicable = 1e99;

// One row of candidateTable, columns 1 to 9.
struct OutlineCandidate {
    double d = 0.0;                  // signed distance, m (+ over, − under)
    double footX = 0.0, footY = 0.0; // foot point on the element, m
    double normalAngle = 0.0;        // rad
    int k = 0;                       // candidate number
    double measuredRadius = 0.0;     // m
    double designRadius = 0.0;       // m
    double px = 0.0, py = 0.0;       // the point, m
};

// One outline element as read from designRows.
struct OutlineElement {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool isArc = false;
    double xc = 0, yc = 0;
};

// The outline elements of designRows in file order (rows 1 up to the positioning marker, rows with a
// blank column 1 skipped). Cells are trimmed and read by their leading number.
std::vector<OutlineElement> outlineElements(const Table& designRows);

// The candidate of one element for the point (px, py). `pi` is the shared PI.
OutlineCandidate candidateOf(const OutlineElement& element, int k, double px, double py, double pi);

struct OutlineSearch {
    std::vector<OutlineCandidate> candidates; // one per element, k = index + 1
    int winner = 0;                           // k of the winning candidate; 0 when there is none
    OutlineCandidate best;                    // the winning values (end-point fallback applied)
};

// The search over all elements with the choice and the end-point fallback.
OutlineSearch searchOutline(const std::vector<OutlineElement>& elements, double px, double py, double pi);

// Writes the candidates into candidateTable rows 1..n (columns 1 to 9), the winning row holding the
// winning values. The table must have the rows (the analysis sizes it to dw + 10).
void writeCandidateRows(Table& candidateTable, const OutlineSearch& search);

} // namespace ostrel
