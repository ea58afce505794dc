#include "state/NumberText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

using namespace ostrel;

struct ParseCase {
    const char* text;
    double expected;
};

TEST(LeadingNumber, ReadsTheNumberAtTheStartOfTheText) {
    const ParseCase cases[] = {
        {"12.5abc", 12.5},  {"1,234.5", 1.0}, {" -3", -3.0},
        {"abc", 0.0},       {"", 0.0},        {"1.2.3", 1.2},
        {"-0.25", -0.25},   {"+4", 4.0},      {"1E3", 1000.0},
        {"2.5e-2x", 0.025}, {"1D2", 100.0},   {"3E", 3.0},
        {"&H1F", 31.0},     {"&o17", 15.0},   {".5", 0.5},
        {"-.5", -0.5},      {"1e999", 0.0},   {"3400123.4567", 3400123.4567},
        {"\t12\n", 12.0},   {"K12+345", 0.0},
    };
    for (const ParseCase& c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// Blanks are skipped before the number only: inside it, a blank or a tab ends it, as any other
// character that cannot continue it. A chainage list line "12100 5" is chainage 12100, not 121005.
TEST(LeadingNumber, ABlankOrATabEndsTheNumber) {
    const ParseCase cases[] = {
        {"12100 5", 12100.0},
        {"12100\t5", 12100.0},
        {"12100 -5", 12100.0},
        {"  7 8 9", 7.0},
        {"\t 12.5 0", 12.5},
        {"- 3", 0.0},
        {"+ 7", 0.0},
        {"-. 5", 0.0},
        {"1 234.5", 1.0},
        {"12. 5", 12.0},
        {"1.5 E3", 1.5},
        {"1.5E 3", 1.5},
        {"1.5E- 3", 1.5},
        {"2E3 4", 2000.0},
        {"&H1F 2", 31.0},
        {"&H 1F", 0.0},
        {"3400123.456 ", 3400123.456},
    };
    for (const ParseCase& c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// Plain decimals as the point files hold them, with and without something after them: the value
// strtod reads from the same characters.
TEST(LeadingNumber, PlainDecimalsReadAsStrtodReadsThem) {
    std::uint64_t seed = 7;
    auto next = [&seed](int below) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((seed >> 33) % static_cast<std::uint64_t>(below));
    };
    const char* endings[] = {"", "m", ",5", "x1", "\xe7\x82\xb9"};
    for (int i = 0; i < 20000; ++i) {
        std::string number = next(3) == 0 ? "-" : "";
        const int whole = next(12), fraction = next(40) < 30 ? next(12) : -1;
        for (int d = 0; d < whole; ++d)
            number += static_cast<char>('0' + next(10));
        if (fraction >= 0) {
            number += '.';
            for (int d = 0; d < fraction; ++d)
                number += static_cast<char>('0' + next(10));
        }
        if (whole == 0 && fraction <= 0)
            number += '7';
        const std::string text = number + endings[next(5)];
        const double expected = std::strtod(number.c_str(), nullptr);
        const double read = leadingNumber(QString::fromUtf8(text));
        EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << text << " read as " << read;
    }
}

TEST(LeadingNumber, TellsAFieldHoldingZeroFromOneHoldingNoNumber) {
    for (const char* text : {"0", "-0.5x", " .5", "+7", "00000000000-----", "\t3", "5 x"})
        EXPECT_TRUE(beginsWithNumber(QString::fromUtf8(text))) << text;
    for (const char* text : {"", "abc", "-", ".", "-----", "Pt", "+.", "K12", "+ 7", "- .5", ". 5"})
        EXPECT_FALSE(beginsWithNumber(QString::fromUtf8(text))) << text;
}

// Where the leading number ends, by both ways of the parse (the plain decimal and the full one): its
// blanks, sign, digits, point and exponent, or "&H" and its digits; 0 without a number. The value is
// leadingNumberAsRead's. A plain number is the whole text, read with ASCII digits only.
TEST(LeadingNumber, KnowsWhereTheNumberEnds) {
    const struct {
        const char16_t* text;
        qsizetype end;
    } cases[] = {
        {u"12850,5", 5},  {u"3401746.4129,5", 12},
        {u"1\"2", 1},     {u"12100 5", 5},
        {u"  -12.5m", 7}, {u"+.5x", 3},
        {u"1e5x", 3},     {u"1E+05 ", 5},
        {u"1.5D-3", 6},   {u"1e", 1},
        {u"1.5E- 3", 3},  {u"&H1Fz", 4},
        {u"&H", 2},       {u"12.5\u7c73", 4},
        {u"1.#INF", 2},   {u"12345678901234567890.5x", 22},
        {u"abc", 0},      {u"- 3", 0},
        {u"", 0},         {u".", 0},
    };
    for (const auto& c : cases) {
        const QStringView text(c.text);
        const LeadingNumber read = readLeadingNumber(text);
        EXPECT_EQ(read.end, c.end) << text.toString().toStdString();
        EXPECT_EQ(read.value, leadingNumberAsRead(text)) << text.toString().toStdString();
    }
    EXPECT_TRUE(onlyBlanksAfterNumber(u" 12.5 \t", readLeadingNumber(u" 12.5 \t")));
    EXPECT_FALSE(onlyBlanksAfterNumber(u"abc", readLeadingNumber(u"abc")));
    EXPECT_FALSE(plainNumber(u"1\u0661").has_value()); // an Arabic-Indic one after the 1
    EXPECT_EQ(plainNumber(u" 12.5 "), 12.5);
}

// A typed number checked whole: one number, with white space of any kind around it, and its value as
// the parse reads it. Text before or after it, "&H" forms and a number beyond a double give nothing.
TEST(LeadingNumber, APlainNumberIsTheWholeText) {
    const struct {
        const char16_t* text;
        std::optional<double> value;
    } cases[] = {
        {u"12.5", 12.5},
        {u" -3 ", -3.0},
        {u"+.5", 0.5},
        {u"5.", 5.0},
        {u"1e5", 1e5},
        {u"1D3", 1000.0},
        {u"1E+05", 1e5},
        {u"\t7\r", 7.0},
        {u"\u30008\u3000", 8.0}, // ideographic spaces
        {u"\r9", 9.0},           // a white space the leading-number parse would not pass over
        {u"1e308", 1e308},
        {u"3401746.4129", 3401746.4129},
        {u"", std::nullopt},
        {u" ", std::nullopt},
        {u"abc", std::nullopt},
        {u"12abc", std::nullopt},
        {u"1,5", std::nullopt},
        {u"12100 5", std::nullopt},
        {u"1e", std::nullopt},
        {u"1e+", std::nullopt},
        {u"1.2.3", std::nullopt},
        {u".", std::nullopt},
        {u"-", std::nullopt},
        {u"- 3", std::nullopt},
        {u"+-1", std::nullopt},
        {u"&H10", std::nullopt},
        {u"&O7", std::nullopt},
        {u"1e400", std::nullopt},
        {u"1.#INF", std::nullopt},
        {u"nan", std::nullopt},
        {u"\uff15", std::nullopt}, // a full-width 5
    };
    for (const auto& c : cases)
        EXPECT_EQ(plainNumber(c.text), c.value) << QStringView(c.text).toString().toStdString();
}

// A second number after the leading one, set off by blanks or tabs: two values typed into one
// field. Other text after the number, a number alone, "&H" forms and a text without a leading
// number hold none.
TEST(LeadingNumber, TellsASecondNumberFromOtherTextAfterTheNumber) {
    for (const char* text :
         {"12100 5", "12100\t5", " 12100  5", "1.2e4 5", "-1 -2", "1 .5", "12100\n5", "1. +5", "1D3 4"})
        EXPECT_TRUE(holdsSecondNumber(QString::fromUtf8(text))) << text;
    for (const char* text : {"12.5 m", "12.5abc", "12100", "12100 ", "12100,5", "1e 5", "12100 - 5", "&H1F 5",
                             "&O7 5", "abc 5", "- 3 5", "", " "})
        EXPECT_FALSE(holdsSecondNumber(QString::fromUtf8(text))) << text;
}

struct TextCase {
    double value;
    const char* expected;
};

TEST(GeneralNumberText, FifteenSignificantDigitsWithoutTrailingZeros) {
    const TextCase cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {0.5, "0.5"},
        {-0.5, "-0.5"},
        {100.0, "100"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {3400123.4567, "3400123.4567"},
        {0.1 + 0.2, "0.3"},
        {1e99, "1E+99"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
        {0.00001, "0.00001"},
        {0.000001, "1E-06"},
        {-1.5e-7, "-1.5E-07"},
        {3.1415926535898, "3.1415926535898"},
        {12345.678, "12345.678"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(generalNumberText(c.value).toStdString(), c.expected) << c.value;
}

TEST(PrintFormNumber, BlankOrSignBeforeNoLeadingZeroBlankAfter) {
    const TextCase cases[] = {
        {12.5, " 12.5 "},      {-30.0, "-30 "},        {0.0, " 0 "},
        {0.5, " .5 "},         {-0.5, "-.5 "},         {1000.0, " 1000 "},
        {1.5e20, " 1.5E+20 "}, {-1.5e-7, "-1.5E-07 "}, {3.1415926535898, " 3.1415926535898 "},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(printFormNumber(c.value).toStdString(), c.expected) << c.value;
}

struct PatternCase {
    double value;
    const char* pattern;
    const char* expected;
};

TEST(FormatPattern, PatternsInUseRoundHalfAwayFromZero) {
    const PatternCase cases[] = {
        {1.2345, "0.000", "1.235"},
        {-1.2345, "0.000", "-1.235"},
        {2.675, "0.00", "2.68"},
        {0.0004, "0.000", "0.000"},
        {-0.0004, "0.000", "0.000"},
        {1234.5678, "0.000", "1234.568"},
        {5.0, "000.000", "005.000"},
        {345.6785, "000.000", "345.679"},
        {999.9996, "000.000", "1000.000"},
        {12.6, "0.", "13."},
        {0.0, "0.", "0."},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.4, "0", "0"},
        {3400000.12345, "0.0000", "3400000.1235"},
    };
    for (const PatternCase& c : cases)
        EXPECT_EQ(formatPattern(c.value, QString::fromLatin1(c.pattern)).toStdString(), c.expected)
            << c.value << " " << c.pattern;
}

TEST(DecimalsPattern, ZeroDecimalsKeepsTheBarePoint) {
    EXPECT_EQ(decimalsPattern(0), "0.");
    EXPECT_EQ(decimalsPattern(3), "0.000");
    EXPECT_EQ(decimalsPattern(-1), "0.");
}

struct RoundCase {
    double value;
    int decimals;
    double halfEven;
    double halfAway;
};

TEST(Rounding, HalfToEvenAndHalfAwayFromZeroAreKeptApart) {
    const RoundCase cases[] = {
        {2.5, 0, 2.0, 3.0},        {3.5, 0, 4.0, 4.0},
        {-2.5, 0, -2.0, -3.0},     {-3.5, 0, -4.0, -4.0},
        {0.125, 2, 0.12, 0.13},    {0.135, 2, 0.14, 0.14},
        {2.675, 2, 2.68, 2.68},    {1.0005, 3, 1.0, 1.001},
        {-0.0005, 3, 0.0, -0.001}, {1234.56789, 2, 1234.57, 1234.57},
        {0.4999, 0, 0.0, 0.0},     {12999.6, 0, 13000.0, 13000.0},
        {7.0, 3, 7.0, 7.0},
    };
    for (const RoundCase& c : cases) {
        EXPECT_DOUBLE_EQ(roundHalfEven(c.value, c.decimals), c.halfEven) << c.value << " " << c.decimals;
        EXPECT_DOUBLE_EQ(roundHalfAwayFromZero(c.value, c.decimals), c.halfAway)
            << c.value << " " << c.decimals;
    }
}

TEST(WholeFloor, TowardsMinusInfinity) {
    EXPECT_EQ(wholeFloor(2.7), 2.0);
    EXPECT_EQ(wholeFloor(-2.5), -3.0);
    EXPECT_EQ(wholeFloor(-3.0), -3.0);
}
