// A route parameter file that is cut off or whose lines lack values or hold too many is refused,
// naming the file, the line and the field, and the route loaded before stays. Before, a missing
// value read as 0 (a point at X 0, Y 0, a grade point at elevation 0), a field beyond a block's
// columns was ignored after shifting the others, and a file without "超高参数" dropped its whole
// vertical profile without a word.

#include "RouteTestSupport.h"

#include "route/DesignElevation.h"
#include "route/RouteNames.h"
#include "state/TextFile.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

using namespace ostrel;
using namespace routetest;

namespace {

const char* const kIntersection = "白石岭隧道交点法.psc";
const char* const kElement = "白石岭隧道线元法.psc";

// The sample file with line `line` (from 0) replaced by `text` (which may hold several lines, split
// at "\n", or none: an empty list removes the line).
QStringList edited(const char* file, int line, const QStringList& text) {
    QStringList lines = sampleRoute(QString::fromUtf8(file));
    lines.removeAt(line);
    for (qsizetype i = text.size(); i-- > 0;)
        lines.insert(line, text[i]);
    return lines;
}

// A session holding the sample's intersection-point route as "前一线路", with "测试" selected.
std::unique_ptr<Session> sessionWithRouteBefore() {
    auto session = std::make_unique<Session>();
    session->state.XLming = QStringLiteral("前一线路");
    EXPECT_TRUE(loadRouteFromLines(*session, QStringLiteral("前一线路.psc"),
                                   sampleRoute(QString::fromUtf8(kIntersection)))
                    .loaded());
    session->state.XLming = QStringLiteral("测试");
    return session;
}

struct Damage {
    const char* file;
    int line; // from 0
    QStringList text;
    const char* shown; // what the message says: the line and the field
};

// A damaged line in each block of either method.
const std::vector<Damage> kDamages = {
    // Fields missing: a cut line, or an empty value the route cannot do without.
    {kIntersection, 0, {"交点法平曲线参数"}, "第1行有误：缺少第2个字段（线路起点桩号）"},
    {kIntersection, 0, {"交点法平曲线参数,"}, "第1行有误：第2个字段（线路起点桩号）为空"},
    {kIntersection, 2, {"2,JD1"}, "第3行有误：缺少第3个字段（交点X(m)）：该行只有2个字段"},
    {kIntersection, 2, {"2,JD1,3401760.000,,60,800,80"}, "第3行有误：第4个字段（交点Y(m)）为空"},
    {kIntersection, 5, {"5,ZD,3402330.000"}, "第6行有误：缺少第4个字段（交点Y(m)）"},
    {kIntersection, 8, {"2,12600.000"}, "第9行有误：缺少第3个字段（变坡点高程）"},
    {kIntersection, 8, {"2, ,420.750,12000"}, "第9行有误：第2个字段（变坡点桩号）为空"},
    {kIntersection, 8, {"2,12600.000,  ,12000"}, "第9行有误：第3个字段（变坡点高程）为空"},
    {kIntersection, 15, {"3,\t,4,-4,0"}, "第16行有误：第2个字段（变化点桩号）为空"},
    // A value the number rule finds no number in reads as 0 as surely as an empty one.
    {kIntersection,
     2,
     {"2,JD1,JD1,3401760.000,499030.000,60,800,80"},
     "第3行有误：第3个字段（交点X(m)）“JD1”不是数"},
    {kIntersection, 8, {"2,12600.000,abc,12000"}, "第9行有误：第3个字段（变坡点高程）“abc”不是数"},
    {kElement, 2, {"2,1,60.0000,0,800"}, "第3行有误：缺少第6个字段（起点桩号）：该行只有5个字段"},
    {kElement,
     2,
     {"2,1,,0,800,12578.5068,51.39599756,3401608.8105,499213.7898"},
     "第3行有误：第3个字段（线元长度）为空"},
    {kElement,
     2,
     {"2,1,60.0000,0,800,12578.5068,,3401608.8105,499213.7898"},
     "第3行有误：第7个字段（起点方位）为空"},
    {kElement,
     2,
     {"2,1,60.0000,0,800,12578.5068,51.39599756,3401608.8105"},
     "第3行有误：缺少第9个字段（起点坐标Y）"},
    // An element row with an empty turn (a straight) still needs its values.
    {kElement,
     2,
     {"2,,60.0000,0,800,,51.39599756,3401608.8105,499213.7898"},
     "第3行有误：第6个字段（起点桩号）为空"},
    {kElement, 16, {"2,12600.000"}, "第17行有误：缺少第3个字段（变坡点高程）"},
    // Fields beyond the block's columns: a decimal comma, a value typed one cell too far.
    {kIntersection,
     8,
     {"2,12600,000,420.750,12000"},
     "第9行有误：第5个字段“12000”多余：“竖曲线参数”的行只有4个字段"},
    {kIntersection,
     2,
     {"2,JD1,3401760.000,499405.000,60,800,80,5"},
     "第3行有误：第8个字段“5”多余：“交点法平曲线参数”的行只有7个字段"},
    {kIntersection, 14, {"2,12579.000,-2,-2,0,7"}, "第15行有误：第6个字段“7”多余：“超高参数”的行只有5个字段"},
    {kIntersection, 0, {"交点法平曲线参数,12000.000,5"}, "第1行有误：第3个字段“5”多余"},
    {kIntersection, 6, {"竖曲线参数,1"}, "第7行有误：第2个字段“1”多余"},
    {kIntersection, 27, {"END,,x"}, "第28行有误：第3个字段“x”多余"},
    {kElement,
     2,
     {"2,1,60.0000,0,800,12578.5068,51.39599756,3401608.8105,499213,7898"},
     "第3行有误：第10个字段“7898”多余：“线元法平曲线参数”的行只有9个字段"},
    {kElement,
     0,
     {"线元法平曲线参数,12000.000,51.39599756,3401250.0000,498760.0000,1"},
     "第1行有误：第6个字段“1”多余"},
    // A Windows runtime's spellings of values that are not finite.
    {kIntersection, 14, {"2,1.#INF,-2,-2,0"}, "第15行有误：第2个字段（变化点桩号）“1.#INF”不是有限的数"},
    {kIntersection,
     8,
     {"2,12600.000,-1.#IND,12000"},
     "第9行有误：第3个字段（变坡点高程）“-1.#IND”不是有限的数"},
    {kElement,
     2,
     {"2,1,60.0000,0,800,12578.5068,1.#QNAN,3401608.8105,499213.7898"},
     "第3行有误：第7个字段（起点方位）“1.#QNAN”不是有限的数"},
    {kElement,
     0,
     {"线元法平曲线参数,12000.000,-1.#INF,3401250.0000,498760.0000"},
     "第1行有误：第3个字段（起点方位角）“-1.#INF”不是有限的数"},
    // A file cut off, or lacking one of the lines the editor always writes.
    {kIntersection, 0, {"交点法平"}, "第1行有误：第一行应为“交点法平曲线参数”或“线元法平曲线参数”行"},
    {kIntersection, 6, {}, "有误：没有“竖曲线参数”行"},
    {kIntersection, 12, {}, "有误：没有“超高参数”行"},
    {kIntersection, 12, {"超高参"}, "有误：没有“超高参数”行"},
    {kIntersection, 27, {}, "有误：没有“END”行"},
    {kElement, 35, {"EN"}, "有误：没有“END”行"},
    {kIntersection, 27, {"END", "竖曲线参数"}, "第13行有误：“超高参数”行在“竖曲线参数”行之前"},
};

TEST(RouteFileDamage, ADamagedLineIsRefusedNamingTheFileTheLineAndTheField) {
    for (const Damage& d : kDamages) {
        const QStringList lines = edited(d.file, d.line, d.text);
        SCOPED_TRACE(lines.join(u'|').toStdString());
        auto session = sessionWithRouteBefore();
        const RouteLoadResult r = loadRouteFromLines(*session, QStringLiteral("线路参数/测试.psc"), lines);
        ASSERT_EQ(r.status, RouteLoadResult::Status::Failed);
        EXPECT_TRUE(r.error.startsWith(QStringLiteral("线路参数文件“线路参数/测试.psc”")))
            << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(d.shown))) << r.error.toStdString();
        // Refused whole: the route loaded before stays, and no command computes under the new name.
        EXPECT_EQ(session->tables.routeTablesOwner, QStringLiteral("前一线路"));
        EXPECT_FALSE(routeIsLoaded(*session));
        EXPECT_EQ(routeLinesError(lines, QStringLiteral("线路参数/测试.psc"), PI_LITERAL), r.error);
    }
}

// Fields where 0 has a meaning may be empty or left off (spiral lengths, radii, crossfalls, width),
// and the empty-table marker "1," stays a block without rows: such files load as before.
TEST(RouteFileDamage, EmptyValuesThatMeanZeroAndTheEmptyTableMarkerLoad) {
    const std::vector<Damage> taken = {
        {kIntersection, 1, {"1,QD,3401250.000,498760.000"}, ""},
        {kIntersection, 2, {"2,JD1,3401760.000,499405.000,60,800,"}, ""},
        {kIntersection, 8, {"2,12600.000,420.750"}, ""},
        {kIntersection, 8, {"2,12600.000,420.750,,,"}, ""},
        {kIntersection, 15, {"3,12639.000,4,-4"}, ""},
        {kIntersection, 15, {"3,12639.000,,,"}, ""},
        {kIntersection, 11, {"5,15600.000,415.750,0", "1,"}, ""},
        {kIntersection, 26, {"14,15500.000,-2,-2,0", "1,"}, ""},
        {kIntersection, 27, {"END", "anything after the end"}, ""},
        {kElement, 5, {"5,0,602.4190,,,13065.6325,81.32279154,3401797.2476,499655.4583"}, ""},
        {kElement, 0, {"线元法平曲线参数,,,,"}, ""},
        {kElement, 0, {"线元法平曲线参数"}, ""},
        {kElement, 13, {"13,0,672.0027,0,0,14823.7730,89.18350021,3402321.9042,501308.0461", "1,"}, ""},
    };
    for (const Damage& d : taken) {
        const QStringList lines = edited(d.file, d.line, d.text);
        Session session;
        session.state.XLming = QStringLiteral("测试");
        const RouteLoadResult r = loadRouteFromLines(session, QStringLiteral("测试.psc"), lines);
        EXPECT_TRUE(r.loaded()) << lines.join(u'|').toStdString() << ": " << r.error.toStdString();
    }
}

// The sample route cut after the first byte of "数" in "超高参数", as a copy that broke off leaves it:
// refused when selected, naming the file and its encoding. Before, it loaded without a word and
// the design elevation at K12+850 was 0.000 instead of 419.250.
TEST(RouteFileDamage, ASampleRouteCutInACharacterIsRefusedWhenSelected) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("线路参数"));
    auto session = sessionWithRouteBefore();
    session->state.FilePosition = dir.path();
    QFile sample(QStringLiteral(OSTREL_SOURCE_DIR "/sample/线路参数/") + QString::fromUtf8(kIntersection));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray bytes = sample.readAll();
    const QByteArray marker = QStringEncoder("GBK").encode(superelevationMarker());
    const qsizetype at = bytes.indexOf(marker);
    ASSERT_GT(at, 0);
    const QString path = routeParameterPath(*session, QStringLiteral("测试"));
    QFile cut(path);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(at + marker.size() - 1)); // "超高参" and the first byte of "数"
    cut.close();

    const RouteLoadResult r = LoadRouteParameters(*session);
    ASSERT_EQ(r.status, RouteLoadResult::Status::Failed);
    EXPECT_TRUE(r.error.contains(QDir::toNativeSeparators(path))) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(QStringLiteral("GBK"))) << r.error.toStdString();
    // The line of the cut: "超高参数" is the sample's line 13. Before, no line was named.
    EXPECT_TRUE(r.error.contains(QStringLiteral("第13行"))) << r.error.toStdString();
    // Said once of the route file, not the reader's "无法读取文件：" again after it.
    EXPECT_TRUE(
        r.error.startsWith(QStringLiteral("无法读取线路参数文件：%1（").arg(QDir::toNativeSeparators(path))))
        << r.error.toStdString();
    EXPECT_EQ(r.error.count(QStringLiteral("无法读取")), 1) << r.error.toStdString();
    EXPECT_EQ(session->tables.routeTablesOwner, QStringLiteral("前一线路"));

    // The whole file loads, and gives the sample's design elevation (check/centreline.csv).
    QFile whole(path);
    ASSERT_TRUE(whole.open(QIODevice::WriteOnly));
    whole.write(bytes);
    whole.close();
    ASSERT_TRUE(LoadRouteParameters(*session).loaded());
    SQX(*session, 12850, 0, 0, 0, 0, session->tables.verticalCurveTable, session->tables.superelevationTable);
    EXPECT_NEAR(num(session->state.z), 419.250, 5e-4);
}

// However a copy of a sample route breaks off, it is refused when selected (a character cut in two, a
// line cut short, a marker or "END" missing), until it holds its last line "END" whole. Before, a file
// cut inside "竖曲线参数" loaded and failed only later, and one cut in "超高参数" lost its profile.
TEST(RouteFileDamage, EveryCutOfTheSampleRoutesIsRefused) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("线路参数"));
    for (const char* name : {kIntersection, kElement}) {
        QFile sample(QStringLiteral(OSTREL_SOURCE_DIR "/sample/线路参数/") + QString::fromUtf8(name));
        ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
        const QByteArray bytes = sample.readAll();
        const qsizetype end = bytes.lastIndexOf("END");
        ASSERT_GT(end, 0);
        Session session;
        session.state.FilePosition = dir.path();
        const QString route = QString::fromUtf8(name).chopped(4); // without ".psc"
        // Every fifth byte, and every byte of the three marker lines and the line before each.
        std::vector<qsizetype> sizes;
        for (qsizetype size = 1; size < end + 3; size += 5)
            sizes.push_back(size);
        for (const QString& marker : {verticalCurveMarker(), superelevationMarker(), routeEndMarker()}) {
            const QByteArray gbk = QStringEncoder("GBK").encode(marker);
            const qsizetype at = bytes.lastIndexOf("\r\n" + gbk);
            ASSERT_GT(at, 0);
            const qsizetype lineBefore = bytes.lastIndexOf("\r\n", at - 1) + 2;
            for (qsizetype size = lineBefore; size <= at + 2 + gbk.size() + 1; ++size)
                if (size < end + 3)
                    sizes.push_back(size);
        }
        for (const qsizetype size : sizes) {
            // A new file each time: rewriting one makes the file system flush it.
            session.state.XLming = QStringLiteral("%1 %2").arg(route).arg(size);
            const QString path = routeParameterPath(session, session.state.XLming.toText());
            QFile cut(path);
            ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
            cut.write(bytes.left(size));
            cut.close();
            const RouteLoadResult r = LoadRouteParameters(session);
            EXPECT_EQ(r.status, RouteLoadResult::Status::Failed) << name << " cut after " << size << " bytes";
            EXPECT_TRUE(r.error.contains(QDir::toNativeSeparators(path))) << r.error.toStdString();
        }
        session.state.XLming = route;
        QFile whole(routeParameterPath(session, route));
        ASSERT_TRUE(whole.open(QIODevice::WriteOnly));
        whole.write(bytes.left(end + 3));
        whole.close();
        EXPECT_TRUE(LoadRouteParameters(session).loaded()) << name;
    }
}

} // namespace
