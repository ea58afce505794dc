#include "state/TypedNumber.h"

#include "state/NumberBounds.h"

namespace ostrel {

QString boxCaption(QStringView label) {
    QStringView caption = label.trimmed();
    while (caption.endsWith(u':') || caption.endsWith(u'：'))
        caption.chop(1);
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
