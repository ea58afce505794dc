#include "state/NumberBounds.h"

#include "state/NumberText.h"

#include <cmath>

namespace ostrel {

namespace {

// Whether the trimmed text, after an optional sign, begins with "nan" or "inf" in any case: what C
// and most spreadsheets write for values that are not finite numbers.
bool namesNonFinite(QStringView text) {
    QStringView rest = text.trimmed();
    if (!rest.isEmpty() && (rest.front() == u'+' || rest.front() == u'-'))
        rest = rest.mid(1);
    return rest.startsWith(u"nan", Qt::CaseInsensitive) || rest.startsWith(u"inf", Qt::CaseInsensitive);
}

} // namespace

QString numberFieldFault(QStringView field, double largest) {
    const QString shown = field.trimmed().toString();
    if (namesNonFinite(field))
        return QStringLiteral("“%1”不是有限的数").arg(shown);
    const double value = leadingNumberAsRead(field);
    if (!std::isfinite(value))
        return QStringLiteral("“%1”超出双精度数的范围").arg(shown);
    if (std::fabs(value) > largest)
        return QStringLiteral("“%1”超出可用的范围（绝对值不大于%2）").arg(shown, generalNumberText(largest));
    return {};
}

} // namespace ostrel
