#pragma once
// LocateMeasuredPoints: places the points of the selected measured section (shujuF) on the route,
// orders them around the design origin and rewrites the file in that order.
//
// For every point: the route location (chainage P, offset W), DMdw at P (the design origin's offset
// and height; P comes back rounded to 0.01 m when the positioning rows are read), the design
// elevation e under the origin (SQX with half the width of WidthAtChainage), the section coordinates
// around the origin dx = W − DMpian (right positive) and dy = Z − e − DMgao (up positive), each rounded
// to 0.001 m, and the polar angle of (dx, dy) from +dx towards +dy, 0 to 2·pi. A point exactly at the
// origin has no direction; it takes the angle 0.
//
// The points are ordered by angle (equal angles keep their file order). resultTable (rows 0..u,
// u = non-empty lines) receives in rows 1..N the order number ("0") and X, Y, Z rounded to FIXT
// decimals in the pattern AAAA, and in columns 8, 9 and 10, where the analysis keeps them, the section
// coordinates dx, dy and the chainage, for the sheet to show the located points; pointStore rows 1..u
// then hold the same cells 1 to 10. The tables then hold no analysis: forgetAnalysis clears
// analysedSection, the summary values and the chainage label of the section analysed before.
//
// The file is rewritten only when every line was located: in angle order, numbered from 1, with each
// coordinate's text exactly as it was read (so no surveyed decimal is ever cut), whole or nothing.
// A file already in that form is left untouched. Otherwise it keeps its lines as they were:
//  - a point the route cannot place (pass limit, before the route's start): "桩号超出线路范围" and
//    the route's range on a second line (title "错误"), the points before it are ordered into resultTable,
//    the rest are not located;
//  - a point where the selected design section is not placed (DesignSectionPositioning.h: it has no
//    positioning row, or the point's chainage lies in a gap between two of its rows): the message names
//    the section (and the point and the rows), and the points are handled as after a point the route
//    cannot place;
//  - lines with fewer than four fields, or whose X or Y is no number, are skipped and counted in one
//    message;
//  - a point that lies beyond twice the reach of the selected design section's outline
//    (SectionReach.h): the section does not belong to this place of the route;
//  - no route with a method loaded for XLming: a message, nothing is located; a selected route whose
//    file was refused (routeIsLoaded false) has no message of its own (the route's loader has shown why);
//  - a design section selected whose file was refused (designSectionIsLoaded false): nothing is
//    located, without a message of its own (the design section's loader has shown why).
// A missing file, a line with more than eleven fields or more than 50005 points is a message that
// names the file (and the line); resultTable stays as it was.
//
// The point list List1 is returned for the window to show: the file's non-empty lines after the run.

#include "platform/Prompter.h"
#include "section/OriginOverride.h"
#include "state/Session.h"

#include <QStringList>

namespace ostrel {

struct MeasuredSectionListing {
    enum class Status {
        NothingSelected, // shujuF empty: nothing done
        NoRouteSelected, // "请选择线路" shown; pointStore cleared, nothing else changed
        Unreadable,      // the file could not be read or is malformed; a message was shown
        NotLocated,      // some point was not located (message shown); the file is unchanged
        Located,         // every point located; the file holds the points in angle order
    };
    Status status = Status::NothingSelected;
    QStringList List1; // lines for the point list, in order
    int located = 0;   // points located and ordered into resultTable
    bool fileRewritten = false;
};

MeasuredSectionListing LocateMeasuredPoints(Session& session, Prompter& prompter,
                                            const OriginOverride& dingwei);

} // namespace ostrel
