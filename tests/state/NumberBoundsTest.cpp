// The rule that keeps numbers that are no data out of the tables: a field naming a value that is not
// finite, one beyond the bounds the program computes with, or a number with text after it, is
// refused; one number with blanks around it is taken, and so is a field without a number (as 0).

#include "state/NumberBounds.h"
#include "state/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ostrel {
namespace {

// The fault of `field`, word for word, whether the reader has read its number already or not.
void expectFault(QStringView field, const QString& fault) {
    EXPECT_EQ(readNumberFault(field, readLeadingNumber(field)), fault) << field.toString().toStdString();
    EXPECT_EQ(numberFieldFault(field), fault) << field.toString().toStdString();
}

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
        {"12abc", true},       {"1e-300", false},       {"12850,5", true},
        {" 12.5 ", false},
    };
    for (const auto& c : cases) {
        const QString fault = numberFieldFault(QString::fromUtf8(c.field));
        EXPECT_EQ(!fault.isEmpty(), c.refused) << c.field << ": " << fault.toStdString();
        if (c.refused) { // the message quotes the field
            EXPECT_TRUE(fault.contains(QString::fromUtf8(c.field).trimmed())) << fault.toStdString();
        }
    }
}

// A reader that has read a field's number checks that number: the same faults, word for word, as the
// rule that reads the field itself, for fields whose text decides (blanks of other kinds before the
// number, signs, "&H", a number read as 0).
TEST(NumberBounds, TheNumberAsReadIsJudgedAsItsField) {
    const QString beyond = QStringLiteral("超出可用的范围（绝对值不大于100000000）");
    const struct {
        const char16_t* field;
        QString fault;
    } cases[] = {
        {u"nan", QStringLiteral("“nan”不是有限的数")},
        {u" -Inf ", QStringLiteral("“-Inf”不是有限的数")},
        {u"\u3000inf", QStringLiteral("“inf”不是有限的数")},
        {u"1e400", QStringLiteral("“1e400”超出双精度数的范围")},
        {u"\t-1e308", QStringLiteral("“-1e308”") + beyond},
        {u"+.5e9", QStringLiteral("“+.5e9”") + beyond},
        {u"&H7FFFFFFF", QStringLiteral("“&H7FFFFFFF”") + beyond},
        {u"\r1e308", QString()}, // read as 0: no leading number after a carriage return
        {u"1e-400", QString()},
        {u"-0", QString()},
        {u"", QString()},
        {u"nan5", QStringLiteral("“nan5”不是有限的数")},
        {u"5nan", QStringLiteral("“5nan”不是一个数（数后多出“nan”）")},
        {u"-100000000", QString()},
        {u"3400123.4567", QString()},
    };
    for (const auto& c : cases)
        expectFault(c.field, c.fault);
}

// A Windows runtime writes a value that is not finite as "1.#INF", "-1.#IND" and the like, which the
// leading-number rule reads as ±1: every spelling, in any case and with the zeros a printf width adds,
// is named as not finite, whether the reader has read its number already or not; the fields ±1 that
// are numbers stay data. Before, "1.#INF" was taken as 1 and "-1.#IND" as -1.
TEST(NumberBounds, WindowsSpellingsOfNonFiniteValuesAreNotFinite) {
    const struct {
        const char16_t* field;
        QString fault;
    } cases[] = {
        {u"1.#INF", QStringLiteral("“1.#INF”不是有限的数")},
        {u"-1.#INF", QStringLiteral("“-1.#INF”不是有限的数")},
        {u"1.#IND", QStringLiteral("“1.#IND”不是有限的数")},
        {u"-1.#IND", QStringLiteral("“-1.#IND”不是有限的数")},
        {u"1.#QNAN", QStringLiteral("“1.#QNAN”不是有限的数")},
        {u"1.#SNAN", QStringLiteral("“1.#SNAN”不是有限的数")},
        {u"1.#inf", QStringLiteral("“1.#inf”不是有限的数")},
        {u"-1.#Ind", QStringLiteral("“-1.#Ind”不是有限的数")},
        {u"1.#qNaN", QStringLiteral("“1.#qNaN”不是有限的数")},
        {u" +1.#INF00 ", QStringLiteral("“+1.#INF00”不是有限的数")},
        {u"-1.#IND00", QStringLiteral("“-1.#IND00”不是有限的数")},
        {u"1", QString()},
        {u"-1", QString()},
        {u"1.0", QString()},
        {u"-1.", QString()},
        // What a fixed number of decimals makes of them: the letters rounded as if they were digits.
        {u"1.#J", QStringLiteral("“1.#J”不是有限的数")},
        {u"-1.#IO", QStringLiteral("“-1.#IO”不是有限的数")},
        {u"1.#QO", QStringLiteral("“1.#QO”不是有限的数")},
        {u"1.#R", QStringLiteral("“1.#R”不是有限的数")},
        {u"1.$", QStringLiteral("“1.$”不是有限的数")},
        {u" -1.$ ", QStringLiteral("“-1.$”不是有限的数")},
        // No Windows spelling: the number and text after it.
        {u"1#INF", QStringLiteral("“1#INF”不是一个数（数后多出“#INF”）")},
        {u"2.#INF", QStringLiteral("“2.#INF”不是一个数（数后多出“#INF”）")},
        {u"1.5#J", QStringLiteral("“1.5#J”不是一个数（数后多出“#J”）")},
    };
    for (const auto& c : cases)
        expectFault(c.field, c.fault);
    for (const QStringView field : {u"1.#INF", u"-1.#IND", u"1.#J", u"1.$"}) {
        EXPECT_FALSE(isDataNumberAsRead(field, readLeadingNumber(field))) << field.toString().toStdString();
        EXPECT_TRUE(namesNonFiniteValue(field)) << field.toString().toStdString();
    }
}

// A number holds one number with blanks around it: text after it (a decimal comma, a quote, a second
// number after a blank, a unit) is named with the field and what follows the number, whether the
// reader has read the number already or not. Before, "12850,5" was taken as 12850 and "1\"2" as 1.
TEST(NumberBounds, TextAfterTheNumberIsNamed) {
    const struct {
        const char16_t* field;
        const char16_t* after; // nullptr: taken
    } cases[] = {
        {u"12850,5", u",5"},  {u"3,5", u",5"},          {u"3401746.4129,5", u",5"},
        {u"1\"2", u"\"2"},    {u"12100 5", u"5"},       {u" 12100\t5 ", u"5"},
        {u"12.5m", u"m"},     {u"12.5 米", u"米"},      {u"1.2.3", u".3"},
        {u"1e", u"e"},        {u"1e+", u"e+"},          {u"1e5x", u"x"},
        {u"&H1Fz", u"z"},     {u"-0.5x", u"x"},         {u"5\u00b2", u"\u00b2"},
        {u"12850", nullptr},  {u" 12.5 ", nullptr},     {u"12.5\t", nullptr},
        {u"12.5\r", nullptr}, {u"12.5\u3000", nullptr}, // an ideographic space typed after it
        {u"-3", nullptr},     {u"5.", nullptr},         {u".5", nullptr},
        {u"+1E5", nullptr},   {u"1D3", nullptr},        {u"&H1F", nullptr},
        {u"abc", nullptr}, // no number: the reader's own rule
        {u"- 3", nullptr},    {u"", nullptr},
    };
    for (const auto& c : cases) {
        const QStringView field(c.field);
        expectFault(field, c.after ? QStringLiteral("“%1”不是一个数（数后多出“%2”）")
                                         .arg(field.trimmed().toString(), QStringView(c.after).toString())
                                   : QString());
        EXPECT_EQ(holdsTextAfterNumber(field), c.after != nullptr) << field.toString().toStdString();
    }
}

// A field that must hold a value: empty, blank or without a number it holds none; a number, "&H" or a
// name of a value that is not finite (refused by numberFieldFault in its own words) is a value.
TEST(NumberBounds, AFieldWithoutANumberHoldsNoValue) {
    const struct {
        const char* field;
        const char* fault;
    } cases[] = {
        {"", "为空"},
        {" \t", "为空"},
        {"abc", "“abc”不是数"},
        {"-", "“-”不是数"},
        {" JD1 ", "“JD1”不是数"},
        {"0", ""},
        {"-0.5x", ""},
        {".5", ""},
        {"&H1F", ""},
        {"nan", ""},
        {"-inf", ""},
        {"1.#IND", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(missingValueFault(QString::fromUtf8(c.field)), QString::fromUtf8(c.fault)) << c.field;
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
