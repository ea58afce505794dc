#pragma once
// The texts of the initial-settings dialog dingwei that other parts read while the dialog is hidden:
// the section chainage Text6 (the analysis asks whether it is empty) and the ten texts kept in the
// project settings file temp/shezhi.txt. The dialog writes them when the user confirms; they live for
// the run. The origin override of the same dialog (Check1, Text4, Text5) is section/OriginOverride.h.

#include <QString>

namespace ostrel {

struct InitialSettings {
    QString Text6;                               // section chainage text; empty: from the points
    QString Text7 = QStringLiteral("K");         // chainage prefix
    QString Text8 = QStringLiteral("IV");        // rock class
    QString Text9;                               // project name of the section
    QString Text10 = QStringLiteral("开挖断面"); // section name
    QString Text11;                              // project name
    QString Text12 = QStringLiteral("B8");       // contract number
    QString Text13;                              // client
    QString Text14;                              // designer
    QString Text15;                              // contractor
    QString Text16;                              // supervisor
};

} // namespace ostrel
