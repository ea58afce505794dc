/*
 * Turns settings text into a scale or a decimal count through plainNumber, or into nothing when it
 * is out of range, and builds the messages that state those ranges.
 */
#include "app/SettingsValues.h"

#include "state/NumberBounds.h"
#include "state/NumberText.h"

#include <cmath>

namespace ostrel {

std::optional<double> scaleFromText(QStringView text) {
    const std::optional<double> value = plainNumber(text);
    // Written as !(value > 0) so that a NaN, which fails every comparison, is refused too.
    if (!value || !(*value > 0.0) || *value > kLargestDataNumber)
        return std::nullopt;
    return value;
}

std::optional<int> decimalsFromText(QStringView text) {
    const std::optional<double> value = plainNumber(text);
    if (!value || *value != std::floor(*value) || *value < 0.0 || *value > kMostDecimals)
        return std::nullopt;
    return static_cast<int>(*value);
}

QString scaleRefusal() {
    return QStringLiteral("绘图比例应为大于0、不大于%1的数").arg(generalNumberText(kLargestDataNumber));
}

QString decimalsRefusal() {
    return QStringLiteral("小数位数应为0到%1的整数").arg(kMostDecimals);
}

} // namespace ostrel
