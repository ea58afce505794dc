#pragma once
// DMdw: where the design-section origin lies at a chainage, its offset and height, or why the
// selected design section is not placed there.
//
// The placement is a value that every command placing a section (the import, the locating of a
// measured section, the analysis, the section editor's coordinate file, the setting-out, the blast
// holes) checks before it computes: a section that is not placed computes nothing, and no result ever
// stands on an origin that a previous computation left behind.
//
//  - No design section selected (DMming empty): placed at offset 0, height 0.
//  - The selected section is not the one loaded (its file was refused): not placed; the positioning
//    rows of another section never place this one.
//  - The origin override of the initial settings ticked: placed at its typed values.
//  - Otherwise by the positioning rows of the loaded section (sectionPositionRows rows 1 to last − 1,
//    only rows that hold data: DesignSectionLoader.h), at the chainage rounded to whole centimetres
//    (its two-decimal text "0.00", which the placement hands back): interpolated linearly in the row
//    that covers it (where rows touch or overlap, the later one), held at the first row's start values
//    before its start chainage and at the last row's end values past its end chainage. A section
//    without positioning rows is not placed; nor is a chainage in a gap between two rows, whose
//    refusal names the rows that bound the gap: "K12+600.000不在任何定位行内：定位行1止于K12+579.000，
//    定位行2起于K12+639.000（设计断面“马蹄形断面”）". Rows are counted from 1 in file order, as the
//    design-section editor numbers them.
//
// A placed section also sets the shared DMpian and DMgao; one that is not placed leaves them alone.
//
// A row whose two chainages are equal applies only at exactly that chainage (its start values); it
// never divides by zero.

#include "route/SectionToWorld.h"
#include "section/OriginOverride.h"
#include "section/UnplacedPoints.h"
#include "state/Session.h"

#include <QString>

namespace ostrel {

struct SectionPlacement {
    enum class Status {
        Placed,
        NotLoaded,        // the selected design section was refused when it was selected
        NoPositioningRow, // the selected design section has no positioning row
        OutsideRows,      // the chainage lies in a gap between two positioning rows
    };
    Status status = Status::Placed;
    double P = 0.0;      // the chainage, rounded to 0.01 m where the positioning rows were read
    double asked = 0.0;  // the chainage asked for
    double DMpian = 0.0; // offset of the origin from the centre line, m, negative left
    double DMgao = 0.0;  // height of the origin above the design elevation, m
    QString refusal;     // why it is not placed, naming the section (and the chainage and the rows)
    QString gapRows;     // with OutsideRows: "定位行1止于K12+579.000，定位行2起于K12+639.000"
    bool placed() const { return status == Status::Placed; }
    // The origin for the section-to-world conversion (route/SectionToWorld.h).
    SectionOrigin origin() const { return {P, DMpian, DMgao, asked}; }
};

[[nodiscard]] SectionPlacement DMdw(Session& session, const OriginOverride& dingwei, double chainage);

// A chainage rounded to whole centimetres as DMdw rounds it: the value its two-decimal text ("0.00",
// half away from zero) reads as.
double centimetreChainage(double chainage);

// The refusal of a placement for a point of a file: "第3行的测点“17”：" before the refusal of a chainage
// in a gap between rows; the refusal alone for one that holds whatever the chainage (the section's
// file refused, no positioning row).
QString pointNotPlacedText(const SectionPlacement& placement, qsizetype line, const QString& number);

// The points of a file whose chainage lies in a gap between two positioning rows, as a message after
// the whole file names them: the first few points with their chainage, and the gaps they lie in.
class PointsOutsideRows {
public:
    void add(qsizetype line, const QString& number, const SectionPlacement& placement);
    bool empty() const { return points_.empty(); }
    int count() const { return points_.count(); }
    // "2个测点不在设计断面“D”的任何定位行内：第3行的测点“17”（K12+600.000）、第4行的测点“18”
    // （K12+610.000）（定位行1止于K12+579.000，定位行2起于K12+639.000）", with "等" after the last
    // point named when there are more.
    QString text(const QString& section) const;

private:
    FirstFew<QString> points_;
    QStringList gaps_; // the distinct gaps of the points named
};

} // namespace ostrel
