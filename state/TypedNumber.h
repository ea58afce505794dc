#pragma once
// The number rule of a data file (NumberBounds.h) for a number typed into a box of a window: a text
// that names a value that is not a finite number ("nan", "inf") or a number beyond the bound
// ("1e308") is no input of 0 or of a 300-digit value, but a fault the message names with the box's
// caption and the text as typed.

#include <QString>
#include <QStringView>

namespace ostrel {

// The caption by which a message names a box: its label's text without the colon that ends it
// ("左边桩距:" -> "左边桩距", "字高：" -> "字高") and without the first term of a ratio whose second
// term is the box ("绘图比例 1：" -> "绘图比例").
QString boxCaption(QStringView label);

// Why the text typed into the box captioned `caption` cannot be taken, as a message says it:
// "左边桩距“1e308”超出可用的范围（绝对值不大于100000000），未计算". Empty when it can be taken, which
// includes a text that begins with no number (each command has its own rule for that).
QString typedNumberFault(QStringView caption, QStringView typed);

// The title of that message: "左边桩距错误".
QString typedNumberFaultTitle(QStringView caption);

} // namespace ostrel
