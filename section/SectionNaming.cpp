#include "section/SectionNaming.h"

#include "state/ItemNames.h"
#include "state/NumberText.h"

namespace ostrel {

namespace {

constexpr double kMetresPerKilometre = 1000.0;

} // namespace

QString measuredSectionName(double PP, const QString& metrePattern) {
    double kilometres = wholeFloor(PP / kMetresPerKilometre);
    const double metres = roundHalfEven(PP - kMetresPerKilometre * kilometres, 3);
    // The metre text is read back as a number before it is padded, as the name has always been made.
    double padded = leadingNumber(formatPattern(metres, metrePattern));
    if (padded >= kMetresPerKilometre) {
        // 999.9996 m, or 999.6 m in whole metres, is the next kilometre's zero.
        kilometres += 1;
        padded -= kMetresPerKilometre;
    }
    return QStringLiteral("K%1+%2").arg(formatPattern(kilometres, u"0"), formatPattern(padded, u"000.000"));
}

QString sectionNameProblem(const QString& name) {
    if (name != itemName(name))
        return QStringLiteral("名称前后不能有空格");
    return itemNameProblem(name);
}

QString measuredSectionNodeKey(const QString& name) {
    return QStringLiteral("duanmian") + name;
}

} // namespace ostrel
