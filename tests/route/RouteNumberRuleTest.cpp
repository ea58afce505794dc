// The route parameter file takes no number that is no data: "nan", "inf" or a value beyond ±1E+08 in
// any numeric field of either method's file, in every block, refuses the file with the file, the
// line, the field and its text named, and the route loaded before stays in the tables. Before, such a
// field was read as 0 or as it stood and the route was computed from it without a word.

#include "RouteTestSupport.h"

#include "route/RoutePoint.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ostrel;
using namespace routetest;

namespace {

// A numeric field of a sample file: the line (from 0), the field and its title in the message.
struct Field {
    int line;
    int field;
    const char* title;
};

struct SampleFile {
    const char* name;
    std::vector<Field> fields;
};

// One line of each block of both sample files, every numeric field of it.
const std::vector<SampleFile> kSampleFiles = {
    {"白石岭隧道交点法.psc",
     {
         {0, 1, "线路起点桩号"}, // method line
         {2, 2, "交点X(m)"},     // JD1
         {2, 3, "交点Y(m)"},
         {2, 4, "前缓长(m)"},
         {2, 5, "圆曲半径(m)"},
         {2, 6, "后缓长(m)"},
         {5, 3, "交点Y(m)"},   // the end point
         {8, 1, "变坡点桩号"}, // vertical block, second grade point
         {8, 2, "变坡点高程"},
         {8, 3, "竖曲线半径(m)"},
         {15, 1, "变化点桩号"}, // superelevation block, third change point
         {15, 2, "左幅坡度(%)"},
         {15, 3, "右幅坡度(%)"},
         {15, 4, "中分带宽(m)"},
     }},
    {"白石岭隧道线元法.psc",
     {
         {0, 1, "起点桩号"}, // method line
         {0, 2, "起点方位角"},
         {0, 3, "起点X(m)"},
         {0, 4, "起点Y(m)"},
         {4, 1, "转向"}, // the fourth element
         {4, 2, "线元长度"},
         {4, 3, "起点半径"},
         {4, 4, "终点半径"},
         {4, 5, "起点桩号"},
         {4, 6, "起点方位"},
         {4, 7, "起点坐标X"},
         {4, 8, "起点坐标Y"},
         {16, 3, "竖曲线半径(m)"},
         {23, 4, "中分带宽(m)"},
     }},
};

// Texts that name no number to compute with, and how the message shows each.
// A Windows runtime's spellings, rounded to a fixed number of decimals, read as ±1; a number with text
// after it read as the number, the text dropped ("1\"2" as 1, "12100 5" as 12100).
const std::vector<QString> kNoData = {"nan",       "NaN",      "inf",     "-inf",   "1e308", "1e400",
                                      "200000000", "-1.5E+08", "1.#J",    "-1.#IO", "1.#QO", "1.#R",
                                      "1.$",       "1\"2",     "12100 5", "60.0abc"};

QStringList withField(QStringList lines, const Field& f, const QString& text) {
    QStringList fields = lines[f.line].split(u',');
    fields[f.field] = text;
    lines[f.line] = fields.join(u',');
    return lines;
}

// A session holding the route "前一线路" (the sample's intersection-point route), with the route
// about to be loaded selected.
std::unique_ptr<Session> sessionWithRouteBefore() {
    auto session = std::make_unique<Session>();
    session->state.XLming = QStringLiteral("前一线路");
    EXPECT_TRUE(loadRouteFromLines(*session, QStringLiteral("前一线路.psc"),
                                   sampleRoute(QStringLiteral("白石岭隧道交点法.psc")))
                    .loaded());
    session->state.XLming = QStringLiteral("测试");
    return session;
}

} // namespace

TEST(RouteNumberRule, EveryNumericFieldOfEveryBlockRefusesNoData) {
    for (const SampleFile& file : kSampleFiles) {
        const QStringList lines = sampleRoute(QString::fromUtf8(file.name));
        for (const Field& f : file.fields) {
            for (const QString& text : kNoData) {
                SCOPED_TRACE(QStringLiteral("%1 line %2 field %3: %4")
                                 .arg(QString::fromUtf8(file.name))
                                 .arg(f.line + 1)
                                 .arg(f.field + 1)
                                 .arg(text)
                                 .toStdString());
                auto session = sessionWithRouteBefore();
                const Table before = session->tables.horizontalRows;
                const RouteLoadResult r = loadRouteFromLines(*session, QStringLiteral("线路参数/测试.psc"),
                                                             withField(lines, f, text));
                ASSERT_EQ(r.status, RouteLoadResult::Status::Failed);
                const QString error = r.error;
                EXPECT_TRUE(error.contains(QStringLiteral("线路参数/测试.psc"))) << error.toStdString();
                EXPECT_TRUE(error.contains(QStringLiteral("第%1行").arg(f.line + 1))) << error.toStdString();
                EXPECT_TRUE(error.contains(
                    QStringLiteral("第%1个字段（%2）").arg(f.field + 1).arg(QString::fromUtf8(f.title))))
                    << error.toStdString();
                EXPECT_TRUE(error.contains(u'“' + text + u'”')) << error.toStdString();
                // The route loaded before stays, tables and all.
                EXPECT_EQ(session->tables.routeTablesOwner, QStringLiteral("前一线路"));
                EXPECT_EQ(session->tables.horizontalRows.at(2, 2).toText(), before.at(2, 2).toText());
                EXPECT_EQ(session->tables.horizontalRows.at(2, 8).toNumber(), before.at(2, 8).toNumber());
                EXPECT_FALSE(routeIsLoaded(*session));
            }
        }
    }
}

// Selected again, the route loaded before is there as it was: its points are those of the sample.
TEST(RouteNumberRule, TheRouteLoadedBeforeStillComputes) {
    auto session = sessionWithRouteBefore();
    const QStringList lines = sampleRoute(QStringLiteral("白石岭隧道交点法.psc"));
    ASSERT_FALSE(loadRouteFromLines(*session, QStringLiteral("测试.psc"), withField(lines, {2, 2, ""}, "nan"))
                     .loaded());
    session->state.XLming = QStringLiteral("前一线路");
    ASSERT_TRUE(routeIsLoaded(*session));
    // check/centreline.csv: K12+100 at 3401312.0236, 498838.4416.
    ASSERT_EQ(routePointAt(*session, 12100, 0, 0), RoutePointStatus::Computed);
    EXPECT_NEAR(num(session->state.X), 3401312.0236, 1e-3);
    EXPECT_NEAR(num(session->state.Y), 498838.4416, 1e-3);
}

// A field with no number at all still reads as 0, and a number at the bound is data.
TEST(RouteNumberRule, TextWithoutNumberAndNumbersWithinTheBoundLoad) {
    const QStringList lines = sampleRoute(QStringLiteral("白石岭隧道交点法.psc"));
    for (const auto& [f, text] : std::vector<std::pair<Field, QString>>{
             {{15, 4, ""}, ""}, {{15, 4, ""}, "宽"}, {{15, 4, ""}, "1e8"}, {{2, 4, ""}, " 60.0 "}}) {
        Session session;
        session.state.XLming = QStringLiteral("测试");
        const RouteLoadResult r =
            loadRouteFromLines(session, QStringLiteral("测试.psc"), withField(lines, f, text));
        EXPECT_TRUE(r.loaded()) << text.toStdString() << ": " << r.error.toStdString();
    }
}
