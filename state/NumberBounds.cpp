#include "state/NumberBounds.h"

#include "state/NumberText.h"

#include <cmath>

namespace ostrel {

namespace {

// Whether text begins with a Windows runtime's spelling of a value that is not finite: "1.#INF",
// "1.#IND", "1.#QNAN" or "1.#SNAN" in any case (printf's width adds zeros: "1.#INF00"). Their
// leading number reads as 1.
bool namesWindowsNonFinite(QStringView text) {
    if (!text.startsWith(u"1.#"))
        return false;
    const QStringView word = text.mid(3);
    for (const QStringView spelling : {u"inf", u"ind", u"qnan", u"snan"})
        if (word.startsWith(spelling, Qt::CaseInsensitive))
            return true;
    return false;
}

// Whether the trimmed text, after an optional sign, begins with "nan" or "inf" in any case (what C
// and most spreadsheets write for values that are not finite numbers), or with a Windows runtime's
// spelling of them ("1.#INF", "-1.#IND").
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
    return readNumberFault(field, leadingNumberAsRead(field), largest);
}

QString readNumberFault(QStringView field, double asRead, double largest) {
    if (isDataNumberAsRead(asRead, largest))
        return {};
    if (namesNonFinite(field))
        return QStringLiteral("“%1”不是有限的数").arg(field.trimmed());
    if (!std::isfinite(asRead))
        return QStringLiteral("“%1”超出双精度数的范围").arg(field.trimmed());
    if (std::fabs(asRead) > largest)
        return QStringLiteral("“%1”超出可用的范围（绝对值不大于%2）")
            .arg(field.trimmed(), generalNumberText(largest));
    return {};
}

} // namespace ostrel
