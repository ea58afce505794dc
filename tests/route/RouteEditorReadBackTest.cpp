// The route editor's check that the file it writes reads back as the rows its grids hold: the cell
// that would not is named by block, row and column; the rows of a file that passes read back as saved.

#include "route/RouteEditorReadBack.h"
#include "route/RouteEditorRows.h"
#include "route/RouteFileWriter.h"
#include "state/KeyedGridRows.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ostrel;

namespace {

RouteEditorTexts intersectionRoute() {
    RouteEditorTexts t;
    t.TextJiao = QStringLiteral("1000");
    t.GridJiao = {{"1", "QD", "1000", "2000", "0", "0", "0"},
                  {"2", "JD1", "1500", "2300", "40", "500", "40"},
                  {"3", "ZD", "2100", "2350", "0", "0", "0"}};
    t.GridShu = {{"1", "0", "100", "0"}, {"2", "800", "104", "0"}};
    t.GridCho = {{"1", "0", "-2", "-2", "0"}, {"2", "800", "-2", "-2", "0"}};
    return t;
}

RouteEditorTexts elementRoute() {
    RouteEditorTexts t;
    t.TextJi = QStringLiteral("0");
    t.TextA = QStringLiteral("45");
    t.TextX = QStringLiteral("1000");
    t.TextY = QStringLiteral("2000");
    t.GridJi = {{"1", "0", "100", "0", "0", "0", "45", "1000", "2000"}};
    t.GridShu = {{"1", "0", "100", "0"}};
    t.GridCho = {{"1", "0", "-2", "-2", "0"}};
    return t;
}

struct Case {
    const char* what;
    bool intersection;
    std::function<void(RouteEditorTexts&)> change;
    QString fault; // empty: the file reads back
};

// The rows the save writes (key filled) as the editor's reader gives them back: without the empty
// cells that end them.
GridTexts writtenRows(const GridTexts& rows) {
    GridTexts shown;
    for (QStringList row : rowsWithKey(rows)) {
        while (!row.isEmpty() && row.back().isEmpty())
            row.removeLast();
        shown.push_back(row);
    }
    return shown;
}

} // namespace

TEST(RouteEditorReadBack, NamesTheCellThatWouldNotReadBack) {
    const Case cases[] = {
        {"every cell reads back", true, [](RouteEditorTexts&) {}, ""},
        {"END as a point name is a name", true, [](RouteEditorTexts& t) { t.GridJiao[1][1] = "END"; }, ""},
        {"a method title in 序号 is a row number", true,
         [](RouteEditorTexts& t) { t.GridCho[1][0] = "交点法平曲线参数"; }, ""},
        {"END in 序号 of a grade point", true, [](RouteEditorTexts& t) { t.GridShu[1][0] = "END"; },
         "竖曲线参数第2行“序号”：“END”是线路参数文件的块标题，读入时会被当作块标题，不能保存。"},
        // The reader finds a marker with blanks around it and in any letter case.
        {"end in small letters in 序号", true, [](RouteEditorTexts& t) { t.GridShu[1][0] = "end"; },
         "竖曲线参数第2行“序号”：“end”是线路参数文件的块标题，读入时会被当作块标题，不能保存。"},
        {"a block title with blanks in 序号", true,
         [](RouteEditorTexts& t) { t.GridCho[1][0] = " 超高参数 "; },
         "超高参数第2行“序号”：“ 超高参数 ”是线路参数文件的块标题，读入时会被当作块标题，不能保存。"},
        {"a block title in 序号 of a point", true,
         [](RouteEditorTexts& t) { t.GridJiao[2][0] = "竖曲线参数"; },
         "交点法平曲线参数第3行“序号”：“竖曲线参数”是线路参数文件的块标题，读入时会被当作块标题，"
         "不能保存。"},
        {"a block title in 序号 of a change point", true,
         [](RouteEditorTexts& t) { t.GridCho[0][0] = "超高参数"; },
         "超高参数第1行“序号”：“超高参数”是线路参数文件的块标题，读入时会被当作块标题，不能保存。"},
        {"a character GBK cannot hold", true, [](RouteEditorTexts& t) { t.GridJiao[1][1] = "JDß"; },
         "交点法平曲线参数第2行“交点名”：字符“ß”（U+00DF）不能以GBK编码保存，不能保存。"},
        {"a comma in a start value", true, [](RouteEditorTexts& t) { t.TextJiao = "10,00"; },
         "交点法平曲线参数“线路起点桩号”：含有逗号，不能保存。"},
        {"a line end in a cell", true, [](RouteEditorTexts& t) { t.GridCho[1][4] = "1\n2"; },
         "超高参数第2行“中分带宽(m)”：含有换行，不能保存。"},
        {"a row without key is not written", true,
         [](RouteEditorTexts& t) {
             t.GridShu.push_back({"END", "", "", ""});
         },
         ""},
        {"the other method's grid is not written", true,
         [](RouteEditorTexts& t) {
             t.GridJi = {{"END", "ß"}};
         },
         ""},
        {"an element start value", false, [](RouteEditorTexts& t) { t.TextA = "45°"; }, ""},
        {"an element start value GBK cannot hold", false, [](RouteEditorTexts& t) { t.TextY = "2000²"; },
         "线元法平曲线参数“起点Y(m)”：字符“²”（U+00B2）不能以GBK编码保存，不能保存。"},
        {"END in 序号 of an element", false, [](RouteEditorTexts& t) { t.GridJi[0][0] = "END"; },
         "线元法平曲线参数第1行“序号”：“END”是线路参数文件的块标题，读入时会被当作块标题，不能保存。"},
    };
    for (const Case& c : cases) {
        RouteEditorTexts texts = c.intersection ? intersectionRoute() : elementRoute();
        c.change(texts);
        EXPECT_EQ(readBackCellFault(texts, c.intersection), c.fault) << c.what;
        if (!c.fault.isEmpty())
            continue;
        // What passes is written and read back as the grids hold it.
        if (!c.intersection)
            texts.GridJiao.clear();
        const RouteEditorRows back = routeEditorRowsOfLines(routeFileLines(texts));
        EXPECT_EQ(back.horizontal, writtenRows(c.intersection ? texts.GridJiao : texts.GridJi)) << c.what;
        ASSERT_TRUE(back.vertical && back.superelevation) << c.what;
        EXPECT_EQ(*back.vertical, writtenRows(texts.GridShu)) << c.what;
        EXPECT_EQ(*back.superelevation, writtenRows(texts.GridCho)) << c.what;
    }
}

// A block title in 序号 is no idle worry: written as it stands, the file reads back other rows (the
// vertical curves start at the last "竖曲线参数", here a change point).
TEST(RouteEditorReadBack, ABlockTitleAsRowNumberMovesTheBlockOnReading) {
    RouteEditorTexts texts = intersectionRoute();
    texts.GridCho[1][0] = "竖曲线参数";
    EXPECT_FALSE(readBackCellFault(texts, true).isEmpty());
    const RouteEditorRows back = routeEditorRowsOfLines(routeFileLines(texts));
    ASSERT_TRUE(back.vertical);
    EXPECT_NE(*back.vertical, writtenRows(texts.GridShu));
}
