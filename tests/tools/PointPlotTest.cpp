// The point plot of forward result lines: which points are labelled, the polyline, the XY swap, the
// label lines at their offsets, and the drawing read back from DXF with ezdxf: clean, every point and
// label within the stored extents, the texts in a Chinese font.

#include "../output/DxfReadBack.h"

#include "platform/CadDrawing.h"
#include "platform/CadDrawingDxf.h"
#include "state/GlobalTables.h"
#include "tools/PointPlot.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// Ten forward result lines: X north 1000 + 10 j, Y east 2000 + j, elevation 50 + j, chainage
// 100 + 10 j, offset -3.5.
QStringList tenResultLines() {
    QStringList lines;
    for (int j = 1; j <= 10; ++j)
        lines << QStringLiteral("%1,%2.000,%3.000,%4.000,%5.000,-3.500")
                     .arg(j)
                     .arg(1000 + 10 * j)
                     .arg(2000 + j)
                     .arg(50 + j)
                     .arg(100 + 10 * j);
    return lines;
}

// The drawing written as a DXF file into `dir` and read back with ezdxf; not ok, with the error,
// when the file could not be written.
test::DxfReadBack writtenAndReadBack(const CadDrawing& cad, const QTemporaryDir& dir) {
    const QString path = QDir(dir.path()).filePath(QStringLiteral("plot.dxf"));
    const QString error = writeDxfFile(cad, path);
    if (!error.isEmpty()) {
        test::DxfReadBack failed;
        failed.error = error;
        return failed;
    }
    return test::readDxfBack(path);
}

std::vector<const CadEntity*> ofKind(const CadDrawing& cad, CadEntityKind kind) {
    std::vector<const CadEntity*> found;
    for (const CadEntity& e : cad.entities())
        if (e.kind == kind)
            found.push_back(&e);
    return found;
}

TEST(PointPlot, LabelledPointsFollowTheIntervalAndAlwaysTheLast) {
    EXPECT_EQ(labelledPoints(10, 2), (std::vector<int>{1, 3, 5, 7, 9, 10}));
    EXPECT_EQ(labelledPoints(9, 2), (std::vector<int>{1, 3, 5, 7, 9}));
    EXPECT_EQ(labelledPoints(10, 1).size(), 10u);
    EXPECT_TRUE(labelledPoints(10, kNoLabels).empty());
    EXPECT_EQ(labelledPoints(1, 5), (std::vector<int>{1}));
}

TEST(PointPlot, TextHeightRoundsHalfToEven) {
    EXPECT_EQ(plotTextHeight(QStringLiteral("1")), 1);
    EXPECT_EQ(plotTextHeight(QStringLiteral("1.5")), 2);
    EXPECT_EQ(plotTextHeight(QStringLiteral("2.5")), 2);
    EXPECT_EQ(plotTextHeight(QStringLiteral("0.5")), 0);
    EXPECT_EQ(plotTextHeight(QStringLiteral("abc")), 0);
}

TEST(PointPlot, TenPointsWithInterval2) {
    GlobalTables tables;
    const int plotted =
        fillPointTables(tables, tenResultLines() << QString()); // a saved result list ends with an empty line
    EXPECT_EQ(plotted, 10);
    PointPlotOptions options;
    options.interval = 2;
    CadDrawing cad;
    CADtu(tables.cadPointTable, plotted, cad, options);

    const auto points = ofKind(cad, CadEntityKind::Point);
    ASSERT_EQ(points.size(), 10u);
    // X and Y swapped: the drawing's x is the easting.
    EXPECT_EQ(points[0]->start, QPointF(2001, 1010));
    EXPECT_EQ(points[0]->color, 7);
    const auto polylines = ofKind(cad, CadEntityKind::Polyline);
    ASSERT_EQ(polylines.size(), 1u);
    EXPECT_EQ(polylines[0]->vertices.size(), 2u * 18u); // 18 vertices: every inner point twice
    EXPECT_EQ(polylines[0]->color, 5);

    const auto texts = ofKind(cad, CadEntityKind::Text);
    ASSERT_EQ(texts.size(), 12u); // points 1, 3, 5, 7, 9, 10: chainage and offset each
    // Point 1 at (2001, 1010), height 1: the chainage 0.5 below, the offset 1.7 below, 0.5 right.
    EXPECT_EQ(texts[0]->text, QStringLiteral("110.000"));
    EXPECT_EQ(texts[0]->start, QPointF(2001.5, 1009.5));
    EXPECT_EQ(texts[0]->color, 1);
    EXPECT_DOUBLE_EQ(texts[0]->height, 1.0);
    EXPECT_EQ(texts[1]->text, QStringLiteral("-3.500"));
    EXPECT_NEAR(texts[1]->start.y(), 1010 - 1.7, 1e-9);
    EXPECT_EQ(texts[1]->color, 2);
    EXPECT_EQ(texts.back()->text, QStringLiteral("-3.500")); // point 10's offset
    // The table is as it was: X in column 4 again.
    EXPECT_EQ(tables.cadPointTable.at(1, 4).toText(), QStringLiteral("1010.000"));
}

TEST(PointPlot, EveryLabelLineAt1Point2HeightsApart) {
    GlobalTables tables;
    const int plotted = fillPointTables(tables, tenResultLines().mid(0, 1));
    PointPlotOptions options;
    options.coordinates = options.elevation = true;
    options.swapXY = false;
    options.textHeight = 2;
    CadDrawing cad;
    CADtu(tables.cadPointTable, plotted, cad, options);
    const auto texts = ofKind(cad, CadEntityKind::Text);
    ASSERT_EQ(texts.size(), 5u);
    const double y = 2001;
    const double expected[] = {y - 0.5 * 2, y - 1.7 * 2, y - 2.9 * 2, y - 4.1 * 2, y - 5.3 * 2};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(texts[i]->start.y(), expected[i], 1e-9) << i;
    EXPECT_EQ(texts[2]->text, QStringLiteral("1010.000"));
    EXPECT_EQ(texts[4]->text, QStringLiteral("51.000"));
    EXPECT_TRUE(ofKind(cad, CadEntityKind::Polyline).empty()); // one point draws no polyline
}

TEST(PointPlot, TheListEndsAtTheFirstRowWithoutX) {
    GlobalTables tables;
    QStringList lines = tenResultLines();
    lines[2] = QStringLiteral("3,0,2003,53,130,-3.5");
    EXPECT_EQ(fillPointTables(tables, lines), 2);
    EXPECT_EQ(plottedPointCount(tables.cadPointTable), 2);
    EXPECT_EQ(fillPointTables(tables, {QStringLiteral("1,1010,2001,51,110,-3.5"), QString(),
                                       QStringLiteral("3,1030,2003,53,130,-3.5")}),
              1);
    EXPECT_EQ(plottedPointCount(tables.cadPointTable), 1);
}

// The lines a plot leaves out are told, never dropped silently; the blank last line of a result list
// file is no loss.
TEST(PointPlot, WhatThePlotLeavesOutIsTold) {
    const QString header = QStringLiteral("序号,      X坐标,      Y坐标,   Z坐标,       桩号");
    const QString point = QStringLiteral("1,1010,2001,51,110,-3.5");
    const struct {
        QStringList lines;
        QString leftOut;
    } cases[] = {
        {{point, point, QString()}, QString()},
        {{point, point}, QString()},
        {{point, QString(), QString(" "), point},
         QStringLiteral("第2行是空行，展点到此为止，其后有1行未展绘")},
        {{point, QStringLiteral("2,0,2002,52,120,-3.5"), point, point},
         QStringLiteral("第2行的X坐标为0或不是数字，展点到此为止，其后有3行未展绘")},
        // An X or Y that names nan or inf, or lies beyond the bound, ends the points like an X of 0,
        // and is named: an X of 1e308 was plotted, and the drawing's extents ran to 1e+308.
        {{point, QStringLiteral("2,1e308,2002,52,120,-3.5"), point},
         QStringLiteral(
             "第2行的X坐标“1e308”超出可用的范围（绝对值不大于100000000），展点到此为止，其后有2行未展绘")},
        {{point, point, QStringLiteral("3,1030,-inf,53,130,-3.5")},
         QStringLiteral("第3行的Y坐标“-inf”不是有限的数，展点到此为止，其后有1行未展绘")},
        {{QStringLiteral("1,nan,2001,51,110,-3.5"), point},
         QStringLiteral("没有可展绘的点：第1行的X坐标“nan”不是有限的数")},
        {{header, point, point}, QStringLiteral("没有可展绘的点：第1行的X坐标为0或不是数字")},
        {{QString(), point}, QStringLiteral("没有可展绘的点：第1行是空行")},
        {{}, QStringLiteral("没有可展绘的点")},
        {{QString()}, QStringLiteral("没有可展绘的点")},
    };
    for (const auto& c : cases) {
        GlobalTables tables;
        const int plotted = fillPointTables(tables, c.lines);
        EXPECT_EQ(plotted, plottedPointCount(tables.cadPointTable)) << c.lines.join(u'|').toStdString();
        EXPECT_EQ(pointPlotLeftOutText(c.lines, plotted).toStdString(), c.leftOut.toStdString())
            << c.lines.join(u'|').toStdString();
    }
}

// A plot takes at most as many points as a result list of the program holds, and the rows it keeps end
// with the line that ends its points: before, every line of a file made two rows of 31 cells (2 KB a
// line), plotted or not, and any number of points went into the drawing.
TEST(PointPlot, ThePointsEndAtTheLimitAndNoRowIsKeptAfterTheEnd) {
    const QString point = QStringLiteral("1,1010,2001,51,110,-3.5");
    GlobalTables tables;
    const QStringList many(kMostPlotPoints + 2, point);
    EXPECT_EQ(fillPointTables(tables, many), kMostPlotPoints);
    EXPECT_EQ(plottedPointCount(tables.cadPointTable), kMostPlotPoints);
    EXPECT_EQ(tables.cadPointTable.rowsWithCells(), kMostPlotPoints);
    EXPECT_EQ(tables.cadRawRows.rowsWithCells(), kMostPlotPoints);
    EXPECT_EQ(pointPlotLeftOutText(many, kMostPlotPoints).toStdString(),
              QStringLiteral("第50006行起超过一次展绘的上限50005个点，展点到此为止，其后有2行未展绘")
                  .toStdString());

    const QStringList ended = QStringList{point, point, QString()} + QStringList(1000, point);
    EXPECT_EQ(fillPointTables(tables, ended), 2);
    EXPECT_EQ(plottedPointCount(tables.cadPointTable), 2);
    EXPECT_EQ(tables.cadPointTable.rowsWithCells(), 3); // the two points and the blank line that ends them
    EXPECT_EQ(tables.cadPointTable.lastRow(), static_cast<int>(ended.size()) + 1);
}

TEST(PointPlot, UnchosenPartsAreNotDrawn) {
    GlobalTables tables;
    const int plotted = fillPointTables(tables, tenResultLines());
    PointPlotOptions options;
    options.points = false;
    options.polyline = false;
    options.interval = kNoLabels;
    CadDrawing cad;
    CADtu(tables.cadPointTable, plotted, cad, options);
    EXPECT_TRUE(cad.isEmpty());
}

TEST(PointPlot, FieldsPastTheTablesColumnsAreIgnored) {
    GlobalTables tables;
    QStringList fields;
    for (int i = 0; i < 40; ++i)
        fields << QString::number(i + 1);
    EXPECT_EQ(fillPointTables(tables, {fields.join(u',')}), 1);
    EXPECT_EQ(tables.cadRawRows.at(1, 30).toText(), QStringLiteral("31"));
    EXPECT_EQ(plottedPointCount(tables.cadPointTable), 1);
}

TEST(PointPlot, TheDrawingReadsBackWithEzdxf) {
    QTemporaryDir dir;
    GlobalTables tables;
    const int plotted = fillPointTables(tables, tenResultLines());
    PointPlotOptions options;
    options.interval = 2;
    CadDrawing cad;
    CADtu(tables.cadPointTable, plotted, cad, options);
    const test::DxfReadBack back = writtenAndReadBack(cad, dir);
    ASSERT_TRUE(back.ok) << back.error.toStdString();
    EXPECT_TRUE(back.faults().isEmpty()) << back.faults().join(u'\n').toStdString();
    EXPECT_EQ(back.count(QStringLiteral("POINT"), 7), 10);
    EXPECT_EQ(back.count(QStringLiteral("TEXT"), 1), 6);
    EXPECT_EQ(back.count(QStringLiteral("TEXT"), 2), 6);
    const QJsonArray polylines = back.where([](const QJsonObject& e) {
        return e[QStringLiteral("type")].toString() == QStringLiteral("LWPOLYLINE");
    });
    ASSERT_EQ(polylines.size(), 1);
    EXPECT_EQ(polylines[0].toObject()[QStringLiteral("vertices")].toArray().size(), 18);
}

// The points lie far from the origin, the last one far to the south-west of the others: points,
// polyline and labels reach every edge of the drawing, with the axes swapped or not.
TEST(PointPlot, EveryPointAndLabelLiesWithinTheStoredExtents) {
    QTemporaryDir dir;
    GlobalTables tables;
    QStringList lines = tenResultLines();
    lines << QStringLiteral("11,-3520.25,-1250.5,12.3,K0+210.000,12.25");
    const int plotted = fillPointTables(tables, lines);
    PointPlotOptions options;
    options.coordinates = options.elevation = true;
    options.textHeight = 3;
    for (const bool swap : {true, false}) {
        options.swapXY = swap;
        CadDrawing cad;
        CADtu(tables.cadPointTable, plotted, cad, options);
        const test::DxfReadBack back = writtenAndReadBack(cad, dir);
        ASSERT_TRUE(back.ok) << back.error.toStdString();
        EXPECT_TRUE(back.faults().isEmpty()) << "swap " << swap << '\n'
                                             << back.faults().join(u'\n').toStdString();
        EXPECT_EQ(back.count(QStringLiteral("POINT")), 11);
    }
}

} // namespace
} // namespace ostrel
