#pragma once
// Reading a route parameter file (<program folder>/线路参数/<XLming>.psc) into the route tables.
//
// The file: the method line, the horizontal block, "竖曲线参数", the vertical block, "超高参数",
// the superelevation block, "END"; GBK, fields separated by ",". Every numeric field is read by its
// leading number (non-numeric text reads as 0); a field whose number is no data (not finite, or
// beyond ±kLargestDataNumber: "nan", "inf", "1e308", "1.#INF") refuses the file. So does a line
// holding text in a field beyond its block's columns, and a written row (text after its row number) whose
// coordinate, chainage, elevation, azimuth or length is missing or empty (RouteNames.h names the
// required fields); a field where 0 has a meaning (spiral lengths, radii, crossfalls, width) may be
// empty and reads as 0, and the empty-table marker "1," stays a block without rows.
//
// A method title or block marker is found with blanks around it and in any letter case ("END ",
// "end"), and the tables hold it as the program writes it. A line that holds no data (empty, blanks,
// commas alone) is no row of any block; such lines before the method line are no lines of the route.
//
// A load is whole or nothing: the file is parsed into new tables, checked, and only a good route
// replaces the tables of the Session. A missing or unreadable file, one that holds no line of a route
// (no method title, block marker or "END": an empty file, a drawing), one whose first line is no
// method line or that lacks one of the lines "竖曲线参数", "超高参数" and "END" (in this order: the
// editor writes them all, so a file without one is cut off), one of more than
// kMostRouteFileRows lines holding data, a line with more than 18 fields, a numeric field of the
// method line or of a block row that holds no data (named with its column title and its text), an
// azimuth of 60 minutes or seconds or more, a faulty intersection point (IntersectionCurves.h), an
// element that does not follow the one before it (ElementSequence.h), grade or change points that
// make no profile (ProfileRows.h: one alone, out of order, overlapping vertical curves, a negative
// radius or width) gives an error text that names the file and the line; the Session's route tables
// then stay exactly as they were, holding the route loaded before. Since XLming names the refused
// route, routeIsLoaded() is false: no command works on one route's tables under another route's name,
// and a route refused under its own name (its file spoiled since it was loaded) leaves its tables under
// no name, so that no command computes with what was loaded of it either.
//
// Errors are returned, not shown: the caller (the project tree) shows them with its Prompter.
//
// The tables after a load (u = number of lines of the file; rows 0..u, columns 0..17):
//  - routeFileRows: line r split at ",", as text (row u empty).
//  - horizontalRows: rows 0 .. the row before "竖曲线参数", columns 0..8 as text; cell (0,0) is the
//    method title. Intersection-point method: column 7 = J and column 8 = the point's chainage on
//    the start point and every intersection point. Element method: columns 3 and 4 whose value is 0
//    become 1E+99, column 6 becomes the start azimuth in radians.
//  - jdCurveTable: intersection-point method, row r = r-th intersection point (columns: see
//    IntersectionCurves.h). A route of only a start and an end point gets one row for its end point,
//    an angle point without deflection, so that the route is the straight through both points.
//  - elementTable: element method, row k = k-th element with a length (columns 1..9: row number,
//    turn, length, start radius, end radius, start chainage, start azimuth in radians, start X, Y).
//  - verticalCurveTable: (0,0) "竖曲线参数"; row j = the (j+1)-th grade point: 1 j, 2 chainage,
//    3 elevation, 4 radius Rv, 5 and 6 tangent length T, 7 grade before (%), 8 grade after (%).
//    The last grade point's grade after is its grade before, so the profile continues its last grade.
//  - superelevationTable: (0,0) "超高参数"; row j = the stretch between change points j and j+1:
//    1 j, 2 start chainage, 3 left crossfall there (%), 4 end chainage, 5 left crossfall there,
//    6 start chainage, 7 right crossfall, 8 end chainage, 9 right crossfall, 10 width at the start (m).
//  - distanceList: sized 0..u, filled by the route location.
// Block rows whose field 1 is empty (the empty-table marker "1,", an unnamed point) give no row.

#include "state/Session.h"

#include <QString>
#include <QStringList>

namespace ostrel {

// The most lines holding data (a character other than ",") a route parameter file may have. A long
// railway has some hundred intersection points or a thousand elements, a grade point every few
// hundred metres and a few change points a curve: some thousand lines. The route tables keep about
// 2 KB a line and the editor's grids about 3 KB a row, so 20,000 lines, far above any real route,
// keep both within some 60 MB whatever a file holds. The loader and the editor refuse a file of more.
inline constexpr int kMostRouteFileRows = 20000;

// The message that refuses a route parameter file of more than kMostRouteFileRows lines holding
// data, naming the file; empty when it has no more.
QString routeFileRowsError(const QStringList& lines, const QString& fileLabel);

struct RouteLoadResult {
    enum class Status {
        NoRouteSelected, // XLming is empty: nothing was read and nothing changed
        Loaded,          // the route tables hold the route; statusText is for panel 2 of the status bar
        Failed,          // error names the file and the line; no route is loaded
    };
    Status status = Status::NoRouteSelected;
    QString error;
    QString statusText; // "线路:" + XLming

    bool loaded() const { return status == Status::Loaded; }
};

// Why the loader refuses these lines, in its own words (naming `fileLabel`); empty when it takes them.
// The Session is not touched: an editor asks this before it writes a file.
QString routeLinesError(const QStringList& lines, const QString& fileLabel, double pi);

// Loads the route named by XLming from <FilePosition>/线路参数/<XLming>.psc.
RouteLoadResult LoadRouteParameters(Session& session);

// Loads a route from lines already read; `fileLabel` names the file in error texts and the route
// name in the status text comes from XLming. Same whole-or-nothing rule as LoadRouteParameters.
RouteLoadResult loadRouteFromLines(Session& session, const QString& fileLabel, const QStringList& lines);

// True when the route tables hold the route that XLming names.
bool routeIsLoaded(const Session& session);

// Path of the route parameter file of `routeName`.
QString routeParameterPath(const Session& session, const QString& routeName);

} // namespace ostrel
