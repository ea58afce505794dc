#pragma once
// Checks of the numbers typed into the settings dialogs. A number is the whole text (blanks around
// it aside) in the plain decimal form: optional sign, digits with at most one ".", optional exponent.
// Its value is the one the program's leading-number parse gives.

#include <QString>
#include <QStringView>

#include <optional>

namespace ostrel {

inline constexpr int kMostDecimals = 10;

// The value when the trimmed text is one plain number, else nothing ("12abc", "", "1,5" give nothing).
std::optional<double> plainNumber(QStringView text);

// The drawing scale denominator: a number above 0 (a scale of 0 would divide every drawing by zero).
std::optional<double> scaleFromText(QStringView text);

// The number of decimals FIXT: a whole number from 0 to kMostDecimals.
std::optional<int> decimalsFromText(QStringView text);

// Messages of the refusals.
QString scaleRefusal();
QString decimalsRefusal();

} // namespace ostrel
