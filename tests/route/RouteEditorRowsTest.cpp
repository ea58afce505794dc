// What the route editor opens with, read without its window: the method, the start values and the
// rows of each grid, from the lines of a route parameter file and from routeFileRows.

#include "route/RouteEditorRows.h"
#include "route/RouteFile.h"

#include <gtest/gtest.h>

using namespace ostrel;

namespace {

// A block's rows as "a|b|c/d|e", "-" for a block that gives no rows at all (its marker is missing).
std::string joined(const GridTexts& rows) {
    QStringList lines;
    for (const QStringList& row : rows)
        lines << row.join(u'|');
    // Cells are joined by "|" and rows by "/". For example {{"1","QD"},{"2"}} gives "1|QD/2", and
    // a block with no rows gives "".
    return lines.join(u'/').toStdString();
}
// An absent block gives "-" and a present but empty block gives "", so the expected strings can
// tell a missing marker from a marker followed by no rows.
std::string joined(const std::optional<GridTexts>& rows) {
    return rows ? joined(*rows) : std::string("-");
}

// Each literal is read as UTF-8, so the Chinese markers in the cases reach the reader as the same
// QString text the markers hold.
QStringList lines(std::initializer_list<const char*> texts) {
    QStringList l;
    for (const char* t : texts)
        l << QString::fromUtf8(t);
    return l;
}

} // namespace

TEST(RouteEditorRows, BlocksOfTheFile) {
    struct Case {
        const char* name;
        QStringList lines;
        const char* method;
        const char* startValues;
        // The three grids are expected in joined form, with "-" for a block with no marker.
        std::string horizontal, vertical, superelevation;
    };
    // These 5000 commas are appended to lines so that they carry many empty trailing fields. The
    // case expects only the grid's own columns, and the four start values "0|x|y|z", to survive.
    const QString wide = QString(5000, u',');
    const Case cases[] = {
        {"an intersection-point route",
         lines({"交点法平曲线参数,500", "1,QD,0,0,0,0,0", "2,JD1,100,50,0,300,0", "竖曲线参数", "1,",
                "超高参数", "1,0,-2,-2,0", "2,200,-2,-2,0", "END"}),
         "交点法平曲线参数", "500|||", "1|QD|0|0|0|0|0/2|JD1|100|50|0|300|0", "1",
         "1|0|-2|-2|0/2|200|-2|-2|0"},
        {"an element route keeps nine cells and its four start values",
         lines({"线元法平曲线参数,10,45,1,2", "1,0,5,0,0,10,0,1,2", "竖曲线参数", "1,", "超高参数", "1,",
                "END"}),
         "线元法平曲线参数", "10|45|1|2", "1|0|5|0|0|10|0|1|2", "1", "1"},
        {"cells beyond the grid are not kept",
         QStringList{"交点法平曲线参数,0,x,y,z" + wide, "1,QD,0,0,0,0,0,extra" + wide, "竖曲线参数",
                     "1,0,100,0,extra" + wide, "超高参数", "1,0,-2,-2,0,extra", "END"},
         "交点法平曲线参数", "0|x|y|z", "1|QD|0|0|0|0|0", "1|0|100|0", "1|0|-2|-2|0"},
        {"lines without text in the grid's cells give no rows",
         lines({"交点法平曲线参数,0", "", "1,QD,0,0", ",,,,,,,", "", "竖曲线参数", "", "超高参数", "",
                ",,,,,,,x", "END"}),
         "交点法平曲线参数", "0|||", "1|QD|0|0", "", ""},
        {"no method: only the blocks with markers",
         lines({"", "竖曲线参数", "1,0,100,0", "超高参数", "1,", "END"}), "", "", "", "1|0|100|0", "1"},
        {"a missing marker fills nothing; a block runs to the last line that holds text",
         lines({"交点法平曲线参数,0", "1,QD,0,0", "竖曲线参数", "1,0,100,0", "2,800,104,0", "", ""}),
         "交点法平曲线参数", "0|||", "1|QD|0|0", "1|0|100|0/2|800|104|0", "-"},
        {"a marker counts where it occurs last",
         lines({"交点法平曲线参数,0", "1,QD,0,0", "竖曲线参数", "1,0,100,0", "竖曲线参数", "2,800,104,0",
                "超高参数", "1,", "END"}),
         "交点法平曲线参数", "0|||", "1|QD|0|0/竖曲线参数/1|0|100|0", "2|800|104|0", "1"},
        {"a blank file", QStringList(3), "", "", "", "-", "-"},
    };
    // Each case is read from its lines alone by routeEditorRowsOfLines, with no session or loaded
    // route.
    for (const Case& c : cases) {
        const RouteEditorRows rows = routeEditorRowsOfLines(c.lines);
        EXPECT_EQ(rows.method, QString::fromUtf8(c.method)) << c.name;
        // The start values are compared joined by "|". The intersection case expects "500|||", so
        // one given start value still comes back among four entries.
        EXPECT_EQ(rows.startValues.join(u'|'), QString::fromUtf8(c.startValues)) << c.name;
        EXPECT_EQ(joined(rows.horizontal), c.horizontal) << c.name;
        EXPECT_EQ(joined(rows.vertical), c.vertical) << c.name;
        EXPECT_EQ(joined(rows.superelevation), c.superelevation) << c.name;
    }
}

// routeFileRows of a loaded route give the same rows as the file's lines.
TEST(RouteEditorRows, TheLoadedTablesGiveTheRowsOfTheFile) {
    const QStringList file = lines({"线元法平曲线参数,1000,45,10,20", "1,0,100,0,0,1000,45,10,20",
                                    "2,-1,50,0,300,1100,45,80.7107,90.7107", "竖曲线参数", "1,0,100,0",
                                    "2,800,104,0", "超高参数", "1,0,-2,-2,0", "2,800,-2,-2,0", "END"});
    Session session;
    // The selected route name is set to match "R.psc" before the load.
    session.state.XLming = QStringLiteral("R");
    // ASSERT stops here if the load fails, since the table comparisons below would only compare
    // empty results.
    ASSERT_TRUE(loadRouteFromLines(session, QStringLiteral("R.psc"), file).loaded());
    // The session's routeFileRows are read back and set against a direct read of the same lines.
    const RouteEditorRows fromTables = routeEditorRowsOfTable(session.tables.routeFileRows);
    const RouteEditorRows fromLines = routeEditorRowsOfLines(file);
    EXPECT_EQ(fromTables.method, fromLines.method);
    EXPECT_EQ(fromTables.startValues, fromLines.startValues);
    // Comparing through joined means a block missing on one path ("-") must be missing on the
    // other too.
    EXPECT_EQ(joined(fromTables.horizontal), joined(fromLines.horizontal));
    EXPECT_EQ(joined(fromTables.vertical), joined(fromLines.vertical));
    EXPECT_EQ(joined(fromTables.superelevation), joined(fromLines.superelevation));
    // This pins the rows themselves so the two paths cannot agree on a wrong result. Element rows
    // keep all nine cells, up to "90.7107".
    EXPECT_EQ(joined(fromLines.horizontal),
              "1|0|100|0|0|1000|45|10|20/2|-1|50|0|300|1100|45|80.7107|90.7107");
}
