#pragma once
// LoadDesignSection: reads the selected design section (DMming) into the design tables.
//
// Reads <FilePosition>/线路参数/<DMming>.she and re-creates designRows (the rows of the file that
// hold data, as text: the header, the outline rows, the marker, the positioning rows), designDrawList
// (the outline as "line" / "circleB" drawing rows, section metres × 10, radians), designAreaRows
// (element end points for the area) and sectionPositionRows (the positioning rows as numbers); sets
// XLshe, dw (the row of the positioning marker, one more than the outline rows), BL (from the scale
// setting), str4 (the design area, "0.000", m²) and standardArea (the same area unrounded, which the
// summary values compute with), and writes str4 into cell 4 of every "str" row of drawList. Then it
// redraws the sheet (huitu) and shows "断面:" + DMming in the status bar.
//
// A line that holds no data is no row (DesignSectionFile.h): a blank line, a line of blanks or a row
// of empty cells in the outline neither draws nor cuts the area polygon short, and after the marker
// it is no positioning row (a section whose positioning rows hold no data has none, and is placed
// nowhere: DesignSectionPositioning.h).
//
// An empty file is first filled with the six template lines; a file whose marker is its last line gets
// two empty positioning rows appended (rows of empty cells: still no positioning row).
//
// A load is whole or nothing: a missing, unreadable or malformed file (a line with more than eleven
// fields, no positioning marker, a number field that is not a finite number within kLargestDataNumber,
// an arc whose centre is not as far from its start as from its end, ArcCentreCheck.h) is reported with
// a message that names the file and the line, and no command computes under the refused name: the
// design tables and dw stay those of the section loaded before, XLshe names it (emptied when that was
// the refused section itself, its file spoiled since it was loaded), so designSectionIsLoaded() is
// false; the sheet shows no design outline: designDrawList is emptied, standardArea, str4 and the
// drawList cell are cleared, the analysis is forgotten (it was made against the loaded outline), the
// sheet is redrawn and the status bar shows "断面:"; refusedDesignSection names the refused section
// until a section loads or a graph data file brings its own outline.

#include "platform/Prompter.h"
#include "section/ScaleSetting.h"
#include "state/Session.h"

#include <QString>
#include <functional>

namespace ostrel {

// What the loader needs of the window it runs in.
struct DesignSectionView {
    std::function<void()> huitu;                           // redraws the whole sheet from the tables
    std::function<void(const QString&)> showSectionStatus; // panel 3 of the status bar
};

enum class DesignSectionLoad {
    NothingSelected, // DMming empty: nothing changed, not even BL
    Loaded,
    Failed, // a message was shown; no section is loaded under the selected name
};

DesignSectionLoad LoadDesignSection(Session& session, Prompter& prompter, const ScaleSetting& bili,
                                    const DesignSectionView& view);

// True when the design tables hold the selected design section (XLshe = DMming + ".she").
bool designSectionIsLoaded(const Session& session);

// True when the selected design section was refused and the sheet therefore shows no design outline
// (refusedDesignSection names DMming): what prints, saves, exports or edits the sheet refuses, naming it.
bool designSectionRefused(const Session& session);

// The message of a command that needs the selected design section after its file was refused.
QString designSectionRefusedMessage(const QString& name);

// Title of the loader's messages.
inline QString designSectionMessageTitle() {
    return QStringLiteral("设计断面");
}

} // namespace ostrel
