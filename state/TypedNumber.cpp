#include "state/TypedNumber.h"

#include "state/NumberBounds.h"

namespace ostrel {

QString boxCaption(QStringView label) {
    QStringView caption = label.trimmed();
    while (caption.endsWith(u':') || caption.endsWith(u'：'))
        caption.chop(1);
    caption = caption.trimmed();
    // "绘图比例 1：" reads "scale 1 : (the box)": the 1 is the ratio's first term, not the box's name.
    if (caption.endsWith(QStringView(u" 1")))
        caption.chop(2);
    return caption.trimmed().toString();
}

QString typedNumberFault(QStringView caption, QStringView typed) {
    const QString fault = numberFieldFault(typed);
    if (fault.isEmpty())
        return {};
    return QStringLiteral("%1%2，未计算").arg(caption, fault);
}

QString typedNumberFaultTitle(QStringView caption) {
    return caption.toString() + QStringLiteral("错误");
}

} // namespace ostrel
