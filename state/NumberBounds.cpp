#include "state/NumberBounds.h"

#include "state/NumberText.h"

#include <cmath>

namespace ostrel {

namespace {

// Whether text begins with a Windows runtime's spelling of a value that is not finite: "1." and then
// "#" or "$". The runtime prints "1.#INF", "1.#IND", "1.#QNAN" and "1.#SNAN" (printf's width adds
// zeros: "1.#INF00"), and with a fixed number of decimals it rounds these letters as if they were
// digits: "1.#J" (infinity to two decimals), "-1.#IO", "1.#QO", "1.#R", "1.$" (to none of "#INF").
// No number is written so. Their leading number reads as 1.
bool namesWindowsNonFinite(QStringView text) {
    return text.startsWith(u"1.#") || text.startsWith(u"1.$");
}

// Whether the trimmed text, after an optional sign, begins with "nan" or "inf" in any case (what C
// and most spreadsheets write for values that are not finite numbers), or with a Windows runtime's
// spelling of them ("1.#INF", "-1.#IND", "1.#J").
bool namesNonFinite(QStringView text) {
    QStringView rest = text.trimmed();
    if (!rest.isEmpty() && (rest.front() == u'+' || rest.front() == u'-'))
        rest = rest.mid(1);
    return rest.startsWith(u"nan", Qt::CaseInsensitive) || rest.startsWith(u"inf", Qt::CaseInsensitive) ||
           namesWindowsNonFinite(rest);
}

} // namespace

QString missingValueFault(QStringView field) {
    const QStringView text = field.trimmed();
    if (text.isEmpty())
        return QStringLiteral("为空");
    // The number rule also reads "&H" and "&O" whole numbers; "nan" and "inf" name a value, one that
    // numberFieldFault refuses in its own words.
    if (beginsWithNumber(text) || text.startsWith(u"&H", Qt::CaseInsensitive) ||
        text.startsWith(u"&O", Qt::CaseInsensitive) || namesNonFinite(text))
        return {};
    return QStringLiteral("“%1”不是数").arg(text);
}

QString numberFieldFault(QStringView field, double largest) {
    return readNumberFault(field, readLeadingNumber(field), largest);
}

QString readNumberFault(QStringView field, const LeadingNumber& read, double largest) {
    if (isDataNumberAsRead(field, read, largest))
        return {};
    if (namesNonFinite(field))
        return QStringLiteral("“%1”不是有限的数").arg(field.trimmed());
    if (read.end > 0 && !onlyBlanksAfterNumber(field, read))
        return QStringLiteral("“%1”不是一个数（数后多出“%2”）")
            .arg(field.trimmed(), field.mid(read.end).trimmed());
    if (!std::isfinite(read.value))
        return QStringLiteral("“%1”超出双精度数的范围").arg(field.trimmed());
    if (std::fabs(read.value) > largest)
        return QStringLiteral("“%1”超出可用的范围（绝对值不大于%2）")
            .arg(field.trimmed(), generalNumberText(largest));
    return {};
}

bool namesNonFiniteValue(QStringView field) {
    return namesNonFinite(field);
}

bool holdsTextAfterNumber(QStringView field) {
    const LeadingNumber read = readLeadingNumber(field);
    return read.end > 0 && !onlyBlanksAfterNumber(field, read);
}

} // namespace ostrel
