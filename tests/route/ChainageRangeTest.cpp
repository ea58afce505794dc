// The one rule by which chainages are held against a route's range: the ends as messages show them
// lie within the route, and a chainage outside an end by no more than half a unit of the last shown
// decimal is that end.

#include "route/ChainageRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using ostrel::ChainageRange;

namespace {

TEST(ChainageRange, ShownEndsLieWithinTheRoute) {
    const struct {
        double start, end;
        double shownStart, shownEnd;
    } cases[] = {
        {12000.0, 15495.7757, 12000.0, 15495.775}, // the end rounded down, not up to .776
        {99.9995, 100.0005, 100.0, 100.0},         // half a millimetre: inward on both sides
        {-12.3004, 950.0, -12.300, 950.0},         // a negative start rounded up
        {0.1, 2.675, 0.1, 2.675},                  // decimals read from text stay as they are
        {100.00049, 200.99951, 100.001, 200.999},
    };
    for (const auto& c : cases) {
        const ChainageRange range{c.start, c.end};
        EXPECT_DOUBLE_EQ(range.shownStart(), c.shownStart) << c.start;
        EXPECT_DOUBLE_EQ(range.shownEnd(), c.shownEnd) << c.end;
        EXPECT_TRUE(range.covers(range.shownStart()));
        EXPECT_TRUE(range.covers(range.shownEnd()));
    }
}

TEST(ChainageRange, AChainageJustOutsideAnEndIsThatEnd) {
    const ChainageRange range{12000.0, 15495.7757};
    const double none = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double P;
        double placed; // NaN: outside
    } cases[] = {
        {13000.0, 13000.0},       {12000.0, 12000.0}, {15495.7757, 15495.7757},
        {15495.776, 15495.7757},  // the end as three decimals round it
        {15495.7762, 15495.7757}, // half a millimetre past it
        {15495.7763, none},       {15495.78, none},   {11999.9995, 12000.0},
        {11999.9994, none},       {-1e300, none},     {none, none},
    };
    for (const auto& c : cases) {
        const std::optional<double> placed = range.place(c.P);
        if (std::isnan(c.placed)) {
            EXPECT_FALSE(placed.has_value()) << c.P;
        } else {
            ASSERT_TRUE(placed.has_value()) << c.P;
            EXPECT_DOUBLE_EQ(*placed, c.placed) << c.P;
        }
    }
}

// A label gives a chainage to its own decimals: an end that rounds to the label at those decimals is
// that end; a label farther out, or one that rounds otherwise, stands for itself.
TEST(ChainageRange, ALabelThatIsAnEndRoundedIsThatEnd) {
    const ChainageRange range{12000.0, 15495.7757};
    const struct {
        double P;
        int decimals;
        double labelled;
    } cases[] = {
        {15495.78, 2, 15495.7757}, {15495.78, 3, 15495.78}, {15495.776, 3, 15495.7757},
        {15495.8, 1, 15495.7757},  {15495.79, 2, 15495.79}, {15495.77, 2, 15495.77},
        {12000.0, 2, 12000.0},     {11999.99, 2, 11999.99}, {13000.0, 0, 13000.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(range.labelled(c.P, c.decimals), c.labelled) << c.P << " " << c.decimals;
    const ChainageRange fromFractional{100.0036, 200.0};
    EXPECT_EQ(fromFractional.labelled(100.0, 2), 100.0036); // the start rounds down to the label
    EXPECT_EQ(fromFractional.labelled(99.99, 2), 99.99);
}

} // namespace
