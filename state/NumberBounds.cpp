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
