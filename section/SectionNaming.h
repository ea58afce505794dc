#pragma once
// Names of the measured sections that the import writes: "K" + whole kilometres + "+" + metres.
//
// The kilometres are the floor of PP / 1000 (so negative chainages give negative kilometres:
// −12.3 m is K-1+987.700); the metres m = PP − 1000·⌊PP / 1000⌋ are rounded to 0.001 m (half to
// even), formatted with the metre pattern ("000.000", or "000" for whole metres) and padded to
// "000.000". A metre part that rounds up to 1000 carries into the kilometres: 12999.6 with whole
// metres is K13+000.000, never K12+1000.000.

#include <QString>

namespace ostrel {

// The metre patterns of the import options: to the millimetre, or whole metres ("桩号取整").
inline const QString kMetresToMillimetre = QStringLiteral("000.000");
inline const QString kWholeMetres = QStringLiteral("000");

// The file name of the measured section at chainage PP (m), metre part formatted with `metrePattern`.
QString measuredSectionName(double PP, const QString& metrePattern);

// Why `name` cannot be the file name of a measured section, or an empty text when it can: the one
// rule of every typed name (state/ItemNames.h), and no blanks before or after it (the rename dialog
// drops them before it hands the name on).
QString sectionNameProblem(const QString& name);

// The project-tree key of the measured section `name`: "duanmian" + name.
QString measuredSectionNodeKey(const QString& name);

} // namespace ostrel
