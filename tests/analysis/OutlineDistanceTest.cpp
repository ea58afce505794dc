// The outline distance search against hand computations and closed forms.

#include "analysis/OutlineDistance.h"

#include "state/NumberText.h"
#include "state/TextFile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ostrel {
namespace {

constexpr double kPi = PI_LITERAL;
constexpr double kTight = 1e-12;

// designRows as the loader leaves them: the file split at ",", one row per line from row 0.
Table designRowsOf(const QString& fixture) {
    const TextReadResult read = readTextLines(QStringLiteral(OSTREL_TEST_DATA "/analysis/") + fixture);
    EXPECT_TRUE(read.ok()) << read.error.toStdString();
    Table rows("designRows");
    rows.redim(static_cast<int>(read.lines.size()), 10);
    for (int r = 0; r < read.lines.size(); ++r) {
        const QStringList fields = splitFields(read.lines[r]);
        for (int f = 0; f < fields.size() && f <= 10; ++f)
            rows.at(r, f) = fields[f];
    }
    return rows;
}

// The small outline: floor y = -3 (k 1), right wall x = 5 (k 2), crown arc about (0, 1) with radius 5
// from 0 to pi (k 3), left wall x = -5 (k 4).
std::vector<OutlineElement> smallOutline() {
    return outlineElements(designRowsOf("small-outline.she"));
}

OutlineSearch search(const std::vector<OutlineElement>& elements, double px, double py) {
    return searchOutline(elements, px, py, kPi);
}

TEST(OutlineElements, ReadsRowsUpToThePositioningMarker) {
    const std::vector<OutlineElement> elements = smallOutline();
    ASSERT_EQ(elements.size(), 4u);
    EXPECT_FALSE(elements[0].isArc);
    EXPECT_TRUE(elements[2].isArc);
    EXPECT_EQ(elements[2].xc, 0.0);
    EXPECT_EQ(elements[2].yc, 1.0);
    EXPECT_EQ(elements[3].x1, -5.0);
    EXPECT_EQ(elements[3].y2, -3.0);
}

TEST(OutlineElements, BlankRowUsesNoCandidateNumber) {
    const std::vector<OutlineElement> elements = outlineElements(designRowsOf("arcs-only.she"));
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[1].x1, -1.0); // the element after the blank row is candidate 2
}

// Points inside and outside the small outline with the distance, foot point and normal angle worked
// out by hand: floor and walls by their lines, the crown from the circle about (0, 1).
struct OutlineCase {
    const char* what;
    double px, py;
    int winner;
    double d, footX, footY, normal, designRadius;
};

TEST(OutlineSearch, SmallOutlineByHand) {
    const double crownOut = std::atan2(4.4, 3.3); // direction of (3.3, 5.4) from the crown centre
    const OutlineCase cases[] = {
        {"below the floor", 0.0, -3.2, 1, 0.2, 0.0, -3.0, 0.0 + kPi / 2 + kPi, 3.0},
        {"above the floor, inside", 1.0, -2.9, 1, -0.1, 1.0, -3.0, 0.0 + kPi / 2 + kPi, std::hypot(1.0, 3.0)},
        {"outside the right wall", 5.05, 0.0, 2, 0.05, 5.0, 0.0, kPi / 2 + kPi / 2 + kPi, 5.0},
        {"inside the left wall", -4.75, -1.0, 4, -0.25, -5.0, -1.0, (kPi + kPi / 2) + kPi / 2 + kPi,
         std::hypot(5.0, 1.0)},
        {"above the crown", 0.0, 6.1, 3, 0.1, 0.0, 6.0, kPi / 2, 5.0},
        {"crown, oblique", 3.3, 5.4, 3, 0.5, 3.0, 5.0, crownOut, 5.0},
        {"inside under the crown", 0.0, 5.5, 3, -0.5, 0.0, 6.0, kPi / 2, 5.0},
    };
    const std::vector<OutlineElement> elements = smallOutline();
    for (const OutlineCase& c : cases) {
        SCOPED_TRACE(c.what);
        const OutlineSearch s = search(elements, c.px, c.py);
        ASSERT_EQ(s.winner, c.winner);
        EXPECT_NEAR(s.best.d, c.d, kTight);
        EXPECT_NEAR(s.best.footX, c.footX, kTight);
        EXPECT_NEAR(s.best.footY, c.footY, kTight);
        EXPECT_NEAR(s.best.normalAngle, c.normal, kTight);
        EXPECT_NEAR(s.best.designRadius, c.designRadius, kTight);
        EXPECT_EQ(s.best.px, c.px);
        EXPECT_EQ(s.best.py, c.py);
        EXPECT_EQ(s.candidates.size(), 4u);
    }
}

TEST(OutlineSearch, MeasuredRadiusIsDesignRadiusPlusDistanceOnStraightsAndCentreDistanceOnArcs) {
    const std::vector<OutlineElement> elements = smallOutline();
    const OutlineSearch wall = search(elements, 5.05, 0.0);
    EXPECT_NEAR(wall.best.measuredRadius, 5.05, kTight);
    const OutlineSearch crown = search(elements, 3.3, 5.4);
    EXPECT_NEAR(crown.best.measuredRadius, 5.5, kTight);
}

// Worked examples: an arc over the springline, a side wall, a point beyond the wall's end.
TEST(OutlineSearch, WorkedExamples) {
    const OutlineElement upperHalf{5, 2, -5, 2, true, 0, 2};
    const OutlineCandidate arc = candidateOf(upperHalf, 1, 0.0, 7.1, kPi);
    EXPECT_NEAR(arc.d, 0.1, kTight);
    EXPECT_NEAR(arc.designRadius, 5.0, kTight);
    EXPECT_NEAR(arc.measuredRadius, 5.1, kTight);
    EXPECT_NEAR(arc.normalAngle, kPi / 2, kTight);
    EXPECT_NEAR(arc.footX, 0.0, kTight);
    EXPECT_NEAR(arc.footY, 7.0, kTight);

    const OutlineElement wall{5, 0, 5, 3, false, 0, 0};
    const OutlineCandidate inside = candidateOf(wall, 1, 4.95, 1.5, kPi);
    EXPECT_NEAR(inside.d, -0.05, kTight);
    EXPECT_NEAR(inside.normalAngle, kPi / 2 + kPi / 2 + kPi, kTight);

    // Beside the wall's line but beyond its upper end: measured to the end point (5, 3); the sign
    // comes from the foot (5, 3.5) on the line, whose radius (6.103) exceeds the point's (6.022).
    const OutlineCandidate beyond = candidateOf(wall, 1, 4.9, 3.5, kPi);
    EXPECT_NEAR(beyond.d, -std::hypot(0.1, 0.5), kTight);
    EXPECT_EQ(QString::number(beyond.d, 'f', 3), "-0.510");
    EXPECT_NEAR(beyond.designRadius, std::hypot(5.0, 3.5), kTight);
    EXPECT_NEAR(beyond.footX, 5.0, kTight);
    EXPECT_NEAR(beyond.footY, 3.0, kTight);
    EXPECT_NEAR(beyond.normalAngle, std::atan2(0.5, -0.1), kTight);
}

// A horizontal or nearly horizontal floor: the foot is the orthogonal projection, so the distance is
// the closed-form distance from the line to 1e-12 (a slope-based foot gave 0.191 for a true 0.200).
TEST(OutlineSearch, NearlyHorizontalFloorGivesTheTrueDistance) {
    const double rises[] = {0.0, 1e-9, 1e-6, 1e-4, -1e-4, 0.01};
    for (double rise : rises) {
        SCOPED_TRACE(rise);
        const OutlineElement floor{-5.0, -3.0, 5.0, -3.0 + rise, false, 0, 0};
        const double px = 3.0;
        const double lineYAtPx = -3.0 + rise * (px + 5.0) / 10.0;
        const double py = lineYAtPx - 0.2 * std::hypot(10.0, rise) / 10.0; // 0.200 below, normal to it
        const OutlineCandidate c = candidateOf(floor, 1, px, py, kPi);
        const double closedForm = std::fabs((px + 5.0) * rise - (py + 3.0) * 10.0) / std::hypot(10.0, rise);
        EXPECT_NEAR(closedForm, 0.2, 1e-12);
        EXPECT_NEAR(c.d, 0.2, 1e-12);
        EXPECT_EQ(QString::number(c.d, 'f', 3), "0.200");
    }
}

TEST(OutlineSearch, TiesGoToTheEarlierElement) {
    // (4.5, -2.5) lies 0.5 from the floor (k 1) and 0.5 from the right wall (k 2), both inside.
    const OutlineSearch s = search(smallOutline(), 4.5, -2.5);
    EXPECT_EQ(s.candidates[0].d, -0.5);
    EXPECT_EQ(s.candidates[1].d, -0.5);
    EXPECT_EQ(s.winner, 1);
}

TEST(OutlineSearch, ArcRangeBoundsAndWrapAroundZero) {
    // Shoulder arc about the origin, radius 2, from -45 degrees through 0 to +45 degrees: B1 > B2.
    const double c = std::sqrt(2.0);
    const OutlineElement shoulder{c, -c, c, c, true, 0, 0};
    EXPECT_NEAR(candidateOf(shoulder, 1, 2.5, 0.0, kPi).d, 0.5, kTight);
    EXPECT_EQ(candidateOf(shoulder, 1, -2.5, 0.0, kPi).d, kNotApplicable);
    EXPECT_EQ(candidateOf(shoulder, 1, 0.0, 2.5, kPi).d, kNotApplicable);
    // A point on the ray through the start point lies within the range.
    EXPECT_NEAR(candidateOf(shoulder, 1, 3.0, -3.0, kPi).d, std::hypot(3.0, 3.0) - 2.0, kTight);
    // The upper half circle, B1 < B2: below its ends it does not apply.
    const OutlineElement upper{5, 0, -5, 0, true, 0, 0};
    EXPECT_EQ(candidateOf(upper, 1, 1.0, -1.0, kPi).d, kNotApplicable);
    EXPECT_NEAR(candidateOf(upper, 1, -6.0, 0.0, kPi).d, 1.0, kTight);
}

// An outline of arcs only and a point outside every arc's range: measured to the nearest arc end.
TEST(OutlineSearch, ArcsOnlyOutsideEveryRangeTakesTheNearestArcEnd) {
    const std::vector<OutlineElement> elements = outlineElements(designRowsOf("arcs-only.she"));
    struct EndCase {
        double px, py, d, normal;
    };
    const EndCase cases[] = {
        {6.0, -1.0, std::hypot(1.0, 1.0), 7 * kPi / 4},  // outside the circle of radius 5: over
        {4.0, -1.0, -std::hypot(1.0, 1.0), 5 * kPi / 4}, // inside it: under
    };
    for (const EndCase& c : cases) {
        const OutlineSearch s = search(elements, c.px, c.py);
        EXPECT_EQ(s.candidates[0].d, kNotApplicable);
        EXPECT_EQ(s.candidates[1].d, kNotApplicable);
        ASSERT_EQ(s.winner, 1);
        EXPECT_NEAR(s.best.d, c.d, kTight);
        EXPECT_NEAR(s.best.footX, 5.0, kTight);
        EXPECT_NEAR(s.best.footY, 0.0, kTight);
        EXPECT_NEAR(s.best.normalAngle, c.normal, 1e-9);
        EXPECT_LT(std::fabs(s.best.measuredRadius), 100.0);
    }
    // Within the lower arc's range the arc itself applies.
    const OutlineSearch lower = search(elements, 0.0, -5.0);
    EXPECT_EQ(lower.winner, 2);
    EXPECT_NEAR(lower.best.d, 5.0 - std::sqrt(17.0), kTight);
}

TEST(OutlineSearch, ZeroLengthStraightActsAsItsPoint) {
    const OutlineElement dot{1, 1, 1, 1, false, 0, 0};
    const OutlineCandidate outside = candidateOf(dot, 1, 4.0, 5.0, kPi); // farther from the origin
    EXPECT_NEAR(outside.d, 5.0, kTight);
    EXPECT_NEAR(outside.normalAngle, std::atan2(4.0, 3.0), kTight);
    const OutlineCandidate inside = candidateOf(dot, 1, 0.5, 0.5, kPi);
    EXPECT_NEAR(inside.d, -std::hypot(0.5, 0.5), kTight);
}

TEST(OutlineSearch, CandidateRowsInTheTable) {
    const OutlineSearch s = search(smallOutline(), 0.0, 6.1);
    Table candidateTable("candidateTable");
    candidateTable.redim(14, 10);
    writeCandidateRows(candidateTable, s);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(candidateTable.at(k, 5).toNumber(), k);
    EXPECT_NEAR(candidateTable.at(3, 1).toNumber(), 0.1, kTight);
    EXPECT_EQ(candidateTable.at(1, 8).toNumber(), 0.0);
    EXPECT_EQ(candidateTable.at(1, 9).toNumber(), 6.1);
    EXPECT_TRUE(candidateTable.at(5, 1).isEmpty());
}

TEST(OutlineSearch, NoElementsNoWinner) {
    const OutlineSearch s = search({}, 1.0, 1.0);
    EXPECT_EQ(s.winner, 0);
}

} // namespace
} // namespace ostrel
