// The section editor's work on a small analysed section (AnalysedSectionFixture): the point list,
// the value change, the deletion with its checks, cancel, and the tables' replacement.

#include "AnalysedSectionFixture.h"

#include "analysis/SectionEditing.h"
#include "analysis/SheetRedraw.h"
#include "state/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>

using namespace ostrel;
using namespace ostrel::test;

namespace {

// A section of `count` hand-placed points, labelled every point, as the editor finds it after the
// annotation command and a redraw; the editor opened on it.
struct EditedSection {
    Session session;
    AnnotationOptions options;
    SectionEditor editor{session};

    explicit EditedSection(int count) {
        fillAnalysedSection(session, count, 1);
        huituValues(session);
        options.Option9 = true;
        editor.open();
    }

    Table& annotations() { return session.tables.annotationList; }
    Table& drawing() { return session.tables.drawList; }
    Table& results() { return session.tables.resultTable; }
};

// The point of hand point i in drawing units.
QPointF drawn(int i) {
    return handPoint(i).point() * 10.0;
}

UniformDraw draws(std::deque<double> values) {
    auto queue = std::make_shared<std::deque<double>>(std::move(values));
    return [queue] {
        const double u = queue->front();
        queue->pop_front();
        return u;
    };
}

// Every kept cell of the three tables (annotationList and drawList columns 0..5, resultTable 0..10).
QStringList keptCells(const Session& s) {
    QStringList cells;
    const std::pair<const Table*, int> tables[] = {
        {&s.tables.annotationList, 5}, {&s.tables.drawList, 5}, {&s.tables.resultTable, 10}};
    for (const auto& [table, lastColumn] : tables)
        for (int r = 1; r <= table->lastRow(); ++r)
            for (int c = 0; c <= lastColumn; ++c)
                cells << table->at(r, c).toText();
    return cells;
}

void expectLine(const Table& drawList, int row, QPointF from, QPointF to) {
    EXPECT_EQ(drawList.at(row, 0).toText(), "line") << row;
    EXPECT_NEAR(drawList.at(row, 1).toNumber(), from.x(), 1e-9) << row;
    EXPECT_NEAR(drawList.at(row, 2).toNumber(), from.y(), 1e-9) << row;
    EXPECT_NEAR(drawList.at(row, 3).toNumber(), to.x(), 1e-9) << row;
    EXPECT_NEAR(drawList.at(row, 4).toNumber(), to.y(), 1e-9) << row;
}

void expectTitles(const Table& drawList, int strRow) {
    EXPECT_EQ(drawList.at(strRow, 0).toText(), "str");
    EXPECT_EQ(drawList.at(strRow, 6).toText(), "测试隧道工程");
    EXPECT_EQ(drawList.at(strRow, 7).toText(), "K0+345.650");
    EXPECT_EQ(drawList.at(strRow, 8).toText(), "A型断面");
    EXPECT_EQ(drawList.at(strRow, 9).toText(), "IV");
}

} // namespace

TEST(SectionEditorList, RowsCarryTheNumberAndTheValueInTheCoordinatePattern) {
    EditedSection s(12);
    const QStringList rows = pointListRows(s.session);
    ASSERT_EQ(rows.size(), 13);
    EXPECT_EQ(rows[0], "序号    标注值");
    EXPECT_EQ(rows[1], "001     0.100");
    EXPECT_EQ(rows[5], "005     -0.050");
    EXPECT_EQ(rows[12], "012     0.080");
    EXPECT_EQ(pointListRow(1234, 0.5, s.session.state), "1234     0.500");

    const PointListEntry entry = readPointListRow(rows[5]);
    EXPECT_EQ(entry.number, "005");
    EXPECT_EQ(entry.value, "-0.050");
    EXPECT_EQ(readPointListRow("1234     0.500").number, "1234");
}

TEST(SectionEditorValues, OnePointMovesAlongItsNormalToTheNewValue) {
    EditedSection s(12);
    // Point 8 lies on the crown at 90°: foot (0, 6) m, value -0.10, so at (0, 5.9) m.
    const EditOutcome outcome = s.editor.changeValues(s.options, {"8", "0.15", "", ""}, {});
    ASSERT_TRUE(outcome.done);
    EXPECT_NEAR(s.annotations().at(15, 1).toNumber(), 0.0, 1e-9);
    EXPECT_NEAR(s.annotations().at(15, 2).toNumber(), 61.5, 1e-9);
    EXPECT_DOUBLE_EQ(s.annotations().at(15, 3).toNumber(), 0.15);
    EXPECT_NEAR(s.annotations().at(16, 3).toNumber(), 0.0, 1e-9);
    EXPECT_NEAR(s.annotations().at(16, 4).toNumber(), 61.5, 1e-9);
    EXPECT_EQ(s.results().at(8, 1).toText(), "0.150");
    EXPECT_EQ(s.results().at(8, 6).toText(), "5.150"); // design radius 5 + 0.15
    EXPECT_EQ(pointListRows(s.session)[8], "008     0.150");

    // The outline: point 8's circle, the lines from 7 to 8 and from 8 to 9, the closing line from
    // point 12 to point 1 and the "str" row after it with the sheet's titles.
    const QPointF p8(0.0, 61.5);
    EXPECT_EQ(s.drawing().at(15, 0).toText(), "circle");
    EXPECT_NEAR(s.drawing().at(15, 2).toNumber(), 61.5, 1e-9);
    expectLine(s.drawing(), 14, drawn(7), p8);
    expectLine(s.drawing(), 16, p8, drawn(9));
    expectLine(s.drawing(), 24, drawn(12), drawn(1));
    expectTitles(s.drawing(), 25);
    // The other values keep their texts' numbers, now in the FIXT pattern.
    EXPECT_EQ(s.results().at(1, 1).toText(), "0.100");
    // The labels follow.
    EXPECT_DOUBLE_EQ(s.session.tables.shownAnnotations.at(15, 3).toNumber(), 0.15);
}

TEST(SectionEditorValues, AnUnderExcavationPointStaysOnItsSideWhateverItsStoredNormal) {
    // Point 3 lies 0.08 m inside the floor (foot (2.5, -3), point (2.5, -2.92)). Its stored normal
    // angle points inwards here, as the analysis stores it for a foot at an element's end.
    EditedSection s(12);
    s.annotations().at(6, 5) = 3.14159265358979 / 2;
    ASSERT_TRUE(s.editor.changeValues(s.options, {"3", "-0.2", "", ""}, {}).done);
    EXPECT_NEAR(s.annotations().at(5, 1).toNumber(), 25.0, 1e-9);
    EXPECT_NEAR(s.annotations().at(5, 2).toNumber(), -28.0, 1e-9); // 0.2 m inside, not outside
    ASSERT_TRUE(s.editor.changeValues(s.options, {"3", "0.1", "", ""}, {}).done);
    EXPECT_NEAR(s.annotations().at(5, 2).toNumber(), -31.0, 1e-9); // and 0.1 m outside
}

TEST(SectionEditorValues, AnOffsetAndARandomErrorGiveEveryPointItsOwnAmount) {
    EditedSection s(4);
    // Offset 0.05, random error 0.02: e = 0.05 + 0.02·(2u) - 0.02 for the draws u of each point.
    const EditOutcome outcome =
        s.editor.changeValues(s.options, {"", "", "0.05", "0.02"}, draws({0.0, 0.25, 0.5, 0.75}));
    ASSERT_TRUE(outcome.done);
    const double before[] = {0.10, 0.02, -0.08, 0.15};
    const double error[] = {-0.02, -0.01, 0.0, 0.01};
    for (int i = 1; i <= 4; ++i) {
        const double expected = before[i - 1] + 0.05 + error[i - 1];
        EXPECT_NEAR(s.annotations().at(2 * i - 1, 3).toNumber(), expected, 1e-7) << i;
        EXPECT_EQ(s.results().at(i, 1).toText(), formatPattern(expected, u"0.000")) << i;
        // The point lies at that distance from its foot.
        const HandPoint h = handPoint(i);
        const double dx = s.annotations().at(2 * i - 1, 1).toNumber() / 10 - h.foot.x();
        const double dy = s.annotations().at(2 * i - 1, 2).toNumber() / 10 - h.foot.y();
        EXPECT_NEAR(std::hypot(dx, dy), std::fabs(expected), 1e-7) << i;
    }
}

TEST(SectionEditorValues, OnePointAndAnOffsetInOneCommandAddUp) {
    EditedSection s(4);
    ASSERT_TRUE(s.editor.changeValues(s.options, {"2", "0.1", "0.05", ""}, draws({0.5, 0.5, 0.5, 0.5})).done);
    EXPECT_NEAR(s.annotations().at(3, 3).toNumber(), 0.15, 1e-12);
    EXPECT_EQ(pointListRows(s.session)[2], "002     0.150");
}

TEST(SectionEditorValues, APointNumberOrValueThatIsNotOneIsRefusedBeforeAnyChange) {
    struct Case {
        ValueChangeInput input;
        const char* text;
        const char* box; // the box that gets the focus back
    };
    const Case cases[] = {
        {{"13", "0.1", "", ""}, "点号错误,无此点号!", "Text1"},
        {{"0", "0.1", "", ""}, "点号错误,无此点号!", "Text1"},
        {{"2.5", "0.1", "", ""}, "点号错误,无此点号!", "Text1"},
        {{"-1", "0.1", "", ""}, "点号错误,无此点号!", "Text1"},
        {{"abc", "0.1", "", ""}, "点号错误,无此点号!", "Text1"},
        // The number rule of every box names a number with text after it and a value that is not
        // finite in its own words ("不是数字!" before); a text without a number keeps the editor's.
        {{"3", "0.1x", "", ""}, "标注值“0.1x”不是一个数（数后多出“x”），未计算", "Text2"},
        {{"3", "nan", "", ""}, "标注值“nan”不是有限的数，未计算", "Text2"},
        {{"3", "1.#J", "", ""}, "标注值“1.#J”不是有限的数，未计算", "Text2"},
        {{"", "", "0,5", ""}, "标注加减“0,5”不是一个数（数后多出“,5”），未计算", "Text3"},
        {{"", "", "x", ""}, "标注加减“x”不是数字!", "Text3"},
        {{"", "", "", ","}, "随机误差“,”不是数字!", "Text6"},
        // A number beyond the bound moved every point 1e308 off the sheet.
        {{"3", "1e308", "", ""}, "标注值“1e308”超出可用的范围（绝对值不大于100000000），未计算", "Text2"},
        {{"", "", "-1e9", ""}, "标注加减“-1e9”超出可用的范围（绝对值不大于100000000），未计算", "Text3"},
        {{"", "", "", "1e200"}, "随机误差“1e200”超出可用的范围（绝对值不大于100000000），未计算", "Text6"},
    };
    for (const Case& c : cases) {
        EditedSection s(12);
        const QStringList before = keptCells(s.session);
        const EditOutcome outcome = s.editor.changeValues(s.options, c.input, draws({0.5}));
        EXPECT_FALSE(outcome.done) << c.text;
        EXPECT_EQ(outcome.refusal.text, QString::fromUtf8(c.text));
        EXPECT_EQ(outcome.refusal.box, QString::fromUtf8(c.box)) << c.text;
        EXPECT_EQ(keptCells(s.session), before) << c.text;
    }
}

TEST(SectionEditorDeletion, TheChecksRefuseInTheirOrder) {
    struct Case {
        int points;
        const char* start;
        const char* end;
        const char* text;
        const char* box; // the box that gets the focus back; none for a section too small
    };
    const Case cases[] = {
        {10, "5", "3", "终点序号小于起点序号!", "Text5"},
        {6, "7", "", "起点序号错误,无此序号!", "Text4"},
        {6, "2", "7", "终点序号错误,无此序号!", "Text5"},
        {6, "0", "", "起点序号错误,无此序号!", "Text4"},
        {6, "2.5", "", "起点序号错误,无此序号!", "Text4"},
        {6, "2", "0", "终点序号错误,无此序号!", "Text5"},
        {6, "x", "", "起点序号错误,无此序号!", "Text4"},
        {3, "1", "", "断面点少于三点,无法删除!", ""},
        {12, "13", "2", "终点序号小于起点序号!", "Text5"},
        // A deletion that would leave fewer than three points, named at the box that asks too much.
        {26, "1", "26", "删除后断面点少于三点,无法删除! 本断面共26点,最多可删除23点.", "Text5"},
        {26, "3", "26", "删除后断面点少于三点,无法删除! 本断面共26点,最多可删除23点.", "Text5"},
        {4, "2", "3", "删除后断面点少于三点,无法删除! 本断面共4点,最多可删除1点.", "Text5"},
    };
    for (const Case& c : cases) {
        EditedSection s(c.points);
        const QStringList before = keptCells(s.session);
        const EditOutcome outcome = s.editor.deletePoints(s.options, c.start, c.end);
        EXPECT_FALSE(outcome.done) << c.start << " " << c.end;
        EXPECT_EQ(outcome.refusal.text, QString::fromUtf8(c.text)) << c.start << " " << c.end;
        EXPECT_EQ(outcome.refusal.title, "序号错误");
        EXPECT_EQ(outcome.refusal.box, QString::fromUtf8(c.box)) << c.start << " " << c.end;
        EXPECT_EQ(keptCells(s.session), before);
    }
}

TEST(SectionEditorDeletion, DeletingAPointInsideJoinsItsNeighboursAndRenumbers) {
    EditedSection s(10);
    ASSERT_TRUE(s.editor.deletePoints(s.options, "4", "4").done);
    const QStringList rows = pointListRows(s.session);
    ASSERT_EQ(rows.size(), 10);
    EXPECT_EQ(rows[4], "004     -0.050"); // the former point 5
    EXPECT_EQ(rows[9], "009     0.050");  // the former point 10
    EXPECT_EQ(s.results().at(4, 5).toText(), "4");
    EXPECT_EQ(s.results().at(4, 1).toText(), "-0.050");
    EXPECT_EQ(s.results().at(9, 5).toText(), "9");
    EXPECT_TRUE(s.results().at(10, 1).isEmpty());
    expectLine(s.drawing(), 6, drawn(3), drawn(5));
    // The closing line of the analysis (point 1 to the last point) stays, two rows higher.
    expectLine(s.drawing(), 18, drawn(1), drawn(10));
    expectTitles(s.drawing(), 19);
    EXPECT_TRUE(s.drawing().at(21, 0).isEmpty());
    EXPECT_TRUE(s.drawing().at(21, 6).isEmpty()); // no title cells left behind
}

TEST(SectionEditorDeletion, DeletingTheLastPointClosesTheOutlineToTheFirst) {
    EditedSection s(10);
    ASSERT_TRUE(s.editor.deletePoints(s.options, "10", "").done);
    expectLine(s.drawing(), 18, drawn(9), drawn(1));
    expectTitles(s.drawing(), 19);
    EXPECT_EQ(pointListRows(s.session).size(), 10);
}

TEST(SectionEditorDeletion, DeletingTheFirstPointRewritesTheClosingLine) {
    EditedSection s(10);
    ASSERT_TRUE(s.editor.deletePoints(s.options, "1", "").done);
    // Nine points, the former 2 to 10: the closing line runs from the new last to the new first.
    expectLine(s.drawing(), 18, drawn(10), drawn(2));
    expectLine(s.drawing(), 2, drawn(2), drawn(3));
    expectTitles(s.drawing(), 19);
    EXPECT_EQ(s.results().at(1, 5).toText(), "1");
    EXPECT_EQ(s.results().at(1, 1).toText(), "0.020");
}

TEST(SectionEditorDeletion, ARangeGoesAndTheLineRunsOverTheGap) {
    EditedSection s(10);
    ASSERT_TRUE(s.editor.deletePoints(s.options, "2", "4").done);
    const QStringList rows = pointListRows(s.session);
    ASSERT_EQ(rows.size(), 8);
    EXPECT_EQ(rows[2], "002     -0.050");
    expectLine(s.drawing(), 2, drawn(1), drawn(5));
    expectTitles(s.drawing(), 15);
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(s.results().at(i, 5).toText(), QString::number(i));
}

// A section keeps three points: as many as leave three may go, in one range or one by one, and the
// next is refused. Before, a range could take every point and leave a sheet without an outline.
TEST(SectionEditorDeletion, ASectionKeepsThreePoints) {
    EditedSection s(26);
    ASSERT_TRUE(s.editor.deletePoints(s.options, "2", "24").done);
    EXPECT_EQ(pointListRows(s.session).size(), 4); // the heading and three points
    const QStringList kept = keptCells(s.session);
    const EditOutcome refused = s.editor.deletePoints(s.options, "2", "");
    EXPECT_FALSE(refused.done);
    EXPECT_EQ(refused.refusal.text, "断面点少于三点,无法删除!");
    EXPECT_EQ(keptCells(s.session), kept);

    EditedSection single(4);
    ASSERT_TRUE(single.editor.deletePoints(single.options, "4", "").done);
    EXPECT_EQ(pointListRows(single.session).size(), 4);
}

TEST(SectionEditorDeletion, AnEmptyStartDeletesNothing) {
    EditedSection s(10);
    const QStringList before = keptCells(s.session);
    EXPECT_TRUE(s.editor.deletePoints(s.options, "", "3").done);
    EXPECT_EQ(keptCells(s.session), before);
}

TEST(SectionEditorCancel, CancelRestoresTheOpeningAgainAndAgain) {
    EditedSection s(12);
    const QStringList opening = keptCells(s.session);
    const QStringList openingList = pointListRows(s.session);

    ASSERT_TRUE(s.editor.changeValues(s.options, {"3", "0.4", "", ""}, {}).done);
    ASSERT_TRUE(s.editor.deletePoints(s.options, "5", "6").done);
    huituValues(s.session);
    s.editor.cancel(s.options);
    EXPECT_EQ(keptCells(s.session), opening);
    EXPECT_EQ(pointListRows(s.session), openingList);
    expectTitles(s.drawing(), 25);
    EXPECT_TRUE(s.drawing().at(21, 6).isEmpty()); // the str row's titles are not left in a point's row
    // Every label is back, with its point number.
    const Table& shown = s.session.tables.shownAnnotations;
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(shown.at(2 * k - 1, 4).toNumber(), k);

    ASSERT_TRUE(s.editor.changeValues(s.options, {"", "", "0.1", ""}, {}).done);
    s.editor.cancel(s.options);
    EXPECT_EQ(keptCells(s.session), opening);
}

TEST(SectionEditorTables, ReplacedTablesAreNoLongerTheEditorsOwn) {
    EditedSection s(6);
    EXPECT_TRUE(s.editor.tablesCurrent());
    ASSERT_TRUE(s.editor.deletePoints(s.options, "2", "").done);
    EXPECT_TRUE(s.editor.tablesCurrent());      // its own edits keep them
    s.session.tables.resultTable.redim(20, 10); // a measured section located, say
    EXPECT_FALSE(s.editor.tablesCurrent());
}

TEST(SectionEditorShift, BoxesHoldMetresAndTheVariablesTenthsOfAMetre) {
    EXPECT_EQ(shiftBoxText(Value(15)), "1.5");
    EXPECT_EQ(shiftBoxText(Value(-3)), "-0.3");
    EXPECT_EQ(shiftBoxText(Value()), "0");
    EXPECT_DOUBLE_EQ(shiftFromBox("1.5"), 15);
    EXPECT_DOUBLE_EQ(shiftFromBox("-0.3"), -3);
    EXPECT_DOUBLE_EQ(shiftFromBox(""), 0);
    EXPECT_DOUBLE_EQ(shiftFromBox("abc"), 0);
}
