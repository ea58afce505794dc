// Locating a measured section on a straight route: order around the design origin, the tables, the
// rewritten file byte for byte, a second run, and the failures that leave the file as it was.

#include "SectionTestFolder.h"

#include "platform/ScriptedPrompter.h"
#include "route/RouteFile.h"
#include "section/DesignSectionLoader.h"
#include "section/MeasuredSectionFile.h"
#include "section/MeasuredSectionLocator.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

using test::SectionTestFolder;

// The route runs north from (1000, 2000) at chainage 100 to (1200, 2000) at 300, flat at elevation 50;
// the box section's origin lies on the centre line 1.5 m up. At chainage 200 (X = 1100) a point at
// easting 2000 + dx and elevation 51.5 + dy lies at (dx, dy) around the origin.
struct Located {
    SectionTestFolder folder;
    ScriptedPrompter prompter;
    OriginOverride dingwei;

    explicit Located(const QString& routeFixture = "straight.psc") {
        folder.copyFixture(routeFixture, folder.routePath("R"));
        folder.copyFixture("box.she", folder.designPath("box"));
        Session& s = folder.session;
        s.state.XLming = "R";
        s.state.DMming = "box";
        const RouteLoadResult route = LoadRouteParameters(s);
        if (!route.loaded())
            ADD_FAILURE() << route.error.toStdString();
        if (LoadDesignSection(s, prompter, ScaleSetting{}, DesignSectionView{}) != DesignSectionLoad::Loaded)
            ADD_FAILURE() << "design section not loaded";
    }
    QString path() const { return folder.measuredPath("K0+200.000"); }
    void writeSection(const QStringList& lines) {
        folder.writeBytes(path(), SectionTestFolder::gbkLines(lines));
    }
    QByteArray onDisk() const { return folder.readBytes(path()); }
    MeasuredSectionListing locate() {
        folder.session.state.shujuF = "K0+200.000";
        return LocateMeasuredPoints(folder.session, prompter, dingwei);
    }
};

// File order: below right (7π/4), left (π), above (π/2), right (0), upper right (π/4). Surveyed to
// 0.1 mm.
const QStringList kFivePoints = {"7,1100.0001,2002.0004,49.5003", "3,1100.0002,1997.0000,51.5000",
                                 "9,1100.0000,2000.0000,54.5004", "1,1099.9999,2003.0001,51.5002",
                                 "2,1100.0000,2002.0000,53.5000"};
const QStringList kFivePointsOrdered = {"1,1099.9999,2003.0001,51.5002", "2,1100.0000,2002.0000,53.5000",
                                        "3,1100.0000,2000.0000,54.5004", "4,1100.0002,1997.0000,51.5000",
                                        "5,1100.0001,2002.0004,49.5003"};

TEST(LocateMeasuredPoints, OrdersAroundTheDesignOriginAndRewritesTheFile) {
    Located run;
    run.folder.session.tables.analysedSection = "K0+100.000"; // an earlier analysis
    run.writeSection(kFivePoints);
    const MeasuredSectionListing listing = run.locate();
    EXPECT_EQ(listing.status, MeasuredSectionListing::Status::Located);
    EXPECT_TRUE(run.prompter.messages.empty()) << run.prompter.messageTexts().join("; ").toStdString();
    EXPECT_TRUE(listing.fileRewritten);
    EXPECT_EQ(run.onDisk(), SectionTestFolder::gbkLines(kFivePointsOrdered));
    EXPECT_EQ(listing.List1, kFivePointsOrdered);

    const Session& s = run.folder.session;
    EXPECT_EQ(s.tables.resultTable.lastRow(), 5);
    EXPECT_EQ(s.tables.resultTable.at(1, 1).toText(), "1");
    EXPECT_EQ(s.tables.resultTable.at(1, 2).toText(), "1100.000");
    EXPECT_EQ(s.tables.resultTable.at(1, 3).toText(), "2003.000");
    EXPECT_EQ(s.tables.resultTable.at(5, 4).toText(), "49.500");
    EXPECT_TRUE(s.tables.resultTable.at(1, 5).isEmpty());
    EXPECT_EQ(s.tables.pointStore.at(5, 3).toText(), "2002.000"); // the ordered table, as text
    EXPECT_EQ(s.state.DMgao.toNumber(), 1.5);
    // Section coordinates and chainage where the sheet finds them; the tables hold no analysis.
    EXPECT_DOUBLE_EQ(s.tables.resultTable.at(1, 8).toNumber(), 3.0);
    EXPECT_DOUBLE_EQ(s.tables.resultTable.at(1, 9).toNumber(), 0.0);
    EXPECT_DOUBLE_EQ(s.tables.resultTable.at(3, 9).toNumber(), 3.0);
    EXPECT_DOUBLE_EQ(s.tables.resultTable.at(4, 8).toNumber(), -3.0);
    EXPECT_DOUBLE_EQ(s.tables.resultTable.at(2, 10).toNumber(), 200.0);
    EXPECT_TRUE(s.tables.analysedSection.isEmpty());

    // Selected again: already in order, the file stays byte for byte.
    const QByteArray first = run.onDisk();
    const MeasuredSectionListing again = run.locate();
    EXPECT_FALSE(again.fileRewritten);
    EXPECT_EQ(run.onDisk(), first);
    EXPECT_EQ(again.List1, kFivePointsOrdered);
}

TEST(LocateMeasuredPoints, OneDecimalSettingKeepsEverySurveyedDecimalInTheFile) {
    Located run;
    run.folder.session.state.setDecimals(1);
    run.writeSection(kFivePoints);
    run.locate();
    EXPECT_EQ(run.onDisk(), SectionTestFolder::gbkLines(kFivePointsOrdered));
    EXPECT_EQ(run.folder.session.tables.resultTable.at(3, 4).toText(), "54.5");
}

TEST(LocateMeasuredPoints, EqualAnglesKeepFileOrderAndEmptyLinesGo) {
    Located run;
    run.writeSection({"", "1,1100,2004,51.5", "", "2,1100,2003,51.5", "3,1100,2000,56.5", ""});
    const MeasuredSectionListing listing = run.locate();
    const QStringList expected = {"1,1100,2004,51.5", "2,1100,2003,51.5", "3,1100,2000,56.5"};
    EXPECT_EQ(run.onDisk(), SectionTestFolder::gbkLines(expected));
    EXPECT_EQ(listing.List1, expected);
    EXPECT_EQ(run.folder.session.tables.resultTable.lastRow(), 3);
}

TEST(LocateMeasuredPoints, PositioningRoundsTheChainageBeforeTheOriginIsPlaced) {
    // A point 0.004 m past chainage 200 is placed with the origin at 200.00; the design section's
    // origin is on the centre line, so only the order matters: unchanged here, and nothing fails.
    Located run;
    run.writeSection({"1,1100.004,2003,51.5", "2,1100.004,2000,53"});
    EXPECT_EQ(run.locate().status, MeasuredSectionListing::Status::Located);
    EXPECT_EQ(run.folder.session.state.P.toNumber(), 200.0);
}

struct FailureCase {
    const char* name;
    const char* routeFixture;
    QStringList lines;
    bool profileOnlyRoute;
    const char* message;
};

TEST(LocateMeasuredPoints, FailuresLeaveTheFileAsItWas) {
    const std::vector<FailureCase> cases = {
        {"a point before the route's start",
         "straight-elements.psc",
         {"1,1100,2003,51.5", "2,800,2000,51.5", "3,1100,1997,51.5"},
         false,
         "桩号超出线路范围"},
        {"a line with fewer than four fields",
         "straight.psc",
         {"1,1100,2003,51.5", "2,1100,1997"},
         false,
         "少于四个字段"},
        {"a header line: the rewrite would lose it",
         "straight.psc",
         {"点号,X,Y,Z", "1,1100,2003,51.5", "2,1100,1997,51.5"},
         false,
         "1行不是测点行"},
        {"a section 1 km beside the route",
         "straight.psc",
         {"1,1100,3003,51.5", "2,1100,2997,51.5"},
         false,
         "距设计断面原点"},
        {"a point past the route's end",
         "straight.psc",
         {"1,1100,2003,51.5", "2,1300,2000,51.5"},
         false,
         "桩号超出线路范围"},
        {"a route loaded without a horizontal block",
         "straight.psc",
         {"1,1100,2003,51.5", "2,1100,1997,51.5"},
         true,
         "无法定位"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        Located run(c.routeFixture);
        if (c.profileOnlyRoute) {
            // A file holding only a profile loads without a word: the locating says it cannot place.
            run.folder.writeBytes(
                run.folder.routePath("R"),
                SectionTestFolder::gbkLines({"", "竖曲线参数", "1,100.000,50.000,0", "2,300.000,50.000,0",
                                             "超高参数", "1,100.000,0,0,10", "2,300.000,0,0,10", "END"}));
            EXPECT_TRUE(LoadRouteParameters(run.folder.session).loaded());
        }
        run.writeSection(c.lines);
        const QByteArray before = run.onDisk();
        const MeasuredSectionListing listing = run.locate();
        EXPECT_EQ(listing.status, MeasuredSectionListing::Status::NotLocated);
        EXPECT_FALSE(listing.fileRewritten);
        EXPECT_EQ(run.onDisk(), before);
        EXPECT_EQ(listing.List1, c.lines);
        ASSERT_EQ(run.prompter.messages.size(), 1u);
        EXPECT_TRUE(run.prompter.messages[0].text.contains(QString::fromUtf8(c.message)))
            << run.prompter.messages[0].text.toStdString();
    }
}

// A selected route whose file was refused: its loader has said why, so the locating places nothing
// and adds no message of its own (one fault, one message box).
TEST(LocateMeasuredPoints, RefusedRouteLocatesNothingWithoutASecondMessage) {
    Located run;
    run.folder.writeBytes(
        run.folder.routePath("cut"),
        SectionTestFolder::gbkLines({"交点法平曲线参数,100.000", "1,QD,1000.000,2000.000,0,0,0"}));
    run.folder.session.state.XLming = "cut";
    EXPECT_FALSE(LoadRouteParameters(run.folder.session).loaded());
    run.writeSection(kFivePoints);
    const QByteArray before = run.onDisk();
    const MeasuredSectionListing listing = run.locate();
    EXPECT_EQ(listing.status, MeasuredSectionListing::Status::NotLocated);
    EXPECT_EQ(listing.List1, kFivePoints);
    EXPECT_EQ(run.onDisk(), before);
    EXPECT_TRUE(run.folder.session.tables.resultTable.at(1, 8).isEmpty());
    EXPECT_EQ(run.prompter.messages.size(), 0u);
}

TEST(LocateMeasuredPoints, OutOfRangeKeepsThePointsBeforeIt) {
    Located run("straight-elements.psc");
    run.writeSection({"1,1100,1997,51.5", "2,1100,2003,51.5", "3,800,2000,51.5", "4,1100,2000,54"});
    run.locate();
    const Table& result = run.folder.session.tables.resultTable;
    EXPECT_EQ(result.lastRow(), 4);
    EXPECT_EQ(result.at(1, 3).toText(), "2003.000"); // the two points before the failure, in order
    EXPECT_EQ(result.at(2, 3).toText(), "1997.000");
    EXPECT_TRUE(result.at(3, 1).isEmpty());
    EXPECT_EQ(run.prompter.messages[0].title, QStringLiteral("错误"));
}

// lineFields holds the fields of the point taken last: the last of the file, or the one that could
// not be located (its line as it stands, extra fields too).
TEST(LocateMeasuredPoints, LineFieldsHoldThePointTakenLast) {
    struct Case {
        const char* routeFixture;
        QStringList lines;
        QStringList lastFields;
    } cases[] = {
        {"straight.psc", kFivePoints, {"2", "1100.0000", "2002.0000", "53.5000"}},
        {"straight-elements.psc",
         {"1,1100,1997,51.5", "3,800,2000,51.5,a,,b", "4,1100,2000,54"},
         {"3", "800", "2000", "51.5", "a", "", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.routeFixture);
        Located run(c.routeFixture);
        run.writeSection(c.lines);
        run.locate();
        const Table& lineFields = run.folder.session.tables.lineFields;
        ASSERT_EQ(lineFields.lastRow(), 10);
        for (int i = 0; i <= 10; ++i) {
            const Value& field = lineFields.at(i);
            if (i < c.lastFields.size()) {
                EXPECT_TRUE(field.holdsText()) << i;
                EXPECT_EQ(field.toText(), c.lastFields[i]) << i;
            } else {
                EXPECT_TRUE(field.holdsNothing()) << i;
            }
        }
    }
}

// A point read from a section file gives its fields in place, the coordinate texts as written; past
// its last field, and for a point read without its line, a field is empty.
TEST(MeasuredSectionFile, PointsGiveTheirFieldsInPlace) {
    const QStringList lines{"7, 1100.10 ,2003,51.5,note,", "8,1,2,3"};
    const MeasuredSectionText text = parseMeasuredSectionLines(lines, "f");
    ASSERT_EQ(text.points.size(), 2u);
    const MeasuredPoint& first = text.points[0];
    EXPECT_EQ(first.field(0), u"7");
    EXPECT_EQ(first.xText(), u" 1100.10 ");
    EXPECT_EQ(first.yText(), u"2003");
    EXPECT_EQ(first.zText(), u"51.5");
    EXPECT_EQ(first.field(4), u"note");
    EXPECT_TRUE(first.field(5).isEmpty());
    EXPECT_TRUE(first.field(6).isEmpty());
    EXPECT_TRUE(first.field(-1).isEmpty());
    EXPECT_EQ(first.fields(), lines[0].split(u','));
    EXPECT_EQ(first.X, 1100.1);
    const MeasuredSectionText bare = parseMeasuredSectionLines(lines, "f", PointFields::NotKept);
    ASSERT_EQ(bare.points.size(), 2u);
    EXPECT_TRUE(bare.points[1].field(0).isEmpty());
    EXPECT_EQ(bare.points[1].Z, 3.0);
}

TEST(LocateMeasuredPoints, UnreadableOrMalformedFileIsReported) {
    Located run;
    run.folder.session.tables.resultTable.at(1, 1) = "kept";
    run.writeSection({"1,1100,2003,51.5", "2,1100,2003,51.5,,,,,,,,"});
    const QByteArray before = run.onDisk();
    EXPECT_EQ(run.locate().status, MeasuredSectionListing::Status::Unreadable);
    EXPECT_EQ(run.onDisk(), before);
    ASSERT_EQ(run.prompter.messages.size(), 1u);
    EXPECT_TRUE(run.prompter.messages[0].text.contains(QStringLiteral("第2行")));
    EXPECT_EQ(run.folder.session.tables.resultTable.at(1, 1).toText(), "kept");

    run.folder.session.state.shujuF = "missing";
    EXPECT_EQ(LocateMeasuredPoints(run.folder.session, run.prompter, run.dingwei).status,
              MeasuredSectionListing::Status::Unreadable);
    EXPECT_EQ(run.prompter.messages.size(), 2u);
}

// A coordinate that is no finite number within the program's bounds is refused, naming the line and
// the field, and the file stays as it was. Before, "nan" read as 0 (a point at X 0, never located:
// the section's points were lost from the rewrite) and 1e308 was placed as it stood.
TEST(LocateMeasuredPoints, CoordinatesThatAreNoDataAreRefused) {
    const struct {
        const char* name;
        QStringList lines;
        const char* mention;
    } cases[] = {
        {"nan elevation", {"1,1100,2003,51.5", "2,1100,1997,nan"}, "第2行第4个字段“nan”"},
        {"inf easting", {"1,1100,inf,51.5", "2,1100,1997,51.5"}, "第1行第3个字段“inf”"},
        {"1e308 northing", {"1,1100,2003,51.5", "2,1e308,1997,51.5"}, "第2行第2个字段“1e308”"},
        // A Windows runtime's spellings, read as 1 and -1 before.
        {"1.#INF elevation",
         {"1,1100,2003,1.#INF", "2,1100,1997,51.5"},
         "第1行第4个字段“1.#INF”不是有限的数"},
        {"-1.#IND northing",
         {"1,1100,2003,51.5", "2,-1.#IND,1997,51.5"},
         "第2行第2个字段“-1.#IND”不是有限的数"},
        // What a fixed number of decimals makes of them, and a number with text after it: read as
        // the number before, the text dropped.
        {"1.#QO easting", {"1,1100,1.#QO,51.5", "2,1100,1997,51.5"}, "第1行第3个字段“1.#QO”不是有限的数"},
        {"a quote after the elevation",
         {"1,1100,2003,51.5", "2,1100,1997,51\"5"},
         "第2行第4个字段“51\"5”不是一个数（数后多出“\"5”）"},
        {"a unit after the northing",
         {"1,1100m,2003,51.5", "2,1100,1997,51.5"},
         "第1行第2个字段“1100m”不是一个数（数后多出“m”）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Located run;
        run.writeSection(c.lines);
        const QByteArray before = run.onDisk();
        EXPECT_EQ(run.locate().status, MeasuredSectionListing::Status::Unreadable);
        EXPECT_EQ(run.onDisk(), before);
        ASSERT_EQ(run.prompter.messages.size(), 1u);
        EXPECT_TRUE(run.prompter.messages[0].text.contains(QString::fromUtf8(c.mention)))
            << run.prompter.messages[0].text.toStdString();
    }
}

TEST(LocateMeasuredPoints, NoRouteSelected) {
    Located run;
    run.writeSection(kFivePoints);
    run.folder.session.tables.pointStore.at(1, 1) = 5.0;
    run.folder.session.state.XLming = "";
    const MeasuredSectionListing listing = run.locate();
    EXPECT_EQ(listing.status, MeasuredSectionListing::Status::NoRouteSelected);
    EXPECT_TRUE(listing.List1.isEmpty());
    EXPECT_TRUE(run.folder.session.tables.pointStore.at(1, 1).isEmpty());
    ASSERT_EQ(run.prompter.messages.size(), 1u);
    EXPECT_EQ(run.prompter.messages[0].text, QStringLiteral("请选择线路"));
    EXPECT_EQ(run.prompter.messages[0].title, QStringLiteral("线路未选择"));
    EXPECT_EQ(run.onDisk(), SectionTestFolder::gbkLines(kFivePoints));
}

TEST(LocateMeasuredPoints, EmptyFileStaysAsItIs) {
    Located run;
    run.folder.writeBytes(run.path(), "\r\n\r\n");
    const MeasuredSectionListing listing = run.locate();
    EXPECT_EQ(listing.status, MeasuredSectionListing::Status::Located);
    EXPECT_TRUE(listing.List1.isEmpty());
    EXPECT_EQ(run.onDisk(), QByteArray("\r\n\r\n"));
    EXPECT_EQ(run.folder.session.tables.resultTable.lastRow(), 0);
}

} // namespace
} // namespace ostrel
