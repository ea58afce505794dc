#include "route/WrittenRounding.h"

#include <optional>

namespace ostrel {

namespace {

// Decimals of a value so small that its half unit is lost in the binary noise of a double anyway.
constexpr int kMostDecimals = 15;
// A length written without decimals counts as written to the millimetre.
constexpr int kWholeLengthDecimals = 3;
// An azimuth written to fewer decimals than this (the whole seconds) counts as written to the second.
constexpr int kWholeSecondDecimals = 4;

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The decimals `text` is written with (digits after the point less the exponent); nothing when it
// begins with no number.
std::optional<int> writtenDecimals(QStringView text) {
    QStringView rest = text.trimmed();
    if (!rest.isEmpty() && (rest.front() == u'+' || rest.front() == u'-'))
        rest = rest.mid(1);
    qsizetype i = 0;
    int whole = 0, fraction = 0;
    while (i < rest.size() && isDigit(rest[i])) {
        ++whole;
        ++i;
    }
    if (i < rest.size() && rest[i] == u'.') {
        ++i;
        while (i < rest.size() && isDigit(rest[i])) {
            ++fraction;
            ++i;
        }
    }
    if (whole + fraction == 0)
        return std::nullopt;
    int exponent = 0;
    if (i < rest.size() && QStringView(u"eEdD").contains(rest[i])) { // the number rule reads both
        qsizetype j = i + 1;
        bool negative = false;
        if (j < rest.size() && (rest[j] == u'+' || rest[j] == u'-'))
            negative = rest[j++] == u'-';
        int digits = 0;
        while (j < rest.size() && isDigit(rest[j]) && digits < 4) {
            exponent = exponent * 10 + (rest[j].unicode() - '0');
            ++digits;
            ++j;
        }
        if (negative)
            exponent = -exponent;
    }
    return std::clamp(fraction - exponent, -kMostDecimals, kMostDecimals);
}

} // namespace

double writtenHalfUnit(QStringView text) {
    const std::optional<int> decimals = writtenDecimals(text);
    if (!decimals)
        return 0.0;
    return 0.5 * std::pow(10.0, -(*decimals > 0 ? *decimals : kWholeLengthDecimals));
}

QString lengthInMessage(double metres) {
    return QString::number(metres, 'f', metres != 0.0 && std::fabs(metres) < 0.0005 ? 6 : 3);
}

double writtenAzimuthHalfUnit(QStringView text, double pi) {
    const std::optional<int> decimals = writtenDecimals(text);
    if (!decimals)
        return 0.0;
    const double seconds =
        0.5 * std::pow(10.0, kWholeSecondDecimals - std::max(*decimals, kWholeSecondDecimals));
    return seconds / 3600.0 * pi / 180.0;
}

} // namespace ostrel
