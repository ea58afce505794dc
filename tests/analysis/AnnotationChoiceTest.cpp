// The annotation choice: the dialog's options and the rebuild of shownAnnotations.

#include "analysis/AnnotationChoice.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// annotationList of an analysed section of `points` points (bound 2·points + 10).
void fillAnnotationList(Session& session, int points) {
    // The list is bounded at 2 × points + 10 rows, so five points give 20 rows.
    Table& list = session.tables.annotationList;
    list.redim(2 * points + 10, 10);
    for (int i = 1; i <= points; ++i) {
        // The print row of point i holds x 10i, y 20i and value 0.1i. Line-row column c holds 100i
        // + c, so any copied row shows which point it came from.
        list.at(2 * i - 1, 0) = "print";
        list.at(2 * i - 1, 1) = 10.0 * i;
        list.at(2 * i - 1, 2) = 20.0 * i;
        list.at(2 * i - 1, 3) = 0.1 * i;
        list.at(2 * i, 0) = "line";
        for (int c = 1; c <= 5; ++c)
            list.at(2 * i, c) = i * 100.0 + c;
    }
}

// Reads column 4 of every odd row, the point number of each shown pair, including the number left
// on the empty pair that closes the list.
std::vector<int> labelledPoints(const Table& shown) {
    std::vector<int> points;
    for (int row = 1; row <= shown.lastRow(); row += 2)
        if (shown.at(row, 4).isSet())
            points.push_back(static_cast<int>(shown.at(row, 4).toNumber()));
    return points;
}

// With five points, interval 2 shows points 1, 3 and 5, and the empty pair carries 7. Interval 6
// shows only point 1.
TEST(AnnotationChoice, IntervalsPickEveryNthPointAndEndWithTheEmptyPair) {
    struct Case {
        const char* label1;
        std::vector<int> points; // the last one is the empty pair
        int JG;
    };
    const Case cases[] = {
        {"1", {1, 2, 3, 4, 5, 6}, 1},
        {"2", {1, 3, 5, 7}, 2},
        {"3", {1, 4, 7}, 3},
        {"6", {1, 7}, 6},
        {"", {1, 2, 3, 4, 5, 6}, 1}, // never a step of 0
        {"9", {1, 7}, 6},            // brought into the dialog's range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label1);
        Session session;
        fillAnnotationList(session, 5);
        AnnotationOptions options;
        options.Label1 = c.label1;
        BIAO_Click(session, options, {});
        const Table& shown = session.tables.shownAnnotations;
        EXPECT_EQ(shown.lastRow(), 20);
        EXPECT_EQ(labelledPoints(shown), c.points);
        EXPECT_EQ(session.state.JG.toNumber(), c.JG);
        // For {1, 3, 5, 7} the empty pair is rows 7 and 8: their column 0 is empty, and row 9 has
        // no point number, so nothing follows it.
        const int emptyPair = 2 * static_cast<int>(c.points.size()) - 1;
        EXPECT_TRUE(shown.at(emptyPair, 0).isEmpty());
        EXPECT_TRUE(shown.at(emptyPair + 1, 0).isEmpty());
        EXPECT_TRUE(shown.at(emptyPair + 2, 4).isEmpty());
    }
}

// With interval 2 the second shown pair (rows 3 and 4) is point 3, copied from annotationList rows
// 5 and 6. That gives x = 30 and line columns 301 to 305.
TEST(AnnotationChoice, RowsAreCopiedFromTheAnnotationList) {
    Session session;
    fillAnnotationList(session, 5);
    AnnotationOptions options;
    options.Label1 = "2";
    rebuildShownAnnotations(session, options);
    const Table& shown = session.tables.shownAnnotations;
    // Second labelled point is point 3: annotationList rows 5 and 6.
    EXPECT_EQ(shown.at(3, 0).toText(), "print");
    EXPECT_EQ(shown.at(3, 1).toNumber(), 30.0);
    EXPECT_EQ(shown.at(3, 3).toNumber(), session.tables.annotationList.at(5, 3).toNumber());
    EXPECT_EQ(shown.at(4, 0).toText(), "line");
    for (int c = 1; c <= 5; ++c)
        EXPECT_EQ(shown.at(4, c).toNumber(), 300.0 + c);
}

TEST(AnnotationChoice, DialogLoadOkAndCancel) {
    AnnotationOptions options;
    options.selectedInterval = 4;
    options.Label1 = "4";
    options.Option9 = true;
    // Loading returns the labels to "1" and "7" and checks Option10, whatever interval, labels and
    // Option9 were set before.
    loadAnnotationDialog(options);
    EXPECT_EQ(options.Label1, "1");
    EXPECT_EQ(options.Label2, "7");
    EXPECT_TRUE(options.Option10());

    // The new selection is not taken by any OK, so the empty view shows no dialog and the loaded
    // labels decide: JG 1 and DC 7.
    options.selectedInterval = 3;
    options.selectedStyle = 8;
    // Cancel: the labels keep their texts and the command builds with them.
    Session session;
    fillAnnotationList(session, 5);
    BIAO_Click(session, options, {});
    EXPECT_EQ(session.state.JG.toNumber(), 1);
    EXPECT_EQ(session.state.DC.toNumber(), 7);
    // OK takes the options.
    takeAnnotationChoice(options);
    EXPECT_EQ(options.Label1, "3");
    EXPECT_EQ(options.Label2, "8");
}

// Calls are recorded in order: the sheet pane, then the dialog, whose choice of interval 2 and
// style 8 is taken, then the redraw.
TEST(AnnotationChoice, CommandShowsTheDialogThenRebuildsAndRedraws) {
    Session session;
    fillAnnotationList(session, 5);
    AnnotationOptions options;
    std::vector<QString> calls;
    AnnotationCommandView view;
    view.showSheetPane = [&] { calls.push_back("pane"); };
    view.showDialog = [&](AnnotationOptions& o) {
        calls.push_back("dialog");
        o.selectedInterval = 2;
        o.selectedStyle = 8;
        takeAnnotationChoice(o);
    };
    view.huitu = [&] {
        calls.push_back("huitu");
        EXPECT_EQ(session.state.JG.toNumber(), 2); // values are set before the redraw
    };
    BIAO_Click(session, options, view);
    EXPECT_EQ(calls, (std::vector<QString>{"pane", "dialog", "huitu"}));
    EXPECT_EQ(session.state.DC.toNumber(), 8);
    EXPECT_EQ(labelledPoints(session.tables.shownAnnotations), (std::vector<int>{1, 3, 5, 7}));
}

} // namespace
} // namespace ostrel
