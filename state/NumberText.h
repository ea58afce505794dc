#pragma once
// The number rules that every part of Ostrel uses for number text. Nobody re-implements them.
//
// All of them are independent of the locale: "." is the decimal point and digits are never grouped.
// Rounding to a number of decimals works on the value's 15-significant-digit decimal form (the
// precision a double carries reliably), so 2.675 rounds as the surveyor reads it (2.68 half away
// from zero), not as its binary neighbour 2.67499999999999982 would.

#include <QString>
#include <QStringView>

#include <optional>

namespace ostrel {

// The constant every angle computation uses: the decimal literal 3.1415926535898 (not the double
// nearest to pi).
inline constexpr double PI_LITERAL = 3.1415926535898;

// Leading-number parse: leading blanks, tabs and line feeds are skipped; then an optional sign,
// digits with at most one ".", and an optional exponent (E or D, optional sign, digits) are read up to
// the first character that cannot continue the number, a blank or a tab included. "&H" and "&O" read
// hexadecimal and octal whole numbers. Text without a leading number gives 0, as does a number too
// large for a double. "12.5abc" -> 12.5, "1,234.5" -> 1, " 12100 5" -> 12100, "- 3" -> 0, "abc" -> 0.
double leadingNumber(QStringView text);

// The leading number as the parse reads it, before the rule that a number too large for a double
// gives 0: "1e400" -> infinity. Text without a leading number gives 0, as above.
double leadingNumberAsRead(QStringView text);

// The leading number as read (leadingNumberAsRead) and where its text ends: `end` is the position of
// the first character after it (its leading blanks, sign, digits, point, exponent, or "&H" and its
// digits), 0 when the text begins with no number. " 12.5m" -> 12.5 ending at 5, "1e" -> 1 at 1.
struct LeadingNumber {
    double value = 0.0;
    qsizetype end = 0;
};
LeadingNumber readLeadingNumber(QStringView text);

// Whether the text is one number with blanks around it: it begins with a number (`read` is what
// readLeadingNumber gave for it) and nothing but white space follows ("12.5", " -3 ", "1e5\r"; not
// "12850,5", "3,5", "1\"2", "12100 5", "12.5m", "1.#INF", nor "" or "abc").
bool onlyBlanksAfterNumber(QStringView text, const LeadingNumber& read);

// Whether the leading-number parse finds a number at all: after blanks, an optional sign, then a
// digit, or "." and a digit ("-0.5x" and " .5" do, "abc", "-", ".", "- 5" and "" do not). Tells a
// field that holds 0 from one that holds no number.
bool beginsWithNumber(QStringView text);

// Whether a second number follows the leading one, set off by blanks or tabs ("12100 5",
// "12100\t5", "1.2e4 5"): two values typed into one field with a blank instead of a comma between
// them, of which the leading-number parse reads only the first. Text after the number that is no
// number ("12.5 m", "12.5abc") is not a second number.
bool holdsSecondNumber(QStringView text);

// A typed number checked whole: the value when the trimmed text is one plain number (optional sign,
// digits with at most one ".", optional exponent), else nothing ("12abc", "", "1,5" give nothing).
// Its value is the one leadingNumber gives.
std::optional<double> plainNumber(QStringView text);

// General number text: at most 15 significant digits, no trailing zeros, no bare decimal point,
// "0." before a fraction ("0.5"), "-" before negatives (-0 is written "0"). Magnitudes from 1E+15 up and
// below 1E-5 take the exponent form "1.5E+20" / "1E-07" (at least two exponent digits). 1E+99 -> "1E+99".
QString generalNumberText(double value);

// Print form of a number, as the program's text files write an unformatted value: a leading blank
// when the value is not negative ("-" otherwise), its general number text without the zero before the
// decimal point of a magnitude below 1, and one trailing blank. 12.5 -> " 12.5 ", -0.5 -> "-.5 ",
// 0 -> " 0 ", 1.5E+20 -> " 1.5E+20 ".
QString printFormNumber(double value);

// Pattern format for the patterns in use: "0", "0.", "0.000", "000.000", "0.00" and the like: the
// zeros before "." give the least number of integer digits, the zeros after it the number of
// decimals; a pattern that ends in "." keeps the bare decimal point. Rounds half away from zero.
// A value that rounds to zero is written without a minus sign.
QString formatPattern(double value, QStringView pattern);

// formatPattern(roundHalfEven(value, decimals), pattern), taking the value's decimal digits once:
// the form of every coordinate and chainage the program writes.
QString formatRoundedHalfEven(double value, int decimals, QStringView pattern);

// The coordinate pattern AAAA for a number of decimals: "0." followed by that many zeros
// (0 decimals -> "0.", 3 -> "0.000"). Negative counts are treated as 0.
QString decimalsPattern(int decimals);

// Round to a number of decimals (0 or more), half to even: 0.125 -> 0.12, 0.135 -> 0.14, 2.5 -> 2.
double roundHalfEven(double value, int decimals);

// Round to a number of decimals (0 or more), half away from zero: 0.125 -> 0.13, -2.5 -> -3.
double roundHalfAwayFromZero(double value, int decimals);

// The whole part towards minus infinity: -2.5 -> -3.
double wholeFloor(double value);

} // namespace ostrel
