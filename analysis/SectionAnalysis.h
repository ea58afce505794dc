#pragma once
// fenxiFun: the over/under-excavation analysis of the selected measured section (shujuF) against the
// loaded design section, on the loaded route.
//
// Every point line of the measured-section file (n,X,Y,Z) is located on the route, turned into
// section coordinates around the design origin (MeasuredPointLocation.h) and measured against the
// design outline (OutlineDistance.h). The results fill the analysis tables (AnalysisTables.h):
// resultTable rows 1..N, annotationList rows 1..2N, drawList rows 1..2N + 1 with the "str" row last,
// shownAnnotations emptied (no labels until the annotation command), candidateTable holding the
// candidates of the last point; pointStore rows 1..N hold point number, x and y. The sheet's chainage
// label Khao is formed from the mean chainage when DMhao is empty. Then the sheet is redrawn (huitu).
//
// The analysis is whole or nothing: every check and every point is done first, and only a complete
// result replaces the tables. Otherwise a message says why and the tables stay as they were:
//  - no measured section selected: only pointStore is emptied, no message;
//  - no route loaded for XLming: "请选择线路" (title "线路未选择");
//  - the selected design section not loaded: "请选择设计断面" (title "设计断面未选择");
//  - a design section without outline elements, a missing or malformed file, a file without points;
//  - a point the route cannot place within 1000 passes, or whose foot lies off the route:
//    "桩号超出线路范围" and the route's range on a second line (title "错误");
//  - a point where the design section is not placed (section/DesignSectionPositioning.h): the section
//    has no positioning row, or the point's chainage lies in a gap between two of its rows (named
//    with the point and the rows);
//  - a point farther from the design origin than twice the outline's reach: a message naming the
//    point; the measured section does not belong to this place of the route.
// Blank lines are skipped; lines with fewer than four fields are skipped and counted in one message,
// and the other points are analysed.

#include "platform/Prompter.h"
#include "section/OriginOverride.h"
#include "state/Session.h"

#include <QString>
#include <functional>

namespace ostrel {

// What the analysis needs of the main window.
struct AnalysisView {
    std::function<void()> huitu;                  // redraw the sheet and the value table
    std::function<void(bool busy)> setWaitCursor; // wait cursor on (true) and off (false)
};

// The initial-settings values the analysis reads besides the origin override.
struct AnalysisSettings {
    OriginOverride origin;      // dingwei.Check1, Text4, Text5 (for DMdw)
    bool chainageTyped = false; // dingwei.Text6 is not empty: the sheet label is left empty
};

struct AnalysisOutcome {
    enum class Status {
        NothingSelected,
        NoRoute,
        NoDesignSection,
        NoOutline,
        Unreadable,
        NoPoints,
        NotLocated,
        NotPlaced,      // the design section is placed at no point's chainage: no positioning row, or a gap
        FarFromSection, // a point lies beyond twice the outline's reach (section/SectionReach.h)
        Analysed,
    };
    Status status = Status::NothingSelected;
    int points = 0;     // points analysed
    int shortLines = 0; // lines that are no point line (too short, X or Y not a number), skipped
    bool analysed() const { return status == Status::Analysed; }
};

AnalysisOutcome fenxiFun(Session& session, Prompter& prompter, const AnalysisSettings& settings,
                         const AnalysisView& view);

} // namespace ostrel
