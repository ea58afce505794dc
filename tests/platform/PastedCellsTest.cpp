// The reading of a spreadsheet's clipboard text into the cells of a block: tabs between cells, line
// ends between rows, and cells in double quotes read whole as the spreadsheet wrote them.

#include "platform/PastedCells.h"

#include <gtest/gtest.h>

#include <vector>

namespace ostrel {
namespace {

using Block = std::vector<QStringList>;

struct Case {
    const char* what;
    QString clipboard;
    Block cells;
};

TEST(PastedCells, ReadsTheBlockAsTheSpreadsheetWroteIt) {
    const Case cases[] = {
        {"one cell", "12.5", {{"12.5"}}},
        {"nothing", "", {{""}}},
        {"a row", "a\tb\tc\r\n", {{"a", "b", "c"}}},
        {"LF and CR line ends, a short row", "a\tb\nc\rd\te", {{"a", "b"}, {"c"}, {"d", "e"}}},
        {"empty lines at the end make no row", "a\tb\r\n\r\n\n", {{"a", "b"}}},
        {"an empty line inside stays a row", "a\n\nb", {{"a"}, {""}, {"b"}}},
        {"an empty last cell", "a\t\r\n", {{"a", ""}}},
        // A cell holding a tab or a line end comes in quotes: it stays one cell, the cells after it
        // keep their places.
        {"a quoted tab", "\"5\t6\"\t7", {{"5\t6", "7"}}},
        {"a quoted line end inside a row", "12639.000\t\"4\n5\"\t-4\t0", {{"12639.000", "4\n5", "-4", "0"}}},
        {"a quoted CR LF, then the next row", "\"1\r\n2\"\tx\r\ny\r\n", {{"1\r\n2", "x"}, {"y"}}},
        {"a quoted cell alone", "\"1\n2\"", {{"1\n2"}}},
        {"a doubled quote is one quote", "\"say \"\"hi\"\"\t!\"\tb", {{"say \"hi\"\t!", "b"}}},
        {"an empty quoted cell", "\"\"\tb", {{"", "b"}}},
        {"a quoted cell of only a quote", "\"\"\"\"\tb", {{"\"", "b"}}},
        {"a quoted line end at the very end stays in its cell", "a\t\"b\n\"\n", {{"a", "b\n"}}},
        // A quote that does not start a cell, or is not closed where the cell ends, is text: it never
        // takes the cells after it.
        {"a quote inside a cell", "5\"\t6", {{"5\"", "6"}}},
        {"an unbalanced quote", "\"5\t6\n7\t8", {{"\"5", "6"}, {"7", "8"}}},
        {"a quote closed before the cell ends", "\"ab\"c\td", {{"\"ab\"c", "d"}}},
        {"an unbalanced quote at the end", "a\t\"", {{"a", "\""}}},
        {"a quote closed in a later row", "\"a\tb\nc\"d\te", {{"\"a", "b"}, {"c\"d", "e"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pastedCells(c.clipboard), c.cells) << c.what;
}

TEST(PastedCells, WidthIsThatOfTheWidestRow) {
    EXPECT_EQ(pastedWidth(pastedCells("a\nb\tc\td\ne\tf")), 3);
    EXPECT_EQ(pastedWidth(pastedCells("\"a\tb\"\tc")), 2);
}

} // namespace
} // namespace ostrel
