#include "section/ArcCentreCheck.h"

#include "state/NumberBounds.h"
#include "state/NumberText.h"

#include <cmath>

namespace ostrel {

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The distance from the centre to a point, and how far rounding the four coordinates involved to
// their written decimals can have moved it (the header's e).
struct RoundedDistance {
    double distance;
    double bound;
};

RoundedDistance distanceToCentre(const QStringList& fields, int xField, int yField) {
    const double dx = leadingNumber(fields.value(xField)) - leadingNumber(fields.value(5));
    const double dy = leadingNumber(fields.value(yField)) - leadingNumber(fields.value(6));
    const double hx = halfUnitOfLastDigit(fields.value(xField)) + halfUnitOfLastDigit(fields.value(5));
    const double hy = halfUnitOfLastDigit(fields.value(yField)) + halfUnitOfLastDigit(fields.value(6));
    return {std::hypot(dx, dy), std::hypot(hx, hy)};
}

// Some significant digits of a length in metres, for the message.
QString metres(double value) {
    return value >= 0.001 ? formatPattern(value, u"0.000") : QString::number(value, 'g', 2);
}

} // namespace

double halfUnitOfLastDigit(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n'))
        ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    bool anyDigit = false;
    while (i < text.size() && isDigit(text[i])) {
        anyDigit = true;
        ++i;
    }
    int decimals = 0;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            anyDigit = true;
            ++decimals;
            ++i;
        }
    }
    if (!anyDigit)
        return 0.5;
    int exponent = 0;
    if (i < text.size() && QStringLiteral("eEdD").contains(text[i])) {
        qsizetype j = i + 1;
        int sign = 1;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            sign = text[j++] == u'-' ? -1 : 1;
        int value = 0;
        bool exponentDigits = false;
        // Far beyond any exponent a data number within 1E+08 can have: the count stops growing there.
        while (j < text.size() && isDigit(text[j])) {
            exponentDigits = true;
            if (value < 1000)
                value = 10 * value + (text[j].unicode() - u'0');
            ++j;
        }
        if (exponentDigits)
            exponent = sign * value;
    }
    return 0.5 * std::pow(10.0, exponent - decimals);
}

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
