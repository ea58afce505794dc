#include "state/Table.h"
#include "state/Value.h"

#include <gtest/gtest.h>

using namespace ostrel;

TEST(Value, NothingAndEmptyTextAreBothUnset) {
    const Value nothing;
    const Value emptyText(QString(""));
    for (const Value* v : {&nothing, &emptyText}) {
        EXPECT_TRUE(v->isEmpty());
        EXPECT_FALSE(v->isSet());
        EXPECT_TRUE(*v == "");
        EXPECT_EQ(v->toNumber(), 0.0);
    }
}

TEST(Value, KindsTurnIntoNumbersAndTexts) {
    EXPECT_EQ(Value(true).toNumber(), -1.0);
    EXPECT_EQ(Value(false).toNumber(), 0.0);
    EXPECT_EQ(Value(true).toText(), "True");
    EXPECT_EQ(Value("12.5m").toNumber(), 12.5);
    EXPECT_EQ(Value(12.5).toText(), "12.5");
    EXPECT_EQ(Value(3).toText(), "3");
    EXPECT_TRUE(Value(0).isSet()) << "a stored 0 is a value, not nothing";
    EXPECT_TRUE(Value("0").isSet());
    EXPECT_TRUE(Value(false).isSet());
}

TEST(Table, RedimSizesByUpperBoundsAndEmptiesEveryCell) {
    Table t("t");
    EXPECT_FALSE(t.hasCells());
    EXPECT_THROW(t.at(0, 0), TableIndexError);
    t.redim(25, 10);
    EXPECT_EQ(t.rowCount(), 26);
    EXPECT_EQ(t.columnCount(), 11);
    t.at(25, 10) = 4.5;
    EXPECT_EQ(t.at(25, 10).toNumber(), 4.5);
    t.redim(25, 10);
    EXPECT_TRUE(t.at(25, 10).isEmpty()) << "re-dimensioning empties the table";
}

TEST(Table, EveryAccessIsBoundsChecked) {
    Table t("resultTable");
    t.redim(2, 3);
    EXPECT_NO_THROW(t.at(2, 3));
    EXPECT_THROW(t.at(3, 0), TableIndexError);
    EXPECT_THROW(t.at(0, 4), TableIndexError);
    EXPECT_THROW(t.at(-1, 0), TableIndexError);
    try {
        t.at(7, 1);
    } catch (const TableIndexError& e) {
        EXPECT_NE(std::string(e.what()).find("resultTable"), std::string::npos);
    }
}

TEST(Table, ClearKeepsTheSizeAndListsHaveOneIndex) {
    Table t("pointStore");
    t.redim(50005, 13);
    t.at(50005, 13) = "x";
    t.clear();
    EXPECT_EQ(t.rowCount(), 50006);
    EXPECT_TRUE(t.at(50005, 13).isEmpty());

    Table list("distanceList");
    list.redimList(4);
    list.at(4) = 2.0;
    EXPECT_EQ(list.rowCount(), 5);
    EXPECT_THROW(list.at(5), TableIndexError);
}

// Memory grows with the rows that hold data: a huge size costs nothing until a row is written.
TEST(Table, RowsGetTheirCellsOnlyWhenWritten) {
    Table t("big");
    t.redim(2'000'000, 17);
    EXPECT_EQ(t.rowsWithCells(), 0);
    const Table& view = t;
    EXPECT_TRUE(view.at(1'999'999, 17).isEmpty()); // reading through const allocates nothing
    EXPECT_EQ(t.rowsWithCells(), 0);

    Value& early = t.at(1, 1);
    early = QStringLiteral("a");
    t.at(1'500'000, 2) = 5; // a later row: the earlier row's cells stay where they are
    early = QStringLiteral("b");
    EXPECT_EQ(view.at(1, 1).toText(), QStringLiteral("b"));
    EXPECT_EQ(t.rowsWithCells(), 2);

    Table copy = t; // a snapshot is deep
    t.at(1, 1) = QStringLiteral("c");
    EXPECT_EQ(copy.at(1, 1).toText(), QStringLiteral("b"));
    EXPECT_EQ(copy.at(1'500'000, 2).toNumber(), 5);
    EXPECT_EQ(copy.rowCount(), 2'000'001);

    t.clear();
    EXPECT_EQ(t.rowsWithCells(), 0);
    EXPECT_EQ(t.rowCount(), 2'000'001);
    EXPECT_TRUE(view.at(1'500'000, 2).isEmpty());
}

// Rows emptied by clear() or a re-dimensioning are used again for the next rows written: every cell
// of a reused row reads as nothing, whatever it held, and a table re-dimensioned to another width
// gets rows of that width.
TEST(Table, RowsUsedAgainAfterClearOrRedimStartEmpty) {
    Table t("pointStore");
    t.redim(9, 13);
    for (int r = 1; r <= 9; ++r)
        for (int c = 0; c <= 13; ++c)
            t.at(r, c) = c % 2 ? Value(QStringLiteral("text %1").arg(r)) : Value(r * 1.5);
    t.clear();
    EXPECT_EQ(t.rowsWithCells(), 0);
    for (int r = 0; r <= 9; ++r) {
        for (int c = 0; c <= 13; ++c)
            EXPECT_TRUE(t.at(r, c).holdsNothing()) << r << "," << c;
    }
    EXPECT_EQ(t.rowsWithCells(), 10);
    t.at(3, 13) = QStringLiteral("kept");
    t.at(4, 13) = 2.0;
    EXPECT_EQ(t.at(3, 13).toText(), QStringLiteral("kept")); // each row its own cells
    EXPECT_EQ(t.at(4, 13).toNumber(), 2.0);

    t.redim(20, 13); // the same width: the rows are emptied and kept
    EXPECT_EQ(t.rowsWithCells(), 0);
    EXPECT_TRUE(t.at(3, 13).holdsNothing());
    EXPECT_TRUE(t.at(20, 13).holdsNothing());

    t.at(5, 5) = QStringLiteral("x");
    t.redim(4, 30); // another width: rows of 31 cells
    for (int r = 0; r <= 4; ++r)
        for (int c = 0; c <= 30; ++c)
            EXPECT_TRUE(t.at(r, c).holdsNothing()) << r << "," << c;
    t.at(4, 30) = QStringLiteral("last");
    EXPECT_EQ(t.at(4, 30).toText(), QStringLiteral("last"));

    t.redim(-1, 5); // no cells at all
    EXPECT_FALSE(t.hasCells());
    t.redim(2, 2);
    EXPECT_TRUE(t.at(2, 2).holdsNothing());
    t.redim(-1, -1);
    EXPECT_EQ(t.rowsWithCells(), 0);
    EXPECT_THROW(t.at(0, 0), TableIndexError);
}
