#include "RouteTestSupport.h"

#include "route/IntersectionCurves.h"
#include "route/RouteFile.h"
#include "route/RouteFileWriter.h"
#include "route/RouteNames.h"
#include "route/RoutePoint.h"
#include "state/TextFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ostrel;
using namespace routetest;

namespace {

// A session on a copy of the fixture folder, with `route` selected.
struct RouteFolder {
    QTemporaryDir dir;
    Session session;
    RouteFolder() {
        QDir(dir.path()).mkpath(QStringLiteral("线路参数"));
        session.state.FilePosition = dir.path();
    }
    void copyFixture(const QString& fixture, const QString& route) {
        ASSERT_TRUE(QFile::copy(fixturePath(fixture), routeParameterPath(session, route)));
    }
    RouteLoadResult load(const QString& route) {
        session.state.XLming = route;
        return LoadRouteParameters(session);
    }
};

TEST(LoadRouteParameters, LoadsAnIntersectionRouteAndNamesItInTheStatusBar) {
    RouteFolder folder;
    folder.copyFixture("pair_jd.psc", "甲线");
    const RouteLoadResult r = folder.load("甲线");
    ASSERT_TRUE(r.loaded()) << r.error.toStdString();
    EXPECT_EQ(r.statusText, QStringLiteral("线路:甲线"));
    EXPECT_TRUE(routeIsLoaded(folder.session));
    const GlobalTables& t = folder.session.tables;
    EXPECT_EQ(t.routeFileRows.lastRow(), 16); // 16 lines: rows 0..16
    EXPECT_EQ(t.horizontalRows.at(0, 0).toText(), intersectionMethodTitle());
    EXPECT_EQ(num(t.horizontalRows.at(1, 8)), 1000);
    EXPECT_EQ(num(t.horizontalRows.at(1, 7)), 0);
    EXPECT_EQ(num(t.jdCurveTable.at(1, jd::X)), 1400);
    EXPECT_EQ(num(t.jdCurveTable.at(2, jd::Number)), 2);
    EXPECT_TRUE(t.jdCurveTable.at(3, jd::Number).isEmpty());
    // The chainage of JD2 is that of JD1 plus the distance, less JD1's J.
    const double d12 = std::hypot(500.0, 50.0);
    EXPECT_NEAR(num(t.horizontalRows.at(3, 8)),
                num(t.horizontalRows.at(2, 8)) + d12 - num(t.horizontalRows.at(2, 7)), 1e-9);
    // Vertical: rows for the 2nd..4th grade point; beyond the last the last grade continues.
    EXPECT_EQ(t.verticalCurveTable.at(0, 0).toText(), verticalCurveMarker());
    EXPECT_NEAR(num(t.verticalCurveTable.at(1, 7)), 1.0, 1e-12);  // 4 m over 400 m
    EXPECT_NEAR(num(t.verticalCurveTable.at(1, 8)), -1.0, 1e-12); // -5 m over 500 m
    EXPECT_NEAR(num(t.verticalCurveTable.at(1, 5)), 3000 * 2.0 / 200, 1e-9);
    EXPECT_NEAR(num(t.verticalCurveTable.at(3, 8)), num(t.verticalCurveTable.at(3, 7)), 0);
    EXPECT_TRUE(t.verticalCurveTable.at(4, 1).isEmpty());
    // Superelevation: stretches between consecutive change points.
    EXPECT_EQ(num(t.superelevationTable.at(2, 2)), 1300);
    EXPECT_EQ(num(t.superelevationTable.at(2, 4)), 1400);
    EXPECT_EQ(num(t.superelevationTable.at(2, 5)), -2);
    EXPECT_EQ(num(t.superelevationTable.at(2, 9)), 4);
    EXPECT_EQ(num(t.superelevationTable.at(2, 10)), 10);
    EXPECT_TRUE(t.superelevationTable.at(4, 1).isEmpty());
}

// A blank line costs nothing: the tables hold cells only for the lines with data, however many blank
// lines (a 2 MB file of CR LF holds a million) stand around them.
TEST(LoadRouteParameters, BlankLinesCostNoTableMemory) {
    RouteFolder folder;
    folder.session.state.XLming = QStringLiteral("空行");
    const QStringList data{QStringLiteral("交点法平曲线参数,100"),
                           QStringLiteral("1,QD,0,0,0,0,0"),
                           QStringLiteral("2,ZD,100,0,0,0,0"),
                           QStringLiteral("竖曲线参数"),
                           QStringLiteral("超高参数"),
                           QStringLiteral("END")};
    QStringList lines = data;
    lines += QStringList(1'000'000, QString());
    lines += QStringList(1000, QStringLiteral(",,,"));
    const RouteLoadResult r = loadRouteFromLines(folder.session, QStringLiteral("空行.psc"), lines);
    ASSERT_TRUE(r.loaded()) << r.error.toStdString();
    const GlobalTables& t = folder.session.tables;
    EXPECT_EQ(t.routeFileRows.lastRow(), lines.size());
    EXPECT_EQ(t.routeFileRows.rowsWithCells(), data.size());
    EXPECT_LE(t.horizontalRows.rowsWithCells(), 3);
    EXPECT_LE(t.jdCurveTable.rowsWithCells(), 2);
    EXPECT_EQ(t.elementTable.rowsWithCells(), 0);
    EXPECT_EQ(num(t.horizontalRows.at(1, 8)), 100);
}

// A route file is taken whole or not at all: as many lines holding data as a route may have load (the
// blank and comma-only lines among them count for nothing); one more is refused with a message naming
// the file and the limit, and no route counts as loaded. Before, a file of a million such lines made a
// million rows of 18 cells: gigabytes.
TEST(LoadRouteParameters, AFileOfMoreRowsThanARouteHasIsRefused) {
    for (const int rows : {kMostRouteFileRows, kMostRouteFileRows + 1}) {
        RouteFolder folder;
        // A route without method: its grade points, and the markers.
        QStringList lines{QString(), verticalCurveMarker(), QStringLiteral(",,,")};
        for (int i = 1; i <= rows - 3; ++i)
            lines << QStringLiteral("%1,%2,100,0").arg(i).arg(10 * i);
        lines << superelevationMarker() << routeEndMarker();
        const QString path = routeParameterPath(folder.session, QStringLiteral("长"));
        ASSERT_EQ(writeGbkLines(path, lines), QString());
        const RouteLoadResult r = folder.load(QStringLiteral("长"));
        if (rows <= kMostRouteFileRows) {
            ASSERT_TRUE(r.loaded()) << r.error.toStdString();
            EXPECT_EQ(num(folder.session.tables.verticalCurveTable.at(rows - 4, 2)), 10.0 * (rows - 3));
        } else {
            EXPECT_EQ(r.status, RouteLoadResult::Status::Failed);
            EXPECT_EQ(r.error, routeFileRowsError(lines, path));
            EXPECT_TRUE(r.error.contains(path)) << r.error.toStdString();
            EXPECT_TRUE(r.error.contains(QStringLiteral("不超过20000行"))) << r.error.toStdString();
            EXPECT_FALSE(routeIsLoaded(folder.session));
        }
    }
}

// A file that holds no line of a route is named when the route is selected, and no route counts as
// loaded: before, an empty file, a drawing or a text of another kind loaded as a route without
// method, and the status bar showed it as the route.
TEST(LoadRouteParameters, AFileWithoutRouteLinesIsNamed) {
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty file", QByteArray()},
        {"DWG drawing", QByteArray("AC1015\0\0\0\0\0\x07\x01\x93\0\0\0", 18) + QByteArray(200, '\x55')},
        {"text of another kind", QByteArray("1,100.000,200.000,50.000\r\n2,101.000,200.000,51.000\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RouteFolder folder;
        folder.copyFixture("pair_jd.psc", "甲线");
        ASSERT_TRUE(folder.load("甲线").loaded());
        QFile file(routeParameterPath(folder.session, "新线"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(c.bytes), c.bytes.size());
        file.close();
        const RouteLoadResult r = folder.load("新线");
        EXPECT_EQ(r.status, RouteLoadResult::Status::Failed);
        EXPECT_TRUE(r.error.contains(QStringLiteral("新线.psc"))) << r.error.toStdString();
        EXPECT_FALSE(routeIsLoaded(folder.session));
    }
}

// A file without method title that still has the lines of a route loads as a route without method.
TEST(LoadRouteParameters, GradePointsWithoutMethodAreARouteWithoutMethod) {
    RouteFolder folder;
    const QStringList lines{QString(),
                            verticalCurveMarker(),
                            QStringLiteral("1,0,100,0"),
                            QStringLiteral("2,100,101,0"),
                            superelevationMarker(),
                            routeEndMarker()};
    ASSERT_EQ(writeGbkLines(routeParameterPath(folder.session, "新线"), lines), QString());
    ASSERT_TRUE(folder.load("新线").loaded());
    const GlobalTables& t = folder.session.tables;
    EXPECT_TRUE(t.horizontalRows.at(0, 0).isEmpty());
    EXPECT_EQ(t.verticalCurveTable.at(0, 0).toText(), verticalCurveMarker());
    EXPECT_EQ(num(t.verticalCurveTable.at(1, 2)), 100);
    EXPECT_EQ(t.superelevationTable.at(0, 0).toText(), superelevationMarker());
}

TEST(LoadRouteParameters, MarkersGiveNoRowsAndAFileWithoutEndIsRefused) {
    RouteFolder folder;
    folder.copyFixture("marker_after_rows.psc", "a");
    ASSERT_TRUE(folder.load("a").loaded());
    const GlobalTables& t = folder.session.tables;
    EXPECT_EQ(num(t.elementTable.at(1, 3)), 300);
    EXPECT_TRUE(t.elementTable.at(2, 1).isEmpty()); // the marker after the element is no element
    EXPECT_EQ(num(t.verticalCurveTable.at(1, 2)), 100);
    EXPECT_TRUE(t.verticalCurveTable.at(2, 1).isEmpty());
    EXPECT_EQ(num(t.superelevationTable.at(1, 4)), 300);
    EXPECT_TRUE(t.superelevationTable.at(2, 1).isEmpty());

    // The editor always ends the file with "END": a file without it is cut off, and refused whole (before,
    // it loaded without its superelevation). The route loaded before stays.
    folder.copyFixture("no_end.psc", "b");
    const RouteLoadResult r = folder.load("b");
    ASSERT_EQ(r.status, RouteLoadResult::Status::Failed);
    EXPECT_TRUE(r.error.contains(QStringLiteral("b.psc"))) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(QStringLiteral("没有“END”行"))) << r.error.toStdString();
    EXPECT_EQ(folder.session.tables.routeTablesOwner, QStringLiteral("a"));
    EXPECT_EQ(num(folder.session.tables.superelevationTable.at(1, 4)), 300);
}

// A good route first, then a bad one: the message names the file and the line, the tables stay as
// the good route left them, the bad route does not count as loaded, and the good one, selected again
// without a reload, still does.
TEST(LoadRouteParameters, FaultyFilesLeaveTheTablesUntouchedAndNoRouteLoaded) {
    const struct {
        const char* fixture;
        int line;
    } files[] = {{"too_many_fields.psc", 3}, {"equal_grade_chainages.psc", 6}, {nullptr, 0}};
    for (const auto& f : files) {
        RouteFolder folder;
        folder.copyFixture("pair_jd.psc", "good");
        ASSERT_TRUE(folder.load("good").loaded());
        const double kb = num(folder.session.tables.jdCurveTable.at(1, jd::CurveStart));
        const int rows = folder.session.tables.routeFileRows.lastRow();
        if (f.fixture) {
            folder.copyFixture(f.fixture, "bad");
        }
        const RouteLoadResult r = folder.load("bad");
        ASSERT_EQ(r.status, RouteLoadResult::Status::Failed);
        EXPECT_TRUE(r.error.contains(routeParameterPath(folder.session, "bad"))) << r.error.toStdString();
        if (f.line) {
            EXPECT_TRUE(r.error.contains(QStringLiteral("第%1行").arg(f.line))) << r.error.toStdString();
        }
        EXPECT_FALSE(routeIsLoaded(folder.session));
        EXPECT_EQ(num(folder.session.tables.jdCurveTable.at(1, jd::CurveStart)), kb);
        EXPECT_EQ(folder.session.tables.routeFileRows.lastRow(), rows);
        EXPECT_EQ(folder.session.tables.horizontalRows.at(0, 0).toText(), intersectionMethodTitle());
        folder.session.state.XLming = QStringLiteral("good");
        EXPECT_TRUE(routeIsLoaded(folder.session));
    }
}

TEST(LoadRouteParameters, FaultyIntersectionPointsAreNamed) {
    const struct {
        const char* point;
        const char* expected;
    } cases[] = {
        {"2,JD1,0,0,0,0,0", "坐标相同"},      // coincides with the start point
        {"2,JD1,500,0,20,300,20", "转角为0"}, // on the straight from QD to ZD
        {"2,JD1,500,100,20,0,0", "半径为0"},  // R = 0 with a spiral
        {"2,JD1,500,10,150,300,150", "过长"}, // spirals longer than the deflection allows
        {"2,JD1,500,100,20,-300,20", "为负"},
    };
    for (const auto& c : cases) {
        Session session;
        session.state.XLming = QStringLiteral("x");
        const RouteLoadResult r = loadRouteFromLines(
            session, "x.psc",
            {QStringLiteral("交点法平曲线参数,0"), QStringLiteral("1,QD,0,0,0,0,0"),
             QString::fromUtf8(c.point), QStringLiteral("3,ZD,1000,0,0,0,0"), QStringLiteral("竖曲线参数"),
             QStringLiteral("超高参数"), QStringLiteral("END")});
        ASSERT_EQ(r.status, RouteLoadResult::Status::Failed) << c.point;
        EXPECT_TRUE(r.error.contains(QStringLiteral("JD1"))) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QStringLiteral("第3行"))) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.expected))) << r.error.toStdString();
    }
}

TEST(LoadRouteParameters, NegativeElementAzimuthIsRefused) {
    Session session;
    session.state.XLming = QStringLiteral("x");
    const RouteLoadResult r = loadRouteFromLines(
        session, "x.psc",
        {QStringLiteral("线元法平曲线参数,0,0,0,0"), QStringLiteral("1,0,100,0,0,0,-10.3,0,0"),
         QStringLiteral("竖曲线参数"), QStringLiteral("超高参数"), QStringLiteral("END")});
    EXPECT_EQ(r.status, RouteLoadResult::Status::Failed);
    EXPECT_TRUE(r.error.contains(QStringLiteral("第2行")));
}

// An element row with an empty turn field is a straight; the empty-table marker stays no row.
TEST(LoadRouteParameters, ElementWithAnEmptyTurnIsAStraight) {
    auto session =
        sessionWithRoute({QStringLiteral("线元法平曲线参数,0,0,0,0"), QStringLiteral("1,,100,0,0,0,0,500,0"),
                          QStringLiteral("1,"), QStringLiteral("竖曲线参数"), QStringLiteral("1,"),
                          QStringLiteral("超高参数"), QStringLiteral("END")});
    const Table& e = session->tables.elementTable;
    EXPECT_EQ(num(e.at(1, 2)), 0.0);
    EXPECT_EQ(num(e.at(1, 3)), 100.0);
    EXPECT_TRUE(e.at(2, 1).isEmpty());
    ASSERT_EQ(routePointAt(*session, 60, 0, 0), RoutePointStatus::Computed);
    EXPECT_NEAR(num(session->state.X), 560, 1e-9);
    EXPECT_NEAR(num(session->state.Y), 0, 1e-9);
}

// Rows the loader cannot take are refused with the file and the line, never dropped or loaded as NaN.
TEST(LoadRouteParameters, RowsThatCannotBeReadOrComputedAreRefused) {
    const QString jdHead = QStringLiteral("交点法平曲线参数,0");
    const struct {
        const char* what;
        QStringList lines;
        int line;
    } cases[] = {
        {"intersection point without a name",
         {jdHead, "1,QD,0,0,0,0,0", "2,,500,100,20,300,20", "3,ZD,1000,0,0,0,0", "竖曲线参数", "超高参数",
          "END"},
         3},
        {"grade point without a chainage",
         {jdHead, "1,QD,0,0,0,0,0", "2,ZD,1000,0,0,0,0", "竖曲线参数", "1,0,100,0", "2,,120,0", "超高参数",
          "END"},
         6},
        {"change point without a chainage",
         {jdHead, "1,QD,0,0,0,0,0", "2,ZD,1000,0,0,0,0", "竖曲线参数", "超高参数", "1,0,2,2,10", "2,,2,2,10",
          "END"},
         7},
        {"deflection of exactly 180°",
         {jdHead, "1,QD,0,0,0,0,0", "2,JD1,500,0,0,300,0", "3,ZD,0,0,0,0,0", "竖曲线参数", "超高参数", "END"},
         3},
        {"radius of 1e-300",
         {jdHead, "1,QD,0,0,0,0,0", "2,JD1,500,100,20,1e-300,20", "3,ZD,1000,0,0,0,0", "竖曲线参数",
          "超高参数", "END"},
         3},
        {"element radius of 1e-300",
         {"线元法平曲线参数,0,0,0,0", "1,1,100,1e-300,1e-300,0,0,0,0", "竖曲线参数", "超高参数", "END"},
         2},
        {"vertical radius of 1e308",
         {jdHead, "1,QD,0,0,0,0,0", "2,ZD,1000,0,0,0,0", "竖曲线参数", "1,0,100,0", "2,500,130,1e308",
          "3,1000,100,0", "超高参数", "END"},
         6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Session session;
        session.state.XLming = QStringLiteral("x");
        const RouteLoadResult r = loadRouteFromLines(session, "x.psc", c.lines);
        ASSERT_EQ(r.status, RouteLoadResult::Status::Failed);
        EXPECT_TRUE(r.error.contains(QStringLiteral("x.psc"))) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QStringLiteral("第%1行").arg(c.line))) << r.error.toStdString();
    }
}

TEST(LoadRouteParameters, NoSelectionReadsNothing) {
    Session session;
    EXPECT_EQ(LoadRouteParameters(session).status, RouteLoadResult::Status::NoRouteSelected);
    EXPECT_FALSE(routeIsLoaded(session));
}

RouteEditorTexts editorTexts() {
    RouteEditorTexts t;
    t.TextJiao = "";
    t.TextJi = "100";
    t.TextA = "45.3";
    t.TextX = "10";
    t.TextY = "20";
    t.GridJi = {{"1", "0", "50", "0", "0", "100", "45.3", "10", "20"},
                {"2", "", "", "", "", "", "", "", ""},                              // no turn: not written
                {"3", "1", "80", "0", "400", "150", "45.3", "45.0455", "55.6625"}}; // where element 1 ends
    t.GridShu = {{"1", "", "", ""}}; // only an empty row: the block gets the marker
    t.GridCho = {{"1", "100", "2", "-2", "9"}, {"2", "230", "2", "-2", "9"}};
    return t;
}

TEST(RouteFileWriter, WritesTheMarkerOnlyForABlockWithoutRows) {
    const QStringList lines = routeFileLines(editorTexts());
    const QStringList expected{QStringLiteral("线元法平曲线参数,100,45.3,10,20"),
                               "1,0,50,0,0,100,45.3,10,20",
                               "3,1,80,0,400,150,45.3,45.0455,55.6625",
                               QStringLiteral("竖曲线参数"),
                               "1,",
                               QStringLiteral("超高参数"),
                               "1,100,2,-2,9",
                               "2,230,2,-2,9",
                               "END"};
    EXPECT_EQ(lines, expected);
    RouteEditorTexts jiao;
    jiao.TextJiao = "0";
    jiao.GridJiao = {{"1", "QD", "0", "0", "0", "0", "0"}, {"2", "ZD", "100", "0", "0", "0", "0"}};
    EXPECT_EQ(routeFileLines(jiao).mid(0, 3),
              (QStringList{QStringLiteral("交点法平曲线参数,0"), "1,QD,0,0,0,0,0", "2,ZD,100,0,0,0,0"}));
}

TEST(RouteFileWriter, SavedFileIsGbkWithCrLfAndLoadsBack) {
    RouteFolder folder;
    folder.session.state.XLming = QStringLiteral("乙线");
    ASSERT_EQ(SaveRouteParameters(folder.session, editorTexts()), QString());
    QFile file(routeParameterPath(folder.session, QStringLiteral("乙线")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith(QByteArray("\xCF\xDF\xD4\xAA"))); // 线元 in GBK
    EXPECT_TRUE(bytes.endsWith("\r\nEND\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 9);
    ASSERT_TRUE(folder.load(QStringLiteral("乙线")).loaded());
    EXPECT_EQ(num(folder.session.tables.elementTable.at(2, 3)), 80);
    EXPECT_EQ(num(folder.session.tables.superelevationTable.at(1, 10)), 9);
}

TEST(RouteFileWriter, RefusesCellsThatWouldBreakTheLine) {
    RouteFolder folder;
    folder.session.state.XLming = QStringLiteral("丙线");
    RouteEditorTexts t = editorTexts();
    t.GridCho[1][4] = "9,5";
    EXPECT_FALSE(SaveRouteParameters(folder.session, t).isEmpty());
    EXPECT_FALSE(QFile::exists(routeParameterPath(folder.session, QStringLiteral("丙线"))));
}

} // namespace
