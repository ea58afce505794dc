#pragma once
// The texts of the main window that the sheet and the value table print: the sign-off line
// (Text10) and the five title-block lines (Text11..Text15), each a caption followed by its value.

#include <QString>

namespace ostrel {

struct SheetTexts {
    QString Text10; // sign-off line, below the sheet frame and at the foot of the value table
    QString Text11; // project name
    QString Text12; // client
    QString Text13; // designer
    QString Text14; // contractor
    QString Text15; // supervisor
};

} // namespace ostrel
