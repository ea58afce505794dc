#include "state/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace ostrel {

namespace {

// A finite double as 15 significant decimal digits: value = 0.d1d2...d15 x 10^pointPosition.
struct DecimalDigits {
    bool negative = false;
    std::string digits; // exactly 15 digits, or empty for zero
    int pointPosition = 0;
    bool readsBack = false; // the digits read back as the value itself (its shortest form)
};

DecimalDigits toDecimalDigits(double value) {
    DecimalDigits d;
    if (value == 0.0 || !std::isfinite(value))
        return d;
    d.negative = value < 0;
    const double magnitude = std::fabs(value);
    char buffer[40];
    // The shortest digits that read back as the value (to_chars without a precision: fast). When
    // there are at most 15 of them they are the 15-digit rounding too: a normal value lies within half
    // a unit of its last binary place (1.1e-16 of it) of them, far less than half a unit of the 15th
    // decimal digit (5e-16 of it or more). Subnormal values carry fewer bits and take the long way.
    std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    const char* ePos = std::find(buffer, written.ptr, 'e');
    const qsizetype shortestDigits = ePos - buffer - (ePos - buffer > 1 ? 1 : 0);
    if (shortestDigits > 15 || magnitude < std::numeric_limits<double>::min()) {
        // "d.dddddddddddddde+XX": with a precision to_chars writes exactly what printf's "%.14e"
        // writes (the correctly rounded digits).
        written = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14);
        ePos = std::find(buffer, written.ptr, 'e');
    }
    d.readsBack = shortestDigits <= 15 && magnitude >= std::numeric_limits<double>::min();
    d.digits.assign(1, buffer[0]);
    if (ePos - buffer > 2)
        d.digits.append(buffer + 2, static_cast<size_t>(ePos - (buffer + 2)));
    d.digits.resize(15, '0');
    int exponent = 0;
    const char* e = ePos + 1;
    const bool negativeExponent = *e == '-';
    if (*e == '-' || *e == '+')
        ++e;
    for (; e < written.ptr; ++e)
        exponent = 10 * exponent + (*e - '0');
    d.pointPosition = (negativeExponent ? -exponent : exponent) + 1;
    return d;
}

enum class HalfRule { Even, AwayFromZero };

// Keep `decimals` digits after the point. Digits beyond are dropped after rounding.
void roundDigits(DecimalDigits& d, int decimals, HalfRule rule) {
    if (d.digits.empty())
        return;
    const int keep = d.pointPosition + decimals;
    if (keep >= static_cast<int>(d.digits.size()))
        return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const char first = d.digits[static_cast<size_t>(keep)];
    bool roundUp = first > '5';
    if (first == '5') {
        const bool moreAfter =
            d.digits.find_first_not_of('0', static_cast<size_t>(keep) + 1) != std::string::npos;
        if (rule == HalfRule::AwayFromZero || moreAfter) {
            roundUp = true;
        } else {
            const char previous = keep > 0 ? d.digits[static_cast<size_t>(keep) - 1] : '0';
            roundUp = (previous - '0') % 2 == 1;
        }
    }
    d.digits.resize(static_cast<size_t>(keep));
    if (roundUp) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            d.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[static_cast<size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointPosition;
        }
    }
    if (d.digits.find_first_not_of('0') == std::string::npos)
        d.digits.clear();
}

// The double nearest to 0.digits x 10^pointPosition (from_chars rounds correctly, as strtod does).
double fromDigits(const DecimalDigits& d) {
    if (d.digits.empty())
        return 0.0;
    char buffer[48];
    char* out = buffer;
    if (d.negative)
        *out++ = '-';
    *out++ = '0';
    *out++ = '.';
    out = std::copy(d.digits.begin(), d.digits.end(), out);
    *out++ = 'e';
    out = std::to_chars(out, buffer + sizeof buffer, d.pointPosition).ptr;
    double value = 0.0;
    if (std::from_chars(buffer, out, value).ec != std::errc())
        return std::strtod(std::string(buffer, out).c_str(), nullptr); // out of range: strtod's answer
    return value;
}

// Integer and fraction digit strings of a rounded value (fraction exactly `decimals` long).
void splitDigits(const DecimalDigits& d, int decimals, std::string& integerPart, std::string& fraction) {
    integerPart.clear();
    fraction.assign(static_cast<size_t>(decimals), '0');
    const int count = static_cast<int>(d.digits.size());
    for (int i = 0; i < count; ++i) {
        const int power = d.pointPosition - 1 - i; // 10^power place of digit i
        if (power >= 0) {
            if (integerPart.empty())
                integerPart.assign(static_cast<size_t>(power) + 1, '0');
            integerPart[integerPart.size() - 1 - static_cast<size_t>(power)] =
                d.digits[static_cast<size_t>(i)];
        } else if (-power <= decimals) {
            fraction[static_cast<size_t>(-power - 1)] = d.digits[static_cast<size_t>(i)];
        }
    }
}

// 10^0 .. 10^15, each exact as a double.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The magnitude in units of the last kept decimal (magnitude x 10^decimals), rounded to a whole
// number the way its 15-digit decimal form rounds, when the binary value alone decides it; nothing
// otherwise (the caller then takes the digit way). It decides when the scaled value is below 1e11
// and its fraction lies more than 0.01 from one half; then no tie is near, and half to even and half
// away from zero give the same number. Why it is the number the digits give: below 1e11 the product
// is exact to 1.2e-5 (one rounding), and the 15-digit form lies within half a unit of its 15th digit
// of the value (5e-15 of it), at most 5e-4 of a scaled unit; both errors together stay far inside the
// 0.01 margin, so the form's scaled value lies on the same side of the half as the product's
// fraction. The most values take this way.
std::optional<std::int64_t> scaledRounded(double magnitude, int decimals) {
    if (decimals < 0 || decimals > 15 || !(magnitude >= 0.0))
        return std::nullopt;
    const double scaled = magnitude * kPowersOfTen[decimals];
    if (!(scaled < 1e11))
        return std::nullopt;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole; // exact
    if (fraction > 0.49 && fraction < 0.51)
        return std::nullopt;
    return static_cast<std::int64_t>(whole) + (fraction > 0.5 ? 1 : 0);
}

double roundTo(double value, int decimals, HalfRule rule) {
    if (!std::isfinite(value))
        return value;
    if (const std::optional<std::int64_t> scaled = scaledRounded(std::fabs(value), std::max(decimals, 0))) {
        // The double nearest to the rounded decimal: a whole number below 2^53 divided by an exact
        // power of ten is rounded once, correctly, as reading the decimal text would round it. A
        // result of zero has no sign, as the digit way gives it.
        if (*scaled == 0)
            return 0.0;
        const double rounded = static_cast<double>(*scaled) / kPowersOfTen[std::max(decimals, 0)];
        return value < 0 ? -rounded : rounded;
    }
    DecimalDigits d = toDecimalDigits(value);
    const std::string before = d.digits;
    roundDigits(d, decimals < 0 ? 0 : decimals, rule);
    // Digits that the rounding left as they were and that read back as the value: the value itself.
    if (d.readsBack && !d.digits.empty() && before.compare(0, d.digits.size(), d.digits) == 0 &&
        before.find_first_not_of('0', d.digits.size()) == std::string::npos)
        return value;
    return fromDigits(d);
}

// The blanks that a number read from text passes over before it begins; within it, a blank ends it
// ("12100 5" reads as 12100).
bool isNumberBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

// The position of the first character from `i` on that is not a blank.
qsizetype skipBlanks(QStringView text, qsizetype i) {
    while (i < text.size() && isNumberBlank(text[i]))
        ++i;
    return i;
}

// The common leading number, a plain decimal ("3400123.4567", "-12", "0.5m", "12 5"): an optional
// minus, digits with at most one ".", ended by the end of the text or by a character that is no
// exponent letter and ASCII. Its value, read as the full parse reads it; nothing when the text needs
// the full parse (leading blanks, "+", "&H", an exponent, or more than 64 characters).
std::optional<LeadingNumber> plainLeadingDecimal(QStringView text) {
    char ascii[64];
    int length = 0;
    qsizetype i = 0;
    const qsizetype n = text.size();
    const bool negative = i < n && text[i] == u'-';
    if (negative)
        ascii[length++] = '-', ++i;
    // The digits as a whole number as well, while there are at most 15 of them.
    std::int64_t whole = 0;
    int digits = 0;
    int decimals = 0;
    bool sawPoint = false;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            if (++digits <= 15) {
                whole = 10 * whole + (c - u'0');
                decimals += sawPoint ? 1 : 0;
            }
        } else if (c == u'.' && !sawPoint) {
            sawPoint = true;
        } else {
            break;
        }
        if (length == static_cast<int>(sizeof ascii))
            return std::nullopt;
        ascii[length++] = static_cast<char>(c);
    }
    if (digits == 0)
        return std::nullopt;
    if (i < n) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80 || c == u'E' || c == u'e' || c == u'D' || c == u'd')
            return std::nullopt;
    }
    // At most 15 digits: the whole number (exact in a double) divided by 10^decimals (exact too) is
    // rounded once, to the nearest double, which is what reading the decimal gives (Clinger's exact
    // case).
    if (digits <= 15) {
        const double magnitude = static_cast<double>(whole) / kPowersOfTen[decimals];
        return LeadingNumber{negative ? -magnitude : magnitude, i};
    }
    double value = 0.0;
    if (std::from_chars(ascii, ascii + length, value).ec != std::errc())
        return std::nullopt;
    return LeadingNumber{value, i};
}

// The whole number in base 16 or 8 at the start of `digits` ("&H" and "&O" have been read), and the
// number of digits it takes; 0 when it has no digit.
LeadingNumber radixWholeNumber(QStringView digits, int base) {
    std::string whole;
    for (const QChar c : digits) {
        const char16_t u = c.toUpper().unicode();
        const int digit = (u >= u'0' && u <= u'9')                 ? u - u'0'
                          : (base == 16 && u >= u'A' && u <= u'F') ? u - u'A' + 10
                                                                   : -1;
        if (digit < 0 || digit >= base)
            break;
        whole.push_back(static_cast<char>(u));
    }
    const auto taken = static_cast<qsizetype>(whole.size());
    return {whole.empty() ? 0.0 : static_cast<double>(std::strtoll(whole.c_str(), nullptr, base)), taken};
}

// The exponent that follows a number's digits at `i`: "e", its sign and its digits, when an "E" or
// "D" there has at least one digit after it (and its sign); else nothing.
std::string exponentText(QStringView text, qsizetype i) {
    const qsizetype n = text.size();
    if (i >= n || (text[i].toUpper() != u'E' && text[i].toUpper() != u'D'))
        return {};
    std::string exponent = "e";
    qsizetype j = i + 1;
    if (j < n && (text[j] == u'+' || text[j] == u'-'))
        exponent.push_back(static_cast<char>(text[j++].toLatin1()));
    const std::size_t signLength = exponent.size();
    for (; j < n && text[j] >= u'0' && text[j] <= u'9'; ++j)
        exponent.push_back(static_cast<char>(text[j].toLatin1()));
    return exponent.size() > signLength ? exponent : std::string();
}

} // namespace

double leadingNumber(QStringView text) {
    const double value = leadingNumberAsRead(text);
    return std::isfinite(value) ? value : 0.0;
}

double leadingNumberAsRead(QStringView text) {
    return readLeadingNumber(text).value;
}

LeadingNumber readLeadingNumber(QStringView text) {
    if (const std::optional<LeadingNumber> plain = plainLeadingDecimal(text))
        return *plain;
    const qsizetype n = text.size();
    qsizetype i = skipBlanks(text, 0);
    if (i + 1 < n && text[i] == u'&') {
        const QChar kind = text[i + 1].toUpper();
        const int base = kind == u'H' ? 16 : (kind == u'O' ? 8 : 0);
        if (base != 0) {
            const LeadingNumber digits = radixWholeNumber(text.mid(i + 2), base);
            return {digits.value, i + 2 + digits.end};
        }
    }
    std::string ascii;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ascii.push_back(static_cast<char>(text[i++].toLatin1()));
    bool sawDigit = false;
    bool sawPoint = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            ascii.push_back(static_cast<char>(c.toLatin1()));
            sawDigit = true;
        } else if (c == u'.' && !sawPoint) {
            ascii.push_back('.');
            sawPoint = true;
        } else {
            break;
        }
    }
    if (!sawDigit)
        return {};
    const std::string exponent = exponentText(text, i);
    i += static_cast<qsizetype>(exponent.size());
    ascii += exponent;
    // from_chars rounds as strtod does but takes no "+"; a number out of its range gets strtod's answer.
    const char* first = ascii.data();
    const char* last = first + ascii.size();
    if (*first == '+')
        ++first;
    double value = 0.0;
    if (std::from_chars(first, last, value).ec != std::errc())
        value = std::strtod(ascii.c_str(), nullptr);
    return {value, i};
}

bool onlyBlanksAfterNumber(QStringView text, const LeadingNumber& read) {
    if (read.end == 0)
        return false;
    for (qsizetype i = read.end; i < text.size(); ++i)
        if (!text[i].isSpace())
            return false;
    return true;
}

bool beginsWithNumber(QStringView text) {
    qsizetype i = skipBlanks(text, 0);
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    if (i < n && text[i] == u'.')
        ++i;
    return i < n && text[i] >= u'0' && text[i] <= u'9';
}

bool holdsSecondNumber(QStringView text) {
    // "&H" and "&O" forms are no field of two values.
    const qsizetype start = skipBlanks(text, 0);
    if (start < text.size() && text[start] == u'&')
        return false;
    const qsizetype end = readLeadingNumber(text).end;
    return end > 0 && end < text.size() && isNumberBlank(text[end]) && beginsWithNumber(text.mid(end));
}

std::optional<double> plainNumber(QStringView text) {
    // The whole trimmed text one number as the parse reads it, other than an "&H" or "&O" form. A
    // number beyond a double ("1e400") is no number, not 0.
    const QStringView trimmed = text.trimmed();
    if (trimmed.startsWith(u'&'))
        return std::nullopt;
    const LeadingNumber read = readLeadingNumber(trimmed);
    if (read.end == 0 || read.end != trimmed.size() || !std::isfinite(read.value))
        return std::nullopt;
    return read.value;
}

QString generalNumberText(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    DecimalDigits d = toDecimalDigits(value);
    if (d.digits.empty())
        return QStringLiteral("0");
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    std::string out = d.negative ? "-" : "";
    const int exponent = d.pointPosition - 1; // value = m x 10^exponent with 1 <= m < 10
    if (exponent >= 15 || exponent < -5) {
        out += d.digits.substr(0, 1);
        if (d.digits.size() > 1)
            out += "." + d.digits.substr(1);
        char expText[16];
        std::snprintf(expText, sizeof expText, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += expText;
        return QString::fromLatin1(out.c_str());
    }
    const int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.pointPosition);
    std::string integerPart, fraction;
    splitDigits(d, decimals, integerPart, fraction);
    out += integerPart.empty() ? "0" : integerPart;
    if (!fraction.empty())
        out += "." + fraction;
    return QString::fromLatin1(out.c_str());
}

QString printFormNumber(double value) {
    const bool negative = value < 0;
    QString digits = generalNumberText(negative ? -value : value);
    if (digits.startsWith(QStringLiteral("0.")))
        digits.remove(0, 1);
    return (negative ? QStringLiteral("-") : QStringLiteral(" ")) + digits + QLatin1Char(' ');
}

namespace {

// What a pattern asks for: the least number of integer digits (zeros before "."), whether it has a
// decimal point, and the number of decimals (zeros after it).
struct PatternShape {
    int minIntegerDigits = 0;
    bool hasPoint = false;
    int decimals = 0;
};

PatternShape patternShape(QStringView pattern) {
    PatternShape shape;
    for (const QChar c : pattern) {
        if (c == u'.' && !shape.hasPoint)
            shape.hasPoint = true;
        else if (c == u'0')
            ++(shape.hasPoint ? shape.decimals : shape.minIntegerDigits);
    }
    return shape;
}

// The pattern format of digits already taken from a value.
QString formatDigits(DecimalDigits d, QStringView pattern) {
    const PatternShape shape = patternShape(pattern);
    roundDigits(d, shape.decimals, HalfRule::AwayFromZero);
    std::string integerPart, fraction;
    splitDigits(d, shape.decimals, integerPart, fraction);
    if (static_cast<int>(integerPart.size()) < shape.minIntegerDigits)
        integerPart.insert(0, static_cast<size_t>(shape.minIntegerDigits) - integerPart.size(), '0');

    std::string out = (d.negative && !d.digits.empty()) ? "-" : "";
    out += integerPart;
    if (shape.hasPoint)
        out += "." + fraction;
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

// The pattern format of a value already rounded to `decimals` and given in their units (`scaled`),
// for a pattern with at least that many decimals: the same text formatDigits writes for its digits
// (no integer digits for a value below 1 unless the pattern asks for them, the decimals beyond
// `decimals` zeros, no sign for zero). Nothing when the pattern asks for more digits than fit here.
std::optional<QString> formatScaled(bool negative, std::int64_t scaled, int decimals,
                                    const PatternShape& shape) {
    if (shape.minIntegerDigits > 20 || shape.decimals > 20 || shape.decimals < decimals)
        return std::nullopt;
    // Written from the last character backwards.
    char text[80];
    char* const end = text + sizeof text;
    char* out = end;
    for (int i = decimals; i < shape.decimals; ++i)
        *--out = '0';
    auto rest = static_cast<std::uint64_t>(scaled);
    for (int i = 0; i < decimals; ++i, rest /= 10)
        *--out = static_cast<char>('0' + rest % 10);
    if (shape.hasPoint)
        *--out = '.';
    int wholeDigits = 0;
    for (; rest > 0; rest /= 10, ++wholeDigits)
        *--out = static_cast<char>('0' + rest % 10);
    for (; wholeDigits < shape.minIntegerDigits; ++wholeDigits)
        *--out = '0';
    if (negative && scaled != 0)
        *--out = '-';
    return QString::fromLatin1(out, end - out);
}

} // namespace

QString formatPattern(double value, QStringView pattern) {
    // Most values: rounded without their digits (scaledRounded) and written from the whole number.
    const PatternShape shape = patternShape(pattern);
    if (const std::optional<std::int64_t> scaled = scaledRounded(std::fabs(value), shape.decimals))
        if (std::optional<QString> text = formatScaled(value < 0, *scaled, shape.decimals, shape))
            return *std::move(text);
    return formatDigits(toDecimalDigits(std::isfinite(value) ? value : 0.0), pattern);
}

QString formatRoundedHalfEven(double value, int decimals, QStringView pattern) {
    // The rounded digits are what the rounded double's own digits would be: a decimal of at most 15
    // significant digits survives the way through a normal double unchanged. Values where that way
    // could leave the normal range take it literally.
    const double magnitude = std::fabs(value);
    if (!(magnitude < 1e15) || (magnitude != 0.0 && magnitude < 1e-290))
        return formatPattern(roundHalfEven(value, decimals), pattern);
    // Most values: rounded without their digits (scaledRounded) and written from the whole number.
    const int kept = std::max(decimals, 0);
    if (const std::optional<std::int64_t> scaled = scaledRounded(magnitude, kept))
        if (std::optional<QString> text = formatScaled(value < 0, *scaled, kept, patternShape(pattern)))
            return *std::move(text);
    DecimalDigits d = toDecimalDigits(value);
    roundDigits(d, decimals < 0 ? 0 : decimals, HalfRule::Even);
    return formatDigits(std::move(d), pattern);
}

QString decimalsPattern(int decimals) {
    return QStringLiteral("0.") + QString(std::max(0, decimals), u'0');
}

double roundHalfEven(double value, int decimals) {
    return roundTo(value, decimals, HalfRule::Even);
}

double roundHalfAwayFromZero(double value, int decimals) {
    return roundTo(value, decimals, HalfRule::AwayFromZero);
}

double wholeFloor(double value) {
    return std::floor(value);
}

} // namespace ostrel
