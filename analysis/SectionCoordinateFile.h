#pragma once
// The section coordinate file (the section editor's "保存坐标"): the world coordinates of the points
// of the drawn measured section, edits included, one line per point.
//
// The points are the "circle" rows of drawList in row order (10·x, 10·y in the section frame). Each
// goes back to X, Y, Z at the chainage of the sheet's label Khao through the section-to-world
// conversion (route/SectionToWorld.h), plan position by the offset form. A line holds five items
// back to back: the running number n in print form, "," X, "," Y (both rounded to FIXT decimals in
// the pattern AAAA), "," Z in print form, and ",":  " 1 ,12.500,7.250, .5 ,".
//
// The lines go to the staging file temp/bbb.txt first and then, after the save dialog, to the chosen
// file; both are written whole or not at all, and a failure is said.

#include "platform/Prompter.h"
#include "section/OriginOverride.h"
#include "state/Session.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel {

// The chainage of a sheet label, m: 1000·km + m for a label "<prefix><km>+<m>" ("K12+34.5" is
// 12034.5, "DK-1+500.000" is -500); a label without "+" reads the number its digits and points form
// ("12345.6"). Nothing when the label holds no number.
std::optional<double> chainageFromLabel(const QString& label);

// The decimals a label's chainage is given to: those written after its last point, trailing zeros
// not counted ("K15+495.780" gives 2), and never fewer than 2, the centimetres a design section is
// placed to.
int labelDecimals(const QString& label);

// One line of the file.
QString sectionCoordinateLine(int n, double X, double Y, double Z, const SharedState& state);

struct CoordinateLines {
    QStringList lines;
    QString error; // empty when the lines are complete
    QString errorTitle;
    bool ok() const { return error.isEmpty(); }
};

// The checks (a route and a design section selected, that section loaded, an analysed section on the
// sheet, a readable chainage label inside the route, the section placed there: it has positioning rows
// and the chainage lies in none of their gaps) and the lines of the file. A label that is an end
// of the route rounded to the label's decimals (labelDecimals) is taken as that end; a label outside the
// route is refused with the route's range, one in a gap between two elements with the gap. Leaves
// DMpian, DMgao and the route outputs of the shared state as the last conversion set them.
CoordinateLines sectionCoordinateLines(Session& session, const OriginOverride& dingwei);

// baocunXYZ_Click: the lines, the staging file, the save dialog (title "保存文件", filter
// "Text(*.txt)|*.txt|CSV(*.csv)|*.csv|所有文件（*.*)|*.*", offering `dialogFileName`, the name of its
// previous use, which it then takes the chosen name), ".txt" added to a name without extension, the
// question "文件已存在,是否覆盖?" (title "保存坐标文件", No the default) for an existing file, the
// file. Returns whether the file was written.
bool baocunXYZ_Click(Session& session, Prompter& prompter, const OriginOverride& dingwei,
                     QString& dialogFileName);

} // namespace ostrel
