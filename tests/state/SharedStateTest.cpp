/*
 * Checks what a new Session starts with: the shared state's numbers, patterns, unset names and
 * flags, and the shapes of the global tables before and after sizeStartTables. It also checks that
 * setDecimals rewrites the number patterns AAAA and BBBB.
 */
#include "state/Session.h"

#include <gtest/gtest.h>

using namespace ostrel;

TEST(SharedState, StartValues) {
    const Session session;
    const SharedState& s = session.state;
    EXPECT_EQ(s.FIXT.toNumber(), 3);
    EXPECT_EQ(s.AAAA.toText(), "0.000");
    EXPECT_EQ(s.BL.toNumber(), 100);
    EXPECT_EQ(s.HengYD.toNumber(), 0);
    EXPECT_EQ(s.ShuYD.toNumber(), 0);
    EXPECT_EQ(s.PI, 3.1415926535898);
    // The state holds the 14-decimal literal, not the double nearest to pi, and the two compare
    // unequal.
    EXPECT_NE(s.PI, 3.14159265358979323846) << "the literal, not the double nearest to pi";
    EXPECT_FALSE(s.XLming.isSet());
    EXPECT_FALSE(s.DMming.isSet());
    EXPECT_FALSE(s.shujuF.isSet());
    EXPECT_FALSE(s.YXZ);
    EXPECT_EQ(s.dw, 0);
}

TEST(SharedState, DecimalsSetThePattern) {
    SharedState s;
    // With 0 decimals AAAA keeps its point ("0."), while BBBB at 4 decimals is four zeros with no
    // point.
    s.setDecimals(0);
    EXPECT_EQ(s.AAAA.toText(), "0.");
    s.setDecimals(4);
    EXPECT_EQ(s.AAAA.toText(), "0.0000");
    EXPECT_EQ(s.BBBB.toText(), "0000");
}

TEST(GlobalTables, ShapesAtStartUp) {
    Session session;
    GlobalTables& t = session.tables;
    // The point store has its 50006 rows by 14 columns from construction; the result table gets
    // cells only once sizeStartTables runs.
    EXPECT_EQ(t.pointStore.rowCount(), 50006);
    EXPECT_EQ(t.pointStore.columnCount(), 14);
    EXPECT_FALSE(t.resultTable.hasCells());
    t.sizeStartTables();
    for (const Table* table :
         {&t.designDrawList, &t.drawList, &t.annotationList, &t.shownAnnotations, &t.resultTable}) {
        EXPECT_EQ(table->rowCount(), 26) << table->name();
        EXPECT_EQ(table->columnCount(), 11) << table->name();
    }
    EXPECT_FALSE(t.horizontalRows.hasCells()) << "every other table is sized by its owner";
}
