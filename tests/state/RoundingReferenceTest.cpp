// Rounding and number texts against the rule written out the long way: the value's 15 significant
// digits as printf gives them ("%.14e"), rounded in decimal (half to even, or half away from zero),
// read back with strtod. Run
// over many values of every size the program meets and over values at and next to the half-way
// points, where a shortcut through the binary value would go wrong first.

#include "state/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace ostrel;

namespace {

enum class Half { ToEven, AwayFromZero };

// The text "[-]integer.fraction" (exactly `decimals` fraction digits, no "." for 0 decimals) of the
// value's 15-digit form rounded by the half rule; a result of zero has no sign.
std::string referenceRoundedText(double value, int decimals, Half half) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    std::string digits;
    digits += buffer[0];
    digits.append(buffer + 2, 14);
    const int exponent = std::atoi(buffer + 17);
    // The scaled value |value| x 10^decimals = 0.digits x 10^keep: its integer part and the rest.
    const int keep = value == 0.0 ? -1000 : exponent + 1 + decimals;
    std::string whole = keep <= 0 ? std::string() : digits.substr(0, static_cast<size_t>(keep));
    while (static_cast<int>(whole.size()) < keep)
        whole += '0';
    std::string rest;
    if (keep < 0)
        rest = std::string(static_cast<size_t>(-keep), '0') + digits;
    else if (keep < 15)
        rest = digits.substr(static_cast<size_t>(keep));
    bool up = false;
    if (!rest.empty() && rest[0] > '5') {
        up = true;
    } else if (!rest.empty() && rest[0] == '5') {
        const bool moreAfter = rest.find_first_not_of('0', 1) != std::string::npos;
        const int last = whole.empty() ? 0 : whole.back() - '0';
        up = half == Half::AwayFromZero || moreAfter || last % 2 == 1;
    }
    if (whole.empty())
        whole = "0";
    if (up) {
        int i = static_cast<int>(whole.size()) - 1;
        while (i >= 0 && whole[static_cast<size_t>(i)] == '9')
            whole[static_cast<size_t>(i--)] = '0';
        if (i < 0)
            whole.insert(whole.begin(), '1');
        else
            ++whole[static_cast<size_t>(i)];
    }
    while (static_cast<int>(whole.size()) <= decimals)
        whole.insert(whole.begin(), '0');
    std::string text = whole.substr(0, whole.size() - static_cast<size_t>(decimals));
    if (decimals > 0)
        text += "." + whole.substr(whole.size() - static_cast<size_t>(decimals));
    const bool zero = whole.find_first_not_of('0') == std::string::npos;
    return (value < 0 && !zero ? "-" : "") + text;
}

std::string patternFor(int decimals) {
    return decimals == 0 ? "0" : "0." + std::string(static_cast<size_t>(decimals), '0');
}

// A fixed linear congruential sequence in [0, 1).
struct Sequence {
    std::uint64_t seed = 20261212;
    double next() {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(seed >> 11) / static_cast<double>(1ULL << 53);
    }
};

// Values of every size from 1e-7 to 1e13, random, and at and around the half-way points of each
// number of decimals (the double nearest to k + 0.5 units, and its neighbours a few bits either side).
std::vector<double> valuesToCheck(int decimals) {
    std::vector<double> values{0.0,    -0.0,   0.5,   1.5,      2.5,  -2.5,   0.125,
                               0.0005, 1.0005, 2.675, 999.9995, 1e15, -1e-300};
    Sequence random;
    for (int i = 0; i < 20000; ++i) {
        const double magnitude = std::pow(10.0, -7.0 + 20.0 * random.next());
        values.push_back((random.next() < 0.5 ? -1 : 1) * magnitude * random.next());
    }
    const double unit = std::pow(10.0, -decimals);
    for (int i = 0; i < 4000; ++i) {
        const double size = std::pow(10.0, 11.0 * random.next());
        const double half = (std::floor(size * random.next()) + 0.5) * unit;
        double below = half, above = half;
        values.push_back(half);
        values.push_back(-half);
        for (int step = 0; step < 6; ++step) {
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, INFINITY);
            values.push_back(below);
            values.push_back(above);
        }
    }
    return values;
}

// Bit for bit: the same double (and the same sign of a zero) and the same text.
bool sameResult(double rounded, const std::string& text, const std::string& expected) {
    const double expectedValue = std::strtod(expected.c_str(), nullptr);
    return std::memcmp(&rounded, &expectedValue, sizeof rounded) == 0 && text == expected;
}

TEST(RoundingReference, RoundingAndItsTextFollowTheFifteenDigitForm) {
    for (int decimals = 0; decimals <= 6; ++decimals) {
        const QString pattern = QString::fromStdString(patternFor(decimals));
        int mismatches = 0;
        for (const double value : valuesToCheck(decimals)) {
            const std::string even = referenceRoundedText(value, decimals, Half::ToEven);
            const std::string away = referenceRoundedText(value, decimals, Half::AwayFromZero);
            const std::string evenText = formatRoundedHalfEven(value, decimals, pattern).toStdString();
            const std::string awayText = formatPattern(value, pattern).toStdString();
            if ((!sameResult(roundHalfEven(value, decimals), evenText, even) ||
                 !sameResult(roundHalfAwayFromZero(value, decimals), awayText, away)) &&
                ++mismatches <= 5)
                ADD_FAILURE() << "value " << std::hexfloat << value << std::defaultfloat << " decimals "
                              << decimals << ": half even " << even << " / " << evenText << " "
                              << roundHalfEven(value, decimals) << ", half away " << away << " / " << awayText
                              << " " << roundHalfAwayFromZero(value, decimals);
        }
        EXPECT_EQ(mismatches, 0) << "decimals " << decimals;
    }
}

// A pattern with more decimals than the rounding writes the rounded digits and then zeros; one with
// more integer digits pads with zeros in front.
TEST(RoundingReference, WiderPatternsPadTheRoundedDigits) {
    struct Case {
        double value;
        int decimals;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {2.675, 2, "0.0000", "2.6800"}, {-0.0004, 3, "0.000", "0.000"}, {5.0005, 3, "000.000", "005.000"},
        {0.5, 0, "0.", "0."},           {1.5, 0, "0.", "2."},           {0.25, 1, ".00", ".20"},
        {-12.5, 0, "0", "-12"},         {1.0005, 3, "0.00", "1.00"},    {1.2345, 4, "0.000", "1.235"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatRoundedHalfEven(c.value, c.decimals, QString::fromLatin1(c.pattern)).toStdString(),
                  c.expected)
            << c.value << " " << c.decimals << " " << c.pattern;
}

} // namespace
