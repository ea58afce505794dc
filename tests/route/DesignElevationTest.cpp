/*
 * Builds small routes from text lines, runs SQX or WidthAtChainage at chosen chainages, and
 * compares the results with values worked out by hand. SQX writes the centre elevation to state.z
 * and the two edge elevations to Zz and Zy. WidthAtChainage both returns the width and stores it
 * in DMfen.
 */
#include "RouteTestSupport.h"

#include "route/DesignElevation.h"

#include <gtest/gtest.h>

using namespace ostrel;
using namespace routetest;

namespace {

// Grade rows go between the vertical-curve header and the superelevation header, and
// superelevation rows go after it. The plane line is the same fixed single row in every case.
std::unique_ptr<Session> profile(const QStringList& grades, const QStringList& changes) {
    QStringList lines{QStringLiteral("线元法平曲线参数,0,0,0,0"), QStringLiteral("1,0,1000,0,0,0,0,0,0"),
                      QStringLiteral("竖曲线参数")};
    lines += grades;
    lines << QStringLiteral("超高参数");
    lines += changes;
    lines << QStringLiteral("END");
    return sessionWithRoute(lines);
}

// The four middle arguments are passed as zero, so only the centre elevation matters.
double zAt(Session& s, double P) {
    SQX(s, P, 0, 0, 0, 0, s.tables.verticalCurveTable, s.tables.superelevationTable);
    return num(s.state.z);
}

TEST(SQX, CrestAndSagAgainstHandComputation) {
    // Crest: +1 % then -1 % at 100 m with Rv 2000: T = 20 m, middle ordinate 400/4000 = 0.1 m.
    auto crest = profile({"1,0,100,0", "2,100,101,2000", "3,300,99,0"}, {});
    const struct {
        double P, z;
    } crestCases[] = {{100, 100.9}, {90, 100.875}, {80, 100.8}, {120, 100.8}, {130, 100.7},
                      {-50, 99.5},  {300, 99},     {400, 98}}; // beyond the ends the outer grades go on
    // At 90 m the curve is 10 m past its tangent point at 80 m. The +1 % grade gives 100.9 there,
    // less 10²/4000 = 0.025, which makes 100.875.
    for (const auto& c : crestCases) {
        EXPECT_NEAR(zAt(*crest, c.P), c.z, 1e-12) << c.P;
    }
    // Sag: -1 % then +1 % at 100 m with Rv 1000: T = 10 m.
    auto sag = profile({"1,0,100,0", "2,100,99,1000", "3,200,100,0"}, {});
    EXPECT_NEAR(zAt(*sag, 100), 99.05, 1e-12);
    EXPECT_NEAR(zAt(*sag, 95), 99.0625, 1e-12); // 99 + 0.05 + 25/2000
    EXPECT_NEAR(zAt(*sag, 110), 99.1, 1e-12);
}

TEST(SQX, CrossfallsInterpolateAlongTheStretch) {
    auto s = profile({"1,0,100,0", "2,1000,100,0"}, {"1,0,2,2,10", "2,100,-2,2,10"});
    SQX(*s, 50, 5, 5, 5, 5, s->tables.verticalCurveTable, s->tables.superelevationTable);
    EXPECT_EQ(num(s->state.Zz), 100); // crossfall 0 in the middle; Dz = Dzf anyway
    SQX(*s, 25, 5, 7, 3, 3, s->tables.verticalCurveTable, s->tables.superelevationTable);
    // At 25 m the left crossfall is a quarter of the way from 2 to -2, which is 1 %, and it is
    // multiplied by 2. The right crossfall stays at 2 % and is multiplied by 4.
    EXPECT_NEAR(num(s->state.Zz), 100 + 2 * 0.01, 1e-12);
    EXPECT_NEAR(num(s->state.Zy), 100 + 4 * 0.02, 1e-12);
    SQX(*s, 25, 0, 0, 3, 3, s->tables.verticalCurveTable, s->tables.superelevationTable);
    EXPECT_NEAR(num(s->state.Zz), 100 - 3 * 0.01, 1e-12);
}

TEST(SQX, WithoutAStretchBothSidesTakeTheCentreElevation) {
    // A row with only its number counts as no stretch. Zz and Zy are preset so the test shows that
    // SQX overwrites them.
    auto s = profile({"1,0,100,0", "2,1000,110,0"}, {"1,"});
    s->state.Zz = 7;
    s->state.Zy = 8;
    SQX(*s, 500, 3, 4, 1, 1, s->tables.verticalCurveTable, s->tables.superelevationTable);
    EXPECT_NEAR(num(s->state.z), 105, 1e-12);
    EXPECT_EQ(num(s->state.Zz), num(s->state.z));
    EXPECT_EQ(num(s->state.Zy), num(s->state.z));
    // No grade point rows at all: elevation 0.
    auto flat = profile({"1,"}, {});
    // A grade table holding only an empty row gives elevation 0.
    EXPECT_EQ(zAt(*flat, 10), 0);
}

TEST(SQX, StretchesOfZeroLengthArePassedOver) {
    auto s = profile({"1,0,100,0", "2,1000,100,0"},
                     {"1,0,2,2,10", "2,100,2,2,10", "3,100,-4,-4,10", "4,200,-4,-4,10"});
    // The stretch from 100 to 100 has zero length, so 150 m falls in the stretch from 100 to 200
    // with -4 %, and the offset of -1 gives +0.04.
    SQX(*s, 150, 0, 0, 1, 1, s->tables.verticalCurveTable, s->tables.superelevationTable);
    EXPECT_NEAR(num(s->state.Zz), 100 + 0.04, 1e-12);
    SQX(*s, 100, 0, 0, 1, 1, s->tables.verticalCurveTable, s->tables.superelevationTable);
    // At exactly 100 m the 2 % stretch that ends there is used.
    EXPECT_NEAR(num(s->state.Zz), 100 - 0.02, 1e-12);
    auto last = profile({"1,0,100,0", "2,1000,100,0"}, {"1,0,2,2,10", "2,100,2,2,10", "3,100,-4,-4,10"});
    SQX(*last, 150, 0, 0, 1, 1, last->tables.verticalCurveTable, last->tables.superelevationTable);
    // When the zero-length row is the last one, 150 m keeps the 2 % of the stretch before it.
    EXPECT_NEAR(num(last->state.Zz), 100 - 0.02, 1e-12);
}

TEST(WidthAtChainage, TakesTheStretchThatContainsTheChainage) {
    auto s = profile({}, {"1,0,2,2,10", "2,500,2,2,12", "3,900,2,2,14"});
    // 500 starts the stretch of width 12. Beyond 900 the width stays 12, not the 14 of the last
    // row, and before 0 the first width holds.
    const struct { double P, width; } cases[] = {{499.99, 10}, {500, 12}, {2000, 12}, {-5, 10}, {0, 10}};
    for (const auto& c : cases) {
        // Resetting DMfen before each call shows that the call itself stores the width.
        s->state.DMfen = 99;
        EXPECT_EQ(WidthAtChainage(*s, c.P), c.width) << c.P;
        EXPECT_EQ(num(s->state.DMfen), c.width);
    }
    auto none = profile({}, {"1,"});
    none->state.DMfen = 99;
    // With no stretch the width is 0, and 0 is stored as well.
    EXPECT_EQ(WidthAtChainage(*none, 10), 0);
    EXPECT_EQ(num(none->state.DMfen), 0);
}

} // namespace
