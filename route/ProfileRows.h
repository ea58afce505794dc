#pragma once
// The rows of a route's vertical block (grade points) and superelevation block (change points) as
// the route parameter file gives them, their grades and vertical-curve tangents, and the checks that
// they make a profile: every fault names the file line and says what is wrong. No tables here: the
// loader (RouteFile.cpp) fills them from these rows once they pass.

#include <QString>

#include <optional>
#include <vector>

namespace ostrel {

// A fault of a row of the route parameter file: the line (1-based) and what is wrong there.
struct RowFault {
    int line = 0;
    QString text;
};

// One grade point as written: chainage K, elevation H, vertical-curve radius Rv, and half a unit of
// the last decimal each is written with (WrittenRounding.h).
struct GradePoint {
    int line = 0;
    double K = 0, H = 0, Rv = 0;
    double KHalfUnit = 0, HHalfUnit = 0, RvHalfUnit = 0;
};

// The grades before and after grade point k (1 <= k < points.size()), in %, and the tangent length
// of its vertical curve, T = |Rv·(i1 − i2)/100/2|. Beyond the last grade point the profile continues
// its last grade (i2 = i1, so the last point has no curve).
struct GradesAt {
    double i1 = 0, i2 = 0, T = 0;
};
GradesAt gradesAt(const std::vector<GradePoint>& points, std::size_t k);

// A profile has two grade points or none (one alone gives no grade: every elevation would be 0);
// they follow each other by rising chainage, and no vertical-curve radius is negative (whether a
// curve is a crest or a sag follows from the grades). `block` names the block in the message.
std::optional<RowFault> gradePointFault(const std::vector<GradePoint>& points, const QString& block);

// Between two grade points the tangent of the one's vertical curve ahead and the other's back (the
// first and the last grade point have none) must fit: otherwise the curves overlap, or a curve
// reaches before the first or past the last grade point, and the elevation formula takes the wrong
// curve. Curves that meet in the design come out a hair either way once chainages, elevations and
// radii are written with the file's decimals: the excess within what that rounding can make
// (roundingReach of the half units) is taken. Beyond it the row of the longer tangent is named, with
// both rows and the amount.
std::optional<RowFault> verticalCurveOverlap(const std::vector<GradePoint>& points);

// One change point of the superelevation block: chainage, left and right crossfall (%), width (m).
struct ChangePoint {
    int line = 0;
    double K = 0, left = 0, right = 0, width = 0;
};

// A superelevation has two change points or none (one alone makes no stretch: its crossfalls and
// width would be left unused without a word); they follow each other by chainage (two at the same
// chainage are a step), and no width is negative. `block` and `widthTitle` name the block and the
// width field in the message.
std::optional<RowFault> changePointFault(const std::vector<ChangePoint>& points, const QString& block,
                                         const QString& widthTitle);

} // namespace ostrel
