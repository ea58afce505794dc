#pragma once
// The section editor's work on the analysis tables (the window forXiugai is its thin front end):
// the point list, the snapshots taken at opening and the cancel that puts them back, the change of
// labelled values, the deletion of measured points and the sheet shift boxes.
//
// Layout of the tables as the analysis leaves them: point i has annotationList rows 2i - 1 ("print":
// 10·x, 10·y, value d in m) and 2i ("line": 10·foot, 10·point, normal angle), drawList rows 2i - 1
// ("circle") and 2i ("line", the last one closing the outline) with the "str" row after the last
// point, and resultTable row i.
//
// The editor works on the tables it opened on. Every re-dimensioning of annotationList, drawList or
// resultTable (a new analysis, a graph data file, locating a measured section, an import, the
// setting-out) replaces them, and a design section refused when it is selected takes the analysis
// from the sheet (forgetAnalysis); tablesCurrent() then turns false, and the window closes instead of
// copying one section's rows into another's or saving the coordinates of a section placed nowhere.

#include "analysis/AnnotationOptions.h"
#include "state/Session.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace ostrel {

// --- The point list List1 ---

// Row 0: "序号    标注值".
QString pointListHeading();
// Row k: k as "000" (at least three digits), five blanks, the value rounded to FIXT decimals in the
// pattern AAAA ("004     -0.050").
QString pointListRow(int k, double value, const SharedState& state);
// The heading and one row per "print" row of annotationList, in order.
QStringList pointListRows(const Session& session);

// A list row read back: the point number is the text up to the first blank (so numbers of four
// digits and more read whole), the value the text after the blanks that follow it.
struct PointListEntry {
    QString number;
    QString value;
};
PointListEntry readPointListRow(const QString& row);

// Number of measured points: the "print" rows of annotationList.
int measuredPointCount(const Table& annotationList);

// --- Commands ---

// A refusal: a warning box (exclamation icon, OK) with this text and title; nothing has changed.
// `box` names the input box whose text was refused ("Text2"), which then gets the focus back with its
// text selected; empty when no one box is to blame.
struct EditRefusal {
    QString text;
    QString title;
    QString box;
};

// The boxes of the frame "修改标注": Text1 point number, Text2 its new value (m), Text3 an offset for
// every value (m), Text6 the half width of a random error for every value (m).
struct ValueChangeInput {
    QString Text1, Text2, Text3, Text6;
};

// One uniform draw in [0, 1) per call.
using UniformDraw = std::function<double()>;
// A generator seeded once from the clock (one per command).
UniformDraw clockSeededUniform();

struct EditOutcome {
    bool done = false;   // the tables were rebuilt: empty the boxes, refill the list, redraw
    EditRefusal refusal; // when not done: the warning to show
};

class SectionEditor {
public:
    explicit SectionEditor(Session& session) : session_(session) {}

    // Opening: makes room for the drawing rows the editor writes (drawList to row 2N + 1 at least,
    // keeping every cell), copies annotationList and drawList columns 0..5 and resultTable columns
    // 0..10 into the three snapshot tables, and notes which tables it opened on.
    void open();

    // True while annotationList, drawList and resultTable are the tables the editor opened on.
    bool tablesCurrent() const;

    // Cancel: every kept cell back to its state at opening (rows both the snapshot and the table
    // have), the title cells of the "str" row from the shared title values, shownAnnotations rebuilt.
    void cancel(const AnnotationOptions& options);

    // CommandXiu: the single-point change (Text1 and Text2), then the change of all points (Text3 or
    // Text6), each point moved along the line from its foot point through the point as analysed
    // (point = foot + d·n), so that its distance from the foot is its new value. Then drawList is
    // rebuilt from annotationList (closing line from the last point to the first, "str" row after
    // it), shownAnnotations is rebuilt and resultTable columns 1 and 6 take the values (FIXT
    // decimals, pattern AAAA). A point number that is not a whole number from 1 to the number of
    // points, or a value box that does not hold a number, is refused.
    EditOutcome changeValues(const AnnotationOptions& options, const ValueChangeInput& input,
                             const UniformDraw& uniform);

    // CommandShan: deletes point Text4, or points Text4 to Text5 (Text5 empty or equal: one point).
    // Checks in order, each refused with the title "序号错误": an end below the start, a start or
    // end that is not a whole number from 1 to the number of points, a section of three points or
    // fewer, a deletion that would leave fewer than three points. An empty Text4 deletes nothing.
    // The outline is joined over the gap and stays closed, the remaining points are renumbered, the
    // "str" row keeps its title cells.
    EditOutcome deletePoints(const AnnotationOptions& options, const QString& Text4, const QString& Text5);

private:
    void deletePointAt(int s);
    void recordGenerations();

    Session& session_;
    std::uint64_t annotationGeneration_ = 0;
    std::uint64_t drawGeneration_ = 0;
    std::uint64_t resultGeneration_ = 0;
};

// Writes the title cells (columns 6 to 9: DMgong, Khao, DMmi, DMlei) of the "str" row of drawList
// from the shared values and empties those columns in every other row.
void writeSheetTitleCells(Table& drawList, const SharedState& state);

// --- The shift boxes Text7 and Text8 ---

// A box shows the shift in metres: the shift in drawing units (0.1 m) divided by 10 as plain number
// text ("1.5", "-0.3", "0").
QString shiftBoxText(const Value& shift);
// The shift in drawing units from a box: 10 × its leading number (empty or non-numeric: 0).
double shiftFromBox(const QString& text);

} // namespace ostrel
