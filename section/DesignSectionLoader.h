#pragma once
// LoadDesignSection: reads the selected design section (DMming) into the design tables.
//
// Reads <FilePosition>/线路参数/<DMming>.she and re-creates designRows (the file as text),
// designDrawList (the outline as "line" / "circleB" drawing rows, section metres × 10, radians),
// designAreaRows (element end points for the area) and sectionPositionRows (the positioning rows as
// numbers); sets XLshe, dw (the row of the positioning marker), BL (from the scale setting), str4
// (the design area, "0.000", m²) and standardArea (the same area unrounded, which the summary values
// compute with), and writes str4 into cell 4 of every "str" row of drawList. Then it
// redraws the sheet (huitu) and shows "断面:" + DMming in the status bar.
//
// An empty file is first filled with the six template lines; a file whose marker is its last line gets
// two empty positioning rows appended (not read in this load).
//
// A load is whole or nothing: a missing, unreadable or malformed file (a line with more than eleven
// fields, no positioning marker, a number field that is not a finite number within kLargestDataNumber) is
// reported with a message that names the file and the line, and the design tables, XLshe and dw stay those
// of the section loaded before. XLshe therefore always names the section the design tables hold:
// designSectionIsLoaded() tells whether that is the selected one, and no command computes with them
// while it is not. When the tables hold another section than the refused one, the sheet shows none:
// designDrawList is emptied, standardArea, str4 and the drawList cell are cleared, the analysis is
// forgotten (it was made against the other outline), the sheet is redrawn and the status bar shows
// "断面:"; refusedDesignSection names the refused section until a section loads or a graph data file
// brings its own outline. A section refused under its own name (its file spoiled since it was loaded)
// keeps what was loaded of it, its outline and its status, as a route does.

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
    Failed, // a message was shown; the previous section stays loaded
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
