#pragma once
// Checks of the numbers typed into the settings dialogs; a typed number is a plainNumber.

#include "state/NumberText.h" // plainNumber

#include <QString>
#include <QStringView>

#include <optional>

namespace ostrel {

inline constexpr int kMostDecimals = 10;

// The drawing scale denominator: a number above 0 (a scale of 0 would divide every drawing by zero)
// and not above kLargestDataNumber.
std::optional<double> scaleFromText(QStringView text);

// The number of decimals FIXT: a whole number from 0 to kMostDecimals.
std::optional<int> decimalsFromText(QStringView text);

// Messages of the refusals.
QString scaleRefusal();
QString decimalsRefusal();

} // namespace ostrel
