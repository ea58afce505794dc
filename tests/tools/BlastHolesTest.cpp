// The perimeter blast holes: the layout along lines and arcs in the section frame, checked against
// closed-form positions; the random displacement with a fixed seed; and the whole layout on the small
// straight route (north from (1000, 2000) at chainage 100, level at 50 m) with the small outline
// (floor y = -3, walls x = ±5, crown arc of radius 5 about (0, 1); origin 1.5 m above the surface),
// whose world coordinates are read off by hand: X = 1000 + (P - 100), Y = 2000 + x, Z = 51.5 + y.

#include "FieldToolFixture.h"

#include "route/RouteFile.h"
#include "tools/BlastHoles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace ostrel {
namespace {

constexpr double kPi = PI_LITERAL;

OutlineElement line(double x1, double y1, double x2, double y2) {
    OutlineElement e;
    e.x1 = x1;
    e.y1 = y1;
    e.x2 = x2;
    e.y2 = y2;
    return e;
}

OutlineElement arc(double xc, double yc, double R, double fromDegrees, double toDegrees) {
    const double a0 = fromDegrees * kPi / 180, a1 = toDegrees * kPi / 180;
    OutlineElement e =
        line(xc + R * std::cos(a0), yc + R * std::sin(a0), xc + R * std::cos(a1), yc + R * std::sin(a1));
    e.isArc = true;
    e.xc = xc;
    e.yc = yc;
    return e;
}

std::vector<double> distancesAlong(const SectionHoleLayout& layout, double x0, double y0) {
    std::vector<double> d;
    for (const SectionHole& h : layout.holes)
        d.push_back(std::hypot(h.x - x0, h.y - y0));
    return d;
}

TEST(BlastHoleLayoutTest, LineHolesStartAtTheStartAndStopShortOfTheRest) {
    struct Case {
        const char* name;
        double length, spacing;
        std::vector<double> expected; // distances from the start
    };
    const Case cases[] = {
        {"2.3 m at 0.5: the last 0.3 m gets no hole", 2.3, 0.5, {0, 0.5, 1.0, 1.5, 2.0}},
        {"2.0 m at 0.5: a hole at the end point", 2.0, 0.5, {0, 0.5, 1.0, 1.5, 2.0}},
        {"0.9 m at 0.3: a typed multiple keeps its end hole", 0.9, 0.3, {0, 0.3, 0.6, 0.9}},
        {"zero length: one hole at the start", 0.0, 0.5, {0}},
        {"shorter than the spacing: one hole", 0.4, 0.5, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A slanting element, so both coordinates move: direction 30° from +x towards +y.
        const double cx = std::cos(kPi / 6), cy = std::sin(kPi / 6);
        const OutlineElement e = line(1, 2, 1 + c.length * cx, 2 + c.length * cy);
        const SectionHoleLayout layout = layoutSectionHoles({e}, c.spacing, 0, kPi, 1);
        ASSERT_EQ(layout.status, SectionHoleLayout::Status::Laid);
        ASSERT_EQ(layout.holes.size(), c.expected.size());
        EXPECT_EQ(holesOnElement(e, c.spacing, kPi), static_cast<long long>(c.expected.size()));
        const std::vector<double> d = distancesAlong(layout, 1, 2);
        for (std::size_t i = 0; i < d.size(); ++i) {
            EXPECT_NEAR(d[i], c.expected[i], 1e-12);
            EXPECT_NEAR(layout.holes[i].y - 2, (layout.holes[i].x - 1) * std::tan(kPi / 6), 1e-12);
        }
    }
}

TEST(BlastHoleLayoutTest, ArcFrom350To10DegreesSweeps20DegreesCounterClockwise) {
    const OutlineElement e = arc(3, 4, 10, 350, 10);
    // Arc length 10 m · 20° = 3.4907 m: holes at 0, 0.5, ..., 3.0 m (7), not along 340°.
    EXPECT_EQ(holesOnElement(e, 0.5, kPi), 7);
    const SectionHoleLayout layout = layoutSectionHoles({e}, 0.5, 0, kPi, 1);
    ASSERT_EQ(layout.holes.size(), 7u);
    for (std::size_t k = 0; k < layout.holes.size(); ++k) {
        const double a = 350 * kPi / 180 + 0.5 * static_cast<double>(k) / 10;
        EXPECT_NEAR(layout.holes[k].x, 3 + 10 * std::cos(a), 1e-9) << k;
        EXPECT_NEAR(layout.holes[k].y, 4 + 10 * std::sin(a), 1e-9) << k;
    }
    // The last hole lies before the end point at 10°, 0.49 m short of it along the arc.
    EXPECT_LT(std::atan2(layout.holes.back().y - 4, layout.holes.back().x - 3), 10 * kPi / 180);
}

TEST(BlastHoleLayoutTest, ArcOfRadiusZeroPutsOneHoleAtItsStart) {
    OutlineElement e = line(2, 2, 2, 2);
    e.isArc = true;
    e.xc = 2;
    e.yc = 2;
    const SectionHoleLayout layout = layoutSectionHoles({e}, 0.5, 0, kPi, 1);
    ASSERT_EQ(layout.holes.size(), 1u);
    EXPECT_DOUBLE_EQ(layout.holes[0].x, 2);
    EXPECT_DOUBLE_EQ(layout.holes[0].y, 2);
}

TEST(BlastHoleLayoutTest, RandomDisplacementStaysOnTheDiagonalWithinTheError) {
    const std::vector<OutlineElement> outline = {line(-5, -3, 5, -3), arc(0, 1, 5, 0, 180)};
    const SectionHoleLayout still = layoutSectionHoles(outline, 0.5, 0, kPi, 7);
    const SectionHoleLayout moved = layoutSectionHoles(outline, 0.5, 0.2, kPi, 7);
    ASSERT_EQ(moved.holes.size(), still.holes.size());
    std::set<double> displacements;
    for (std::size_t i = 0; i < moved.holes.size(); ++i) {
        const double dx = moved.holes[i].x - still.holes[i].x;
        const double dy = moved.holes[i].y - still.holes[i].y;
        EXPECT_NEAR(dx, dy, 1e-12) << i;                 // along the 45° diagonal
        EXPECT_LE(std::hypot(dx, dy), 0.2 + 1e-12) << i; // at most the error typed
        EXPECT_NEAR(dx, moved.holes[i].displacement, 1e-12) << i;
        displacements.insert(moved.holes[i].displacement);
    }
    // Drawn once per hole: neighbours do not all move alike, and both directions occur.
    EXPECT_GT(displacements.size(), moved.holes.size() / 2);
    EXPECT_LT(*displacements.begin(), 0);
    EXPECT_GT(*displacements.rbegin(), 0);
    // The same seed gives the same layout, another seed another one.
    const SectionHoleLayout again = layoutSectionHoles(outline, 0.5, 0.2, kPi, 7);
    const SectionHoleLayout other = layoutSectionHoles(outline, 0.5, 0.2, kPi, 8);
    EXPECT_EQ(again.holes[3].x, moved.holes[3].x);
    EXPECT_NE(other.holes[3].x, moved.holes[3].x);
}

TEST(BlastHoleLayoutTest, RandomValuesCoverTheUnitInterval) {
    HoleRandom random(12345);
    double low = 1, high = 0, sum = 0;
    const int n = 10000;
    for (int i = 0; i < n; ++i) {
        const double u = random.next();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        low = std::min(low, u);
        high = std::max(high, u);
        sum += u;
    }
    EXPECT_LT(low, 0.001);
    EXPECT_GT(high, 0.999);
    EXPECT_NEAR(sum / n, 0.5, 0.01);
}

TEST(BlastHoleLayoutTest, SpacingNotAboveZeroAndTooManyHolesLayNothing) {
    const std::vector<OutlineElement> outline = {line(0, 0, 10, 0)};
    for (double s : {0.0, -0.5, std::nan("")})
        EXPECT_EQ(layoutSectionHoles(outline, s, 0, kPi, 1).status,
                  SectionHoleLayout::Status::SpacingNotPositive)
            << s;
    // 10 m at 2 mm: 5001 holes, one more than the hole table holds.
    const SectionHoleLayout over = layoutSectionHoles(outline, 0.002, 0, kPi, 1);
    EXPECT_EQ(over.status, SectionHoleLayout::Status::TooManyHoles);
    EXPECT_TRUE(over.holes.empty());
    EXPECT_GT(over.holesNeeded, kHoleTableRows);
    // 5000 exactly fit (9.998 m at 2 mm).
    EXPECT_EQ(layoutSectionHoles({line(0, 0, 9.998, 0)}, 0.002, 0, kPi, 1).holes.size(), 5000u);
    // A spacing so small that the count would leave any integer type.
    EXPECT_EQ(layoutSectionHoles(outline, 1e-300, 0, kPi, 1).status, SectionHoleLayout::Status::TooManyHoles);
}

class BlastHolesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.selectRouteAndDesign()); }

    BlastHoleLayout lay(const QString& chainage, const QString& spacing = QStringLiteral("0.5"),
                        const QString& error = QStringLiteral("0")) {
        return layoutBlastHoles(folder.session, dingwei, {chainage, spacing, error, 42});
    }

    fieldtest::FieldToolFolder folder;
    OriginOverride dingwei;
};

TEST_F(BlastHolesTest, HolesOfTheSmallOutlineNumberedAcrossElements) {
    const BlastHoleLayout layout = lay(QStringLiteral(" 150 "));
    ASSERT_TRUE(layout.laid()) << blastHoleMessage(folder.session, layout).text.toStdString();
    // Floor 10 m: 21 holes; wall 4 m: 9; crown 5π m = 15.708 m: 32; wall: 9.
    ASSERT_EQ(layout.lines.size(), 21 + 9 + 32 + 9);
    EXPECT_EQ(layout.lines[0], QStringLiteral("1,1050.000,1995.000,48.500"));   // floor start (-5, -3)
    EXPECT_EQ(layout.lines[20], QStringLiteral("21,1050.000,2005.000,48.500")); // floor end (5, -3)
    EXPECT_EQ(layout.lines[21], QStringLiteral("22,1050.000,2005.000,48.500")); // the wall starts there again
    EXPECT_EQ(layout.lines[29], QStringLiteral("30,1050.000,2005.000,52.500")); // wall end (5, 1)
    EXPECT_EQ(layout.lines[30], QStringLiteral("31,1050.000,2005.000,52.500")); // arc start
    // Second arc hole: 0.1 rad round the centre (0, 1): (4.975021, 1.499167).
    EXPECT_EQ(layout.lines[31], QStringLiteral("32,1050.000,2004.975,52.999"));
    // Last arc hole: 31 · 0.1 rad = 3.1 rad, 0.0416 rad short of the arc's end (-5, 1).
    EXPECT_EQ(layout.lines[61], QStringLiteral("62,1050.000,%1,%2")
                                    .arg(2000 + 5 * std::cos(3.1), 0, 'f', 3)
                                    .arg(51.5 + 1 + 5 * std::sin(3.1), 0, 'f', 3));
    EXPECT_EQ(layout.lines[62], QStringLiteral("63,1050.000,1995.000,52.500")); // left wall start (-5, 1)
    EXPECT_EQ(layout.lines[70], QStringLiteral("71,1050.000,1995.000,48.500")); // left wall end
    for (int i = 0; i < layout.lines.size(); ++i)
        EXPECT_TRUE(layout.lines[i].startsWith(QString::number(i + 1) + u',')) << i;
    EXPECT_EQ(layout.errorText, QStringLiteral("0"));
}

TEST_F(BlastHolesTest, FewerDecimalsRoundTheListLines) {
    folder.session.state.setDecimals(1);
    const BlastHoleLayout layout = lay(QStringLiteral("150"));
    ASSERT_TRUE(layout.laid());
    EXPECT_EQ(layout.lines[31], QStringLiteral("32,1050.0,2005.0,53.0"));
}

TEST_F(BlastHolesTest, OriginLeftOfTheCentreLineMovesEveryHoleLeft) {
    dingwei.Check1 = 1;
    dingwei.Text4 = QStringLiteral("-2");
    dingwei.Text5 = QStringLiteral("1");
    const BlastHoleLayout layout = lay(QStringLiteral("150"));
    ASSERT_TRUE(layout.laid());
    // The origin 2 m left and 1 m above the surface: x = -5 lies 7 m left, x = 5 lies 3 m right.
    EXPECT_EQ(layout.lines[0], QStringLiteral("1,1050.000,1993.000,48.000"));
    EXPECT_EQ(layout.lines[20], QStringLiteral("21,1050.000,2003.000,48.000"));
}

TEST_F(BlastHolesTest, RandomErrorMovesTheWorldPointsWithinTheError) {
    const BlastHoleLayout still = lay(QStringLiteral("150"));
    const BlastHoleLayout moved = lay(QStringLiteral("150"), QStringLiteral("0.5"), QStringLiteral("0.3"));
    ASSERT_TRUE(moved.laid());
    ASSERT_EQ(moved.holes.size(), still.holes.size());
    for (std::size_t i = 0; i < moved.holes.size(); ++i) {
        // On the straight route x moves Y (easting), y moves Z: the same amount, at most 0.3 m in all.
        const double dY = moved.holes[i].Y - still.holes[i].Y;
        const double dZ = moved.holes[i].Z - still.holes[i].Z;
        EXPECT_NEAR(dY, dZ, 1e-9) << i;
        EXPECT_LE(std::hypot(dY, dZ), 0.3 + 1e-9) << i;
        EXPECT_NEAR(moved.holes[i].X, 1050, 1e-9) << i;
    }
}

TEST_F(BlastHolesTest, ChecksAndRefusalsWithTheirMessages) {
    struct Case {
        const char* name;
        QString chainage, spacing, error;
        BlastHoleLayout::Status status;
        const char* text;
        const char* title;
    };
    using S = BlastHoleLayout::Status;
    const Case cases[] = {
        {"no chainage", "", "0.5", "0", S::NoChainage, "请填写断面桩号!", "断面桩号为空"},
        {"no spacing", "150", "", "0", S::NoSpacing, "请填写炮孔间距!", "炮孔间距为空 "},
        {"zero spacing", "150", "0", "0", S::SpacingNotPositive, "炮孔间距必须大于0!", "炮孔间距错误"},
        {"negative spacing", "150", "-0.5", "0", S::SpacingNotPositive, "炮孔间距必须大于0!", "炮孔间距错误"},
        {"spacing no number", "150", "abc", "0", S::SpacingNotPositive, "炮孔间距必须大于0!", "炮孔间距错误"},
        {"before the route", "99", "0.5", "0", S::OutOfRange,
         "桩号超出线路范围\n线路“测试”的范围为K0+100.000 ~ K0+300.000", "错误"},
        {"past the route", "300.5", "0.5", "0", S::OutOfRange,
         "桩号超出线路范围\n线路“测试”的范围为K0+100.000 ~ K0+300.000", "错误"},
        {"too many holes", "150", "0.001", "0", S::TooManyHoles,
         "炮孔数超过5000个，未布置炮孔，请加大炮孔间距", "炮孔过多"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BlastHoleLayout layout = lay(c.chainage, c.spacing, c.error);
        EXPECT_EQ(layout.status, c.status);
        EXPECT_TRUE(layout.lines.isEmpty());
        const ForwardMessage message = blastHoleMessage(folder.session, layout);
        EXPECT_EQ(message.text, QString::fromUtf8(c.text));
        EXPECT_EQ(message.title, QString::fromUtf8(c.title));
    }
    // The selection is checked before the boxes.
    folder.session.state.DMming = QString();
    EXPECT_EQ(lay(QString()).status, S::NoDesignSelected);
    folder.session.state.XLming = QString();
    EXPECT_EQ(lay(QString()).status, S::NoRouteSelected);
}

TEST_F(BlastHolesTest, EmptyErrorBecomesHalfAMetre) {
    const BlastHoleLayout layout = lay(QStringLiteral("150"), QStringLiteral("0.5"), QString());
    ASSERT_TRUE(layout.laid());
    EXPECT_EQ(layout.errorText, QStringLiteral("0.5"));
    bool moved = false;
    for (const BlastHole& h : layout.holes) {
        EXPECT_LE(std::fabs(h.section.displacement) * std::sqrt(2.0), 0.5 + 1e-12);
        moved = moved || h.section.displacement != 0;
    }
    EXPECT_TRUE(moved);
}

TEST_F(BlastHolesTest, ElementRouteRefusesAChainageOutsideItsRange) {
    QFile::copy(QStringLiteral(OSTREL_TEST_DATA "/section/straight-elements.psc"),
                QDir(routeFolder(folder.root())).filePath(QStringLiteral("线元.psc")));
    folder.session.state.XLming = QStringLiteral("线元");
    ASSERT_TRUE(LoadRouteParameters(folder.session).loaded());
    // The chainage is held against the range as typed, before the origin's positioning rows take it to
    // 0.01 m: 300.004 lies outside (it was laid out as 300.00), as it does for every other command;
    // 300.0004 is taken as the end.
    EXPECT_EQ(lay(QStringLiteral("300.01")).status, BlastHoleLayout::Status::OutOfRange);
    EXPECT_EQ(lay(QStringLiteral("99.99")).status, BlastHoleLayout::Status::OutOfRange);
    EXPECT_EQ(lay(QStringLiteral("300.004")).status, BlastHoleLayout::Status::OutOfRange);
    EXPECT_EQ(lay(QStringLiteral("99.996")).status, BlastHoleLayout::Status::OutOfRange);
    EXPECT_TRUE(lay(QStringLiteral("300.0004")).laid());
    const BlastHoleLayout inside = lay(QStringLiteral("300"));
    ASSERT_TRUE(inside.laid());
    EXPECT_EQ(inside.lines[0], QStringLiteral("1,1200.000,1995.000,48.500"));
}

TEST_F(BlastHolesTest, DesignSectionNotLoadedIsRefused) {
    folder.session.state.XLshe = QString();
    const BlastHoleLayout layout = lay(QStringLiteral("150"));
    EXPECT_EQ(layout.status, BlastHoleLayout::Status::NoDesignLoaded);
}

// The tables hold another section than the selected one (whose file was refused): its outline and
// positioning rows are not this one's, so nothing is laid and the message names the selected one.
TEST_F(BlastHolesTest, AnotherLoadedSectionIsNotUsedUnderTheSelectedName) {
    folder.session.state.XLshe = QStringLiteral("其他断面.she");
    const BlastHoleLayout layout = lay(QStringLiteral("150"));
    EXPECT_EQ(layout.status, BlastHoleLayout::Status::NoDesignLoaded);
    EXPECT_TRUE(layout.lines.isEmpty());
    EXPECT_TRUE(blastHoleMessage(folder.session, layout)
                    .text.contains(QStringLiteral("“%1”").arg(folder.session.state.DMming.toText())));
}

} // namespace
} // namespace ostrel
