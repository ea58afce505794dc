// What the design-section editor computes without its window: the file it writes, the rows it opens
// with, and the outline rows of lines and arcs picked in a DXF drawing.

#include "section/DesignSectionEditorRows.h"
#include "SectionTestFolder.h"
#include "platform/ScriptedPrompter.h"
#include "section/DesignSectionLoader.h"
#include "section/DesignSectionWriter.h"
#include "section/OutlineFromDrawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace ostrel;
using ostrel::test::SectionTestFolder;

namespace {

QStringList row(std::initializer_list<const char*> cells) {
    QStringList r;
    for (const char* c : cells)
        r << QString::fromUtf8(c);
    while (r.size() < kSectionGridColumns)
        r << QString();
    return r;
}

std::string joined(const SectionGridRows& rows) {
    QStringList lines;
    for (const QStringList& r : rows)
        lines << r.join(u'|');
    return lines.join(u'/').toStdString();
}

DxfEntity line(double x1, double y1, double x2, double y2) {
    DxfEntity e;
    e.kind = DxfEntityKind::Line;
    e.start = {x1, y1};
    e.end = {x2, y2};
    return e;
}

DxfEntity arc(double cx, double cy, double r, double a0, double a1) {
    DxfEntity e;
    e.kind = DxfEntityKind::Arc;
    e.centre = {cx, cy};
    e.radius = r;
    e.startAngle = a0;
    e.endAngle = a1;
    return e;
}

} // namespace

// One straight element from (0,0) to (5,0) and one positioning row from chainage 0 to 100 with offsets
// 0 and heights 1.5: exactly these bytes, GBK with CR LF.
TEST(DesignSectionWriter, TheExampleFileByteForByte) {
    SectionTestFolder folder;
    const QString path = folder.designPath(QStringLiteral("例"));
    ASSERT_EQ(saveDesignSectionFile(path, {row({"1", "0", "0", "5", "0"}), row({"2"})},
                                    {row({"1", "0", "0", "1.5", "100", "0", "1.5"}), row({"2"})}),
              QString());
    EXPECT_EQ(folder.readBytes(path),
              SectionTestFolder::gbkLines({QStringLiteral("设计断面参数"), QStringLiteral("1,0,0,5,0,,,"),
                                           QStringLiteral("断面定位参数"),
                                           QStringLiteral("1,0,0,1.5,100,0,1.5,")}));
}

TEST(DesignSectionWriter, RowsWithoutCellOneAreLeftOutAndKeepTheirNumbers) {
    const SectionGridRows rows = {row({"1", "a"}), row({"2", "", "x"}), row({"7", "b ", "", "", "", "", "c"}),
                                  row({"4"}), QStringList{"5", "short"}};
    EXPECT_EQ(designSectionRowLines(rows),
              (QStringList{QStringLiteral("1,a,,,,,,"), QStringLiteral("7,b ,,,,,c,"),
                           QStringLiteral("5,short,,,,,,")}));
}

TEST(DesignSectionWriter, ACellWithACommaOrALineBreakWritesNothing) {
    SectionTestFolder folder;
    const QString path = folder.designPath(QStringLiteral("逗号"));
    const QByteArray before =
        SectionTestFolder::gbkLines({QStringLiteral("设计断面参数"), QStringLiteral("断面定位参数")});
    folder.writeBytes(path, before);
    for (const char* cell : {"1,5", "1\n5", "1\r"}) {
        const QString error = saveDesignSectionFile(path, {row({"1", cell})}, {});
        EXPECT_FALSE(error.isEmpty()) << cell;
        EXPECT_EQ(folder.readBytes(path), before) << cell;
    }
    const QString error = saveDesignSectionFile(path, {row({"1", "0"})}, {row({"1", "2", "3,4"})});
    EXPECT_TRUE(error.contains(QStringLiteral("断面定位参数"))) << error.toStdString();
}

TEST(DesignSectionWriter, AFolderThatDoesNotExistIsReported) {
    const QString error =
        saveDesignSectionFile(QStringLiteral("/nonexistent/线路参数/a.she"), {row({"1", "0"})}, {});
    EXPECT_FALSE(error.isEmpty());
}

TEST(DesignSectionEditorRows, OpeningRules) {
    struct Case {
        const char* name;
        QStringList lines;
        std::string outline;
        std::string positioning;
    };
    const Case cases[] = {
        {"two outline rows, no positioning row",
         {"设计断面参数", "1,0,0,5,0,,,", "2,5,0,5,3,,,", "断面定位参数"},
         "1|0|0|5|0||/2|5|0|5|3||",
         "1||||||/2||||||"},
        {"empty outline block, positioning rows",
         {"设计断面参数", "断面定位参数", "1,0,0,1.5,100,0,1.5,", "5,100,0,1.5,200,0,1.5,"},
         "1||||||",
         "1|0|0|1.5|100|0|1.5/2|100|0|1.5|200|0|1.5"},
        {"the first row always reads 1, the others keep the file's numbers",
         {"设计断面参数", "7,1,1,2,2,,,", "9,2,2,3,3,,,", "断面定位参数", "3,0,0,0,9,0,0,"},
         "1|1|1|2|2||/9|2|2|3|3||",
         "1|0|0|0|9|0|0"},
        {"an END line closes the outline",
         {"设计断面参数", "1,0,0,5,0,,,", "END", "1,0,0,1.5,100,0,1.5,"},
         "1|0|0|5|0||",
         "1|0|0|1.5|100|0|1.5"},
        {"no marker: every row and one empty row in the outline",
         {"设计断面参数", "1,0,0,5,0,,,", "2,5,0,5,3,,,"},
         "1|0|0|5|0||/2|5|0|5|3||/||||||",
         "1||||||/2||||||"},
        {"an empty file opens as the template", {}, "1||||||/2||||||", "1||||||/2||||||"},
        {"short lines fill the rest empty",
         {"设计断面参数", "1,2", "断面定位参数", "x"},
         "1|2|||||",
         "1||||||"},
        {"lines without text give no rows",
         {"设计断面参数", "1,0,0,5,0,,,", "", ",,,,,,,", "2,5,0,5,3,,,", "断面定位参数", "",
          "4,0,0,1.5,100,0,1.5,"},
         "1|0|0|5|0||/2|5|0|5|3||",
         "1|0|0|1.5|100|0|1.5"},
        {"lines of blanks and of blank fields give no rows",
         {"设计断面参数", "   ", "1,0,0,5,0,,,", " , , ,", "断面定位参数", "\t", "  ,  "},
         "1|0|0|5|0||",
         "1||||||/2||||||"},
        {"only blank lines after the marker: two empty positioning rows",
         {"设计断面参数", "1,0,0,5,0,,,", "断面定位参数", "", ""},
         "1|0|0|5|0||",
         "1||||||/2||||||"},
    };
    for (const Case& c : cases) {
        const DesignSectionEditorRows rows = editorRowsFromLines(c.lines);
        EXPECT_EQ(joined(rows.outline), c.outline) << c.name;
        EXPECT_EQ(joined(rows.positioning), c.positioning) << c.name;
    }
}

TEST(DesignSectionEditorRows, ReadingTheFileOnDisk) {
    SectionTestFolder folder;
    const EditorRowsRead missing = readDesignSectionForEditor(folder.designPath(QStringLiteral("无")));
    ASSERT_TRUE(missing.rows);
    EXPECT_EQ(joined(missing.rows->outline), "1||||||");
    EXPECT_EQ(joined(missing.rows->positioning), "1||||||");

    const QString wide = folder.designPath(QStringLiteral("宽"));
    folder.writeBytes(wide, SectionTestFolder::gbkLines({QStringLiteral("设计断面参数"),
                                                         QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12"),
                                                         QStringLiteral("断面定位参数")}));
    const EditorRowsRead tooWide = readDesignSectionForEditor(wide);
    EXPECT_FALSE(tooWide.rows);
    EXPECT_TRUE(tooWide.error.contains(QStringLiteral("第2行"))) << tooWide.error.toStdString();
}

SectionGridRows outlineRows(const DxfDrawing& d, const std::vector<int>& picked) {
    return outlineFromDrawing(d, picked).rows;
}

TEST(OutlineFromDrawing, RowsInTheOrderPicked) {
    DxfDrawing d;
    DxfEntity text;
    text.kind = DxfEntityKind::Text;
    d.entities = {line(12.5, 3, -4.25, 0.1), text, arc(0, 0, 5, 0, 180), line(-5, 0, 5, 0)};
    EXPECT_EQ(joined(outlineRows(d, {0})), "1|12.5|3|-4.25|0.1||");
    EXPECT_EQ(joined(outlineRows(d, {2, 3})), "1|5|0|-5|0|0|0/2|-5|0|5|0||");
    // The text takes no row, whatever the caller passes; the two lines run on from (5, 0) through
    // (-5, 0) and (-4.25, 0.1), the ends that lie nearest to each other.
    EXPECT_EQ(joined(outlineRows(d, {3, 1, 0, 9, -1})), "1|5|0|-5|0||/2|-4.25|0.1|12.5|3||");
    EXPECT_TRUE(outlineRows(d, {}).empty());
}

TEST(OutlineFromDrawing, NumbersAsGeneralTextWithFifteenDigits) {
    DxfDrawing d;
    d.entities = {line(1.0 / 3, -0.0, 1e-7, 123456.78901234567), arc(-0.0, 2, 1, 90, 180)};
    EXPECT_EQ(joined(outlineRows(d, {0})), "1|0.333333333333333|0|1E-07|123456.789012346||");
    EXPECT_EQ(joined(outlineRows(d, {1})), "1|0|3|-1|2|0|2");
}

namespace {

// A tunnel outline: floor, right wall, crown (an arc about (0, 2) of radius 5 from 0 to 180 degrees),
// left wall. Bit i of `drawnBackwards` draws line i (floor, right wall, left wall) from its other end.
enum Element { Floor, RightWall, Crown, LeftWall };

DxfDrawing tunnel(int drawnBackwards) {
    const auto drawn = [&](int bit, DxfEntity e) {
        if (drawnBackwards & (1 << bit))
            std::swap(e.start, e.end);
        return e;
    };
    DxfDrawing d;
    d.entities = {drawn(0, line(-5, -1, 5, -1)), drawn(1, line(5, -1, 5, 2)), arc(0, 2, 5, 0, 180),
                  drawn(2, line(-5, 2, -5, -1))};
    return d;
}

// The outline counter-clockwise from each element, as the design-section file wants it.
const std::map<Element, const char*> kRunningOnFrom = {
    {Floor, "1|-5|-1|5|-1||/2|5|-1|5|2||/3|5|2|-5|2|0|2/4|-5|2|-5|-1||"},
    {RightWall, "1|5|-1|5|2||/2|5|2|-5|2|0|2/3|-5|2|-5|-1||/4|-5|-1|5|-1||"},
    {Crown, "1|5|2|-5|2|0|2/2|-5|2|-5|-1||/3|-5|-1|5|-1||/4|5|-1|5|2||"},
};

} // namespace

// Before, each line came in as it was drawn: a right wall drawn downwards made the outline jump
// from the floor's end to the crown's start and back.
TEST(OutlineFromDrawing, TheOutlineRunsOnWhicheverWayItsLinesWereDrawn) {
    const struct {
        const char* name;
        std::vector<int> picks;
        Element firstRow;
        bool reversed;
    } cases[] = {
        {"counter-clockwise from the floor", {Floor, RightWall, Crown, LeftWall}, Floor, false},
        {"counter-clockwise from the right wall", {RightWall, Crown, LeftWall, Floor}, RightWall, false},
        {"counter-clockwise from the crown", {Crown, LeftWall, Floor, RightWall}, Crown, false},
        // Clockwise picks meet the crown at its end: the rows take them the other way round.
        {"clockwise from the floor", {Floor, LeftWall, Crown, RightWall}, RightWall, true},
        {"clockwise from the left wall", {LeftWall, Crown, RightWall, Floor}, Floor, true},
    };
    for (const auto& c : cases) {
        for (int backwards = 0; backwards < 8; ++backwards) {
            SCOPED_TRACE(std::string(c.name) + ", lines drawn backwards " + std::to_string(backwards));
            const DrawingOutline outline = outlineFromDrawing(tunnel(backwards), c.picks);
            EXPECT_EQ(joined(outline.rows), kRunningOnFrom.at(c.firstRow));
            EXPECT_EQ(outline.pickOrderReversed, c.reversed);
        }
    }
}

// Without arcs either way round is an outline: the picks keep their order, the lines run on.
TEST(OutlineFromDrawing, ALinesOnlyOutlinePickedClockwiseKeepsItsOrder) {
    DxfDrawing d;
    d.entities = {line(0, 0, 2, 0), line(0, 2, 0, 0), line(2, 2, 0, 2), line(2, 0, 2, 2)};
    const DrawingOutline outline = outlineFromDrawing(d, {0, 1, 2, 3});
    EXPECT_EQ(joined(outline.rows), "1|2|0|0|0||/2|0|0|0|2||/3|0|2|2|2||/4|2|2|2|0||");
    EXPECT_FALSE(outline.pickOrderReversed);
}

namespace {

// The design area of a closed outline of straight chords and arc segments, computed here apart from
// the loader: the shoelace sum over the hand-made corner list, plus R²(B - sin B)/2 per arc.
double shoelaceArea(const std::vector<DxfPoint>& corners) {
    double twice = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const DxfPoint& a = corners[i];
        const DxfPoint& b = corners[(i + 1) % corners.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

} // namespace

// The design area of the outline taken from a drawing, as the loader computes it from the saved
// file: the same whichever way the walls were drawn. Before, a right wall drawn downwards gave 54.270
// m² instead of 69.270 m², with the same picture and no warning.
TEST(OutlineFromDrawing, TheDesignAreaDoesNotDependOnHowTheLinesWereDrawn) {
    const double expected = shoelaceArea({{-5, -1}, {5, -1}, {5, 2}, {-5, 2}}) + 25 * M_PI / 2;
    for (int backwards = 0; backwards < 8; ++backwards) {
        SCOPED_TRACE(backwards);
        SectionTestFolder folder;
        const DrawingOutline outline =
            outlineFromDrawing(tunnel(backwards), {Floor, RightWall, Crown, LeftWall});
        ASSERT_EQ(saveDesignSectionFile(folder.designPath(QStringLiteral("隧道")), outline.rows,
                                        {row({"1", "0", "0", "0", "100", "0", "0"})}),
                  QString());
        folder.session.state.DMming = QStringLiteral("隧道");
        ScriptedPrompter prompter;
        ASSERT_EQ(LoadDesignSection(folder.session, prompter, ScaleSetting{}, {[] {}, [](const QString&) {}}),
                  DesignSectionLoad::Loaded);
        EXPECT_EQ(folder.session.state.str4.toText().toStdString(),
                  QString::number(expected, 'f', 3).toStdString());
    }
}

TEST(OutlineFromDrawing, GridRowCountIsNPlusOneButAtLeastThree) {
    const std::pair<int, int> cases[] = {{0, 3}, {1, 3}, {2, 3}, {3, 4}, {10, 11}};
    for (const auto& [elements, rows] : cases)
        EXPECT_EQ(outlineGridRowCount(elements), rows) << elements;
}
