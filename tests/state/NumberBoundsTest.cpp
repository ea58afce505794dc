// The rule that keeps numbers that are no data out of the tables: a field naming a value that is not
// finite, or one beyond the bounds the program computes with, is refused; everything the number
// rules read as a usable number (or as 0) is taken.

#include "state/NumberBounds.h"
#include "state/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ostrel {
namespace {

TEST(NumberBounds, RefusesWhatIsNoFiniteNumberWithinBounds) {
    const struct {
        const char* field;
        bool refused;
    } cases[] = {
        {"nan", true},         {"NaN", true},           {"-nan", true},
        {" inf", true},        {"-inf", true},          {"+Infinity", true},
        {"1e308", true},       {"-1e308", true},        {"1e400", true},
        {"100000001", true},   {"1.5e8 m", true},       {"100000000", false},
        {"-100000000", false}, {"3400123.4567", false}, {"0", false},
        {"", false},           {"点号", false},         {"X", false},
        {"12abc", false},      {"1e-300", false},
    };
    for (const auto& c : cases) {
        const QString fault = numberFieldFault(QString::fromUtf8(c.field));
        EXPECT_EQ(!fault.isEmpty(), c.refused) << c.field << ": " << fault.toStdString();
        if (c.refused) { // the message quotes the field
            EXPECT_TRUE(fault.contains(QString::fromUtf8(c.field).trimmed())) << fault.toStdString();
        }
    }
}

// The parse as read keeps a number beyond a double, which the leading-number rule reads as 0; a plain
// number beyond a double is no plain number.
TEST(NumberBounds, BeyondADoubleIsSeenAsRead) {
    EXPECT_TRUE(std::isinf(leadingNumberAsRead(u"1e400")));
    EXPECT_EQ(leadingNumber(u"1e400"), 0.0);
    EXPECT_EQ(leadingNumberAsRead(u"12.5abc"), 12.5);
    EXPECT_FALSE(plainNumber(u"1e400").has_value());
    EXPECT_EQ(plainNumber(u"1e308"), 1e308);
}

} // namespace
} // namespace ostrel
