#include "app/SettingsValues.h"

#include "state/NumberText.h"

#include <QRegularExpression>

#include <cmath>

namespace ostrel {

std::optional<double> plainNumber(QStringView text) {
    static const QRegularExpression form(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eEdD][+-]?\d+)?$)"));
    const QString trimmed = text.trimmed().toString();
    if (!form.match(trimmed).hasMatch())
        return std::nullopt;
    const double value = leadingNumber(trimmed);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> scaleFromText(QStringView text) {
    const std::optional<double> value = plainNumber(text);
    if (!value || !(*value > 0.0))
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
    return QStringLiteral("绘图比例应为大于0的数");
}

QString decimalsRefusal() {
    return QStringLiteral("小数位数应为0到%1的整数").arg(kMostDecimals);
}

} // namespace ostrel
