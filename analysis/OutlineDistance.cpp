/*
 * Reads the outline elements from the design table, measures one point against each element to get
 * one candidate per element, and picks the winner by the smallest absolute distance. When every
 * arc rejects the point, an end-point fallback is used instead. straightCandidate, arcCandidate
 * and nearestArcEnd each make a fresh Directions object, so the carried-over direction links only
 * the calls made for one candidate. searchOutline numbers the candidates from 1.
 * writeCandidateRows uses that number as the table row and puts the winning values into the
 * winner's row.
 */
#include "analysis/OutlineDistance.h"

#include "route/Azimuth.h"
#include "section/DesignSectionFile.h"
#include "state/NumberText.h"

#include <cmath>

namespace ostrel {

namespace {

// The text is trimmed before its leading number is read, so spaces around a value do not change
// it.
double cellNumber(const Table& table, int row, int column) {
    return leadingNumber(table.at(row, column).toText().trimmed());
}

// A cell holding only spaces counts as blank, both for skipping a row and for telling an arc from
// a straight element.
bool cellBlank(const Table& table, int row, int column) {
    return table.at(row, column).toText().trimmed().isEmpty();
}

// Direction and distance as FWJ gives them, with the direction of the previous call kept for
// coincident points (FWJ leaves H as it was then).
class Directions {
public:
    explicit Directions(double pi) : pi_(pi) {}
    // Returns the direction and distance from (X1, Y1) towards (X2, Y2); the arguments are swapped
    // for azimuthBetween. The result's azimuth is kept so that a later call with coincident points
    // repeats it.
    AzimuthDistance from(double X1, double Y1, double X2, double Y2) {
        const AzimuthDistance result = azimuthBetween(X2, Y2, X1, Y1, pi_, previous_);
        previous_ = result.azimuth;
        return result;
    }

private:
    double pi_;
    // A fresh object starts at 0, so a coincident-point call made before any other call gets
    // direction 0.
    double previous_ = 0.0;
};

OutlineCandidate straightCandidate(const OutlineElement& e, int k, double px, double py, double pi) {
    Directions directions(pi);
    OutlineCandidate c;
    c.k = k;
    c.px = px;
    c.py = py;
    // This is computed first so that previous_ holds the element direction; a point lying on the
    // line then repeats that direction for its coincident projection.
    const double elementDirection = directions.from(e.x1, e.y1, e.x2, e.y2).azimuth;

    // Orthogonal projection onto the element's line; a zero-length element projects onto its start.
    const double ex = e.x2 - e.x1;
    const double ey = e.y2 - e.y1;
    const double lengthSquared = ex * ex + ey * ey;
    // Example: element (0,0)-(4,0) and point (1,3) give t = (1·4 + 3·0) / 16 = 0.25 and foot
    // (1,0), so d = 3.
    const double t = lengthSquared > 0.0 ? ((px - e.x1) * ex + (py - e.y1) * ey) / lengthSquared : 0.0;
    const double projectionX = e.x1 + t * ex;
    const double projectionY = e.y1 + t * ey;

    c.footX = projectionX;
    c.footY = projectionY;
    c.d = directions.from(projectionX, projectionY, px, py).distance;
    // With an element direction of 0 this gives 1.5·pi.
    c.normalAngle = elementDirection + pi / 2 + pi;
    // R is taken from the unclamped projection, even when the foot later moves to an end point.
    const double R = std::hypot(projectionX, projectionY);
    const double r = std::hypot(px, py);

    // Example: point (6,3) on element (0,0)-(4,0) gives t = 1.5, so the foot moves to (4,0) and d
    // = hypot(2,3) ≈ 3.61.
    const bool beyondElement = lengthSquared == 0.0 || t < 0.0 || t > 1.0;
    if (beyondElement) {
        const double toEnd = std::hypot(px - e.x2, py - e.y2);
        const double toStart = std::hypot(px - e.x1, py - e.y1);
        // The start point is chosen only when it is strictly nearer; equal distances choose the
        // end point.
        c.footX = toEnd > toStart ? e.x1 : e.x2;
        c.footY = toEnd > toStart ? e.y1 : e.y2;
        const AzimuthDistance fromEnd = directions.from(c.footX, c.footY, px, py);
        c.d = fromEnd.distance;
        c.normalAngle = fromEnd.azimuth;
    }
    // In the first example R = 1 and r = hypot(1,3) ≈ 3.16, so d stays +3 and the measured radius
    // is 4.
    if (R > r)
        c.d = -c.d;
    c.designRadius = R;
    c.measuredRadius = R + c.d;
    return c;
}

// True when direction a (from the centre) lies outside the arc running counter-clockwise from B1 to
// B2. A direction on either bounding ray lies inside; B1 = B2 has no range test.
bool outsideArcRange(double B1, double B2, double a) {
    // Example: B1 = 1.5·pi and B2 = 0.5·pi describe an arc through direction 0; a = pi is outside,
    // while a = 0.1 is inside.
    if (B1 > B2)
        return B2 < a && a < B1;
    if (B1 < B2)
        return a > B2 || a < B1;
    return false;
}

OutlineCandidate arcCandidate(const OutlineElement& e, int k, double px, double py, double pi) {
    Directions directions(pi);
    OutlineCandidate c;
    c.k = k;
    c.px = px;
    c.py = py;
    // The radius comes from the start point alone; the end point supplies only the bound B2.
    const AzimuthDistance toStart = directions.from(e.xc, e.yc, e.x1, e.y1);
    const double B2 = directions.from(e.xc, e.yc, e.x2, e.y2).azimuth;
    const double R = toStart.distance;
    const AzimuthDistance toPoint = directions.from(e.xc, e.yc, px, py);
    c.normalAngle = toPoint.azimuth;
    // Example: centre (0,0), start (2,0) and point (0,3) give R = 2, d = 1 and a normal angle of
    // 0.5·pi.
    c.d = toPoint.distance - R;
    if (outsideArcRange(toStart.azimuth, B2, toPoint.azimuth))
        c.d = kNotApplicable;
    // Stepping back d along the normal puts the foot on the circle: (0,3) − 1·(0,1) = (0,2). For a
    // sentinel d the foot lands far along the normal.
    c.footX = px - c.d * std::cos(c.normalAngle);
    c.footY = py - c.d * std::sin(c.normalAngle);
    c.designRadius = R;
    c.measuredRadius = toPoint.distance;
    return c;
}

// The point measured to the nearest end point of the arcs (every arc being non-applicable).
OutlineCandidate nearestArcEnd(const std::vector<OutlineElement>& elements, double px, double py, double pi) {
    OutlineCandidate best;
    double bestDistance = 0.0;
    for (size_t index = 0; index < elements.size(); ++index) {
        const OutlineElement& e = elements[index];
        const double toEnd = std::hypot(px - e.x2, py - e.y2);
        const double toStart = std::hypot(px - e.x1, py - e.y1);
        const double distance = std::min(toEnd, toStart);
        // The first element always sets best. Later ones replace it only when strictly nearer, so
        // on ties the earlier element stays.
        if (index > 0 && !(distance < bestDistance))
            continue;
        bestDistance = distance;
        Directions directions(pi);
        best = OutlineCandidate{};
        best.k = static_cast<int>(index) + 1;
        best.px = px;
        best.py = py;
        best.footX = toEnd > toStart ? e.x1 : e.x2;
        best.footY = toEnd > toStart ? e.y1 : e.y2;
        // The arc's own continuation: the full circle, at the point's direction from the centre.
        const AzimuthDistance fromCentre = directions.from(e.xc, e.yc, px, py);
        const double radius = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
        // R is the origin distance of the circle point that lies in the point's direction from the
        // centre; it is compared with the point's own origin distance to choose the sign.
        const double R = std::hypot(e.xc + radius * std::cos(fromCentre.azimuth),
                                    e.yc + radius * std::sin(fromCentre.azimuth));
        const AzimuthDistance fromEnd = directions.from(best.footX, best.footY, px, py);
        best.d = R > std::hypot(px, py) ? -fromEnd.distance : fromEnd.distance;
        best.normalAngle = fromEnd.azimuth;
        best.designRadius = R;
        best.measuredRadius = R + best.d;
    }
    return best;
}

} // namespace

std::vector<OutlineElement> outlineElements(const Table& designRows) {
    std::vector<OutlineElement> elements;
    const QString& marker = kPositioningMarker;
    // Row 0 is never read. The loop stops at the first row whose untrimmed column 0 equals the
    // marker.
    for (int t = 1; t <= designRows.lastRow(); ++t) {
        if (designRows.at(t, 0).toText() == marker)
            break;
        if (cellBlank(designRows, t, 1))
            continue;
        OutlineElement e;
        e.x1 = cellNumber(designRows, t, 1);
        e.y1 = cellNumber(designRows, t, 2);
        e.x2 = cellNumber(designRows, t, 3);
        e.y2 = cellNumber(designRows, t, 4);
        // For straight elements column 6 is not read, and the centre stays (0, 0).
        e.isArc = !cellBlank(designRows, t, 5);
        if (e.isArc) {
            e.xc = cellNumber(designRows, t, 5);
            e.yc = cellNumber(designRows, t, 6);
        }
        elements.push_back(e);
    }
    return elements;
}

OutlineCandidate candidateOf(const OutlineElement& element, int k, double px, double py, double pi) {
    return element.isArc ? arcCandidate(element, k, px, py, pi) : straightCandidate(element, k, px, py, pi);
}

OutlineSearch searchOutline(const std::vector<OutlineElement>& elements, double px, double py, double pi) {
    OutlineSearch search;
    search.candidates.reserve(elements.size());
    for (size_t index = 0; index < elements.size(); ++index)
        search.candidates.push_back(candidateOf(elements[index], static_cast<int>(index) + 1, px, py, pi));
    if (search.candidates.empty())
        return search;

    size_t winner = 0;
    // The strict comparison keeps the earlier element when |d| values are equal.
    for (size_t index = 1; index < search.candidates.size(); ++index)
        if (std::fabs(search.candidates[index].d) < std::fabs(search.candidates[winner].d))
            winner = index;
    // This holds only when no candidate has a smaller |d| than the sentinel.
    if (search.candidates[winner].d == kNotApplicable) {
        search.best = nearestArcEnd(elements, px, py, pi);
        // Here winner follows the fallback's k, which is the nearest arc's number and not
        // necessarily that of candidate 0.
        search.winner = search.best.k;
        return search;
    }
    search.best = search.candidates[winner];
    search.winner = search.best.k;
    return search;
}

void writeCandidateRows(Table& candidateTable, const OutlineSearch& search) {
    for (const OutlineCandidate& c : search.candidates) {
        // The winner's row receives search.best, so after a fallback that row shows the end-point
        // values rather than the sentinel.
        const OutlineCandidate& row = c.k == search.winner ? search.best : c;
        candidateTable.at(c.k, 1) = row.d;
        candidateTable.at(c.k, 2) = row.footX;
        candidateTable.at(c.k, 3) = row.footY;
        candidateTable.at(c.k, 4) = row.normalAngle;
        candidateTable.at(c.k, 5) = row.k;
        candidateTable.at(c.k, 6) = row.measuredRadius;
        candidateTable.at(c.k, 7) = row.designRadius;
        candidateTable.at(c.k, 8) = row.px;
        candidateTable.at(c.k, 9) = row.py;
    }
}

} // namespace ostrel
