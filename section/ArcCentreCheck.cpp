#include "section/ArcCentreCheck.h"

#include "route/WrittenRounding.h"
#include "state/NumberBounds.h"
#include "state/NumberText.h"

#include <cmath>

namespace ostrel {

namespace {

// The distance from the centre to a point, and how far rounding the four coordinates involved to
// their written decimals can have moved it (the header's e).
struct RoundedDistance {
    double distance;
    double bound;
};

RoundedDistance distanceToCentre(const QStringList& fields, int xField, int yField) {
    const double dx = leadingNumber(fields.value(xField)) - leadingNumber(fields.value(5));
    const double dy = leadingNumber(fields.value(yField)) - leadingNumber(fields.value(6));
    const double hx = writtenHalfUnit(fields.value(xField)) + writtenHalfUnit(fields.value(5));
    const double hy = writtenHalfUnit(fields.value(yField)) + writtenHalfUnit(fields.value(6));
    return {std::hypot(dx, dy), std::hypot(hx, hy)};
}

// Some significant digits of a length in metres, for the message.
QString metres(double value) {
    return value >= 0.001 ? formatPattern(value, u"0.000") : QString::number(value, 'g', 2);
}

} // namespace

QString arcCentreFault(const QStringList& fields) {
    if (fields.value(5).trimmed().isEmpty())
        return {}; // a straight element
    // A value missing or no data number is named by the checks of the number fields.
    for (int k = 1; k <= 6; ++k)
        if (!beginsWithNumber(fields.value(k)) || !numberFieldFault(fields.value(k)).isEmpty())
            return {};
    const RoundedDistance start = distanceToCentre(fields, 1, 2);
    const RoundedDistance end = distanceToCentre(fields, 3, 4);
    const double difference = std::fabs(start.distance - end.distance);
    // Beside the rounding of the written values, the few units in the last place that the double
    // arithmetic adds to distances of at most some 1E+08 m.
    const double bound = start.bound + end.bound + 1e-12 * std::max(start.distance, end.distance);
    if (difference <= bound)
        return {};
    return QStringLiteral("圆弧的圆心（%1,%2）到起点的距离为%3 m，到终点的距离为%4 m，相差%5 m，"
                          "超过坐标按所写的小数位数取整所能造成的%6 m：圆心或端点的坐标有误")
        .arg(fields.value(5).trimmed(), fields.value(6).trimmed(), metres(start.distance),
             metres(end.distance), metres(difference), metres(start.bound + end.bound));
}

QString arcCentreError(const DesignSectionText& text, const QString& pathForMessages) {
    for (const DesignSectionText::Row& row : text.dataRows) {
        if (row.row == 0)
            continue;
        if (text.markerRow >= 0 && row.row >= text.markerRow)
            break;
        if (!designRowHoldsData(row.fields))
            continue;
        if (const QString fault = arcCentreFault(row.fields); !fault.isEmpty())
            return designRowError(pathForMessages, row.row, fault);
    }
    return {};
}

} // namespace ostrel
